/*
 * Turns the gamble history into what the statistics window displays: text rows for the grid, lost
 * and won pairs for the bars, and three parallel series for the draws chart. The functions only
 * read the history and return new values. History slots count from 1 with the newest first; the
 * grid keeps that order, while the chart walks it backwards.
 */
#include "records/roulette_statistics.h"

#include "framework/format.h"
#include "records/roulette_rules.h"

const char* const kRouletteGridTitles[5] = {"Date/time", "Amount gambled", "Your bet", "Drawn", "Final win"};

std::string RouletteBetText(std::int32_t spot) {
  using namespace roulette;
  if (spot >= 1 && spot <= 36) return std::to_string(spot);
  switch (spot) {
    case kZero: return "0";
    case kDoubleZero: return "00";
    case kFirstDozen:
    case kSecondDozen:
    case kThirdDozen: return "1st-3rd12";
    case kLowHalf:
    case kHighHalf: return "1-18,19-36";
    case kEven:
    case kOdd: return "Even/Odd";
    case kRed:
    case kBlack: return "Red/black";
    case kColumnOfThree:
    case kColumnOfOne:
    case kColumnOfTwo: return "Column";
    default: return std::string();
  }
}

std::vector<TRouletteGridRow> RouletteGridRows(const TGambleHistory& history, double creditValue) {
  // All rows exist from the start, so a slot without a date leaves its row blank and the later
  // plays keep their places.
  std::vector<TRouletteGridRow> rows(kRecordedPlays);
  for (int k = 1; k <= kRecordedPlays; ++k) {
    const std::string date = history.Dates[k].str();
    if (date.empty()) continue;
    TRouletteGridRow& row = rows[static_cast<std::size_t>(k - 1)];
    row[0] = date;
    row[1] = Format("%0m", {history.Amounts[k] * creditValue});
    row[2] = RouletteBetText(history.Spots[k]);
    // A code the wheel cannot draw shows as an empty cell.
    row[3] = roulette::IsDrawnCode(history.Drawn[k]) ? roulette::DrawnText(history.Drawn[k]) : std::string();
    row[4] = Format("%0m", {history.FinalWins[k] * creditValue});
  }
  return rows;
}

std::array<TRouletteBars, 5> RouletteBars(const TGambleHistory& history) {
  using namespace roulette;
  const auto& c = history.Counters;
  // Losses come first in each pair because Lost is the first member of TRouletteBars.
  return {TRouletteBars{c[kNumberMisses], c[kNumberHits]}, TRouletteBars{c[kRedBlackLosses], c[kRedBlackWins]},
          TRouletteBars{c[kEvenOddLosses], c[kEvenOddWins]}, TRouletteBars{c[kDozenLosses], c[kDozenWins]},
          TRouletteBars{c[kHalfLosses], c[kHalfWins]}};
}

TRouletteDrawsChart RouletteDrawsChart(const TGambleHistory& history, std::int32_t plays) {
  // Both limits apply before the loop, which uses plays as an index; the title then shows the
  // limited count, so 0 reads "last 1 roulette plays".
  if (plays < 1) plays = 1;
  if (plays > kRecordedPlays) plays = kRecordedPlays;
  TRouletteDrawsChart chart;
  for (int k = plays; k >= 1; --k) {
    const std::int32_t drawn = history.Drawn[k];
    const std::int32_t spot = history.Spots[k];
    chart.Drawn.push_back(drawn >= 37 ? 0 : drawn);
    chart.Bets.push_back(spot >= 37 ? 0 : spot);
    // Spot 17 with 17 drawn gives a hit at 17. Spot 46 with 46 drawn plots both as 0 but the hit
    // as -50, since only spots 1..36 count here.
    chart.Hits.push_back(spot >= 1 && spot < 37 && spot == drawn ? spot : -50);
  }
  chart.Title = "Roulette number drawn: last " + std::to_string(plays) + " roulette plays";
  chart.Marks = plays <= 50;
  return chart;
}
