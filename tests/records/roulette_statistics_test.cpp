/*
 * Checks how the stored gamble history becomes the statistics display: bet texts, grid rows, win
 * and loss bars, and the chart of drawn numbers. The history keeps its newest play in slot 1; the
 * grid keeps that order while the chart turns it round, so the sample plays differ in every column
 * to expose a mix-up of slots or fields.
 */
#include "records/roulette_statistics.h"

#include "records/roulette_rules.h"
#include "gtest_win.h"

namespace {

// Three plays, newest first, unlike each other in every column.
TGambleHistory ThreePlays() {
  TGambleHistory h;
  // Amounts and wins are stored as whole units, which the grid multiplies by the value it is
  // given: at 0.02, 500 shows as $10.00 and 17500 as $350.00.
  h.Amounts[1] = 500;
  h.FinalWins[1] = 17500;
  h.Spots[1] = 17;
  h.Drawn[1] = 17;
  h.Dates[1] = "3/15/2023 12:00:05 PM";
  h.Amounts[2] = 1200;
  h.FinalWins[2] = 0;
  h.Spots[2] = roulette::kRed;
  h.Drawn[2] = roulette::kDoubleZero;
  h.Dates[2] = "3/15/2023 11:59:40 AM";
  h.Amounts[3] = 80;
  h.FinalWins[3] = 240;
  h.Spots[3] = roulette::kSecondDozen;
  h.Drawn[3] = 20;
  h.Dates[3] = "3/14/2023 9:01:00 PM";
  return h;
}

}  // namespace

TEST(RouletteStatistics, EachBetHasItsTextInTheGrid) {
  using namespace roulette;
  struct Case {
    std::int32_t spot;
    const char* text;
  } cases[] = {
      {1, "1"},          {36, "36"},           {kZero, "0"},           {kDoubleZero, "00"},
      {kFirstDozen, "1st-3rd12"}, {kThirdDozen, "1st-3rd12"}, {kLowHalf, "1-18,19-36"}, {kHighHalf, "1-18,19-36"},
      {kEven, "Even/Odd"}, {kOdd, "Even/Odd"},   {kRed, "Red/black"},    {kBlack, "Red/black"},
      {kColumnOfOne, "Column"}, {0, ""},       {51, ""},               {-3, ""},
  };
  // Spots outside the known bets, negative ones included, give an empty text.
  for (const Case& c : cases) EXPECT_EQ(RouletteBetText(c.spot), c.text) << c.spot;
}

TEST(RouletteStatistics, TheGridShowsEachPlayNewestFirstAndEmptySlotsEmpty) {
  const std::vector<TRouletteGridRow> rows = RouletteGridRows(ThreePlays(), 0.02);
  // There is a row for each of the 1000 slots, used or not, and row i shows slot i + 1.
  ASSERT_EQ(rows.size(), 1000u);
  EXPECT_EQ(rows[0], (TRouletteGridRow{"3/15/2023 12:00:05 PM", "$10.00", "17", "17", "$350.00"}));
  EXPECT_EQ(rows[1], (TRouletteGridRow{"3/15/2023 11:59:40 AM", "$24.00", "Red/black", "00", "$0.00"}));
  EXPECT_EQ(rows[2], (TRouletteGridRow{"3/14/2023 9:01:00 PM", "$1.60", "1st-3rd12", "20", "$4.80"}));
  EXPECT_EQ(rows[3], TRouletteGridRow{});
  EXPECT_EQ(rows[999], TRouletteGridRow{});
  EXPECT_STREQ(kRouletteGridTitles[0], "Date/time");
  EXPECT_STREQ(kRouletteGridTitles[4], "Final win");
}

TEST(RouletteStatistics, EachBarChartShowsItsKindsLossesThenWins) {
  using namespace roulette;
  TGambleHistory h;
  // Each counter holds ten times its own index, so a bar's value tells which counter it was read
  // from.
  for (int k = 1; k <= kCounterCount; ++k) h.Counters[k] = 10 * k;  // all different
  const std::array<TRouletteBars, 5> bars = RouletteBars(h);
  const struct {
    std::int32_t lost, won;
  } expected[5] = {{h.Counters[kNumberMisses], h.Counters[kNumberHits]},
                   {h.Counters[kRedBlackLosses], h.Counters[kRedBlackWins]},
                   {h.Counters[kEvenOddLosses], h.Counters[kEvenOddWins]},
                   {h.Counters[kDozenLosses], h.Counters[kDozenWins]},
                   {h.Counters[kHalfLosses], h.Counters[kHalfWins]}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bars[static_cast<std::size_t>(i)].Lost, expected[i].lost) << i;
    EXPECT_EQ(bars[static_cast<std::size_t>(i)].Won, expected[i].won) << i;
  }
  // The table above uses the same constants as the code and would follow a renumbering. These
  // plain values hold two of them in place: misses on a number at counter 15, wins on a half at
  // counter 11.
  EXPECT_EQ(bars[0].Lost, 150);
  EXPECT_EQ(bars[4].Won, 110);
}

TEST(RouletteStatistics, TheDrawsChartRunsFromTheOldestPlayAndMarksOnlyNumberHits) {
  TGambleHistory h = ThreePlays();
  h.Spots[4] = roulette::kZero;  // a hit on 0: not a number below 37
  h.Drawn[4] = roulette::kZero;
  const TRouletteDrawsChart chart = RouletteDrawsChart(h, 4);
  // Slot 4 comes first. A drawn 0 or 00 is plotted as 0, and so is a bet that is not on a number
  // from 1 to 36. Hits holds -50 wherever there is no such hit, even for the winning bet on 0.
  EXPECT_EQ(chart.Drawn, (std::vector<double>{0, 20, 0, 17}));
  EXPECT_EQ(chart.Bets, (std::vector<double>{0, 0, 0, 17}));
  EXPECT_EQ(chart.Hits, (std::vector<double>{-50, -50, -50, 17}));
  EXPECT_EQ(chart.Title, "Roulette number drawn: last 4 roulette plays");
  EXPECT_TRUE(chart.Marks);
}

TEST(RouletteStatistics, TheDrawsChartShowsItsMarksUpToFiftyPlays) {
  const TGambleHistory h = ThreePlays();
  struct Case {
    // The number of plays is held between 1 and 1000, so 0 gives one point and 5000 gives 1000.
    // Empty slots count as points too: the history holds three plays, yet 20 are charted.
    std::int32_t plays;
    std::size_t points;
    bool marks;
  } cases[] = {{20, 20, true}, {50, 50, true}, {51, 51, false}, {1000, 1000, false}, {0, 1, true}, {5000, 1000, false}};
  for (const Case& c : cases) {
    const TRouletteDrawsChart chart = RouletteDrawsChart(h, c.plays);
    EXPECT_EQ(chart.Drawn.size(), c.points) << c.plays;
    EXPECT_EQ(chart.Marks, c.marks) << c.plays;
  }
}
