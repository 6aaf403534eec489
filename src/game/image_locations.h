// The per-cell geometry and marks of the reel window (`TImageLocations`): where each cell lies
// on the reel display, what was drawn there last, and the marks of winning cells and of the
// jackpot pick game.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "game/one_based.h"

struct TImageCell {
  std::uint8_t FaceDown = 1;        // not yet turned in the jackpot pick game
  std::int32_t JackpotLevel = -1;   // -1: none
  std::int32_t X = 0;               // left, in reel-display pixels
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
  std::int32_t LastSymbol = 0;      // symbol drawn there last
  std::int32_t HeldSymbol = 0;
  std::uint8_t WinMark = 0;         // winning or scatter cell; cleared by every reel redraw
};

class TImageLocations {
 public:
  std::int32_t CellCount = 0;  // reels x rows
  OneBased<TImageCell, kMaxCells> Cells;

  // Lays the cells out for the current `ReelCount` x `RowCount`; cells beyond the shape are
  // cleared.
  void Init();
};

// The one instance, used by the shape switches, the evaluation, the reel drawing and the
// jackpot pick game.
extern TImageLocations ImageLocations;
