// The main window's game timers and the thread's message queue. Each timer is a Win32 thread
// timer (no window needed): while enabled, its handler runs from the message queue every
// `Interval` milliseconds, whenever somebody lets pending messages run. Ticks never queue up.
#pragma once

#include <windows.h>

#include <cstdint>

class TGameTimer {
 public:
  using Handler = void (*)();

  TGameTimer(std::uint32_t interval, Handler onTimer);
  ~TGameTimer();
  TGameTimer(const TGameTimer&) = delete;
  TGameTimer& operator=(const TGameTimer&) = delete;

  bool Enabled() const { return enabled_; }
  // Starts or stops the timer; starting a running timer starts its period anew.
  void SetEnabled(bool enabled);
  std::uint32_t Interval() const { return interval_; }
  // A running timer restarts with the new period.
  void SetInterval(std::uint32_t interval);
  // A free number for the timer's user (the flashing counts its steps in it).
  std::int32_t Tag = 0;

  // Runs the handler as a tick would (tests and the window's own timer messages).
  void Tick();
  // Whether the system timer behind an enabled timer exists (the system can run out of them).
  bool Running() const { return id_ != 0; }

 private:
  static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
  void Start();
  void Stop();

  std::uint32_t interval_;
  Handler onTimer_;
  bool enabled_ = false;
  UINT_PTR id_ = 0;
};

// `PayTimer` (40 ms): the win count-up. `FlashTimer` (58 ms): flashing of the won lines.
// `WaitTimer`: one shot for the modal waits. `AutoTimer` (500 ms): flashes the minimised window
// after autoplay was switched off at the end of a feature.
extern TGameTimer PayTimer;
extern TGameTimer FlashTimer;
extern TGameTimer WaitTimer;
extern TGameTimer AutoTimer;

// Stops the four timers and puts their intervals and tags back to their start-up values.
void ResetMainTimers();

// Empties the thread's message queue through Win32. A WM_QUIT found sets `ProgramClosing` and is
// posted again for the message loop.
void ProcessThreadMessages();
// Sleeps until a message arrives or a few milliseconds pass: the idle step of the waiting loops,
// so that they do not spin the processor.
void IdleUntilMessage();
