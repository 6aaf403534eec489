/*
 * Keeps time as a plain number and maps each running timer to the moment of its next tick.
 * Starting a timer enters it in the map and stopping it takes it out. Idle only chooses how far to
 * go; AdvanceTo does the ticking.
 */
#include "game/simulated_clock.h"

#include <algorithm>
#include <vector>

#include "game/game_timers.h"

namespace {

// An interval of 0 counts as 1 ms, or the timer would stay due at the same moment and AdvanceTo
// would never end.
std::uint64_t PeriodOf(const TGameTimer& timer) { return timer.Interval() == 0 ? 1 : timer.Interval(); }

}  // namespace

TSimulatedClock::~TSimulatedClock() {
  std::vector<TGameTimer*> running;
  for (const auto& [timer, due] : due_) running.push_back(timer);
  for (TGameTimer* timer : running) timer->SetEnabled(false);
}

bool TSimulatedClock::StartTimer(TGameTimer& timer) {
  due_[&timer] = now_ + PeriodOf(timer);
  return true;
}

void TSimulatedClock::StopTimer(TGameTimer& timer) { due_.erase(&timer); }

void TSimulatedClock::Idle(std::uint64_t deadline) {
  std::uint64_t until = std::max(deadline, now_ + 1);
  if (!due_.empty()) until = std::max(std::min(until, NextDue()), now_);
  AdvanceTo(until);
}

void TSimulatedClock::AdvanceTo(std::uint64_t until) {
  // The search starts afresh after each tick, since a tick may start or stop timers.
  for (;;) {
    TGameTimer* next = nullptr;
    std::uint64_t when = until;
    for (const auto& [timer, due] : due_) {
      if (due <= when) {
        when = due;
        next = timer;
      }
    }
    if (!next) break;
    now_ = std::max(now_, when);
    // Ticks never queue: the next one is a whole period after this one.
    due_[next] = now_ + PeriodOf(*next);
    if (next->Enabled()) next->Tick();
  }
  now_ = std::max(now_, until);
}

std::uint64_t TSimulatedClock::NextDue() const {
  std::uint64_t next = UINT64_MAX;
  for (const auto& [timer, due] : due_) next = std::min(next, due);
  return next;
}
