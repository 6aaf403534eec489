#include "game/payline_display.h"

#include <iterator>
#include <map>
#include <set>

#include "game/machine_shapes.h"
#include "game/pay_table.h"
#include "game/paylines.h"
#include "game/symbols.h"
#include "game_test_support.h"

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

namespace {

TEST_F(GameTest, ALineIsDrawnThroughTheMiddleOfItsCells) {
  Game.ReelCount = 5;
  RowCount = 3;
  OneBased<std::int32_t, kMaxReels> cells;
  const std::int32_t line[5] = {6, 2, 3, 4, 10};
  for (int reel = 1; reel <= 5; ++reel) cells[reel] = line[reel - 1];
  EnterPayLine(7, cells);
  const std::vector<POINT> expected = {{70, 212}, {217, 70}, {360, 70}, {503, 70}, {646, 212}};
  EXPECT_EQ(PayLinePoints(7), expected);
  // Its mirror takes the cells in reverse reel order.
  const std::vector<POINT> mirrored = {{70, 212}, {217, 70}, {360, 70}, {503, 70}, {646, 212}};
  EXPECT_EQ(PayLinePoints(32), mirrored) << "cells 10, 4, 3, 2, 6 lie in the same rows";
  EXPECT_EQ(PayLineCells(7), (std::vector<std::int32_t>{6, 2, 3, 4, 10}));
}

TEST_F(GameTest, SixReelsByFourRowsReachTheFourthRow) {
  Make7Reel();
  // Line 4 of 6 x 4 runs along the fourth row.
  const std::vector<POINT> points = PayLinePoints(4);
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points[5].x, 5 * 138 + 5 * 6 - 1 + 70);
  for (const POINT& p : points) EXPECT_EQ(p.y, 496);
  EXPECT_EQ(LastShownPayLine(), 30);
  Make5Reel();
  EXPECT_EQ(LastShownPayLine(), 20) << "three rows show lines 1..20";
}

TEST_F(GameTest, ButtonsBesideTheReelWindowAreHitStrictlyInsideAndColourTheirLines) {
  RegisterPaylineButtons();
  struct Case {
    std::int32_t x, y, line;
  };
  // The numbered tabs beside the reels: x 0..22 on the left, 777..799 on the right, tops as laid
  // out, 25 high, edges excluded.
  const Case cases[] = {
      {0, 311, 1},    {22, 334, 1},  {23, 320, 0},   {10, 310, 0},   {10, 335, 0},   {12, 160, 2},
      {12, 480, 3},   {777, 240, 14}, {799, 480, 25}, {776, 240, 0},  {788, 150, 20}, {788, 149, 0},
      {30, 311, 0},   {770, 240, 0}, {400, 300, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PaylineButtonAt(c.x, c.y), c.line) << c.x << ", " << c.y;

  const std::pair<int, std::int32_t> colours[] = {{1, 0xFF6666},  {18, 0xFF6666}, {4, 0x9966CC}, {3, 0x996699},
                                                 {21, 0x999966}, {10, 0x666666}, {22, 0xCC9900}, {25, 0xCCCC66},
                                                 {26, 0x00FFFF}, {50, 0x00FFFF}};
  for (const auto& [line, colour] : colours) {
    EXPECT_EQ(PayLineColour(line), colour) << line;
    EXPECT_EQ(Game.PayLines[line].Colour, colour) << line;
  }
}

struct PayBlockCase {
  std::int32_t payoutMode;
  std::int32_t symbol;
  std::vector<std::string> rows;  // counts 5, 4, 3 (and 2) that pay
};

class PayBlockTest : public GameTest, public ::testing::WithParamInterface<PayBlockCase> {};

TEST_P(PayBlockTest, AmountsAreThePayTimesTheBetInMoneyScaledByThePayoutMode) {
  const PayBlockCase& c = GetParam();
  Game.ReelCount = 5;
  RowCount = 3;
  Game.PayoutMode = c.payoutMode;
  Game.BetPerLine = 80;
  TPLReset();
  const std::vector<TPayBlockRow> rows = PayBlockRows(218, 106, c.symbol);
  ASSERT_EQ(rows.size(), c.rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Text, c.rows[i]);
    EXPECT_EQ(rows[i].X, 215);
    EXPECT_EQ(rows[i].Y, 106 + 59 - (rows[i].Count - 2) * 16);
  }
}

// Bet 80 at 0.02 a credit: a pay of 1 is $1.60.
INSTANTIATE_TEST_SUITE_P(
    Modes, PayBlockTest,
    ::testing::Values(
        PayBlockCase{1, kWildcard, {"5  $48.00", "4  $16.00", "3  $6.40"}},
        PayBlockCase{2, kWildcard, {"5  $80.00", "4  $25.60", "3  $9.60"}},
        PayBlockCase{3, kWildcard, {"5  $120.00", "4  $40.00", "3  $16.00"}},
        PayBlockCase{4, kWildcard, {"5  $240.00", "4  $80.00", "3  $32.00"}},
        PayBlockCase{5, kWildcard, {"5  $480.00", "4  $160.00", "3  $64.00"}},
        // The scatter's two of a kind (1) shows only where the mode keeps it above 0.
        PayBlockCase{1, kScatter, {"5  $3.20", "4  $1.60"}},
        PayBlockCase{3, kScatter, {"5  $8.00", "4  $3.20", "3  $1.60"}},
        PayBlockCase{4, kScatter, {"5  $16.00", "4  $8.00", "3  $3.20", "2  $1.60"}},
        PayBlockCase{5, kScatter, {"5  $32.00", "4  $16.00", "3  $6.40", "2  $3.20"}},
        PayBlockCase{1, kNine, {"5  $1.60"}}));

// The opening screen's blocks below its top row stand in columns: each block of the lower rows
// lies exactly under a block of the row above it, as the picture's boxes do.
TEST_F(GameTest, ThePayTablesLowerBlocksStandInColumns) {
  std::map<std::int32_t, std::set<std::int32_t>> rows;  // y -> the x of its blocks
  for (const TPayBlockPlace& block : PayTableBlocks()) rows[block.Y].insert(block.X);
  ASSERT_GE(rows.size(), 3u);
  auto above = rows.begin();
  ++above;  // the top row is centred on its own
  for (auto row = std::next(above); row != rows.end(); above = row++) {
    for (const std::int32_t x : row->second)
      EXPECT_TRUE(above->second.count(x)) << "the block at (" << x << ", " << row->first << ")";
  }
}

TEST_F(GameTest, SixReelsShowTheirSixOfAKind) {
  Make6Reel();
  Game.PayoutMode = 4;
  Game.BetPerLine = 8;
  TPLReset();
  const std::vector<TPayBlockRow> rows = PayBlockRows(686, 217, kKing);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Text, "6  $5.60");
  EXPECT_EQ(rows[0].Y, 217 + 59 - 4 * 16);
  EXPECT_EQ(rows[3].Text, "3  $0.96");
}

}  // namespace
