#include "game/modal_waits.h"

#include <algorithm>

#include "game/game_clock.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"

TWaitTimer WaitTimer;

// One running wait: its own one shot, known to `WaitTimer` while the wait runs. Leaving the wait
// by any road (an exception from a handler included) stops the shot and forgets it.
struct TRunningWait {
  explicit TRunningWait(std::uint32_t ms) : shot("WaitTimer", ms, [this] { WaitTimerTimer(shot); }) {
    WaitTimer.shots_.push_back(&shot);
  }
  ~TRunningWait() {
    shot.SetEnabled(false);
    auto& shots = WaitTimer.shots_;
    shots.erase(std::find(shots.begin(), shots.end(), &shot));
  }
  TRunningWait(const TRunningWait&) = delete;
  TRunningWait& operator=(const TRunningWait&) = delete;

  TGameTimer shot;
};

bool TWaitTimer::Enabled() const {
  return std::any_of(shots_.begin(), shots_.end(), [](const TGameTimer* shot) { return shot->Enabled(); });
}

void TWaitTimer::SetEnabled(bool enabled) {
  if (enabled) return;
  for (TGameTimer* shot : shots_) shot->SetEnabled(false);
}

void WaitTimerTimer(TGameTimer& shot) { shot.SetEnabled(false); }

namespace {

void WaitFor(std::uint32_t ms, bool ultrafastEnds) {
  TRunningWait wait(ms);
  TGameTimer& shot = wait.shot;
  const std::uint64_t deadline = Clock().Now() + ms;
  shot.SetEnabled(true);
  for (;;) {
    Hooks().ProcessMessages();
    if (ultrafastEnds && Game.Ultrafast) shot.SetEnabled(false);
    // Should the system have no timer left to give, the wait ends by the clock instead.
    if (shot.Enabled() && !shot.Running() && Clock().Now() >= deadline) shot.SetEnabled(false);
    if (!shot.Enabled() || ProgramClosing) break;
    Clock().Idle(deadline);
  }
}

std::size_t conditionWaits = 0;

}  // namespace

void Wait(std::uint32_t ms) { WaitFor(ms, true); }

void ForceWait(std::uint32_t ms) { WaitFor(ms, false); }

void WaitUntil(const std::function<bool()>& done, const std::function<void()>& eachRound) {
  ++conditionWaits;
  struct Leave {
    ~Leave() { --conditionWaits; }
  } leave;
  while (!ProgramClosing && !done()) {
    if (eachRound) eachRound();
    Hooks().ProcessMessages();
    if (ProgramClosing || done()) break;
    if (!eachRound) IdleUntilMessage();
  }
}

std::size_t ModalWaitDepth() { return WaitTimer.Depth() + conditionWaits; }
