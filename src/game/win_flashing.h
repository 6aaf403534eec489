// Flashing of a spin's won lines: `FlashTimer` moves from one won line to the next every
// seventeen ticks (twenty-one during a feature) and each tick redraws the line's cells, the
// animated wilds and the scatters on the reel display.
#pragma once

#include <cstdint>

// `FlashTimer`'s tick.
void FlashTimerTimer();
// One flashing step over the cells `cells` (one cell number per reel 1..7, 0 for none) of a line
// won by `winSymbol` over its first `winLength` reels.
void FlashDrawReel(const std::int32_t* cells, std::int32_t winSymbol, std::int32_t winLength);
