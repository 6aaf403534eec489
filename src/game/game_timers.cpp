#include "game/game_timers.h"

#include <windows.h>

#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/modal_waits.h"
#include "game/spin_sequence.h"
#include "game/win_count_up.h"
#include "game/win_flashing.h"

TGameTimer PayTimer("PayTimer", 40, PayTimerTimer);
TGameTimer FlashTimer("FlashTimer", 58, FlashTimerTimer);
TGameTimer AutoTimer("AutoTimer", 500, AutoTimerTimer);

namespace {

TGameTimer* const mainTimers[] = {&PayTimer, &FlashTimer, &AutoTimer};

}  // namespace

TGameTimer::TGameTimer(const char* name, std::uint32_t interval, Handler onTimer)
    : name_(name), interval_(interval), onTimer_(std::move(onTimer)) {}

// The global timers are destroyed while the process ends, when user32 may already be gone:
// stopping one then can crash. The system frees a thread's timers with the thread, and the
// main window stops every timer while it closes, so a global one is left alone here. Timers of
// a shorter life (a wait's one shot) are stopped.
TGameTimer::~TGameTimer() {
  for (TGameTimer* timer : mainTimers) {
    if (timer == this) return;
  }
  Stop();
}

void TGameTimer::SetEnabled(bool enabled) {
  if (enabled) {
    Start();
  } else {
    Stop();
  }
  enabled_ = enabled;
}

void TGameTimer::SetInterval(std::uint32_t interval) {
  interval_ = interval;
  if (enabled_) Start();
}

void TGameTimer::Tick() {
  if (onTimer_) onTimer_();
}

void TGameTimer::Start() {
  Stop();
  TGameClock& clock = Clock();
  if (clock.StartTimer(*this)) clock_ = &clock;
}

void TGameTimer::Stop() {
  if (clock_) clock_->StopTimer(*this);
  clock_ = nullptr;
}

void ResetMainTimers() {
  for (TGameTimer* timer : mainTimers) {
    timer->SetEnabled(false);
    timer->Tag = 0;
  }
  WaitTimer.SetEnabled(false);
  PayTimer.SetInterval(40);
  FlashTimer.SetInterval(58);
  AutoTimer.SetInterval(500);
}

void ProcessThreadMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The program is ending: every waiting and animation loop stops, and the quit goes back
      // to the queue for the message loop.
      ProgramClosing = 1;
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void IdleUntilMessage() { Clock().Idle(Clock().Now() + 5); }
