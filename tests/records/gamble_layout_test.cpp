#include "records/gamble_layout.h"

#include "gtest_win.h"

namespace {

TCardButtons ButtonsOnFiveReels() {
  TCardButtons buttons;
  LayoutCardButtons(MakeGambleGeometry(710, 420, 70), buttons);
  return buttons;
}

}  // namespace

TEST(GambleLayout, TheCardButtonsLieBesideTheCardAndFollowTheSurface) {
  const TCardButtons buttons = ButtonsOnFiveReels();
  // Suits on the right at x 640..700 (W - fw - 10), hearts at the top; red above black on the left.
  EXPECT_EQ(buttons[3], (TGambleRect{640, 700, 70, 140}));
  EXPECT_EQ(buttons[2], (TGambleRect{640, 700, 140, 210}));
  EXPECT_EQ(buttons[1], (TGambleRect{640, 700, 210, 280}));
  EXPECT_EQ(buttons[0], (TGambleRect{640, 700, 280, 350}));
  EXPECT_EQ(buttons[5], (TGambleRect{10, 70, 140, 210}));
  EXPECT_EQ(buttons[4], (TGambleRect{10, 70, 210, 280}));
  EXPECT_EQ(buttons[6], TGambleRect{});

  // Six reels by four rows: a wider and higher surface moves the buttons with it.
  TCardButtons wide;
  LayoutCardButtons(MakeGambleGeometry(853, 560, 70), wide);
  EXPECT_EQ(wide[3], (TGambleRect{783, 843, 140, 210}));
  EXPECT_EQ(wide[4], (TGambleRect{10, 70, 280, 350}));
}

TEST(GambleLayout, ACardClickHitsTheFirstButtonHoldingIt) {
  const TCardButtons buttons = ButtonsOnFiveReels();
  const struct {
    std::int32_t x, y, choice;
  } clicks[] = {
      {670, 105, 3}, {670, 175, 2}, {670, 245, 1}, {670, 315, 0}, {40, 175, 5}, {40, 245, 4},
      {640, 70, 3}, {700, 350, 0},  // corners belong to the rectangle
      {650, 140, 2},                // the edge shared by diamonds and hearts: the lower choice
      {40, 210, 4},                 // the edge shared by red and black
      {639, 105, -1}, {701, 105, -1}, {670, 351, -1}, {670, 69, -1}, {355, 210, -1},
      {0, 0, -1},                   // the seventh rectangle is empty and never hit
  };
  for (const auto& click : clicks) {
    EXPECT_EQ(CardButtonAt(buttons, click.x, click.y), click.choice) << click.x << "," << click.y;
  }
}

TEST(GambleLayout, EverySpotOfTheBoardIsHitAtItsCentreAndNowhereElse) {
  TRouletteSpots spots;
  LayoutRouletteSpots(spots);
  EXPECT_EQ(spots[0], TGambleRect{});
  EXPECT_EQ(spots[3], (TGambleRect{370, 396, 224, 265}));
  EXPECT_EQ(spots[2], (TGambleRect{370, 396, 267, 308}));
  EXPECT_EQ(spots[1], (TGambleRect{370, 396, 310, 351}));
  EXPECT_EQ(spots[36], (TGambleRect{678, 704, 224, 265}));
  EXPECT_EQ(spots[34], (TGambleRect{678, 704, 310, 351}));
  EXPECT_EQ(spots[38], (TGambleRect{480, 594, 347, 388}));
  EXPECT_EQ(spots[43], (TGambleRect{536, 594, 382, 423}));
  EXPECT_EQ(spots[46], (TGambleRect{330, 368, 288, 351}));
  EXPECT_EQ(spots[47], (TGambleRect{330, 368, 221, 287}));
  EXPECT_EQ(spots[48], (TGambleRect{706, 732, 224, 265}));
  EXPECT_EQ(spots[49], (TGambleRect{706, 732, 310, 351}));
  EXPECT_EQ(spots[50], (TGambleRect{706, 732, 267, 308}));
  for (std::int32_t code = 1; code <= 50; ++code) {
    const TGambleRect& r = spots[static_cast<std::size_t>(code)];
    EXPECT_EQ(SpotAt(spots, (r.X1 + r.X2) / 2, (r.Y1 + r.Y2) / 2), code) << code;
  }
}

TEST(GambleLayout, OverlappingSpotsGoToTheLowerCodeAndGapsHitNothing) {
  TRouletteSpots spots;
  LayoutRouletteSpots(spots);
  const struct {
    std::int32_t x, y, spot;
  } clicks[] = {
      {380, 349, 1},   // number 1 over the first dozen
      {380, 385, 37},  // first dozen over "1 to 18"
      {368, 350, 37},  // 0 and the first dozen share a corner
      {330, 287, 47}, {330, 288, 46},
      {369, 230, 0},   // between 00 and the numbers
      {705, 230, 0},   // between 36 and its column
      {100, 100, 0}, {0, 0, 0}, {733, 230, 0},
  };
  for (const auto& click : clicks) {
    EXPECT_EQ(SpotAt(spots, click.x, click.y), click.spot) << click.x << "," << click.y;
  }
}

TEST(GambleLayout, TheBottomRightCornerLeavesTheBoard) {
  EXPECT_TRUE(LeavesBoard(690, 551));
  EXPECT_TRUE(LeavesBoard(799, 599));
  EXPECT_FALSE(LeavesBoard(689, 599));
  EXPECT_FALSE(LeavesBoard(799, 550));
}
