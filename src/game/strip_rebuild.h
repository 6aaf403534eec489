// Rebuilding the reel strips at random around the symbols the reels show, before every paid
// spin and at other moments: each symbol limited to a maximum count per strip and unlike its
// two neighbours on either side, the scatter and wild limits shifted by the game count, the
// payout mode and the running feature stage, and the feature stages' own symbols placed.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "game/one_based.h"

using TSymbolLimits = OneBased<std::int32_t, 13>;

// A rebuild's symbol draws stop here: a position is not started at 3000 draws or more, and an
// unacceptable draw gives the position up once more than 3000 were made.
constexpr std::int32_t kStripDrawBudget = 3000;

// What a rebuild did, for the checks of tests and benchmarks.
struct TStripRebuild {
  TSymbolLimits Limits;                 // per-symbol maximum counts used
  OneBased<bool, kStripLength> Kept;    // the positions the reel shows, and the one above them
  OneBased<bool, kStripLength> Redrawn; // positions that received a new symbol
  std::int32_t Draws = 0;               // symbol draws of the redraw pass
};

// The per-symbol limits of a rebuild, from the state of the game. Draws from the generator in
// payout mode 1 with 4 rows (one Random(3)) and in payout mode 2 (one Random(2)), outside a
// feature only.
TSymbolLimits ReelSymbolLimits();

// The redraw pass over positions 1..69 with the given limits. `counts` holds the counts of the
// kept positions on entry and is raised by every symbol written. Fills `rebuild.Redrawn` and
// `rebuild.Draws`; reads `rebuild.Kept`.
void RedrawStripPositions(TReelStrip& strip, const TSymbolLimits& limits, TSymbolLimits& counts,
                          TStripRebuild& rebuild);

// Rebuilds the strip of `reel` in place (the strip is normally ReelStrips[reel]).
TStripRebuild RandomizeReel(std::int32_t reel, TReelStrip& strip);
TStripRebuild RandomizeReel(std::int32_t reel);
// Reels 1..5, then 6 when `ReelCount` >= 6 (and 7 when >= 7).
void RandomizeAllReels();
