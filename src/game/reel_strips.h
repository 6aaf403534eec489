// Reading reel strips cyclically and editing them directly: the repairs, the jackpot pick
// game's uniform strips, the bonus feature's added wilds and scatters.
#pragma once

#include <cstdint>

#include "game/game_state.h"

// The strip position for a running index: 1..69 are themselves, 0 is 69, 70 is 1 and so on
// around the strip (any index, negative or far beyond 138, lands on 1..69). Inline: the strip
// rebuilds and the reel animation read thousands of positions a spin.
inline std::int32_t GetNextImage(std::int32_t position) {
  if (position >= 1 && position <= kStripLength) return position;
  // 64-bit so that no index is too far out to wrap.
  const std::int64_t fromZero = static_cast<std::int64_t>(position) - 1;
  std::int64_t wrapped = fromZero % kStripLength;
  if (wrapped < 0) wrapped += kStripLength;
  return static_cast<std::int32_t>(wrapped) + 1;
}

// The reels in play for the strip editors: 1..5, 6 when `ReelCount` >= 6, 7 when >= 7.
std::int32_t ReelsInPlay();

// Every position of every strip in play := symbol.
void ResetImagesToSame(std::int32_t symbol);
// Every position of every strip in play := the wild; with redraw, the reel display is redrawn.
void ResetAllImagesToWild(bool redraw);
// The strip position shown at `rowOffset` below the reel's stop position becomes `newSymbol`
// when it holds `oldSymbol`. A reel outside 1..7 is ignored.
void ChangeSelectedImage(std::int32_t reel, std::int32_t rowOffset, std::int32_t oldSymbol,
                         std::int32_t newSymbol);
// The same without the test.
void ChangeSelectedImageNoCheck(std::int32_t reel, std::int32_t rowOffset, std::int32_t newSymbol);

// Entries above 13, then entries of 0 (or below), become Random(12) + 1 (two passes in that
// order).
void RepairReelStrip(TReelStrip& strip);
// RepairReelStrip on every strip in play.
void RemoveIllegalImages();

// The first position that does not hold the wild / the scatter becomes one; a strip full of it
// is left alone.
void AddWild(TReelStrip& strip);
void AddScatter(TReelStrip& strip);
