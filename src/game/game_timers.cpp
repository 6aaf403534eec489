#include "game/game_timers.h"

#include "game/game_state.h"
#include "game/modal_waits.h"
#include "game/spin_sequence.h"
#include "game/win_count_up.h"
#include "game/win_flashing.h"

TGameTimer PayTimer(40, PayTimerTimer);
TGameTimer FlashTimer(58, FlashTimerTimer);
TGameTimer WaitTimer(1000, WaitTimerTimer);
TGameTimer AutoTimer(500, AutoTimerTimer);

namespace {

TGameTimer* const allTimers[] = {&PayTimer, &FlashTimer, &WaitTimer, &AutoTimer};

}  // namespace

TGameTimer::TGameTimer(std::uint32_t interval, Handler onTimer)
    : interval_(interval), onTimer_(onTimer) {}

// The four timers are globals, destroyed while the process ends, when user32 may already be gone:
// calling KillTimer then can crash. The system frees a thread's timers with the thread, and the
// main window stops every timer while it closes, so there is nothing left to do here.
TGameTimer::~TGameTimer() = default;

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
  // A thread timer of its own: WM_TIMER with no window, dispatched to TimerProc.
  id_ = SetTimer(nullptr, 0, interval_ == 0 ? 1 : interval_, TimerProc);
}

void TGameTimer::Stop() {
  if (id_ != 0) KillTimer(nullptr, id_);
  id_ = 0;
}

void CALLBACK TGameTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  for (TGameTimer* timer : allTimers) {
    if (timer->id_ == id && timer->enabled_) {
      timer->Tick();
      return;
    }
  }
}

void ResetMainTimers() {
  for (TGameTimer* timer : allTimers) {
    timer->SetEnabled(false);
    timer->Tag = 0;
  }
  PayTimer.SetInterval(40);
  FlashTimer.SetInterval(58);
  WaitTimer.SetInterval(1000);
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

void IdleUntilMessage() { MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT); }
