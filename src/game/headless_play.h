// Play without a window: the game's own spin code, run with hooks that let no message run and
// draw nothing, a simulated clock (waits and timers take no time), and the profile saved into
// memory. The generator is drawn exactly as in the windowed game, the profile's filler included,
// so a spin played here from a given state and seed ends with the grid, win and seed the window
// would show. The return benchmark plays its millions of spins this way.
#pragma once

#include <cstdint>

#include "game/game_hooks.h"
#include "game/player_profile.h"
#include "game/simulated_clock.h"

class TGameClock;

// What the headless hooks count as the game plays.
struct THeadlessTally {
  // The scatter pays of free games (counted at the best-win check after each winning free game,
  // where the spin's scatter pay is known).
  double FeatureScatterPay = 0;
};

class THeadlessHooks final : public GameHooks {
 public:
  void ProcessMessages() override {}
  bool ShowsCaptions() override { return false; }
  // Counts the win, then runs the best-win check when one is set.
  void CHS() override;
  THeadlessTally Tally;
  // The best-win check (it comes with the records, a layer above the game); unset, wins are not
  // offered to the records.
  void (*BestWinCheck)() = nullptr;
};

// Installs the headless hooks, clock and profile store while it lives; puts back what was
// installed before when it goes. The game state is left as it is: set it up first (or after).
class THeadlessPlay {
 public:
  THeadlessPlay();
  ~THeadlessPlay();
  THeadlessPlay(const THeadlessPlay&) = delete;
  THeadlessPlay& operator=(const THeadlessPlay&) = delete;

  THeadlessHooks& Hooks() { return hooks_; }
  TSimulatedClock& Clock() { return clock_; }
  TMemoryProfileStore& Profile() { return profile_; }

 private:
  THeadlessHooks hooks_;
  TSimulatedClock clock_;
  TMemoryProfileStore profile_;
  GameHooks* previousHooks_;
  TGameClock* previousClock_;
  TProfileStore* previousProfile_;
};
