#include "game/window/reel_display_geometry.h"

#include "gtest_win.h"

namespace {

struct LayoutCase {
  const char* name;
  TReelDisplayLayoutInput in;
  RECT expected;
};

TReelDisplayLayoutInput Input(int screenWidth, int screenHeight, bool windowed, int panel, bool jackpot,
                              int backdropHeight, double scaleX = 1.0, double scaleY = 1.0) {
  TReelDisplayLayoutInput in;
  in.ScreenWidth = screenWidth;
  in.ScreenHeight = screenHeight;
  in.Windowed = windowed;
  in.GameStarted = true;
  in.ButtonPanelHeight = panel;
  in.JackpotOption = jackpot;
  in.BackdropHeight = backdropHeight;
  in.ScaleX = scaleX;
  in.ScaleY = scaleY;
  return in;
}

class ReelDisplayLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ReelDisplayLayout, SitsWhereTheScreenPutsIt) {
  const LayoutCase& c = GetParam();
  bool placed = false;
  const RECT r = ReelDisplayBounds(c.in, placed);
  EXPECT_TRUE(placed);
  EXPECT_EQ(r.left, c.expected.left);
  EXPECT_EQ(r.top, c.expected.top);
  EXPECT_EQ(r.right, c.expected.right);
  EXPECT_EQ(r.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ReelDisplayLayout,
    ::testing::Values(
        // 800 wide, jackpot option on, a panel of 85: 750 x 420 at left 25, 10 above the panel.
        LayoutCase{"EightHundredWideWithTheJackpotOption", Input(800, 600, false, 85, true, 600),
                   RECT{25, 600 - 420 - 85 - 10, 775, 600 - 85 - 10}},
        LayoutCase{"EightHundredWideWithoutAPanelPicture", Input(800, 600, false, 0, false, 600),
                   RECT{25, 600 - 420 - 10, 775, 600 - 10}},
        // The 805 x 655 window: the same size whatever the screen, anchored to the backdrop's
        // bottom edge in window pixels.
        LayoutCase{"TheWindowOnAWideScreen", Input(1024, 768, true, 85, false, 628),
                   RECT{25, 628 - 430 - 85 - 10, 775, 628 - 85 - 10}},
        LayoutCase{"TheWindowMadeTaller", Input(1920, 1080, true, 85, false, 900),
                   RECT{25, 900 - 430 - 85 - 10, 775, 900 - 85 - 10}},
        // Stretched over 1,280 x 1,024: 750 x 1.6 wide, 1,024 x 400 div 600 + 40 high, centred
        // 2 pixels to the left, 10 x 1.7067 above the panel of (90 - 5) x 1.7067.
        LayoutCase{"StretchedOverALargerScreen", Input(1280, 1024, false, 145, false, 1024, 1.6, 1024 / 600.0),
                   RECT{640 - 600 - 2, 1024 - 722 - 145 - 17, 640 - 600 - 2 + 1200, 1024 - 145 - 17}},
        // 1,024 x 768 with the window's caption, and with a menu bar too: the backdrop is 745
        // or 722 high, its reel window at y 93..627 or 90..608; panel and gap (109 / 1.28 + 10)
        // x 1.2417 or x 1.2033.
        LayoutCase{"StretchedBelowACaption", Input(1024, 768, false, 109, false, 745, 1.28, 1.28),
                   RECT{512 - 480 - 2, 745 - 536 - 118, 512 - 480 - 2 + 960, 745 - 118}},
        LayoutCase{"StretchedBelowACaptionAndAMenuBar", Input(1024, 768, false, 109, false, 722, 1.28, 1.28),
                   RECT{512 - 480 - 2, 722 - 521 - 115, 512 - 480 - 2 + 960, 722 - 115}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(ReelDisplayGeometry, StretchedBeforeTheGameStartedItKeepsItsPlace) {
  TReelDisplayLayoutInput in = Input(1280, 1024, false, 145, false, 1024, 1.6);
  in.GameStarted = false;
  bool placed = true;
  ReelDisplayBounds(in, placed);
  EXPECT_FALSE(placed);
  // The window and the 800-wide screen are placed from the start.
  in.Windowed = true;
  ReelDisplayBounds(in, placed);
  EXPECT_TRUE(placed);
}

TEST(ReelDisplayGeometry, SurfaceSizePerShape) {
  EXPECT_EQ(ReelSurfaceSize(5, 3).cx, 710);
  EXPECT_EQ(ReelSurfaceSize(5, 3).cy, 420);
  EXPECT_EQ(ReelSurfaceSize(6, 3).cx, 853);
  EXPECT_EQ(ReelSurfaceSize(6, 4).cy, 560);
}

}  // namespace
