/*
 * Rewrites symbols on the reel strips, either over whole strips or at a place counted from a
 * reel's stop position. Only the strips change here; the visible grid follows when SetReelContents
 * next reads them.
 */
#include "game/reel_strips.h"

#include "framework/random.h"
#include "game/game_hooks.h"
#include "game/symbols.h"

namespace {

void FillStrip(TReelStrip& strip, std::int32_t symbol) {
  for (std::int32_t& entry : strip.Symbols) entry = symbol;
}

// Overwrites whatever stands there, so on a strip starting 5, 7 AddScatter replaces the 5 and a
// following AddWild replaces that scatter. A strip already full of `symbol` stays unchanged.
void PutOnFirstPositionWithout(TReelStrip& strip, std::int32_t symbol) {
  for (std::int32_t& entry : strip.Symbols) {
    if (entry != symbol) {
      entry = symbol;
      return;
    }
  }
}

}  // namespace

// Clamps to 5..7: a ReelCount of 3 gives 5, and 9 gives 7.
std::int32_t ReelsInPlay() {
  if (Game.ReelCount >= 7) return 7;
  if (Game.ReelCount >= 6) return 6;
  return 5;
}

void ResetImagesToSame(std::int32_t symbol) {
  for (int reel = 1; reel <= ReelsInPlay(); ++reel) FillStrip(ReelStrips[reel], symbol);
}

void ResetAllImagesToWild(bool redraw) {
  ResetImagesToSame(kWildcard);
  if (redraw) Hooks().InitScreen(true);
}

void ChangeSelectedImage(std::int32_t reel, std::int32_t rowOffset, std::int32_t oldSymbol,
                         std::int32_t newSymbol) {
  if (!ReelStrips.Contains(reel)) return;
  // Offset 1 is the top visible row, as in SetReelContents.
  std::int32_t& entry =
      ReelStrips[reel][GetNextImage(ReelStates[reel].StopPosition + rowOffset)];
  if (entry == oldSymbol) entry = newSymbol;
}

void ChangeSelectedImageNoCheck(std::int32_t reel, std::int32_t rowOffset,
                                std::int32_t newSymbol) {
  if (!ReelStrips.Contains(reel)) return;
  ReelStrips[reel][GetNextImage(ReelStates[reel].StopPosition + rowOffset)] = newSymbol;
}

void RepairReelStrip(TReelStrip& strip) {
  // Entries that are too large draw before the empty ones, so merging the two loops would hand the
  // random numbers to different positions. Valid entries draw nothing.
  for (std::int32_t& entry : strip.Symbols) {
    if (entry > kLastSymbol) entry = Random(12) + 1;
  }
  // Below 0 counts as empty too, so that no stray value can index a picture or a table.
  for (std::int32_t& entry : strip.Symbols) {
    if (entry <= 0) entry = Random(12) + 1;
  }
}

void RemoveIllegalImages() {
  for (int reel = 1; reel <= ReelsInPlay(); ++reel) RepairReelStrip(ReelStrips[reel]);
}

void AddWild(TReelStrip& strip) { PutOnFirstPositionWithout(strip, kWildcard); }

void AddScatter(TReelStrip& strip) { PutOnFirstPositionWithout(strip, kScatter); }
