// The pay table per machine shape, its scaling by the payout mode, and the combination list
// that the line evaluation walks from the highest pay down.
#pragma once

#include <array>
#include <cstdint>

#include "game/game_state.h"

// The pay of `count` of `symbol` in the (scaled) table; 0 for a symbol outside 1..13 or a count
// outside 1..7, so that no stray value indexes past the table.
std::int32_t SymbolPay(std::int32_t symbol, std::int32_t count);

// Writes one row of the table: the pays of counts 1..7 of `symbol`.
void Ewa(std::int32_t symbol, const std::array<std::int32_t, kMaxReels>& pays);

// `pay` scaled by the payout mode: mode 1 (or below) div 5, 2 div 3, 3 div 2, 4 kept, 5 doubled.
std::int32_t ScalePay(std::int32_t pay, std::int32_t payoutMode);

// One entry per table entry that pays, symbols 1..13 and counts 1..ReelCount in that order, then
// sorted by unscaled pay, highest first, entries of equal pay keeping their build order.
void BuildCombinations();

// The unscaled table of the current `ReelCount`, the 25 lines of the current shape and the
// combination list.
void EnterPayLines();

// EnterPayLines, then every pay above 0 of counts 1..ReelCount scaled by `PayoutMode`. The
// combination list keeps its unscaled pays and its order.
void TPLReset();
