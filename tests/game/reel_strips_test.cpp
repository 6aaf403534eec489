/*
 * Checks the reel strips as plain data, without spinning: how a position wraps, how stray entries
 * are repaired and how single symbols or whole strips are replaced. Strip positions run from 1 to
 * 69, and the operations on all reels follow Game.ReelCount, so the tests set it first and then
 * look at the next reel to see that it was left alone.
 */
#include "game/reel_strips.h"

#include "game/symbols.h"
#include "game_test_support.h"

namespace {

using ReelStripsTest = GameTest;

void FillStrip(TReelStrip& strip, std::int32_t symbol) {
  for (std::int32_t& entry : strip.Symbols) entry = symbol;
}

// The result stays in 1..69, so multiples of 69 give 69 and not 0. Index 1000000 is 14492 turns of
// 69 and 52 over; -1 lies one before 69, at 68.
TEST(GetNextImageTest, WrapsAroundTheStrip) {
  const struct {
    std::int32_t index, position;
  } cases[] = {
      {0, 69}, {1, 1}, {69, 69}, {70, 1}, {73, 4}, {138, 69}, {-1, 68}, {1000000, 52}};
  for (const auto& c : cases) EXPECT_EQ(GetNextImage(c.index), c.position) << c.index;
}

TEST_F(ReelStripsTest, RepairTurnsEveryStrayEntryIntoASymbolBelowThirteen) {
  TReelStrip strip;
  const std::int32_t stray[] = {0, 14, 15, 21, 23, 99, -1, -70000};
  for (int position = 1; position <= kStripLength; ++position) {
    // Eight stray values take turns along the strip, so each is tried at several positions.
    strip[position] = stray[position % 8];
  }
  strip[5] = 13;  // a valid symbol is kept
  RepairReelStrip(strip);
  for (int position = 1; position <= kStripLength; ++position) {
    if (position == 5) continue;
    EXPECT_GE(strip[position], 1) << position;
    EXPECT_LE(strip[position], 12) << position;
  }
  EXPECT_EQ(strip[5], 13);
}

// Position 40 stands for the whole strip. With five reels in play reel 6 keeps its 0, and it is
// repaired once the count is six.
TEST_F(ReelStripsTest, RemoveIllegalImagesRepairsOnlyTheReelsInPlay) {
  Game.ReelCount = 5;
  for (TReelStrip& strip : ReelStrips) FillStrip(strip, 0);
  RemoveIllegalImages();
  for (int reel = 1; reel <= 5; ++reel) EXPECT_TRUE(IsSymbol(ReelStrips[reel][40])) << reel;
  EXPECT_EQ(ReelStrips[6][40], 0);
  Game.ReelCount = 6;
  RemoveIllegalImages();
  EXPECT_TRUE(IsSymbol(ReelStrips[6][40]));
  EXPECT_EQ(ReelStrips[7][40], 0);
}

TEST_F(ReelStripsTest, AddWildAndAddScatterTakeTheFirstPositionWithoutThem) {
  TReelStrip strip;
  FillStrip(strip, kWildcard);
  strip[4] = kAce;
  strip[9] = kKing;
  AddWild(strip);
  EXPECT_EQ(strip[4], kWildcard);
  EXPECT_EQ(strip[9], kKing);

  FillStrip(strip, kWildcard);
  // A strip that is already full must come back unchanged, with the search ending at its last
  // position.
  AddWild(strip);
  for (int position = 1; position <= kStripLength; ++position) EXPECT_EQ(strip[position], kWildcard);

  FillStrip(strip, kScatter);
  AddScatter(strip);
  for (int position = 1; position <= kStripLength; ++position) EXPECT_EQ(strip[position], kScatter);
  // The one free place is the very last, so the search has to include position 69.
  strip[69] = kTen;
  AddScatter(strip);
  EXPECT_EQ(strip[69], kScatter);
}

TEST_F(ReelStripsTest, ChangeSelectedImageWritesOnlyOverTheExpectedSymbol) {
  FillStrip(ReelStrips[2], kTen);
  ReelStates[2].StopPosition = 67;
  // Row offset 3 below stop 67 is position 70, that is 1.
  ChangeSelectedImage(2, 3, kAce, kWildcard);
  EXPECT_EQ(ReelStrips[2][1], kTen);
  ChangeSelectedImage(2, 3, kTen, kWildcard);
  EXPECT_EQ(ReelStrips[2][1], kWildcard);
  // Writes without comparing first: stop 67 plus row 2 is position 69, which still held a Ten.
  ChangeSelectedImageNoCheck(2, 2, kScatter);
  EXPECT_EQ(ReelStrips[2][69], kScatter);
  // Reels outside 1..7 are ignored.
  ChangeSelectedImage(0, 1, kTen, kAce);
  ChangeSelectedImageNoCheck(8, 1, kAce);
}

TEST_F(ReelStripsTest, UniformStripsCoverTheReelsInPlay) {
  Game.ReelCount = 5;
  ResetImagesToSame(kPresent);
  EXPECT_EQ(ReelStrips[5][33], kPresent);
  EXPECT_EQ(ReelStrips[6][33], 0);

  Game.ReelCount = 6;
  ResetAllImagesToWild(false);
  EXPECT_EQ(ReelStrips[6][69], kWildcard);
  EXPECT_EQ(ReelStrips[7][69], 0);
  EXPECT_EQ(hooks.initScreens, 0);
  // The flag decides only whether the screen is redrawn; the strips are filled either way.
  ResetAllImagesToWild(true);
  EXPECT_EQ(hooks.initScreens, 1);
}

}  // namespace
