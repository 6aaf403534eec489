// The 25 paylines of each machine shape and their mirrored copies 26..50.
#pragma once

#include <cstdint>

#include "game/game_state.h"

// The cell number of `reel`, `row` on the current shape: (row - 1) x ReelCount + reel.
std::int32_t CellNumber(std::int32_t reel, std::int32_t row);

// Clears the cells of line `line` and writes `cells` (cells on reels 1..7, 0 where no reel is in
// play). For lines 1..25 the mirrored line + 25 is stored too, with the reels in play in
// reverse order.
void EnterPayLine(std::int32_t line, const OneBased<std::int32_t, kMaxReels>& cells);

// The 25 lines of the current shape (5 x 3, 6 x 3 or 6 x 4) and their mirrored copies.
void EnterShapePayLines();

// Every line active, colour 0.
void ActivateAllPayLines();
