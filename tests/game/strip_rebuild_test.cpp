/*
 * Checks how a reel strip is rebuilt: the symbol limits come from the game state, the positions
 * around the stop are kept, and the others are redrawn within those limits and a draw budget.
 * Strips are filled from a separate generator, so the movement of RandSeed measures only what the
 * game code draws. Most rebuild tests set the game state and stop first, then call RandomizeReel
 * or RandomizeAllReels and compare the strip with a copy taken before. The budget test calls
 * RedrawStripPositions directly with limits of its own. During a feature nothing is redrawn, and
 * the tests check fixed placements instead.
 */
#include "game/strip_rebuild.h"

#include <algorithm>
#include <random>
#include <set>

#include "game/reel_strips.h"
#include "game/symbols.h"
#include "game_test_support.h"

namespace {

// Indexed by symbol number, so entry 0 is padding. The entries at kScatter and kWildcard are never
// compared, because those two limits vary with the game state and come from each LimitCase.
constexpr std::int32_t kBaseLimits[14] = {0, 11, 11, 11, 7, 7, 5, 6, 6, 2, 9, 9, 11, 8};

// The number of generator draws that took the seed from `before` to `after`.
int DrawsBetween(std::uint32_t before, std::uint32_t after) {
  std::uint32_t seed = before;
  // The cap has to stay above kStripDrawBudget + 1, the largest count a test expects; beyond it
  // the result is -1 and the comparison fails.
  for (int draws = 0; draws < 100000; ++draws) {
    if (seed == after) return draws;
    // This must be the same step as the game's generator. Unsigned arithmetic wraps modulo 2^32,
    // and with these constants no seed recurs before all 2^32 have been visited, so the first
    // match is the true count.
    seed = seed * 134775813u + 1u;
  }
  return -1;
}

// Leaves RandSeed alone, so filling a strip never disturbs a draw count. Taking the remainder by
// hand gives 1 to 13 and the same strip with every standard library, which a standard distribution
// would not promise.
void FillWithSymbols(TReelStrip& strip, std::uint32_t setupSeed) {
  std::mt19937 generator(setupSeed);
  for (std::int32_t& entry : strip.Symbols) entry = static_cast<std::int32_t>(generator() % 13) + 1;
}

// Reads the current RowCount and stop, so both must be set before the call. The run is one longer
// than the visible rows: with RowCount 3 and stop 20 it is 20, 21, 22 and 23. GetNextImage wraps a
// run that passes the end of the strip.
std::set<int> KeptPositions(int reel) {
  std::set<int> kept;
  for (int k = 0; k <= RowCount; ++k) kept.insert(GetNextImage(ReelStates[reel].StopPosition + k));
  return kept;
}

// ---- Limits ---------------------------------------------------------------------------------

struct LimitCase {
  // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  std::int32_t gamesPlayed, payoutMode, rows;
  bool feature, quiet;
  std::int32_t stage, gameId;
  std::int32_t scatterLimit, wildLimit;
};

// Joins the game fixture with a parameter; WithParamInterface is used because TestWithParam would
// bring in a second Test base.
class SymbolLimitsTest : public GameTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SymbolLimitsTest, ScatterAndWildLimitsFollowTheGameState) {
  const LimitCase& c = GetParam();
  Game.GamesPlayed = c.gamesPlayed;
  Game.PayoutMode = c.payoutMode;
  RowCount = c.rows;
  Game.FeatureActive = c.feature;
  Game.QuietSpin = c.quiet;
  Game.GameId = c.gameId;
  SetFeatureStage(c.stage);

  // Taken after the whole state is set, so that the check at the end covers ReelSymbolLimits
  // alone.
  const std::uint32_t seed = RandSeed;
  const TSymbolLimits limits = ReelSymbolLimits();
  EXPECT_EQ(limits[kScatter], c.scatterLimit);
  EXPECT_EQ(limits[kWildcard], c.wildLimit);
  for (int symbol = 1; symbol <= 13; ++symbol) {
    if (symbol == kScatter || symbol == kWildcard) continue;
    EXPECT_EQ(limits[symbol], kBaseLimits[symbol]) << symbol;
  }
  EXPECT_EQ(RandSeed, seed) << "these cases draw nothing";
}

// The rules overlap, and the cases show which one wins. Game 60 is a multiple of 3, 4 and 5: its
// scatter limit 3 is that of the multiples of 5 and its wild limit 4 that of the multiples of 3,
// not the 2 and 3 of a plain fourth game. With another game id, game 60 gets 5 and 3, so neither
// those adjustments nor the payout mode apply.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymbolLimitsTest,
    ::testing::Values(
        LimitCase{"TableA", 1, 4, 3, false, false, 0, 36, 5, 2},
        LimitCase{"TableBEveryFourthGame", 4, 4, 3, false, false, 0, 36, 2, 3},
        LimitCase{"Game60MultipleOf3And4And5", 60, 4, 3, false, false, 0, 36, 3, 4},
        LimitCase{"MultipleOf5", 5, 4, 3, false, false, 0, 36, 3, 2},
        LimitCase{"MultipleOf3", 3, 4, 3, false, false, 0, 36, 5, 4},
        LimitCase{"FeatureUsesTableA", 4, 4, 3, true, false, 0, 36, 0, 2},
        LimitCase{"QuietSpinUsesTableA", 4, 4, 3, false, true, 0, 36, 2, 2},
        LimitCase{"Mode1ThreeRows", 1, 1, 3, false, false, 0, 36, 1, 2},
        LimitCase{"ModeBelow1", 5, 0, 3, false, false, 0, 36, 1, 2},
        LimitCase{"Mode3", 1, 3, 3, false, false, 0, 36, 2, 2},
        LimitCase{"Mode5", 1, 5, 3, false, false, 0, 36, 6, 2},
        LimitCase{"Mode5MultipleOf5", 5, 5, 4, false, false, 0, 36, 4, 2},
        LimitCase{"ThirdStage", 3, 4, 3, true, false, 3, 36, 0, 30},
        LimitCase{"OtherGameKeepsTheTables", 60, 1, 4, false, false, 0, 1, 5, 3}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// These combinations are kept out of the table above because their scatter limit is drawn. Mode 1
// with three rows is absent here, as its limit is fixed at 1.
TEST_F(GameTest, RandomScatterLimitsOfPayoutModesOneAndTwo) {
  Game.GameId = kThisGameId;
  Game.GamesPlayed = 1;
  struct {
    std::int32_t mode, rows;
  } cases[] = {{1, 4}, {2, 3}, {2, 4}};
  for (const auto& c : cases) {
    Game.PayoutMode = c.mode;
    RowCount = c.rows;
    std::set<std::int32_t> seen;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      SetRandSeed(seed * 7919u);
      const std::uint32_t before = RandSeed;
      seen.insert(ReelSymbolLimits()[kScatter]);
      EXPECT_EQ(DrawsBetween(before, RandSeed), 1) << "one draw per rebuild";
    }
    // Comparing the whole set demands that both values turn up over the 300 seeds and that no
    // third one ever does.
    EXPECT_EQ(seen, (std::set<std::int32_t>{1, 2})) << "mode " << c.mode << " rows " << c.rows;
  }
}

// ---- Rebuild properties ---------------------------------------------------------------------

struct RebuildCase {
  std::uint32_t seed;
  std::int32_t reels, rows, payoutMode, gamesPlayed, reel, stop;
};

// Runs whole rebuilds over several modes, row counts, reels and stops, and checks rules that must
// hold for whatever symbols are drawn.
class RebuildPropertiesTest : public GameTest, public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(RebuildPropertiesTest, KeptPositionsLimitsAndNeighbours) {
  const RebuildCase& c = GetParam();
  Game.GameId = kThisGameId;
  Game.ReelCount = c.reels;
  RowCount = c.rows;
  Game.PayoutMode = c.payoutMode;
  Game.GamesPlayed = c.gamesPlayed;
  ReelStates[c.reel].StopPosition = c.stop;
  TReelStrip& strip = ReelStrips[c.reel];
  FillWithSymbols(strip, c.seed);
  const TReelStrip before = strip;
  // Worked out before the rebuild from the stop and RowCount; the size check then makes sure that
  // wrapping has not folded two kept positions into one.
  const std::set<int> kept = KeptPositions(c.reel);
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(c.rows + 1));

  SetRandSeed(c.seed);
  const std::uint32_t seedBefore = RandSeed;
  const TStripRebuild rebuild = RandomizeReel(c.reel);
  const int generatorDraws = DrawsBetween(seedBefore, RandSeed);

  // The counter may end one past the budget, since the draw that exceeds it is counted too.
  EXPECT_LE(rebuild.Draws, kStripDrawBudget + 1);
  // A valid strip needs no repair draws; mode 2, and mode 1 with four rows, draw the scatter
  // limit once.
  const bool limitDrawn = c.payoutMode == 2 || (c.payoutMode == 1 && c.rows == 4);
  // RandSeed also moves for the scatter limit, which Draws leaves out. The case with mode 1 and
  // four rows therefore expects Draws + 1, and the one with mode 1 and three rows exactly Draws.
  EXPECT_EQ(generatorDraws, rebuild.Draws + (limitDrawn ? 1 : 0));

  OneBased<std::int32_t, 13> keptCounts{};
  OneBased<std::int32_t, 13> redrawnCounts{};
  for (int position = 1; position <= kStripLength; ++position) {
    // Has to be an ASSERT: the entry is used below as an index into counts that run from 1 to 13.
    ASSERT_TRUE(IsSymbol(strip[position])) << position;
    if (kept.count(position)) {
      EXPECT_EQ(strip[position], before[position]) << "kept position " << position;
      EXPECT_FALSE(rebuild.Redrawn[position]);
      ++keptCounts[strip[position]];
    } else if (rebuild.Redrawn[position]) {
      ++redrawnCounts[strip[position]];
    } else {
      EXPECT_EQ(strip[position], before[position]) << "untouched position " << position;
    }
  }
  for (int symbol = 1; symbol <= 13; ++symbol) {
    // Kept symbols use up the limit first. With a limit of 2 and one kept, one more may be drawn;
    // with four kept the difference is -2, and max turns it into none.
    EXPECT_LE(redrawnCounts[symbol], std::max(0, rebuild.Limits[symbol] - keptCounts[symbol]))
        << "symbol " << symbol;
  }
  // Every redrawn symbol differs from the two entries after it and, except at position 1, the
  // two before it, cyclically.
  for (int position = 1; position <= kStripLength; ++position) {
    if (!rebuild.Redrawn[position]) continue;
    std::vector<int> neighbours = {GetNextImage(position + 1), GetNextImage(position + 2)};
    if (position != 1) {
      // Adding the strip length keeps the argument positive: for position 2 the two entries before
      // it are position 1 and the last one.
      neighbours.push_back(GetNextImage(position - 1 + kStripLength));
      neighbours.push_back(GetNextImage(position - 2 + kStripLength));
    }
    for (int neighbour : neighbours) {
      // The finished strip is compared, not the strip as it stood at the draw, so an entry redrawn
      // later must also have avoided this one.
      EXPECT_NE(strip[position], strip[neighbour]) << position << " and " << neighbour;
    }
  }
  // With the ordinary limits the budget is never reached: every position was drawn.
  int redrawn = 0;
  for (bool flag : rebuild.Redrawn) redrawn += flag;
  EXPECT_EQ(redrawn, kStripLength - c.rows - 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RebuildPropertiesTest,
                         ::testing::Values(RebuildCase{11, 5, 3, 4, 1, 1, 0},
                                           RebuildCase{12, 5, 3, 4, 60, 3, 66},
                                           RebuildCase{13, 5, 3, 1, 7, 5, 68},
                                           RebuildCase{14, 5, 3, 2, 9, 2, 30},
                                           RebuildCase{15, 6, 3, 3, 8, 6, 67},
                                           RebuildCase{16, 6, 4, 5, 25, 4, 65},
                                           RebuildCase{17, 6, 4, 1, 12, 6, 12},
                                           RebuildCase{18, 6, 4, 2, 15, 1, 68}));

// The payout mode and the stop are not set here, so the result depends on the values the fixture
// leaves in them.
TEST_F(GameTest, Game60InModeFourLimitsScattersToThreeAndWildsToFour) {
  Game.GameId = kThisGameId;
  Game.ReelCount = 5;
  RowCount = 3;
  Game.GamesPlayed = 60;
  for (std::uint32_t seed = 100; seed < 140; ++seed) {
    FillWithSymbols(ReelStrips[1], seed);
    SetRandSeed(seed);
    const TStripRebuild rebuild = RandomizeReel(1);
    EXPECT_EQ(rebuild.Limits[kScatter], 3);
    EXPECT_EQ(rebuild.Limits[kWildcard], 4);
    int scatters = 0, wilds = 0;
    for (std::int32_t entry : ReelStrips[1].Symbols) {
      scatters += entry == kScatter;
      wilds += entry == kWildcard;
    }
    int keptScatters = 0, keptWilds = 0;
    for (int position : KeptPositions(1)) {
      keptScatters += ReelStrips[1][position] == kScatter;
      keptWilds += ReelStrips[1][position] == kWildcard;
    }
    // Kept entries are not replaced, so they may exceed the limit by themselves. Four positions
    // are kept, so up to four scatters can remain against a limit of 3, while the bound for wilds
    // is always 4.
    EXPECT_LE(scatters, std::max(3, keptScatters)) << seed;
    EXPECT_LE(wilds, std::max(4, keptWilds)) << seed;
  }
}

TEST_F(GameTest, SymbolsOverTheLimitAtKeptPositionsStayAndNoMoreAreDrawn) {
  Game.GameId = kThisGameId;
  Game.ReelCount = 5;
  RowCount = 3;
  Game.GamesPlayed = 1;  // wild limit 2
  ReelStates[2].StopPosition = 20;
  FillWithSymbols(ReelStrips[2], 5);
  // Four wilds against a limit of 2 leave no room for another, so the wilds that the fill put
  // elsewhere must vanish as well.
  for (int k = 0; k <= 3; ++k) ReelStrips[2][20 + k] = kWildcard;  // the kept positions
  RandomizeReel(2);
  for (int position = 1; position <= kStripLength; ++position) {
    const bool kept = position >= 20 && position <= 23;
    EXPECT_EQ(ReelStrips[2][position] == kWildcard, kept) << position;
  }
}

TEST_F(GameTest, RebuildRepairsStrayEntriesWhereverTheyAre) {
  Game.GameId = kThisGameId;
  Game.ReelCount = 5;
  RowCount = 3;
  ReelStates[1].StopPosition = 0;  // kept positions 1..4
  FillWithSymbols(ReelStrips[1], 9);
  const std::int32_t stray[] = {0, 14, 15, 21, 23, -2, 1000};
  for (int i = 0; i < 7; ++i) {
    // Positions 1 to 7 get the seven values: 0, 14, 15 and 21 fall on kept positions, which are
    // not redrawn and so need a repair, and 23, -2 and 1000 on redrawn ones. The second set lands
    // on 40, 43 and so on up to 58.
    ReelStrips[1][1 + i] = stray[i];       // kept positions and the first redrawn ones
    ReelStrips[1][40 + i * 3] = stray[i];  // further down
  }
  RandomizeReel(1);
  for (int position = 1; position <= kStripLength; ++position) {
    EXPECT_TRUE(IsSymbol(ReelStrips[1][position])) << position;
  }
}

TEST_F(GameTest, DrawBudgetEndsARebuildThatCannotBeFilled) {
  TReelStrip strip;
  FillWithSymbols(strip, 3);
  // Clears every Teddy first, so that none already there can block position 1 and any found
  // afterwards was drawn.
  for (int position = 1; position <= kStripLength; ++position) {
    if (strip[position] == kTeddy) strip[position] = kAce;
  }
  const TReelStrip before = strip;
  // Nothing may be drawn but Teddies: position 1 takes one, position 2 can take none next to it
  // and uses up the budget, and every later position is skipped.
  TSymbolLimits limits{};
  limits[kTeddy] = 3;
  TSymbolLimits counts{};
  TStripRebuild rebuild;

  const std::uint32_t seedBefore = RandSeed;
  RedrawStripPositions(strip, limits, counts, rebuild);

  // The budget belongs to the whole strip, not to one position. Position 4 is far enough from
  // position 1 to take a Teddy and the limit of 3 would allow it, yet it is skipped because
  // position 2 has used up the draws.
  EXPECT_EQ(rebuild.Draws, kStripDrawBudget + 1);
  EXPECT_EQ(DrawsBetween(seedBefore, RandSeed), kStripDrawBudget + 1);
  int teddies = 0;
  for (int position = 1; position <= kStripLength; ++position) {
    if (rebuild.Redrawn[position]) {
      EXPECT_EQ(strip[position], kTeddy);
      ++teddies;
    } else {
      EXPECT_EQ(strip[position], before[position]) << "given up or skipped: " << position;
    }
  }
  EXPECT_EQ(teddies, 1);
  EXPECT_TRUE(rebuild.Redrawn[1]);
  EXPECT_EQ(counts[kTeddy], 1);

  // With no symbol allowed at all, the first position uses up the whole budget.
  TStripRebuild empty;
  TSymbolLimits none{};
  TSymbolLimits noCounts{};
  RedrawStripPositions(strip, none, noCounts, empty);
  EXPECT_EQ(empty.Draws, kStripDrawBudget + 1);
}

// One entry far from the start stands for each strip. Expecting 0 on reels 6 and 7 relies on
// strips that start zeroed, and 0 is not a valid symbol, so a rebuilt strip cannot pass for an
// untouched one.
TEST_F(GameTest, AllReelsRebuildsTheSixthReelOnlyWithSixReels) {
  Game.GameId = kThisGameId;
  RowCount = 3;
  Game.ReelCount = 5;
  RandomizeAllReels();
  for (int reel = 1; reel <= 5; ++reel) EXPECT_TRUE(IsSymbol(ReelStrips[reel][35])) << reel;
  EXPECT_EQ(ReelStrips[6][35], 0);
  Game.ReelCount = 6;
  RandomizeAllReels();
  EXPECT_TRUE(IsSymbol(ReelStrips[6][35]));
  EXPECT_EQ(ReelStrips[7][35], 0);
}

// ---- Feature stages -------------------------------------------------------------------------

class FeatureStageTest : public GameTest {
 protected:
  void SetUp() override {
    // Must come first, so that the base set-up cannot overwrite the state and strips prepared
    // below.
    GameTest::SetUp();
    Game.GameId = kThisGameId;
    Game.ReelCount = 5;
    RowCount = 3;
    Game.FeatureActive = 1;
    for (int reel = 1; reel <= 5; ++reel) {
      FillWithSymbols(ReelStrips[reel], 40 + reel);
      before[reel] = ReelStrips[reel];
    }
  }
  // Each strip as filled in SetUp. A test that edits a strip before the rebuild has to copy it
  // here again, or its own edits count as changes.
  OneBased<TReelStrip, kMaxReels> before;
};

TEST_F(FeatureStageTest, ThirdStagePutsWildsOnReelOneAtFixedPositionsOnly) {
  SetFeatureStage(3);
  // Plants wilds at two positions outside the fixed set, so that their replacement by Teddies is
  // tested whatever the fill produced.
  ReelStrips[1][2] = kWildcard;
  ReelStrips[1][69] = kWildcard;
  before[1] = ReelStrips[1];
  RandomizeAllReels();
  std::set<int> wilds;
  // Gives 1, 5, 9 and so on up to 53, which is 14 positions; the four added next make 18.
  for (int position = 1; position <= 53; position += 4) wilds.insert(position);
  for (int position : {56, 59, 62, 65}) wilds.insert(position);
  ASSERT_EQ(wilds.size(), 18u);
  for (int position = 1; position <= kStripLength; ++position) {
    const std::int32_t entry = ReelStrips[1][position];
    if (wilds.count(position)) {
      EXPECT_EQ(entry, kWildcard) << position;
    } else if (before[1][position] == kWildcard) {
      EXPECT_EQ(entry, kTeddy) << position;
    } else {
      EXPECT_EQ(entry, before[1][position]) << position;
    }
  }
  // No redraw during a feature and no other placement on the other reels.
  for (int reel = 2; reel <= 5; ++reel) {
    for (int position = 1; position <= kStripLength; ++position) {
      EXPECT_EQ(ReelStrips[reel][position], before[reel][position]) << reel << ":" << position;
    }
  }
}

// The same three positions are used on all five reels, and the comparison with the copy shows that
// every other entry survives.
TEST_F(FeatureStageTest, FirstStagePutsHeartsOnEveryReel) {
  SetFeatureStage(1);
  RandomizeAllReels();
  for (int reel = 1; reel <= 5; ++reel) {
    for (int position = 1; position <= kStripLength; ++position) {
      const bool heart = position == 10 || position == 30 || position == 50;
      EXPECT_EQ(ReelStrips[reel][position], heart ? kBonusheartSymbol : before[reel][position])
          << reel << ":" << position;
    }
  }
}

TEST_F(FeatureStageTest, SecondStageMarksTheReelsUpToTheNextOneToTurn) {
  SetFeatureStage(2);
  // With 3 here, reels 1 to 3 get the hearts, reel 3 alone also gets kQuintessaSymbol at position
  // 62, and reels 4 and 5 stay as they were.
  feature.NextReelToTurn = 3;
  RandomizeAllReels();
  for (int reel = 1; reel <= 5; ++reel) {
    for (int position = 1; position <= kStripLength; ++position) {
      std::int32_t expected = before[reel][position];
      if (reel <= 3 && (position == 10 || position == 30 || position == 50)) {
        expected = kBonusheartSymbol;
      }
      if (reel == 3 && position == 62) expected = kQuintessaSymbol;
      EXPECT_EQ(ReelStrips[reel][position], expected) << reel << ":" << position;
    }
  }
}

}  // namespace
