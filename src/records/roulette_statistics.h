// What the statistics window shows of the roulette plays, worked out from the gamble history:
// the rows of the roulette grid, the two bars ("Lost", "Won") of each of the five bet kinds, and
// the series of the roulette draws chart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/gamble_history.h"

// The grid's header row.
extern const char* const kRouletteGridTitles[5];

// The text of a bet spot in the grid: the number (1..36), "0", "00", "1st-3rd12" (dozens),
// "1-18,19-36" (halves), "Even/Odd", "Red/black", "Column" (the columns); empty for no spot.
std::string RouletteBetText(std::int32_t spot);

// One row of the grid per recorded play (newest first): date and time; amount gambled with
// "%0m" (money, two decimals) of the amount x credit value; the bet; the drawn number ("0", "00" or the number); the
// final win with "%0m". A slot without a play (no date) is an empty row.
using TRouletteGridRow = std::array<std::string, 5>;
std::vector<TRouletteGridRow> RouletteGridRows(const TGambleHistory& history, double creditValue);

// The bars of one bet kind.
struct TRouletteBars {
  std::int32_t Lost = 0;
  std::int32_t Won = 0;
};
// In the order of the window's bar charts: numbers (misses, hits), red/black, even/odd, dozens,
// halves.
std::array<TRouletteBars, 5> RouletteBars(const TGambleHistory& history);

// The roulette draws chart of the last `plays` plays (k = plays down to 1, oldest first): the
// drawn code (codes of 37 and above as 0), the bet spot (37 and above as 0), and the bet where
// a number bet below 37 hit, else -50.
struct TRouletteDrawsChart {
  std::vector<double> Drawn;
  std::vector<double> Bets;
  std::vector<double> Hits;
  std::string Title;   // "Roulette number drawn: last 50 roulette plays"
  bool Marks = false;  // the drawn codes' marks show for 50 plays or fewer
};
// `plays` is kept within 1..1000.
TRouletteDrawsChart RouletteDrawsChart(const TGambleHistory& history, std::int32_t plays);
