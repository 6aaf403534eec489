#include "game/window/reel_display_geometry.h"

#include "gtest_win.h"

namespace {

struct LayoutCase {
  const char* name;
  TReelDisplayLayoutInput in;
  RECT expected;
};

TReelDisplayLayoutInput Input(int screenWidth, int screenHeight, bool windowed, int panel, int backdropHeight,
                              double scaleX = 1.0, double scaleY = 1.0, int backdropWidth = 800) {
  TReelDisplayLayoutInput in;
  in.ScreenWidth = screenWidth;
  in.ScreenHeight = screenHeight;
  in.Windowed = windowed;
  in.GameStarted = true;
  in.ButtonPanelHeight = panel;
  in.BackdropWidth = backdropWidth;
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
        // 800 wide, a panel of 85: 750 x 430 at left 25, 10 above the panel, filling the
        // backdrop's reel window (design y 75..505) whether the jackpot is on or off.
        LayoutCase{"EightHundredWideWithAPanel", Input(800, 600, false, 85, 600),
                   RECT{25, 600 - 430 - 85 - 10, 775, 600 - 85 - 10}},
        LayoutCase{"EightHundredWideWithoutAPanelPicture", Input(800, 600, false, 0, 600),
                   RECT{25, 600 - 420 - 10, 775, 600 - 10}},
        // The window: the design sizes on the backdrop as it is stretched over the client area,
        // anchored to its bottom edge. 797 x 628: 750 x 797 / 800 = 747.2 wide, 430 x 628 / 600
        // = 450.1 high, its bottom (85 + 10) x 628 / 600 = 99.4 above the backdrop's.
        LayoutCase{"TheWindowOnAWideScreen", Input(1024, 768, true, 85, 628, 1.0, 1.0, 797),
                   RECT{25, 628 - 550, 25 + 747, 628 - 550 + 450}},
        // The window on an 800 x 600 screen, 792 x 568 inside its frame: 742.5 x 407.1, 497
        // above the bottom; it stays below the info bar (design y 75 at 71).
        LayoutCase{"TheWindowOnASmallScreen", Input(800, 600, true, 85, 568, 1.0, 1.0, 792),
                   RECT{25, 568 - 497, 25 + 743, 568 - 497 + 407}},
        LayoutCase{"TheWindowMadeTaller", Input(1920, 1080, true, 85, 900),
                   RECT{25, 900 - 788, 775, 900 - 788 + 645}},
        // Stretched over 1,280 x 1,024: 750 x 1.6 wide, 1,024 x 400 div 600 + 40 high, centred
        // 2 pixels to the left, 10 x 1.7067 above the panel of (90 - 5) x 1.7067.
        LayoutCase{"StretchedOverALargerScreen", Input(1280, 1024, false, 145, 1024, 1.6, 1024 / 600.0, 1280),
                   RECT{640 - 600 - 2, 1024 - 722 - 145 - 17, 640 - 600 - 2 + 1200, 1024 - 145 - 17}},
        // 1,024 x 768 with the window's caption and borders, and with a menu bar too: the
        // backdrop is 1,016 wide and 745 or 722 high, its reel window at y 93..627 or 90..608;
        // panel and gap (109 / 1.28 + 10) x 1.2417 or x 1.2033; 750 x 1.27 = 952.5 wide, centred
        // on the backdrop, so that its sides stay off the payline tabs at x 0..23 and 777..800.
        LayoutCase{"StretchedBelowACaption", Input(1024, 768, false, 109, 745, 1.28, 1.28, 1016),
                   RECT{508 - 476 - 2, 745 - 536 - 118, 508 - 476 - 2 + 953, 745 - 118}},
        LayoutCase{"StretchedBelowACaptionAndAMenuBar", Input(1024, 768, false, 109, 722, 1.28, 1.28, 1016),
                   RECT{508 - 476 - 2, 722 - 521 - 115, 508 - 476 - 2 + 953, 722 - 115}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(ReelDisplayGeometry, StretchedBeforeTheGameStartedItKeepsItsPlace) {
  TReelDisplayLayoutInput in = Input(1280, 1024, false, 145, 1024, 1.6);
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
