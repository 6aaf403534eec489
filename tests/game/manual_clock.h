// A game clock that moves only when told: timers tick and waits end at exact moments of its own
// time, however fast or busy the machine is. Its idle step moves time on to the next tick or the
// waiting loop's deadline, whichever comes first, so that a wait of a minute takes no time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/game_clock.h"
#include "game/game_timers.h"

class TManualClock final : public TGameClock {
 public:
  std::uint64_t Now() override { return now_; }

  bool StartTimer(TGameTimer& timer) override {
    started_.emplace_back(timer.Name(), timer.Interval());
    if (RefuseTimers) return false;
    const std::uint64_t period = timer.Interval() == 0 ? 1 : timer.Interval();
    due_[&timer] = now_ + period;
    return true;
  }

  void StopTimer(TGameTimer& timer) override { due_.erase(&timer); }

  // Some time always passes, as in a real sleep: at least a millisecond.
  void Idle(std::uint64_t deadline) override {
    ++idles_;
    std::uint64_t until = std::max(deadline, now_ + 1);
    if (!due_.empty()) until = std::max(std::min(until, NextDue()), now_);
    AdvanceTo(until);
  }

  // Moves time on by `ms`, ticking every timer that falls due on the way, in time order.
  void Advance(std::uint64_t ms) { AdvanceTo(now_ + ms); }

  void AdvanceTo(std::uint64_t until) {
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
      due_[next] = now_ + (next->Interval() == 0 ? 1 : next->Interval());
      if (next->Enabled()) next->Tick();
    }
    now_ = std::max(now_, until);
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

  // Whether the timer runs on this clock now.
  bool Runs(const TGameTimer& timer) const { return due_.count(const_cast<TGameTimer*>(&timer)) != 0; }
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
  std::uint64_t NextDue() const {
    std::uint64_t next = UINT64_MAX;
    for (const auto& [timer, due] : due_) next = std::min(next, due);
    return next;
  }

  std::uint64_t now_ = 1000000;  // not 0: a deadline of "now + 0" is still a moment of its own
  std::map<TGameTimer*, std::uint64_t> due_;
  std::vector<std::pair<std::string, std::uint32_t>> started_;
  int idles_ = 0;
};
