// Paying a stopped spin: scatters anywhere on the window, then the 25 paylines left to right
// with the wild substituting, times the multiplier.
#pragma once

#include <cstdint>

// The scatters on the visible window (reels x rows cells of `ReelGrid`).
std::int32_t CountWindowScatters();
// The wilds on the visible window.
std::int32_t CountWindowWilds();

// Scatter pay of a stopped spin (before the lines): sets `ScatterCount` (at most `ReelCount`)
// and `ScatterPay`, and adds the pay to `SpinWin`.
void PayScatters();

// Whether the first `count` cells of `line` each hold `symbol` or the wild (5 and 6 reels).
bool ConsiderPayLine5(std::int32_t line, std::int32_t symbol, std::int32_t count);
bool ConsiderPayLine6(std::int32_t line, std::int32_t symbol, std::int32_t count);

// The best combination of one line (5 and 6 reels): the first entry of the combination list,
// scatters skipped, that the line shows from reel 1. Marks the line won with its symbol, length
// and the wilds anywhere on it, and marks its winning cells. An inactive line never wins.
void CheckLine(std::int32_t line);
void CheckLine6Reels(std::int32_t line);

// Evaluates the lines of a stopped spin and settles what follows a win (best-win check, flashing,
// count-up or shown win, caption).
void CalcnPayWins();
