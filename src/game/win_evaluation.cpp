/*
 * Works out what the symbols in ReelGrid pay, adds it to Game.SpinWin, marks the winning cells and
 * starts the win display. PayScatters has to run before CalcnPayWins, which reads Game.ScatterPay
 * to set the win flags but does not add it again. CalcnPayWins tests the lines first, leaving each
 * result in its TPayLine, and then pays from those fields. Neither routine clears SpinWin, so it
 * must hold the right starting amount beforehand.
 */
#include "game/win_evaluation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "framework/rounding.h"
#include "game/bonus_feature.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/image_locations.h"
#include "game/main_caption.h"
#include "game/pay_table.h"
#include "game/symbols.h"
#include "game/win_count_up.h"

namespace {

std::int32_t WindowCells() {
  // The clamp keeps the loops over cells inside the grid for any reel and row count; 5 reels with
  // 3 rows give 15.
  return std::clamp<std::int32_t>(Game.ReelCount * RowCount, 0, kMaxCells);
}

std::int32_t CountOnWindow(std::int32_t symbol) {
  std::int32_t count = 0;
  for (int cell = 1; cell <= WindowCells(); ++cell) {
    if (ReelGrid[cell] == symbol) ++count;
  }
  return count;
}

// The symbol in a line's cell; a cell number outside the grid shows nothing.
std::int32_t SymbolInCell(std::int32_t cell) { return ReelGrid.Contains(cell) ? ReelGrid[cell] : 0; }

void MarkCell(std::int32_t cell) {
  if (ImageLocations.Cells.Contains(cell)) ImageLocations.Cells[cell].WinMark = 1;
}

std::int32_t ToInt32(double value) {
  // NaN has to be caught first, because std::clamp would pass it on and converting it to an
  // integer is undefined.
  if (std::isnan(value)) return 0;
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::clamp(value, kLow, kHigh));
}

void AddToSpinWin(double amount) {
  // Rounding after each addition keeps the running win a whole number.
  Game.SpinWin = static_cast<double>(Round(Game.SpinWin + amount));
}

// The symbols a line shows on reels 1..7 (index 0 unused).
struct TLineSymbols {
  std::int32_t Of[kMaxReels + 1] = {};
};

TLineSymbols LineSymbols(const TPayLine& payLine) {
  TLineSymbols symbols;
  for (int reel = 1; reel <= kMaxReels; ++reel) symbols.Of[reel] = SymbolInCell(payLine.Cells[reel]);
  return symbols;
}

// What the consider routines test, on symbols read once per line: reels 1..count each show
// `symbol` or the wild.
bool ShowsRun(const TLineSymbols& shown, std::int32_t symbol, std::int32_t count) {
  // A count of 0 must fail here, as the loop below would otherwise accept an empty run; a count
  // above kMaxReels would read past the array.
  if (count < 1 || count > kMaxReels) return false;
  for (int reel = 1; reel <= count; ++reel) {
    if (shown.Of[reel] != WildSymbol && shown.Of[reel] != symbol) return false;
  }
  return true;
}

void CheckLineOfReels(std::int32_t line, std::int32_t reels) {
  if (!Game.PayLines.Contains(line)) return;
  TPayLine& payLine = Game.PayLines[line];
  if (!payLine.Active) return;
  // The line's symbols on every reel: the runs are tested against them, and the wilds counted.
  const TLineSymbols shown = LineSymbols(payLine);
  const std::int32_t entries = std::clamp<std::int32_t>(Game.CombinationCount, 0, kMaxCombinations);
  // The first matching entry ends the search, so a line wins at most once and the order of the
  // combinations decides which win counts.
  for (int index = 1; index <= entries; ++index) {
    const TWinCombination& combination = Game.Combinations[index];
    // Scatters pay by their number in the window, through PayScatters.
    if (combination.Symbol == kScatter) continue;
    if (!ShowsRun(shown, combination.Symbol, combination.Count)) continue;

    payLine.WinLength = combination.Count;
    payLine.WinSymbol = combination.Symbol;
    payLine.Won = 1;
    payLine.WildsOnLine = 0;
    // Wilds are counted on all `reels` of the line, also beyond the run: a run of three with a
    // wild on reel 5 has WildsOnLine at least 1. Only the run's own cells are marked.
    for (int reel = 1; reel <= reels; ++reel) {
      if (shown.Of[reel] == kWildcard) ++payLine.WildsOnLine;
    }
    for (int reel = 1; reel <= combination.Count; ++reel) MarkCell(payLine.Cells[reel]);
    return;
  }
}

}  // namespace

std::int32_t CountWindowScatters() { return CountOnWindow(kScatter); }

std::int32_t CountWindowWilds() { return CountOnWindow(kWildcard); }

void PayScatters() {
  const std::int32_t scatters = std::min(CountWindowScatters(), Game.ReelCount);
  Game.ScatterCount = scatters;
  // Cleared before the early return, so that a spin without enough scatters does not keep the
  // previous pay.
  Game.ScatterPay = 0;

  double pay = 0;
  if (!Game.FeatureActive) {
    // Two scatters pay on exactly 5 reels; with any other reel count it takes three.
    const bool pays = scatters >= 3 || (scatters == 2 && Game.ReelCount == 5);
    if (!pays) return;
    pay = static_cast<double>(SymbolPay(kScatter, scatters)) * Game.Multiplier * Game.BetPerLine *
          Game.LinesPlayed;
  } else {
    // Inside a feature the bet plays no part: 3 scatters at multiplier 2 give 243 x 2 = 486 times
    // the table value for four scatters.
    pay = std::pow(static_cast<double>(scatters), 5) * SymbolPay(kScatter, 4) * Game.Multiplier;
  }
  Game.ScatterPay = ToInt32(pay);
  AddToSpinWin(Game.ScatterPay);
}

// Reads the line's cells afresh on each call, unlike CheckLineOfReels, which reads them once for
// all combinations.
bool ConsiderPayLine5(std::int32_t line, std::int32_t symbol, std::int32_t count) {
  return Game.PayLines.Contains(line) && ShowsRun(LineSymbols(Game.PayLines[line]), symbol, count);
}

bool ConsiderPayLine6(std::int32_t line, std::int32_t symbol, std::int32_t count) {
  return ConsiderPayLine5(line, symbol, count);
}

void CheckLine(std::int32_t line) { CheckLineOfReels(line, 5); }

void CheckLine6Reels(std::int32_t line) { CheckLineOfReels(line, 6); }

void CalcnPayWins() {
  if (Game.Multiplier < 1) Game.Multiplier = 1;
  Game.ScatterOnlyWin = 0;
  Game.AnyWin = 0;

  // A quiet spin leaves the line results as they were, and the payment loop further down still
  // reads them.
  if (!Game.QuietSpin) {
    for (TPayLine& line : Game.PayLines) {
      line.WinSymbol = 0;
      line.Won = 0;
      line.WinLength = 0;
      line.WildsOnLine = 0;
    }
    for (int line = 1; line <= kPlayedLineCount; ++line) {
      if (Game.ReelCount <= 5) {
        CheckLine(line);
      } else {
        CheckLine6Reels(line);
      }
    }
  }

  Game.ScatterCount = std::min(CountWindowScatters(), Game.ReelCount);
  // Marking needs 2 scatters with 3 rows and 3 with 4 rows, whether or not they pay.
  if (Game.ScatterCount >= RowCount - 1) {
    for (int cell = 1; cell <= WindowCells(); ++cell) {
      if (ReelGrid[cell] == kScatter) MarkCell(cell);
    }
  }

  GameHooks& hooks = Hooks();
  // The new multiplier must be in place before the lines are paid; 4 wilds in the window make it
  // 13.
  if (FeatureStage() == 3) {
    Game.Multiplier = 9 + CountWindowWilds();
    hooks.SetMultiplierLabel(MultiplierLabelText());
  }

  bool lineWon = false;
  for (int line = 1; line <= kPlayedLineCount; ++line) {
    const TPayLine& payLine = Game.PayLines[line];
    if (!payLine.Won) continue;
    // The factor is 5 however many wilds there are: a table value of 20 at multiplier 1 and bet 2
    // pays 200 with one wild or with three.
    const double wildFactor = payLine.WildsOnLine > 0 ? 5 : 1;
    const double lineWin = static_cast<double>(SymbolPay(payLine.WinSymbol, payLine.WinLength)) *
                           Game.Multiplier * wildFactor * Game.BetPerLine;
    AddToSpinWin(lineWin);
    Game.AnyWin = 1;
    lineWon = true;
  }

  if (Game.ScatterPay > 0) {
    Game.ScatterWon = 1;
    if (!lineWon) Game.ScatterOnlyWin = 1;
    Game.AnyWin = 1;
  }

  // Without a win the function ends here, leaving SpinInProgress and both timers untouched.
  if (!Game.AnyWin) return;
  hooks.CHS();
  Game.SpinInProgress = 0;
  // This toggles the timer, so a FlashTimer that is already running is switched off.
  if (!Game.Ultrafast) FlashTimer.SetEnabled(!FlashTimer.Enabled());
  // With the counter off, the full win is drawn at once; otherwise PayTimer's ticks count up from
  // the current ShownWin.
  if (Game.WinCounter == 0) {
    Game.ShownWin = Game.SpinWin;
    UpdatePayout(Game.SpinWin);
  } else {
    PayTimer.SetEnabled(true);
  }
  hooks.ProcessMessages();
  UpdateMainCap();
}
