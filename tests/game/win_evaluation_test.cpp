/*
 * Checks how a finished window is turned into money: PayScatters pays the scatters, and
 * CalcnPayWins then pays the lines, marks the winning cells and starts what follows a win. The
 * tests plant symbols in the global ReelGrid, run one or both calls and read the results back from
 * Game, ImageLocations, the timers and the recorded hooks. Both calls add to Game.SpinWin instead
 * of replacing it, so a test that evaluates twice has to allow for the first total. Tables of
 * cases cover single lines, whole windows and scatters, and single tests cover switched-off lines,
 * the multiplier and the count-up.
 */
#include "game/win_evaluation.h"

#include <vector>

#include "game/game_timers.h"
#include "game/image_locations.h"
#include "game/pay_table.h"
#include "game/symbols.h"
#include "game_test_support.h"

namespace {

// An empty window of the given shape, its table scaled by `mode`.
void PrepareShape(std::int32_t reels, std::int32_t rows, std::int32_t mode) {
  // The shape and mode go into the globals first because the two calls below take no arguments and
  // can learn them only from there. Bet, multiplier and SpinWin are left as they were, so each
  // test sets the ones it needs or relies on the fixture.
  Game.ReelCount = reels;
  RowCount = rows;
  Game.PayoutMode = mode;
  ImageLocations.Init();
  TPLReset();
  // Zero is no paying symbol: a window left like this wins nothing, so only what a test plants can
  // pay.
  ReelGrid = {};
}

// Pay lines share cells, so symbols planted for one line could also complete another. Switching
// the rest off keeps SpinWin down to the one line under test.
void OnlyLineActive(std::int32_t active) {
  for (int line = 1; line <= kPayLineCount; ++line) Game.PayLines[line].Active = line == active;
}

// Cells counts reels from 1 while the vector counts from 0, hence the + 1. The list must not be
// longer than the window has reels; a shorter one leaves the remaining cells as they were.
void PutOnLine(std::int32_t line, const std::vector<std::int32_t>& symbols) {
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    ReelGrid[Game.PayLines[line].Cells[static_cast<int>(i) + 1]] = symbols[i];
  }
}

// ---- One line at a time ---------------------------------------------------------------------

struct LineWinCase {
  // Becomes part of the test's name, so it must be unique within the list and hold only letters,
  // digits and underscores.
  const char* name;
  std::int32_t reels, rows, mode, multiplier, bet, line;
  std::vector<std::int32_t> symbols;  // along the line, reels 1..n
  bool won;
  // Compared only when a win is expected. The wilds are counted over the whole line, not just the
  // winning run: 3 3 3 10 9 has a run of three and still one wild.
  std::int32_t winSymbol, winLength, wilds;
  double spinWin;
};

class LineWinTest : public GameTest, public ::testing::WithParamInterface<LineWinCase> {};

TEST_P(LineWinTest, PaysTheFirstCombinationOfTheList) {
  const LineWinCase& c = GetParam();
  PrepareShape(c.reels, c.rows, c.mode);
  Game.Multiplier = c.multiplier;
  Game.BetPerLine = c.bet;
  OnlyLineActive(c.line);
  PutOnLine(c.line, c.symbols);

  CalcnPayWins();

  const TPayLine& line = Game.PayLines[c.line];
  EXPECT_EQ(line.Won, c.won);
  // This is the line's pay alone only if SpinWin was 0 before the call, since CalcnPayWins adds to
  // it.
  EXPECT_EQ(Game.SpinWin, c.spinWin);
  EXPECT_EQ(Game.AnyWin, c.won);
  if (c.won) {
    EXPECT_EQ(line.WinSymbol, c.winSymbol);
    EXPECT_EQ(line.WinLength, c.winLength);
    EXPECT_EQ(line.WildsOnLine, c.wilds);
    // The marks must cover exactly the winning run, counted from reel 1: a run of 3 on five reels
    // marks reels 1 to 3 and leaves 4 and 5 unmarked.
    for (int reel = 1; reel <= c.reels; ++reel) {
      const bool inRun = reel <= c.winLength;
      const std::int32_t cell = line.Cells[reel];
      // Scatter cells are marked by their own rule, the number of scatters on the window, so the
      // length of the run says nothing about them.
      if (ReelGrid[cell] != kScatter) {
        EXPECT_EQ(ImageLocations.Cells[cell].WinMark, inRun) << reel;
      }
    }
  }
  // Won must be clear on the inactive lines too, including those that share cells with the tested
  // one.
  for (int other = 1; other <= kPayLineCount; ++other) {
    if (other != c.line) {
      EXPECT_EQ(Game.PayLines[other].Won, 0) << other;
    }
  }
}

// The expected win is table pay x multiplier x bet, times 5 once if any wild lies on the line,
// however many there are. Five wilds in mode 4 give 150 x 5 x 8 = 6000. Among several possible
// runs the higher pay decides, not the longer run: 9 9 9 9 12 pays four wilds at 50, not five 12s
// at 6. A table pay of 0 still counts as a win with SpinWin left at 0.
INSTANTIATE_TEST_SUITE_P(
    Grids, LineWinTest,
    ::testing::Values(
        // 5 x 3
        LineWinCase{"FiveWilds", 5, 3, 4, 1, 8, 1, {9, 9, 9, 9, 9}, true, 9, 5, 5, 150 * 5 * 8},
        LineWinCase{"WildsThenAcesPayAceFive", 5, 3, 4, 1, 8, 5, {9, 9, 9, 2, 2}, true, 2, 5, 3,
                    25 * 5 * 8},
        LineWinCase{"WildOutsideTheRunCounts", 5, 3, 4, 1, 8, 8, {3, 3, 3, 10, 9}, true, 3, 3, 1,
                    6 * 5 * 8},
        LineWinCase{"FourChocolates", 5, 3, 4, 1, 8, 25, {4, 4, 4, 4, 1}, true, 4, 4, 0, 35 * 8},
        LineWinCase{"WildsThenThreeAces", 5, 3, 4, 1, 8, 3, {9, 9, 2, 3, 3}, true, 2, 3, 2,
                    8 * 5 * 8},
        LineWinCase{"ScatterBreaksTheLine", 5, 3, 4, 1, 8, 2, {9, 9, 6, 9, 9}, false, 0, 0, 0, 0},
        LineWinCase{"FourWildsBeatEightFive", 5, 3, 4, 1, 8, 10, {9, 9, 9, 9, 12}, true, 9, 4, 4,
                    50 * 5 * 8},
        LineWinCase{"EightsBehindWilds", 5, 3, 4, 1, 8, 11, {12, 9, 9, 9, 9}, true, 12, 5, 4,
                    6 * 5 * 8},
        // Three wilds: Chocolates three of a kind pays 20 like the wild's three and comes first
        // in the list.
        LineWinCase{"WildsThenScatter", 5, 3, 4, 1, 8, 13, {9, 9, 9, 6, 1}, true, 4, 3, 3,
                    20 * 5 * 8},
        LineWinCase{"TwoOfAKindPaysNothing", 5, 3, 4, 1, 8, 1, {1, 1, 5, 5, 5}, false, 0, 0, 0, 0},
        LineWinCase{"FeatureSymbolsNeverWin", 5, 3, 4, 1, 8, 1, {23, 23, 23, 21, 21}, false, 0, 0,
                    0, 0},
        LineWinCase{"StrayNumbersNeverWin", 5, 3, 4, 1, 8, 1, {-3, -3, -3, 99, 99}, false, 0, 0, 0,
                    0},
        LineWinCase{"ModeOneZeroPayStillWins", 5, 3, 1, 1, 8, 1, {7, 7, 7, 1, 2}, true, 7, 3, 0, 0},
        LineWinCase{"ModeOneKingThree", 5, 3, 1, 1, 8, 1, {3, 3, 3, 1, 2}, true, 3, 3, 0, 1 * 8},
        LineWinCase{"ModeFiveTimesThree", 5, 3, 5, 3, 80, 5, {2, 2, 2, 2, 2}, true, 2, 5, 0,
                    50 * 3 * 80},
        LineWinCase{"MultiplierBelowOneCountsOne", 5, 3, 4, 0, 8, 1, {5, 5, 5, 5, 5}, true, 5, 5, 0,
                    35 * 8},
        // 6 x 3
        LineWinCase{"SixWilds", 6, 3, 4, 1, 8, 1, {9, 9, 9, 9, 9, 9}, true, 9, 6, 6, 200 * 5 * 8},
        LineWinCase{"SixQueens", 6, 3, 4, 1, 8, 25, {11, 11, 11, 11, 11, 11}, true, 11, 6, 0,
                    12 * 8},
        LineWinCase{"FiveFlowers", 6, 3, 4, 1, 8, 18, {5, 5, 5, 5, 5, 2}, true, 5, 5, 0, 35 * 8},
        LineWinCase{"SixKingsWithAWild", 6, 3, 4, 1, 8, 7, {3, 3, 3, 3, 3, 9}, true, 3, 6, 1,
                    35 * 5 * 8},
        LineWinCase{"WildOnTheSixthReel", 6, 3, 4, 1, 8, 4, {2, 2, 2, 1, 1, 9}, true, 2, 3, 1,
                    8 * 5 * 8},
        LineWinCase{"SixReelsModeTwoTimesTwo", 6, 3, 2, 2, 400, 14, {13, 13, 13, 13, 4, 4}, true,
                    13, 4, 0, 11 * 2 * 400},
        // 6 x 4
        LineWinCase{"FourPresentsWithAWild", 6, 4, 4, 1, 8, 4, {13, 13, 13, 9, 1, 1}, true, 13, 4,
                    1, 35 * 5 * 8},
        LineWinCase{"SixNines", 6, 4, 4, 1, 8, 14, {7, 7, 7, 7, 7, 7}, true, 7, 6, 0, 9 * 8},
        LineWinCase{"SixAcesModeTwo", 6, 4, 2, 2, 1, 19, {2, 2, 2, 2, 2, 2}, true, 2, 6, 0,
                    13 * 2},
        LineWinCase{"ScattersNeverPayAsALine", 6, 4, 4, 1, 8, 9, {6, 6, 6, 6, 6, 6}, false, 0, 0, 0,
                    0},
        LineWinCase{"SixFourWildRun", 6, 4, 5, 1, 8, 20, {9, 9, 9, 9, 9, 3}, true, 9, 5, 5,
                    300 * 5 * 8}),
    [](const ::testing::TestParamInfo<LineWinCase>& info) { return std::string(info.param.name); });

// ---- Lines that never pay -------------------------------------------------------------------

TEST_F(GameTest, SwitchedOffLinesAndMirroredLinesNeverWin) {
  PrepareShape(5, 3, 4);
  PutOnLine(1, {9, 9, 9, 9, 9});
  Game.PayLines[1].Active = 0;
  CalcnPayWins();
  EXPECT_EQ(Game.SpinWin, 0);
  EXPECT_EQ(Game.AnyWin, 0);

  // Only the mirrored copies switched on: still nothing.
  for (int line = 1; line <= kPayLineCount; ++line) Game.PayLines[line].Active = line > 25;
  CalcnPayWins();
  EXPECT_EQ(Game.SpinWin, 0);
  for (int line = 26; line <= kPayLineCount; ++line) EXPECT_EQ(Game.PayLines[line].Won, 0);

  // All lines on: line 1 pays, its mirror 26 does not.
  for (TPayLine& line : Game.PayLines) line.Active = 1;
  CalcnPayWins();
  EXPECT_EQ(Game.PayLines[1].Won, 1);
  EXPECT_EQ(Game.PayLines[26].Won, 0);
  EXPECT_EQ(Game.SpinWin, 150 * 5 * 8);
}

TEST_F(GameTest, AWholeWindowPaysEveryWinningLine) {
  // Row 2 on 5 x 3: Ace five of a kind on line 5; lines 9, 10, 13 and 11 pass through two of
  // its cells but leave the row on the third reel or start elsewhere.
  PrepareShape(5, 3, 4);
  Game.BetPerLine = 8;
  // Symbol 2 is the only one found on both reel 1 and reel 2, and on the first three reels it sits
  // only in the middle row. A run of three therefore has to start along that row.
  const std::vector<std::vector<std::int32_t>> rows = {
      {7, 11, 1, 4, 8}, {2, 2, 2, 2, 2}, {10, 13, 3, 7, 11}};
  SetWindow(rows);
  CalcnPayWins();
  int won = 0;
  for (int line = 1; line <= 25; ++line) won += Game.PayLines[line].Won;
  EXPECT_EQ(won, 1);
  EXPECT_EQ(Game.PayLines[5].Won, 1);
  EXPECT_EQ(Game.SpinWin, 25 * 8);

  // A wild on reel 1, row 1 adds line 13 (rows 1 2 2 2 1: wild, Ace, Ace, Ace, Jack): Ace four
  // of a kind, times 5; line 12 (rows 1 2 1 2 1) stops at the Teddy on reel 3.
  ReelGrid[1] = kWildcard;
  Game.SpinWin = 0;
  CalcnPayWins();
  EXPECT_EQ(Game.PayLines[13].Won, 1);
  EXPECT_EQ(Game.PayLines[13].WinSymbol, kAce);
  EXPECT_EQ(Game.PayLines[13].WinLength, 4);
  EXPECT_EQ(Game.PayLines[12].Won, 0);
  EXPECT_EQ(Game.SpinWin, 25 * 8 + 12 * 5 * 8);
}

// ---- Whole windows: scatters, then lines ---------------------------------------------------

struct WindowCase {
  const char* name;
  std::int32_t reels, rows, mode, multiplier, bet;
  std::vector<std::vector<std::int32_t>> grid;
  // In ascending order, as the test collects them. Lines missing here must not win, mirrored ones
  // included.
  std::vector<int> wonLines;
  double spinWin;
};

class WindowPayTest : public GameTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowPayTest, PaysScattersAndEveryWinningLine) {
  const WindowCase& c = GetParam();
  PrepareShape(c.reels, c.rows, c.mode);
  Game.Multiplier = c.multiplier;
  Game.BetPerLine = c.bet;
  SetWindow(c.grid);
  // Scatters go first because CalcnPayWins also closes the evaluation: it decides whether there
  // was any win and shows or starts counting the total, which must already include the scatter
  // pay.
  PayScatters();
  CalcnPayWins();
  std::vector<int> won;
  for (int line = 1; line <= kPayLineCount; ++line) {
    if (Game.PayLines[line].Won) won.push_back(line);
  }
  EXPECT_EQ(won, c.wonLines);
  EXPECT_EQ(Game.SpinWin, c.spinWin);
}

// Reels 1 and 2 share no symbol outside the planted wins, so no other line can win.
const std::vector<std::vector<std::int32_t>> kFiveByThree = {
    {9, 11, 1, 4, 6}, {2, 2, 2, 2, 2}, {10, 13, 3, 6, 11}};
const std::vector<std::vector<std::int32_t>> kSixByThree = {
    {1, 1, 1, 1, 8, 9}, {8, 12, 2, 5, 10, 6}, {10, 13, 3, 7, 6, 6}};
const std::vector<std::vector<std::int32_t>> kSixByFour = {
    {7, 11, 1, 4, 6, 6}, {8, 5, 2, 5, 4, 2}, {10, 2, 3, 7, 6, 6}, {13, 13, 13, 9, 2, 4}};

// The total is the line pays x multiplier x bet, plus scatter pay x multiplier x bet x 25. The
// first case gives (25 + 60) x 8 + 200 = 880. Cases without a scatter term have scatters on the
// window too, but too few to pay in that mode.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WindowPayTest,
    ::testing::Values(
        // Line 5: Ace five of a kind; line 13: wild, Ace, Ace, Ace (x 5); two scatters pay 1.
        WindowCase{"FiveByThreeModeFour", 5, 3, 4, 1, 8, kFiveByThree, {5, 13},
                   (25 + 12 * 5) * 8 + 1 * 8 * 25},
        WindowCase{"FiveByThreeModeThreeTimesTwo", 5, 3, 3, 2, 400, kFiveByThree, {5, 13},
                   (12 + 6 * 5) * 2 * 400},
        // Lines 1 and 21: Teddy four of a kind, line 1 with the wild on reel 6 (x 5); three
        // scatters pay 2.
        WindowCase{"SixByThreeModeFourTimesTwo", 6, 3, 4, 2, 80, kSixByThree, {1, 21},
                   (25 * 5 + 25) * 2 * 80 + 2 * 2 * 80 * 25},
        WindowCase{"SixByThreeModeOne", 6, 3, 1, 1, 8, kSixByThree, {1, 21}, (5 * 5 + 5) * 8},
        // Line 4: Present four of a kind with a wild (x 5); four scatters pay 5.
        WindowCase{"SixByFourModeFiveTimesThree", 6, 4, 5, 3, 160, kSixByFour, {4},
                   70 * 3 * 5 * 160 + 10 * 3 * 160 * 25},
        WindowCase{"SixByFourModeTwo", 6, 4, 2, 1, 8, kSixByFour, {4}, 11 * 5 * 8 + 1 * 8 * 25}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// ---- Scatters -------------------------------------------------------------------------------

struct ScatterCase {
  const char* name;
  std::int32_t reels, rows, mode, multiplier, bet;
  // Selects between two ways of paying: outside the feature the bet counts, inside it the pay does
  // not depend on the bet.
  bool feature;
  std::int32_t scatters;  // placed in cells 1, 2, 3 ... of the window
  // The count is what remains after capping at the number of reels, so it can be lower than the
  // scatters placed.
  std::int32_t count, pay;
};

class ScatterPayTest : public GameTest, public ::testing::WithParamInterface<ScatterCase> {};

TEST_P(ScatterPayTest, PaysAnywhereOnTheWindow) {
  const ScatterCase& c = GetParam();
  PrepareShape(c.reels, c.rows, c.mode);
  Game.Multiplier = c.multiplier;
  Game.BetPerLine = c.bet;
  Game.FeatureActive = c.feature;
  for (int cell = 1; cell <= c.scatters; ++cell) ReelGrid[cell] = kScatter;
  // Cells beyond the shape are not part of the window.
  for (int cell = c.reels * c.rows + 1; cell <= kMaxCells; ++cell) ReelGrid[cell] = kScatter;
  // A start other than 0 shows that the scatter pay is added to the win so far and does not
  // replace it.
  Game.SpinWin = 7;

  PayScatters();

  EXPECT_EQ(Game.ScatterCount, c.count);
  EXPECT_EQ(Game.ScatterPay, c.pay);
  EXPECT_EQ(Game.SpinWin, 7 + c.pay);
}

// Outside the feature the pay is table value x multiplier x bet x 25: three scatters at multiplier
// 2 and bet 8 give 2 x 2 x 8 x 25 = 800. In the feature the same three give 243 x 5 x 2 = 2430 in
// mode 4 even at a bet of 800, and mode 1 has a factor of 1 in place of the 5. Seven scatters on
// five reels count as 5, and eighteen on six reels as 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScatterPayTest,
    ::testing::Values(
        ScatterCase{"TwoOnFiveReels", 5, 3, 4, 1, 8, false, 2, 2, 1 * 8 * 25},
        ScatterCase{"TwoOnSixReels", 6, 3, 4, 1, 8, false, 2, 2, 0},
        ScatterCase{"OneNeverPays", 5, 3, 4, 1, 8, false, 1, 1, 0},
        ScatterCase{"ThreeTimesTwo", 5, 3, 4, 2, 8, false, 3, 3, 2 * 2 * 8 * 25},
        ScatterCase{"FiveInModeFive", 5, 3, 5, 1, 800, false, 5, 5, 20 * 800 * 25},
        ScatterCase{"SevenCountAsFive", 5, 3, 4, 1, 8, false, 7, 5, 10 * 8 * 25},
        ScatterCase{"NineOnSixByFourCountAsSix", 6, 4, 4, 1, 8, false, 9, 6, 25 * 8 * 25},
        ScatterCase{"TwoInModeTwoPayNothing", 5, 3, 2, 1, 8, false, 2, 2, 0},
        ScatterCase{"FeatureThreeTimesTwo", 5, 3, 4, 2, 800, true, 3, 3, 243 * 5 * 2},
        ScatterCase{"FeatureFullWindowCountsAsReels", 6, 3, 4, 1, 8, true, 18, 6, 7776 * 5},
        ScatterCase{"FeatureModeOne", 5, 3, 1, 1, 8, true, 3, 3, 243 * 1},
        ScatterCase{"FeatureNone", 5, 3, 4, 3, 8, true, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ScatterCase>& info) { return std::string(info.param.name); });

TEST_F(GameTest, ScatterCellsAreMarkedFromRowsMinusOneScatters) {
  const struct {
    std::int32_t reels, rows, scatters;
    bool marked;
  } cases[] = {{5, 3, 1, false}, {5, 3, 2, true}, {6, 4, 2, false}, {6, 4, 3, true}};
  for (const auto& c : cases) {
    // Prepared anew for every case, since the third expects cells 2 and 4 unmarked right after the
    // second had them marked.
    PrepareShape(c.reels, c.rows, 4);
    for (int cell = 1; cell <= c.scatters; ++cell) ReelGrid[cell * 2] = kScatter;
    // PayScatters is not called here, so the marking has to come from CalcnPayWins itself. The
    // threshold is 2 scatters on three rows and 3 on four rows.
    CalcnPayWins();
    for (int cell = 1; cell <= c.scatters; ++cell) {
      EXPECT_EQ(ImageLocations.Cells[cell * 2].WinMark, c.marked) << c.rows << " rows, " << c.scatters;
    }
  }
}

// ---- What follows a win ---------------------------------------------------------------------

TEST_F(GameTest, ScatterOnlyWinStartsTheCountUpAndTheFlashing) {
  PrepareShape(5, 3, 4);
  Game.BetPerLine = 8;
  // Set so that the 0 expected below can only come from the win; without a win the flag stays at
  // 1.
  Game.SpinInProgress = 1;
  ReelGrid[1] = ReelGrid[9] = ReelGrid[15] = kScatter;
  PayScatters();
  CalcnPayWins();
  EXPECT_EQ(Game.ScatterWon, 1);
  EXPECT_EQ(Game.ScatterOnlyWin, 1);
  EXPECT_EQ(Game.AnyWin, 1);
  EXPECT_EQ(Game.SpinWin, 2 * 8 * 25);
  EXPECT_EQ(Game.SpinInProgress, 0);
  EXPECT_EQ(hooks.chsCalls, 1);
  EXPECT_TRUE(FlashTimer.Enabled());
  EXPECT_TRUE(PayTimer.Enabled());
  // With the win counter on nothing is drawn yet, because the shown amount is left to PayTimer's
  // ticks.
  EXPECT_TRUE(hooks.gameScreenDraws.empty());
}

TEST_F(GameTest, WithoutTheWinCounterTheWholeWinIsShownAtOnce) {
  PrepareShape(5, 3, 4);
  Game.BetPerLine = 8;
  Game.WinCounter = 0;
  Game.Ultrafast = 1;
  ReelGrid[1] = ReelGrid[7] = ReelGrid[9] = kScatter;
  PayScatters();
  // Planted after PayScatters has counted, so the line cannot lower the scatter count even if it
  // runs over one of those cells.
  PutOnLine(3, {4, 4, 4, 4, 4});
  CalcnPayWins();
  EXPECT_EQ(Game.ScatterOnlyWin, 0);
  // Three scatters give 400 and the line another 400, so the shown win jumps to 800 in a single
  // draw.
  EXPECT_EQ(Game.ShownWin, 2 * 8 * 25 + 50 * 8);
  EXPECT_EQ(hooks.gameScreenDraws, std::vector<double>{Game.SpinWin});
  EXPECT_FALSE(PayTimer.Enabled());
  EXPECT_FALSE(FlashTimer.Enabled()) << "ultrafast leaves the flashing alone";
}

TEST_F(GameTest, NoWinCallsNothing) {
  PrepareShape(6, 4, 4);
  Game.SpinInProgress = 1;
  CalcnPayWins();
  EXPECT_EQ(Game.AnyWin, 0);
  EXPECT_EQ(Game.SpinInProgress, 1);
  EXPECT_EQ(hooks.chsCalls, 0);
  EXPECT_FALSE(FlashTimer.Enabled());
}

// CalcnPayWins works the multiplier out before paying: one wild on the line and two elsewhere make
// 9 + 3 = 12. The line then pays 10 x 12 x 5 x 8 = 4800, so the wild's own factor of 5 still
// applies on top.
TEST_F(GameTest, ThirdStageMultiplierIsNinePlusTheWildsOnTheWindow) {
  PrepareShape(5, 3, 4);
  Game.BetPerLine = 8;
  Game.FeatureActive = 1;
  SetFeatureStage(3);
  PutOnLine(1, {9, 5, 5, 1, 2});  // Flowers three of a kind with a wild
  ReelGrid[10] = ReelGrid[15] = kWildcard;  // on reel 5, where no line reaches them
  CalcnPayWins();
  EXPECT_EQ(Game.Multiplier, 12);
  EXPECT_EQ(hooks.multiplierLabel, " x 12 ");
  EXPECT_EQ(Game.SpinWin, 10 * 12 * 5 * 8);
}

TEST_F(GameTest, QuietSpinLeavesTheLinesAlone) {
  PrepareShape(5, 3, 4);
  PutOnLine(1, {9, 9, 9, 9, 9});
  Game.QuietSpin = 1;
  CalcnPayWins();
  EXPECT_EQ(Game.PayLines[1].Won, 0);
  EXPECT_EQ(Game.SpinWin, 0);
}

TEST_F(GameTest, EachLineWinIsRoundedIntoTheSpinWin) {
  PrepareShape(5, 3, 4);
  Game.BetPerLine = 8;
  // A fractional start makes the rounding visible: 10.6 + 35 x 8 = 290.6, which is stored as 291.
  // Cutting off the fraction would leave 290.
  Game.SpinWin = 10.6;
  OnlyLineActive(25);
  PutOnLine(25, {4, 4, 4, 4, 1});
  CalcnPayWins();
  EXPECT_EQ(Game.SpinWin, 291);
}

}  // namespace
