/*
 * Fills SymbolPays for the current reel count, ranks the entries that pay and scales the table by
 * the payout mode. EnterPayLines overwrites the table with unscaled rows, enters the lines and
 * then ranks. TPLReset runs it first and scales afterwards, so repeated resets never compound the
 * scaling. The reel count, and the row count for the lines, must be set before either call.
 */
#include "game/pay_table.h"

#include <algorithm>
#include <vector>

#include "game/paylines.h"
#include "game/symbols.h"

namespace {

using PayRow = std::array<std::int32_t, kMaxReels>;

struct TableRow {
  std::int32_t symbol;
  PayRow pays;  // counts 1..7
};

// Place n of a row is the pay for n of a kind. Places beyond the fifth reel hold 0, which clears
// what the six-reel table may have left there.
const TableRow kFiveReelPays[] = {
    {kWildcard, {0, 0, 20, 50, 150, 0, 0}},  {kScatter, {0, 1, 2, 5, 10, 0, 0}},
    {kChocolates, {0, 0, 20, 35, 50, 0, 0}}, {kPresent, {0, 0, 20, 35, 50, 0, 0}},
    {kTeddy, {0, 0, 15, 25, 40, 0, 0}},      {kFlowers, {0, 0, 10, 15, 35, 0, 0}},
    {kAce, {0, 0, 8, 12, 25, 0, 0}},         {kKing, {0, 0, 6, 10, 20, 0, 0}},
    {kQueen, {0, 0, 5, 10, 20, 0, 0}},       {kNine, {0, 0, 2, 4, 6, 0, 0}},
    {kJack, {0, 0, 2, 4, 6, 0, 0}},          {kTen, {0, 0, 2, 4, 6, 0, 0}},
    {kEight, {0, 0, 2, 4, 6, 0, 0}}};

// Serves both 6 x 3 and 6 x 4.
const TableRow kSixReelPays[] = {
    {kWildcard, {0, 0, 20, 50, 150, 200, 0}},  {kScatter, {0, 1, 2, 5, 10, 25, 0}},
    {kChocolates, {0, 0, 20, 35, 50, 80, 0}}, {kPresent, {0, 0, 20, 35, 50, 80, 0}},
    {kTeddy, {0, 0, 15, 25, 40, 70, 0}},      {kFlowers, {0, 0, 10, 15, 35, 50, 0}},
    {kAce, {0, 0, 8, 12, 25, 40, 0}},         {kKing, {0, 0, 6, 10, 20, 35, 0}},
    {kQueen, {0, 0, 3, 6, 9, 12, 0}},         {kNine, {0, 0, 2, 4, 6, 9, 0}},
    {kJack, {0, 0, 2, 4, 6, 9, 0}},           {kTen, {0, 0, 2, 4, 6, 9, 0}},
    {kEight, {0, 0, 2, 4, 6, 9, 0}}};

std::int32_t CountsInPlay() {
  // Clamped because the result bounds loops that index table rows of kMaxReels entries.
  return std::clamp<std::int32_t>(Game.ReelCount, 0, kMaxReels);
}

}  // namespace

std::int32_t SymbolPay(std::int32_t symbol, std::int32_t count) {
  // The symbol is tested first, because the count test already indexes the table by it.
  if (!SymbolPays.Contains(symbol) || !SymbolPays[symbol].Contains(count)) return 0;
  return SymbolPays[symbol][count];
}

void Ewa(std::int32_t symbol, const std::array<std::int32_t, kMaxReels>& pays) {
  if (!SymbolPays.Contains(symbol)) return;
  for (int count = 1; count <= kMaxReels; ++count) SymbolPays[symbol][count] = pays[count - 1];
}

std::int32_t ScalePay(std::int32_t pay, std::int32_t payoutMode) {
  // Integer division drops the fraction, so a small pay can scale to nothing: in mode 1 a pay of 8
  // becomes 1 and a pay of 4 becomes 0.
  if (payoutMode < 2) return pay / 5;
  switch (payoutMode) {
    case 2: return pay / 3;
    case 3: return pay / 2;
    case 5: return pay * 2;
    default: return pay;
  }
}

void BuildCombinations() {
  std::vector<TWinCombination> list;
  for (int symbol = 1; symbol <= 13; ++symbol) {
    for (int count = 1; count <= CountsInPlay(); ++count) {
      const std::int32_t pay = SymbolPays[symbol][count];
      if (pay > 0) list.push_back(TWinCombination{0, symbol, count, pay});
    }
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const TWinCombination& a, const TWinCombination& b) { return a.Pay > b.Pay; });

  // Cleared first, so that entries of a longer earlier list do not linger behind the new count.
  Game.Combinations = {};
  Game.CombinationCount = static_cast<std::int32_t>(list.size());
  for (int index = 1; index <= Game.CombinationCount; ++index) {
    Game.Combinations[index] = list[index - 1];
    Game.Combinations[index].Index = index;
  }
}

void EnterPayLines() {
  if (Game.ReelCount <= 5) {
    for (const TableRow& row : kFiveReelPays) Ewa(row.symbol, row.pays);
  } else {
    for (const TableRow& row : kSixReelPays) Ewa(row.symbol, row.pays);
  }
  EnterShapePayLines();
  BuildCombinations();
}

void TPLReset() {
  EnterPayLines();
  for (int symbol = 1; symbol <= 13; ++symbol) {
    for (int count = 1; count <= CountsInPlay(); ++count) {
      // Taken by reference so that the scaled value lands in SymbolPays itself.
      std::int32_t& pay = SymbolPays[symbol][count];
      if (pay > 0) pay = ScalePay(pay, Game.PayoutMode);
    }
  }
}
