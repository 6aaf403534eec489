// The time the game's timers and modal waits run by. In the program it is the system's: the
// tick count, Win32 thread timers (no window needed) whose ticks arrive through the thread's
// message queue, and a sleep that ends at the first message. Tests put a clock of their own in
// its place, so that timers and waits are checked step by step, whatever the machine's speed.
#pragma once

#include <cstdint>

class TGameTimer;

class TGameClock {
 public:
  virtual ~TGameClock() = default;

  // Milliseconds from a fixed moment; never goes back.
  virtual std::uint64_t Now() = 0;
  // Starts `timer` ticking every timer.Interval() milliseconds (0 counts as 1), anew when it
  // runs already: each tick calls timer.Tick() on this thread while the game lets messages run.
  // Ticks never queue up. False when the system has no timer left to give.
  virtual bool StartTimer(TGameTimer& timer) = 0;
  virtual void StopTimer(TGameTimer& timer) = 0;
  // The idle step of the waiting loops: returns when a message (a timer's tick among them)
  // arrives, or at `deadline` at the latest, so that the loops do not spin the processor.
  virtual void Idle(std::uint64_t deadline) = 0;
};

// The clock in use (the system's unless another is installed).
TGameClock& Clock();
// Installs `clock` (not owned; it must outlive its use); nullptr puts the system's back. Timers
// started on the previous clock stop on it.
void InstallGameClock(TGameClock* clock);
