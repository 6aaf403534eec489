// The reel animation: one frame loop moves every spinning reel on the reel display until its
// travel distance is used up, lets each stopped reel settle into its cell pixel by pixel, plays
// the stop sounds and stretches the later reels' travel once two reels have shown a scatter.
// After every frame the visible grid is recomputed from the stop positions, so the evaluation
// reads exactly what the screen shows.
#pragma once

#include <cstdint>
#include <vector>

#include "game/game_state.h"
#include "game/one_based.h"

// Which reels move (1..7; reel 7 is never animated, reel 6 only with six reels).
using TReelFlags = OneBased<bool, kMaxReels>;

// What one run of the loop did, for the spin sequence, tests and benchmarks.
struct TReelAnimationResult {
  bool Interrupted = false;         // the program closed: the last frames ran without drawing
  std::int32_t Frames = 0;          // frames drawn
  std::vector<std::int32_t> StopOrder;  // reels in the order they began to stop
  OneBased<std::int32_t, kMaxReels> TravelAtStop;  // travel when the reel began to stop
  std::int32_t ScatterReels = 0;    // reels that showed a scatter as they stopped
};

// The frame loop over the reels whose flags are set; returns when every reel has stopped.
// Travel distances are in `ReelStates` (set by the spin). The spin's outcome is fixed by them:
// once `ProgramClosing` is set the loop runs its remaining frames without drawing, sounds,
// flips or messages, so the reels stop exactly where the drawn spin would have stopped them.
TReelAnimationResult NDR(const TReelFlags& spin);

// The visible grid from the reels' stop positions (and each cell's last drawn symbol).
void SetReelContents();

// The number of draw passes per frame for the reel-speed setting, the rows and the screen
// width (only reel speed 1 draws more than once).
std::int32_t DrawPassesPerFrame(std::int32_t screenWidth);
