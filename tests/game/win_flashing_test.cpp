/*
 * Checks how a win is shown after a spin, in two halves. Some tests step FlashTimerTimer by hand
 * and watch which won line lands in Game.FlashLine; others call FlashDrawReel directly and compare
 * the pictures and flips recorded in hooks. Both halves work on the global Game state and
 * ReelGrid, so the fixture sets a known screen before each test.
 */
#include "game/win_flashing.h"

#include <algorithm>

#include "game/image_locations.h"
#include "game/pay_table.h"
#include "game/symbols.h"
#include "spin_test_support.h"

namespace {

class WinFlashingTest : public SpinTest {
 protected:
  void SetUp() override {
    SpinTest::SetUp();
    Game.ReelCount = 5;
    RowCount = 3;
    ImageLocations.Init();
    TPLReset();
    // Tens are neither wild nor scatter, so a cell adds a special picture only where a test places
    // one.
    for (int cell = 1; cell <= 15; ++cell) ReelGrid[cell] = kTen;
    Game.ScatterFrames = 7;
  }

  void MarkWon(std::int32_t line, std::int32_t symbol, std::int32_t length) {
    Game.PayLines[line].Won = 1;
    Game.PayLines[line].WinSymbol = symbol;
    Game.PayLines[line].WinLength = length;
  }

  // The line shown after each of `ticks` ticks, starting as a spin leaves the timer.
  std::vector<std::int32_t> LinesOverTicks(int ticks) {
    // The first tick moves the tag to 16, so index i of the result belongs to tag 16 + i until the
    // first line is chosen.
    FlashTimer.Tag = 15;
    Game.FlashLine = 0;
    std::vector<std::int32_t> lines;
    for (int tick = 0; tick < ticks; ++tick) {
      FlashTimerTimer();
      lines.push_back(Game.FlashLine);
    }
    return lines;
  }
};

TEST_F(WinFlashingTest, CyclesThroughTheWonLinesEverySeventeenTicks) {
  MarkWon(3, kKing, 3);
  MarkWon(17, kAce, 4);
  // The 53 ticks give indexes 0 to 52: lines are chosen at 1, 18 and 35, and again at 52.
  const std::vector<std::int32_t> lines = LinesOverTicks(2 + 17 * 3);
  EXPECT_EQ(lines[0], 0) << "tag 16: no line chosen yet";
  EXPECT_EQ(lines[1], 3);
  EXPECT_EQ(lines[1 + 16], 3);
  EXPECT_EQ(lines[1 + 17], 17);
  EXPECT_EQ(lines[1 + 34], 3) << "wraps after line 25";
}

TEST_F(WinFlashingTest, DuringAFeatureTheCycleIsTwentyOneTicksOverFiftyLines) {
  Game.FeatureActive = 1;
  MarkWon(40, kKing, 3);
  MarkWon(2, kAce, 3);
  const std::vector<std::int32_t> lines = LinesOverTicks(2 + 21 * 2 + 4);
  EXPECT_EQ(lines[4], 0) << "tags 16..20 come before the first line";
  EXPECT_EQ(lines[5], 2);
  EXPECT_EQ(lines[5 + 21], 40);
  EXPECT_EQ(lines[5 + 42], 2) << "wraps after line 50";
}

TEST_F(WinFlashingTest, ScatterOnlyWinsAndWinsWithoutLinesChooseNoLine) {
  Game.ScatterOnlyWin = 1;
  MarkWon(5, kKing, 3);
  EXPECT_EQ(LinesOverTicks(40), std::vector<std::int32_t>(40, 0));
  // Each condition is tested alone: first a won line under a scatter-only win, now no won line
  // without that flag.
  Game.ScatterOnlyWin = 0;
  Game.PayLines[5].Won = 0;
  EXPECT_EQ(LinesOverTicks(40), std::vector<std::int32_t>(40, 0));
}

TEST_F(WinFlashingTest, WinningCellsFlashOnOddCountsAndWildsAndScattersAnimate) {
  // Line 5 (the middle row) won by three Kings with a wild on reel 2; a wild off the line;
  // three scatters paid.
  MarkWon(5, kKing, 3);
  const TPayLine& line = Game.PayLines[5];
  ReelGrid[line.Cells[1]] = kKing;
  ReelGrid[line.Cells[2]] = kWildcard;
  ReelGrid[line.Cells[3]] = kKing;
  ReelGrid[1] = kWildcard;  // reel 1, top row
  ReelGrid[5] = ReelGrid[12] = ReelGrid[14] = kScatter;
  Game.ScatterWon = 1;
  Game.ScatterCount = 3;
  Game.FlashLine = 5;
  Game.FlashCounter = 0;
  Game.FlashToggle = 0;

  // Cells count from 1 along each row of five: cell 12 gives x = 11 % 5 * 143 = 143 and y = 11 / 5
  // * 140 = 280.
  const auto cellX = [](std::int32_t cell) { return ((cell - 1) % 5) * 143; };
  const auto cellY = [](std::int32_t cell) { return ((cell - 1) / 5) * 140; };
  std::int32_t cells[kMaxReels] = {};
  // The line's cells are indexed from 1, the array passed on from 0.
  for (int reel = 1; reel <= kMaxReels; ++reel) cells[reel - 1] = line.Cells[reel];

  FlashDrawReel(cells, kKing, 3);  // counter 1: flashing
  // Built after the call, so Game.WildFrame is the value the call left; the order of the entries
  // matters too.
  std::vector<DrawnPicture> expected;
  for (int cell = 1; cell <= 15; ++cell) {
    const bool winning = cell == line.Cells[1] || cell == line.Cells[2] || cell == line.Cells[3];
    // The flash picture first; a wild is drawn over it, animated when it is on the winning run.
    if (winning) expected.push_back({kFlasherPicture, 0, cellX(cell), cellY(cell)});
    if (ReelGrid[cell] == kWildcard) {
      expected.push_back({kWildcard, winning ? Game.WildFrame : 0, cellX(cell), cellY(cell)});
    }
    if (ReelGrid[cell] == kScatter) expected.push_back({kScatter, 1, cellX(cell), cellY(cell)});
  }
  EXPECT_EQ(hooks.pictures, expected);
  EXPECT_EQ(hooks.reelFlips, 1);

  // Even counts draw no flash; every fourth step turns the flash picture into the win symbol.
  hooks.pictures.clear();
  FlashDrawReel(cells, kKing, 3);
  EXPECT_TRUE(std::none_of(hooks.pictures.begin(), hooks.pictures.end(),
                           [](const DrawnPicture& p) { return p.index == kFlasherPicture; }));
  FlashDrawReel(cells, kKing, 3);
  FlashDrawReel(cells, kKing, 3);
  EXPECT_EQ(Game.FlashToggle, 1);
  hooks.pictures.clear();
  // The count is odd again and the toggle is now 1, so the flash shows the King.
  FlashDrawReel(cells, kKing, 3);  // counter 5
  EXPECT_EQ(std::count(hooks.pictures.begin(), hooks.pictures.end(),
                       DrawnPicture{kKing, 0, cellX(line.Cells[1]), cellY(line.Cells[1])}),
            1);
}

TEST_F(WinFlashingTest, AnimationFramesWrap) {
  hooks.pictures.clear();
  // With 7 frames this starts at 18, well past the end, and must still come back to 1.
  Game.ScatterFrame = Game.ScatterFrames + 11;
  Game.WildFrame = 4;
  // Going from 1000 to 2 keeps the count even, so flashing and plain steps still alternate.
  Game.FlashCounter = 999;
  std::int32_t cells[kMaxReels] = {};
  FlashDrawReel(cells, 0, 0);
  EXPECT_EQ(Game.ScatterFrame, 1);
  EXPECT_EQ(Game.WildFrame, 0) << "Wildcard has 5 patterns in the recording hooks";
  EXPECT_EQ(Game.WildFrames, 4);
  EXPECT_EQ(Game.FlashCounter, 2) << "1000 becomes 2";
}

TEST_F(WinFlashingTest, ClosingStopsTheTimer) {
  FlashTimer.SetEnabled(true);
  ProgramClosing = 1;
  FlashTimerTimer();
  EXPECT_FALSE(FlashTimer.Enabled());
  EXPECT_EQ(hooks.reelFlips, 0);
}

}  // namespace
