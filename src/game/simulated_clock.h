// A game clock of its own time, for play without a window (the headless play and the tests):
// nothing ticks by itself. Its idle step moves time on to the next timer's tick or the waiting
// loop's deadline, whichever comes first, ticking the timers that fall due on the way, so that
// a wait of a minute takes no time and every timer ticks at exact moments of this time.
#pragma once

#include <cstdint>
#include <map>

#include "game/game_clock.h"

class TSimulatedClock : public TGameClock {
 public:
  TSimulatedClock() = default;
  // A timer still running on the clock as it goes is stopped (switched off), so that none is
  // left pointing at a clock that is gone.
  ~TSimulatedClock() override;
  TSimulatedClock(const TSimulatedClock&) = delete;
  TSimulatedClock& operator=(const TSimulatedClock&) = delete;

  std::uint64_t Now() override { return now_; }
  bool StartTimer(TGameTimer& timer) override;
  void StopTimer(TGameTimer& timer) override;
  // Some time always passes, as in a real sleep: at least a millisecond.
  void Idle(std::uint64_t deadline) override;

  // Moves time on by `ms`, ticking every timer that falls due on the way, in time order.
  void Advance(std::uint64_t ms) { AdvanceTo(now_ + ms); }
  void AdvanceTo(std::uint64_t until);

  // Whether the timer runs on this clock now.
  bool Runs(const TGameTimer& timer) const { return due_.count(const_cast<TGameTimer*>(&timer)) != 0; }

 protected:
  // The running timers and the moment each ticks next.
  std::map<TGameTimer*, std::uint64_t> due_;
  std::uint64_t now_ = 1000000;  // not 0: a deadline of "now + 0" is still a moment of its own

 private:
  std::uint64_t NextDue() const;
};
