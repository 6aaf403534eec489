/*
 * Checks the library-wide application object: its defaults, the detection of a second instance,
 * the cached checker bitmap, the idents of pooled timers and the spreading of theme changes.
 * LUXApplication() returns one shared object, while most tests build a TLUXApplication of their
 * own. The last test replaces the theme library's entries, hooks the application window, a form
 * and its controls, and lets all of them write into one shared log, so that the order of the
 * notifications can be compared as a list.
 */
#include "gtest_win.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "../framework/ui_test_support.h"
#include "controls/ini_ctrl.h"
#include "controls/lux_application.h"
#include "controls/theme_library.h"
#include "controls/timer_pool.h"
#include "controls_test_support.h"
#include "framework/extctrls.h"
#include "framework/forms.h"
#include "framework/window_hooks.h"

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
  // Makes sure the shared object exists first; if this test runs alone, second would otherwise be
  // the first object itself.
  LUXApplication();
  TLUXApplication second(nullptr);
  EXPECT_TRUE(second.AlreadyRunning()) << "the program's named mutex exists already";
}

TEST(LUXApplication, CheckerBitmapAlternatesWhiteAndTheColour) {
  TLUXApplication application(nullptr);
  TBitmap* checker = application.GetCheckerBitmap(clRed);
  ASSERT_EQ(checker->Width(), 8);
  ASSERT_EQ(checker->Height(), 8);
  // Pixels with an even coordinate sum are white and those with an odd one take the colour. A
  // COLORREF holds red in its lowest byte, hence 0x0000FF for clRed.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(ColorToRGB(checker->Canvas()->Pixels(x, y)), (x + y) % 2 ? 0x0000FFu : 0xFFFFFFu) << x << "," << y;
  EXPECT_EQ(application.GetCheckerBitmap(clRed), checker) << "kept";
  // The same bitmap is drawn over, so the pointer from the first call now shows blue. Whoever
  // keeps it sees the colour of the latest request.
  application.GetCheckerBitmap(clBlue);
  EXPECT_EQ(ColorToRGB(checker->Canvas()->Pixels(1, 0)), 0xFF0000u) << "redrawn for another colour";
  EXPECT_EQ(ColorToRGB(checker->Canvas()->Pixels(1, 1)), 0xFFFFFFu);
}

TEST(LUXApplication, PoolIdentsAreTakenOnlyForRegisteredTimers) {
  // Declared before the application so that it is destroyed after it, as the pool keeps using this
  // source.
  FakeTickSource ticks;
  TLUXApplication application(nullptr);
  application.TimerPool()->SetTickSource(&ticks);
  // Ident n of the pool is returned as 64768 + n, so the first timer gets 64769, while
  // PoolIdentInUse takes the plain n.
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
  // The lowest free ident is handed out again: 1 was released above, while 2 still belongs to the
  // timer of 150.
  EXPECT_EQ(application.AddPoolTimer(50, nullptr), 64769);
  application.RemovePoolTimer(64768);  // not a pool ident: ignored
  application.RemovePoolTimer(0);
  EXPECT_EQ(application.TimerPool()->ItemCount(), 2);
}

TEST(LUXApplication, ThemingFollowsTheThemeLibrary) {
  TLUXApplication application(nullptr);
  // The expectation is taken from the running system, so the test holds with and without active
  // themes. The entry is tested before the call because it may be null.
  const bool active = ThemeLibraryLoaded() && ThemeLibrary().IsThemeActive && ThemeLibrary().IsThemeActive();
  EXPECT_EQ(application.UseThemes(), active);
  EXPECT_EQ(application.ThemeActive(), active);
  application.SetApplicationThemed(false);
  EXPECT_FALSE(application.Themed());
  EXPECT_FALSE(application.ThemeActive());
  application.SetApplicationThemed(true);
  EXPECT_EQ(application.Themed(), active) << "switching on is refused without an active theme";
}

// Who was told of a theme change, in order: "name:theme" for WM_THEMECHANGED, "name:library"
// for the library's broadcast.
std::vector<std::string> themeLog;
// The flags of each SetThemeAppProperties call, in order; the length of the list also tells how
// often it was called.
std::vector<DWORD> appProperties;
BOOL WINAPI ThemeIsActive() { return TRUE; }
void WINAPI RecordAppProperties(DWORD flags) { appProperties.push_back(flags); }

// Other messages are ignored, so the ordinary traffic of the windows does not disturb the log.
void NoteThemeMessage(const std::string& name, UINT message) {
  if (message == WM_THEMECHANGED) themeLog.push_back(name + ":theme");
  if (message == CM_LUXTHEMECHANGED) themeLog.push_back(name + ":library");
}

class TThemeWatch : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  // The note is written before the base class handles the message, so a control is logged ahead of
  // whatever that handling passes on to its children.
  void WndProc(TMessage& message) override {
    NoteThemeMessage(Name(), message.Msg);
    TCustomControl::WndProc(message);
  }
};
class TThemeWatchGraphic : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  void WndProc(TMessage& message) override {
    NoteThemeMessage(Name(), message.Msg);
    TGraphicControl::WndProc(message);
  }
};

LRESULT CALLBACK WatchApplicationWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR) {
  NoteThemeMessage("application", message);
  // The message has to be passed on, or the application window would lose its own handling while
  // it is watched.
  return DefSubclassProc(window, message, wParam, lParam);
}

TEST(LUXApplication, AThemingChangeIsToldToTheApplicationAndToEveryVisibleFormsControlsDepthFirst) {
  TLUXThemeLibrary entries{};
  entries.IsThemeActive = &ThemeIsActive;
  entries.SetThemeAppProperties = &RecordAppProperties;
  // Must be in place before the TLUXApplication below is built, as that object is expected to
  // start themed whatever the system's setting.
  const TLUXThemeLibraryOverride themes(entries, true);

  // Shown: a form holding panel A (with panel A1 inside), panel B and a windowless control.
  TForm shown(nullptr);
  ui_test::PlaceForm(shown, 300, 200);
  // Returns the control with its own type, so that A can serve as the parent of A1. The form
  // passed to each constructor owns the control and frees it.
  auto place = [](auto* control, const char* name, TWinControl* parent, int left) {
    control->SetName(name);
    control->SetBounds(left, 10, 60, 60);
    control->SetParent(parent);
    return control;
  };
  TThemeWatch* a = place(new TThemeWatch(&shown), "A", &shown, 10);
  place(new TThemeWatch(&shown), "A1", a, 5);
  place(new TThemeWatch(&shown), "B", &shown, 100);
  place(new TThemeWatchGraphic(&shown), "Painted", &shown, 200);
  // Hidden: told nothing.
  TForm hidden(nullptr);
  ui_test::PlaceForm(hidden, 200, 100);
  place(new TThemeWatch(&hidden), "Hidden", &hidden, 10);
  // Gives the hidden form a window handle, so that its silence is due to being invisible and not
  // to having no window.
  hidden.HandleNeeded();
  shown.Show();
  ui_test::Drain();
  // The hook sees the form's messages first and must call next for the form to receive them.
  TWindowHook formWatch(&shown, [](TMessage& message, const TWndMethod& next) {
    NoteThemeMessage("form", message.Msg);
    next(message);
  });
  Application->Initialize();  // the application's window, as the program has it
  ASSERT_NE(Application->Handle(), nullptr);
  ASSERT_TRUE(SetWindowSubclass(Application->Handle(), WatchApplicationWindow, 1, 0));

  TLUXApplication application(nullptr);
  ASSERT_TRUE(application.Themed());
  // Drops whatever was logged while the windows were created and shown.
  themeLog.clear();
  application.SetApplicationThemed(true);
  EXPECT_TRUE(themeLog.empty()) << "no change, nobody told";

  // The application's window; the library's broadcast to the form's own controls (in the
  // framework's order of them: windowless ones first); each windowed control, a control before
  // its own and its own before its next sibling; the form last.
  const std::vector<std::string> told = {"application:theme", "Painted:library", "A:library", "B:library",
                                         "A:theme",           "A1:theme",        "B:theme",   "form:theme"};
  application.SetApplicationThemed(false);
  EXPECT_FALSE(application.Themed());
  // Painted has no window and gets just the broadcast; A1 is not a direct child of the form and
  // gets just WM_THEMECHANGED. Comparing the whole list also proves that Hidden is missing and
  // nobody is told twice.
  EXPECT_EQ(themeLog, told);
  EXPECT_EQ(appProperties, std::vector<DWORD>{0}) << "the application's controls and frames unthemed";

  themeLog.clear();
  appProperties.clear();
  application.SetApplicationThemed(true);
  EXPECT_TRUE(application.Themed());
  // Switching on informs the same receivers in the same order as switching off.
  EXPECT_EQ(themeLog, told);
  EXPECT_EQ(appProperties, std::vector<DWORD>{STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS});

  // The application window outlives this test, so the procedure is taken off again, with the same
  // id 1 it was installed under.
  RemoveWindowSubclass(Application->Handle(), WatchApplicationWindow, 1);
}

}  // namespace
