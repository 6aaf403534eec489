#include "game/window/reel_display_geometry.h"

#include "gtest_win.h"

TEST(ReelDisplayGeometry, AnEightHundredWideScreenWithTheJackpotOption) {
  TReelDisplayLayoutInput in;
  in.ButtonPanelHeight = 85;
  in.JackpotOption = true;
  bool placed = false;
  const RECT r = ReelDisplayBounds(in, placed);
  EXPECT_TRUE(placed);
  EXPECT_EQ(r.left, 25);
  EXPECT_EQ(r.right - r.left, 750);
  EXPECT_EQ(r.bottom - r.top, 420);
  EXPECT_EQ(r.top, 600 - 420 - 85 - 10);
}

TEST(ReelDisplayGeometry, TheWindowFitsTheBackdropsReelWindow) {
  TReelDisplayLayoutInput in;
  in.ScreenWidth = 1024;
  in.ScreenHeight = 768;
  in.Windowed = true;
  in.ButtonPanelHeight = 85;
  bool placed = false;
  RECT r = ReelDisplayBounds(in, placed);
  // The backdrop's reel window: x 25..775, y 75..505.
  EXPECT_EQ(r.left, 25);
  EXPECT_EQ(r.top, 75);
  EXPECT_EQ(r.right, 775);
  EXPECT_EQ(r.bottom, 505);
  // A client area that is not exactly 800 x 600 carries it along.
  in.DesignWidth = 797;
  in.DesignHeight = 628;
  r = ReelDisplayBounds(in, placed);
  EXPECT_EQ(r.left, 25);
  EXPECT_EQ(r.top, 79);
  EXPECT_EQ(r.right, 25 + 747);
  EXPECT_EQ(r.bottom, 79 + 450);
}

TEST(ReelDisplayGeometry, FullScreenStretchedOverALargerScreen) {
  TReelDisplayLayoutInput in;
  in.ScreenWidth = 1280;
  in.ScreenHeight = 1024;
  in.DesignWidth = 1280;
  in.DesignHeight = 1024;
  in.ScaleY = 1024 / 600.0;
  in.ButtonPanelHeight = 145;  // (90 - 5) x 1.7067, rounded
  bool placed = true;
  ReelDisplayBounds(in, placed);
  EXPECT_FALSE(placed);  // before the game has started the display keeps its place
  in.GameStarted = true;
  const RECT r = ReelDisplayBounds(in, placed);
  EXPECT_TRUE(placed);
  EXPECT_EQ(r.right - r.left, 1200);
  EXPECT_EQ(r.bottom - r.top, 722);
  EXPECT_EQ(r.left, 640 - 600 - 2);
  EXPECT_EQ(r.top, 1024 - 722 - 145);
}

TEST(ReelDisplayGeometry, SurfaceSizePerShape) {
  EXPECT_EQ(ReelSurfaceSize(5, 3).cx, 710);
  EXPECT_EQ(ReelSurfaceSize(5, 3).cy, 420);
  EXPECT_EQ(ReelSurfaceSize(6, 3).cx, 853);
  EXPECT_EQ(ReelSurfaceSize(6, 4).cy, 560);
}
