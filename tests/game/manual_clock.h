// A game clock that moves only when told (the simulated clock, game/simulated_clock.h), with
// what a test watches: every timer started, the idle steps taken, a system out of timers, and
// time that passes while no message runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/game_timers.h"
#include "game/simulated_clock.h"

class TManualClock final : public TSimulatedClock {
 public:
  bool StartTimer(TGameTimer& timer) override {
    started_.emplace_back(timer.Name(), timer.Interval());
    if (RefuseTimers) return false;
    return TSimulatedClock::StartTimer(timer);
  }

  void Idle(std::uint64_t deadline) override {
    ++idles_;
    TSimulatedClock::Idle(deadline);
  }

  // Time passes while the thread lets no message run (a long handler): a timer that fell due
  // meanwhile ticks once when it does, however many periods went by.
  void Stall(std::uint64_t ms) {
    now_ += ms;
    std::vector<TGameTimer*> due;
    for (const auto& [timer, when] : due_) {
      if (when <= now_) due.push_back(timer);
    }
    for (TGameTimer* timer : due) {
      if (!due_.count(timer)) continue;  // stopped by an earlier tick
      due_[timer] = now_ + (timer->Interval() == 0 ? 1 : timer->Interval());
      if (timer->Enabled()) timer->Tick();
    }
  }

  // Every start so far, with the timer's name and interval.
  const std::vector<std::pair<std::string, std::uint32_t>>& Started() const { return started_; }
  // The intervals of the starts of the timers named `name`.
  std::vector<std::uint32_t> StartsOf(const std::string& name) const {
    std::vector<std::uint32_t> intervals;
    for (const auto& [started, interval] : started_) {
      if (started == name) intervals.push_back(interval);
    }
    return intervals;
  }
  int Idles() const { return idles_; }

  // Acts as a system that has no timer left to give.
  bool RefuseTimers = false;

 private:
  std::vector<std::pair<std::string, std::uint32_t>> started_;
  int idles_ = 0;
};
