#include "game/start_up_display.h"

#include "gtest_win.h"

struct DisplayChangeCase {
  const char* First;
  const char* Second;
  bool Force;
  int Width;
  bool Change;
  int Depth;
};

class DisplayChangeTest : public ::testing::TestWithParam<DisplayChangeCase> {};

TEST_P(DisplayChangeTest, SwitchesTo800x600OnlyWhenAsked) {
  const DisplayChangeCase& c = GetParam();
  const TDisplayChange change = DecideDisplayChange(c.First, c.Second, c.Force, c.Width);
  EXPECT_EQ(change.Change, c.Change);
  EXPECT_EQ(change.Depth, c.Depth);
  EXPECT_EQ(change.Refresh, 75);
}

INSTANTIATE_TEST_SUITE_P(Table, DisplayChangeTest,
                         ::testing::Values(DisplayChangeCase{"", "", true, 1024, true, 16},
                                           DisplayChangeCase{"", "", false, 1024, false, 16},
                                           DisplayChangeCase{"", "", false, 800, true, 16},
                                           DisplayChangeCase{"/w", "", true, 1024, false, 16},
                                           DisplayChangeCase{"/W", "", true, 800, false, 16},
                                           DisplayChangeCase{"/32", "", true, 1280, true, 32},
                                           DisplayChangeCase{"/x", "/32", true, 1280, true, 32},
                                           DisplayChangeCase{"/w", "/32", true, 1280, false, 32},
                                           DisplayChangeCase{"/32", "", false, 1280, false, 32}));

struct WindowModeCase {
  const char* First;
  int RunInWindow;
  bool Force;
  int Width, Height;
  int ExpectRunInWindow;
  int ExpectForce;
  bool Windowed;
  double ScaleX, ScaleY;
  bool MenuBar;
  bool Warn;
};

class WindowModeTest : public ::testing::TestWithParam<WindowModeCase> {};

TEST_P(WindowModeTest, DecidesWindowStretchMenuAndWarning) {
  const WindowModeCase& c = GetParam();
  const TWindowMode mode = DecideWindowMode(c.First, c.RunInWindow, c.Force, c.Width, c.Height);
  EXPECT_EQ(mode.RunInWindow, c.ExpectRunInWindow);
  EXPECT_EQ(mode.ForceFullScreen, c.ExpectForce);
  EXPECT_EQ(mode.Windowed, c.Windowed);
  EXPECT_DOUBLE_EQ(mode.ScaleX, c.ScaleX);
  EXPECT_DOUBLE_EQ(mode.ScaleY, c.ScaleY);
  EXPECT_EQ(mode.MenuBar, c.MenuBar);
  EXPECT_EQ(mode.WarnSmallScreen, c.Warn);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowModeTest,
    ::testing::Values(
        // An 800-wide screen (after the switch): the design screen as it is.
        WindowModeCase{"", 0, true, 800, 600, 0, 1, false, 1.0, 1.0, false, false},
        // "/w" and "/W" always give the window and cancel forced full screen for the run.
        WindowModeCase{"/w", 0, true, 1024, 768, 1, 0, true, 1.0, 1.0, true, false},
        WindowModeCase{"/W", 0, true, 800, 600, 1, 0, true, 1.0, 1.0, false, false},
        // Full screen forced on a screen that stayed 1024 wide: stretched over it.
        WindowModeCase{"", 0, true, 1024, 768, 0, 1, false, 1.28, 1.28, true, false},
        // The stored option without forced full screen: the window.
        WindowModeCase{"", 1, false, 1280, 1024, 1, 0, true, 1.0, 1.0, true, false},
        // A wide screen switches the option on; the window needs forced full screen off.
        WindowModeCase{"", 0, false, 1920, 1080, 1, 0, true, 1.0, 1.0, true, false},
        WindowModeCase{"", 0, true, 1920, 1080, 1, 1, false, 2.4, 1.8, true, false},
        // The option on an 800-wide screen keeps the screen as it is.
        WindowModeCase{"", 1, false, 800, 600, 1, 0, false, 1.0, 1.0, false, false},
        // Too small a screen: the warning, and start-up goes on.
        WindowModeCase{"", 0, false, 640, 480, 0, 0, false, 0.8, 0.8, false, true}));

TEST(WindowSwitches, OnlyExactSpellings) {
  EXPECT_TRUE(IsWindowSwitch("/w"));
  EXPECT_TRUE(IsWindowSwitch("/W"));
  EXPECT_FALSE(IsWindowSwitch("-w"));
  EXPECT_FALSE(IsWindowSwitch("/window"));
  EXPECT_TRUE(Wants32Bits("", "/32"));
  EXPECT_FALSE(Wants32Bits("/320", ""));
}
