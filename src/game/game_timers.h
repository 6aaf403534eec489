// The main window's game timers and the thread's message queue. Each timer runs on the game
// clock (game/game_clock.h; in the program a Win32 thread timer, no window needed): while
// enabled, its handler runs every `Interval` milliseconds, whenever somebody lets pending
// messages run. Ticks never queue up.
#pragma once

#include <cstdint>
#include <functional>

class TGameClock;

class TGameTimer {
 public:
  using Handler = std::function<void()>;

  // `name` names the timer to whoever watches the clock (a static text).
  TGameTimer(const char* name, std::uint32_t interval, Handler onTimer);
  // A timer that still runs stops on its clock, unless it is one of the global timers going with
  // the process (see the definition).
  ~TGameTimer();
  TGameTimer(const TGameTimer&) = delete;
  TGameTimer& operator=(const TGameTimer&) = delete;

  const char* Name() const { return name_; }
  bool Enabled() const { return enabled_; }
  // Starts or stops the timer; starting a running timer starts its period anew.
  void SetEnabled(bool enabled);
  std::uint32_t Interval() const { return interval_; }
  // A running timer restarts with the new period.
  void SetInterval(std::uint32_t interval);
  // A free number for the timer's user (the flashing counts its steps in it).
  std::int32_t Tag = 0;

  // Runs the handler as a tick does.
  void Tick();
  // Whether the clock's timer behind an enabled timer exists (the system can run out of them).
  bool Running() const { return clock_ != nullptr; }

 private:
  void Start();
  void Stop();

  const char* name_;
  std::uint32_t interval_;
  Handler onTimer_;
  bool enabled_ = false;
  TGameClock* clock_ = nullptr;  // the clock it runs on; nullptr while it does not run
};

// `PayTimer` (40 ms): the win count-up. `FlashTimer` (58 ms): flashing of the won lines.
// `AutoTimer` (500 ms): flashes the minimised window after autoplay was switched off at the end
// of a feature. The modal waits' one shots are in game/modal_waits.h (`WaitTimer`).
extern TGameTimer PayTimer;
extern TGameTimer FlashTimer;
extern TGameTimer AutoTimer;

// Stops the game's timers (and every wait's one shot) and puts their intervals and tags back
// to their start-up values.
void ResetMainTimers();

// Empties the thread's message queue through Win32. A WM_QUIT found sets `ProgramClosing` and is
// posted again for the message loop.
void ProcessThreadMessages();
// Sleeps until a message arrives or a few milliseconds pass: the idle step of the waiting loops
// that have no deadline of their own, so that they do not spin the processor.
void IdleUntilMessage();
