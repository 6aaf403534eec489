#include "gtest_win.h"

#include <windows.h>

#include "controls/ini_ctrl.h"
#include "controls/lux_application.h"
#include "controls/theme_library.h"
#include "controls/timer_pool.h"
#include "controls_test_support.h"

using namespace controls_test;

namespace {

TEST(LUXApplication, StartsWithTheLibrarysDefaults) {
  TLUXApplication* application = LUXApplication();
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(LUXApplication(), application) << "one object for the whole program";
  EXPECT_EQ(application->DrawOptions(), 54);
  EXPECT_FALSE(application->LowColorOption());
  EXPECT_EQ(application->ExplodeDelay(), 3);
  EXPECT_EQ(application->TimerPool()->MinInterval(), 50u);
  EXPECT_NE(application->IniCtrl(), nullptr);
  EXPECT_TRUE(application->AboutCopyright().empty());
  EXPECT_TRUE(application->AboutVersion().empty());
  EXPECT_FALSE(application->AlreadyRunning());
}

TEST(LUXApplication, ASecondObjectOfTheSameProgramFindsTheFirstRunning) {
  LUXApplication();
  TLUXApplication second(nullptr);
  EXPECT_TRUE(second.AlreadyRunning()) << "the program's named mutex exists already";
}

TEST(LUXApplication, CheckerBitmapAlternatesWhiteAndTheColour) {
  TLUXApplication application(nullptr);
  TBitmap* checker = application.GetCheckerBitmap(clRed);
  ASSERT_EQ(checker->Width(), 8);
  ASSERT_EQ(checker->Height(), 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(ColorToRGB(checker->Canvas()->Pixels(x, y)), (x + y) % 2 ? 0x0000FFu : 0xFFFFFFu) << x << "," << y;
  EXPECT_EQ(application.GetCheckerBitmap(clRed), checker) << "kept";
  application.GetCheckerBitmap(clBlue);
  EXPECT_EQ(ColorToRGB(checker->Canvas()->Pixels(1, 0)), 0xFF0000u) << "redrawn for another colour";
  EXPECT_EQ(ColorToRGB(checker->Canvas()->Pixels(1, 1)), 0xFFFFFFu);
}

TEST(LUXApplication, PoolIdentsAreTakenOnlyForRegisteredTimers) {
  FakeTickSource ticks;
  TLUXApplication application(nullptr);
  application.TimerPool()->SetTickSource(&ticks);
  const uint16_t first = application.AddPoolTimer(100, nullptr);
  EXPECT_EQ(first, 64769);
  EXPECT_THROW(application.AddPoolTimer(130, nullptr), Exception) << "the pool refuses the interval";
  EXPECT_FALSE(application.PoolIdentInUse(2)) << "the refused timer took no ident";
  EXPECT_EQ(application.AddPoolTimer(150, nullptr), 64770);
  ticks.Refuse = true;
  application.RemovePoolTimer(first);
  EXPECT_THROW(application.AddPoolTimer(50, nullptr), EOutOfResources) << "the system refuses the timer";
  EXPECT_FALSE(application.PoolIdentInUse(1));
  EXPECT_EQ(application.TimerPool()->ItemCount(), 1);
  ticks.Refuse = false;
  EXPECT_EQ(application.AddPoolTimer(50, nullptr), 64769);
  application.RemovePoolTimer(64768);  // not a pool ident: ignored
  application.RemovePoolTimer(0);
  EXPECT_EQ(application.TimerPool()->ItemCount(), 2);
}

TEST(LUXApplication, ThemingFollowsTheThemeLibrary) {
  TLUXApplication application(nullptr);
  const bool active = ThemeLibraryLoaded() && ThemeLibrary().IsThemeActive && ThemeLibrary().IsThemeActive();
  EXPECT_EQ(application.UseThemes(), active);
  EXPECT_EQ(application.ThemeActive(), active);
  application.SetApplicationThemed(false);
  EXPECT_FALSE(application.Themed());
  EXPECT_FALSE(application.ThemeActive());
  application.SetApplicationThemed(true);
  EXPECT_EQ(application.Themed(), active) << "switching on is refused without an active theme";
}

}  // namespace
