/*
 * Checks the symbol pays, the sorted list of winning combinations and the 50 paylines for windows
 * of 5 x 3, 6 x 3 and 6 x 4. A test first sets the shape and, where it matters, the payout mode,
 * and then calls TPLReset for scaled pays and the combination list, or EnterPayLines for the
 * unscaled table and the lines. The results are read back from the game's globals, so a change of
 * shape or mode counts only after the next such call.
 */
#include "game/pay_table.h"

#include <set>
#include <tuple>
#include <vector>

#include "game/paylines.h"
#include "game/symbols.h"
#include "game_test_support.h"

namespace {

// Sets just the two sizes; tables built for an earlier shape stay as they were until they are
// rebuilt.
void UseShape(std::int32_t reels, std::int32_t rows) {
  Game.ReelCount = reels;
  RowCount = rows;
}

// ---- Pay table and payout scaling -----------------------------------------------------------

struct PayCase {
  // `pay` is the expected value after scaling by `mode`, for `count` symbols of a kind.
  std::int32_t reels, rows, mode, symbol, count, pay;
};

class PayScalingTest : public GameTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayScalingTest, ScaledPay) {
  const PayCase& c = GetParam();
  UseShape(c.reels, c.rows);
  Game.PayoutMode = c.mode;
  TPLReset();
  EXPECT_EQ(SymbolPays[c.symbol][c.count], c.pay);
  EXPECT_EQ(SymbolPay(c.symbol, c.count), c.pay);
}

// Mode 4 leaves the pays as they are. From the wild's 150, mode 1 gives 150 / 5 = 30, mode 2 gives
// 150 / 3 = 50, mode 3 gives 150 / 2 = 75 and mode 5 gives 150 x 2 = 300. A count one above the
// number of reels pays 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PayScalingTest,
    ::testing::Values(
        // 5 reels: the wild's five of a kind in every mode (mode 0 counts as mode 1).
        PayCase{5, 3, 4, kWildcard, 5, 150}, PayCase{5, 3, 1, kWildcard, 5, 30},
        PayCase{5, 3, 2, kWildcard, 5, 50}, PayCase{5, 3, 3, kWildcard, 5, 75},
        PayCase{5, 3, 5, kWildcard, 5, 300}, PayCase{5, 3, 0, kWildcard, 5, 30},
        // Remainders are dropped: 6 div 5 = 1, 2 div 5 = 0, 1 div 3 = 0.
        PayCase{5, 3, 1, kKing, 3, 1}, PayCase{5, 3, 1, kNine, 3, 0},
        PayCase{5, 3, 2, kScatter, 2, 0}, PayCase{5, 3, 5, kScatter, 2, 2},
        PayCase{5, 3, 4, kQueen, 5, 20}, PayCase{5, 3, 4, kPresent, 4, 35},
        PayCase{5, 3, 4, kFlowers, 3, 10}, PayCase{5, 3, 4, kAce, 2, 0},
        PayCase{5, 3, 4, kWildcard, 6, 0}, PayCase{5, 3, 4, kTeddy, 1, 0},
        // 6 reels, both shapes.
        PayCase{6, 3, 4, kQueen, 3, 3}, PayCase{6, 3, 5, kQueen, 6, 24},
        PayCase{6, 3, 3, kWildcard, 6, 100}, PayCase{6, 3, 1, kScatter, 6, 5},
        PayCase{6, 3, 2, kTeddy, 6, 23}, PayCase{6, 4, 4, kChocolates, 6, 80},
        PayCase{6, 4, 4, kEight, 6, 9}, PayCase{6, 4, 5, kKing, 6, 70},
        PayCase{6, 4, 4, kWildcard, 7, 0}));

// The payout mode has no effect on EnterPayLines: calling it after TPLReset replaces the scaled 30
// with 150, even in mode 1.
TEST_F(GameTest, EnterPayLinesWritesTheTableUnscaled) {
  UseShape(5, 3);
  Game.PayoutMode = 1;
  TPLReset();
  EXPECT_EQ(SymbolPays[kWildcard][5], 30);
  EnterPayLines();
  EXPECT_EQ(SymbolPays[kWildcard][5], 150);
  // Scaling twice starts from the unscaled table each time.
  TPLReset();
  // If the second call scaled the already scaled pay, the wild would drop to 30 / 5 = 6.
  TPLReset();
  EXPECT_EQ(SymbolPays[kWildcard][5], 30);
}

// Negative, zero and too large arguments all give 0, so a caller needs no range check of its own.
TEST_F(GameTest, SymbolPayNeverIndexesPastTheTable) {
  UseShape(5, 3);
  TPLReset();
  for (std::int32_t symbol : {-1, 0, 14, 21, 23, 1000}) EXPECT_EQ(SymbolPay(symbol, 3), 0);
  for (std::int32_t count : {-1, 0, 8}) EXPECT_EQ(SymbolPay(kWildcard, count), 0);
}

// ---- Combination list -----------------------------------------------------------------------

TEST_F(GameTest, CombinationsAreSortedByPayKeepingBuildOrderForEqualPays) {
  using Entry = std::tuple<std::int32_t, std::int32_t, std::int32_t>;  // symbol, count, pay
  // `count` is the expected length of the whole list, `first` only its leading entries.
  struct {
    std::int32_t reels, rows, count;
    std::vector<Entry> first;
  } shapes[] = {
      {5, 3, 40,
       {{9, 5, 150}, {4, 5, 50}, {9, 4, 50}, {13, 5, 50}, {1, 5, 40}, {4, 4, 35}, {5, 5, 35},
        {13, 4, 35}, {1, 4, 25}, {2, 5, 25}, {3, 5, 20}, {4, 3, 20}, {9, 3, 20}, {11, 5, 20}}},
      {6, 4, 53, {{9, 6, 200}, {9, 5, 150}, {4, 6, 80}, {13, 6, 80}, {1, 6, 70}, {4, 5, 50},
                  {5, 6, 50}, {9, 4, 50}, {13, 5, 50}}},
  };
  for (const auto& shape : shapes) {
    // Clears what the previous shape left behind, so the check past the end of the list sees only
    // this shape's entries.
    ResetGameGlobals();
    UseShape(shape.reels, shape.rows);
    Game.PayoutMode = 1;  // the list keeps its unscaled pays
    TPLReset();
    ASSERT_EQ(Game.CombinationCount, shape.count);
    for (std::size_t i = 0; i < shape.first.size(); ++i) {
      const TWinCombination& entry = Game.Combinations[static_cast<int>(i) + 1];
      EXPECT_EQ(std::make_tuple(entry.Symbol, entry.Count, entry.Pay), shape.first[i])
          << shape.reels << " reels, entry " << i + 1;
    }
    // Pays must fall or stay level down the list, and level ones are ordered by symbol, then
    // count: on five reels the 50s run (4, 5), (9, 4), (13, 5). The strict comparison also rules
    // out an entry listed twice. Combinations that pay nothing are left out.
    for (int index = 1; index <= Game.CombinationCount; ++index) {
      const TWinCombination& entry = Game.Combinations[index];
      EXPECT_EQ(entry.Index, index);
      EXPECT_GT(entry.Pay, 0);
      EXPECT_LE(entry.Count, shape.reels);
      if (index == 1) continue;
      const TWinCombination& previous = Game.Combinations[index - 1];
      EXPECT_GE(previous.Pay, entry.Pay) << index;
      if (previous.Pay == entry.Pay) {
        EXPECT_LT(std::make_tuple(previous.Symbol, previous.Count),
                  std::make_tuple(entry.Symbol, entry.Count))
            << index;
      }
    }
    // Two scatters paying 1 close the list, and the slot after them has a pay of 0.
    const TWinCombination& last = Game.Combinations[Game.CombinationCount];
    EXPECT_EQ(std::make_tuple(last.Symbol, last.Count, last.Pay), Entry(kScatter, 2, 1));
    EXPECT_EQ(Game.Combinations[Game.CombinationCount + 1].Pay, 0);
  }
}

// ---- Paylines -------------------------------------------------------------------------------

struct LineCase {
  std::int32_t reels, rows, line;
  // The row, counted from 1, that the line crosses on each reel, first reel first.
  std::vector<std::int32_t> rowsOnReels;
};

class PayLinesTest : public GameTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PayLinesTest, LineAndItsMirror) {
  const LineCase& c = GetParam();
  UseShape(c.reels, c.rows);
  EnterPayLines();
  const TPayLine& line = Game.PayLines[c.line];
  const TPayLine& mirror = Game.PayLines[c.line + 25];
  for (int reel = 1; reel <= kMaxReels; ++reel) {
    const std::int32_t expected =
        reel <= c.reels ? (c.rowsOnReels[reel - 1] - 1) * c.reels + reel : 0;
    EXPECT_EQ(line.Cells[reel], expected) << "reel " << reel;
    const std::int32_t mirrored = reel <= c.reels ? line.Cells[c.reels + 1 - reel] : 0;
    EXPECT_EQ(mirror.Cells[reel], mirrored) << "mirror, reel " << reel;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PayLinesTest,
    ::testing::Values(LineCase{5, 3, 1, {1, 1, 1, 1, 1}}, LineCase{5, 3, 8, {1, 2, 3, 2, 1}},
                      LineCase{5, 3, 19, {2, 1, 3, 1, 2}}, LineCase{5, 3, 25, {2, 1, 3, 3, 3}},
                      LineCase{6, 3, 6, {2, 1, 3, 1, 3, 2}}, LineCase{6, 3, 18, {3, 2, 1, 2, 3, 3}},
                      LineCase{6, 3, 25, {2, 2, 1, 1, 2, 2}}, LineCase{6, 4, 4, {4, 4, 4, 4, 4, 4}},
                      LineCase{6, 4, 13, {4, 1, 4, 1, 4, 1}}, LineCase{6, 4, 19, {4, 3, 2, 2, 3, 4}},
                      LineCase{6, 4, 24, {4, 4, 3, 3, 4, 4}}));

TEST_F(GameTest, EveryLineOfEveryShapeStaysOnItsReels) {
  const std::int32_t shapes[][2] = {{5, 3}, {6, 3}, {6, 4}};
  for (const auto& shape : shapes) {
    UseShape(shape[0], shape[1]);
    EnterPayLines();
    std::set<std::vector<std::int32_t>> distinct;
    for (int line = 1; line <= kPayLineCount; ++line) {
      std::vector<std::int32_t> cells;
      for (int reel = 1; reel <= kMaxReels; ++reel) {
        const std::int32_t cell = Game.PayLines[line].Cells[reel];
        cells.push_back(cell);
        if (reel > shape[0]) {
          EXPECT_EQ(cell, 0) << line;
          continue;
        }
        EXPECT_GE(cell, 1);
        EXPECT_LE(cell, shape[0] * shape[1]);
        // Lines 26..50 hold the cells in reverse reel order.
        const int reelOfCell = line <= 25 ? reel : shape[0] + 1 - reel;
        // Works the reel back out of the cell number: with five reels, cell 13 gives 12 % 5 + 1 =
        // 3.
        EXPECT_EQ((cell - 1) % shape[0] + 1, reelOfCell) << "line " << line;
      }
      // The set compares complete cell lists, so two equal lines among the first 25 would leave it
      // short.
      if (line <= 25) distinct.insert(cells);
    }
    EXPECT_EQ(distinct.size(), 25u) << shape[0] << " x " << shape[1];
  }
}

// The six-reel shape has to come first, to put cells on reel 6 that the five-reel pass must then
// set to 0.
TEST_F(GameTest, FiveReelLinesClearTheSixthReelOfAnEarlierShape) {
  UseShape(6, 4);
  EnterPayLines();
  UseShape(5, 3);
  EnterPayLines();
  for (int line = 1; line <= kPayLineCount; ++line) EXPECT_EQ(Game.PayLines[line].Cells[6], 0);
}

}  // namespace
