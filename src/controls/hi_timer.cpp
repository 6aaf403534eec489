#include "controls/hi_timer.h"

#include <algorithm>
#include <utility>

#include "framework/forms.h"
#include "framework/guarded.h"
#include "framework/utility_window.h"

const TEnumInfo ThreadPriorityInfo{
    "TThreadPriority", {"tpIdle", "tpLowest", "tpLower", "tpNormal", "tpHigher", "tpHighest", "tpTimeCritical"}};

namespace {

class SystemClock : public TLUXHiTimerClock {
 public:
  void PeriodRange(UINT& smallest, UINT& largest) override {
    TIMECAPS caps{};
    if (timeGetDevCaps(&caps, sizeof caps) != TIMERR_NOERROR) return;
    smallest = caps.wPeriodMin;
    largest = caps.wPeriodMax;
  }
  UINT StartPeriodic(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user) override {
    return timeSetEvent(delay, resolution, callback, user, TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
  }
  void StopPeriodic(UINT id) override { timeKillEvent(id); }
  bool WaitInterval(HANDLE stop, uint32_t milliseconds) override {
    return WaitForSingleObject(stop, milliseconds) == WAIT_OBJECT_0;
  }
};

TLUXHiTimerClock* defaultClock = nullptr;

// Posted by the worker thread to the component's hidden window: a tick waits there. A timer's
// tick runs wherever messages run, as WM_TIMER does; work handed over through the framework's
// threads waits for a hand-over point instead, which a timer must not.
const UINT WM_THREAD_TICK = WM_APP + 0x2B1;

[[maybe_unused]] const bool registered = (RegisterClass(TLUXHiTimer::StaticClass()), true);

}  // namespace

TLUXHiTimerClock& SystemHiTimerClock() {
  static SystemClock clock;
  return clock;
}

void SetDefaultHiTimerClock(TLUXHiTimerClock* clock) { defaultClock = clock; }

// ---------------------------------------------------------------------------------------------
// The worker thread

TLUXThreadedTimer::TLUXThreadedTimer(TLUXHiTimer* owner, uint32_t interval, TLUXHiTimerClock* clock)
    : owner_(owner),
      handOver_(std::make_shared<TLUXTickHandOver>(owner)),
      interval_(interval),
      clock_(clock),
      stopEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
  if (!stopEvent_) RaiseLastOSError();
}

TLUXThreadedTimer::~TLUXThreadedTimer() {
  RequestStop();
  if (!Suspended()) WaitFor();
}

void TLUXThreadedTimer::RequestStop() {
  handOver_->Cancelled = true;
  Terminate();
  SetEvent(stopEvent_.Get());
}

void TLUXThreadedTimer::HandOverTick() {
  if (handOver_->Pending.exchange(true)) return;  // the last one has not run yet
  // The window lives until the component has joined this thread.
  if (!PostMessageA(owner_->Handle(), WM_THREAD_TICK, 0, 0)) handOver_->Pending = false;
}

void TLUXThreadedTimer::RunHandedOverTick() {
  // Kept here: the tick may free the component, and this thread with it.
  const std::shared_ptr<TLUXTickHandOver> handOver = handOver_;
  // No tick of this thread waits: the message was an earlier thread's.
  if (!handOver->Pending.exchange(false)) return;
  if (handOver->Cancelled) return;
  try {
    handOver->Owner->Timer();
  } catch (const std::exception& e) {
    HandleCallbackException(e);
  }
}

bool TLUXThreadedTimer::ShouldStop() const {
  return Terminated() || !owner_ || (Application && Application->Terminated());
}

void TLUXThreadedTimer::Execute() {
  while (!ShouldStop()) {
    if (clock_->WaitInterval(stopEvent_.Get(), interval_)) break;
    if (ShouldStop()) break;
    if (!owner_->Enabled()) continue;
    if (owner_->Synchronize())
      HandOverTick();
    else
      owner_->TimerOnWorker();
  }
}

// ---------------------------------------------------------------------------------------------
// The component

TLUXHiTimer::TLUXHiTimer(TComponent* owner)
    : TLUXCustomComponent(owner), clock_(defaultClock ? defaultClock : &SystemHiTimerClock()) {
  clock_->PeriodRange(periodMin_, periodMax_);
  timeBeginPeriod(periodMin_);
}

TLUXHiTimer::TLUXHiTimer(TComponent* owner, uint32_t interval) : TLUXHiTimer(owner) {
  interval_ = std::clamp<uint32_t>(interval, periodMin_, periodMax_);
}

TLUXHiTimer::~TLUXHiTimer() {
  guard_.Freed();
  // Stopped (and the worker joined) before the handler goes, so no tick can still reach it.
  StopRunning();
  OnTimer = nullptr;
  timeEndPeriod(periodMin_);
  enabled_ = false;
  ReleaseWindow();
}

void TLUXHiTimer::DeclareProperties(TPropertyList& props) {
  DeclarePublishedAbout(props);
  props.Boolean("Enabled", &TLUXHiTimer::Enabled, &TLUXHiTimer::SetEnabled).Default(0);
  props.Integer("Interval", &TLUXHiTimer::Interval, &TLUXHiTimer::SetInterval).Default(1000);
  props.Event("OnTimer", &TLUXHiTimer::OnTimer);
  props.Boolean("Synchronize", &TLUXHiTimer::Synchronize, &TLUXHiTimer::SetSynchronize).Default(1);
  props.Enum("ThreadPriority", &TLUXHiTimer::ThreadPriority, &TLUXHiTimer::SetThreadPriority, ThreadPriorityInfo)
      .Default(tpNormal);
  props.Boolean("UseThread", &TLUXHiTimer::UseThread, &TLUXHiTimer::SetUseThread).Default(1);
}

template <class F>
void TLUXHiTimer::Restart(F&& change) {
  StopRunning();
  change();
  UpdateHiTimer();
}

void TLUXHiTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  Restart([&] { enabled_ = enabled; });
}

void TLUXHiTimer::SetInterval(uint32_t interval) {
  interval = std::clamp<uint32_t>(interval, periodMin_, periodMax_);
  if (interval == interval_) return;
  Restart([&] { interval_ = interval; });
}

void TLUXHiTimer::SetSynchronize(bool synchronize) {
  if (synchronize == synchronize_) return;
  Restart([&] { synchronize_ = synchronize; });
}

void TLUXHiTimer::SetUseThread(bool useThread) {
  if (useThread == useThread_) return;
  Restart([&] { useThread_ = useThread; });
}

void TLUXHiTimer::SetThreadPriority(TThreadPriority priority) {
  if (priority == threadPriority_) return;
  if (!useThread_) {
    threadPriority_ = priority;
    return;
  }
  Restart([&] { threadPriority_ = priority; });
}

void TLUXHiTimer::SetOnTimer(TNotifyEvent handler) {
  Restart([&] { OnTimer = std::move(handler); });
}

void TLUXHiTimer::SetClock(TLUXHiTimerClock* clock) {
  Restart([&] { clock_ = clock ? clock : &SystemHiTimerClock(); });
}

void TLUXHiTimer::Loaded() {
  TLUXCustomComponent::Loaded();
  UpdateHiTimer();
}

void TLUXHiTimer::Timer() {
  // Through a copy: the handler may free this component.
  const TNotifyEvent onTimer = OnTimer;
  if (onTimer) onTimer(this);
}

void TLUXHiTimer::TimerOnWorker() {
  // No window procedure to hand the failure to on this thread: it goes to the debug channel.
  Guarded("A high-resolution timer's tick on its worker thread", [this] { Timer(); });
}

void TLUXHiTimer::StopRunning() {
  // Forgotten before it is stopped and joined: a tick it posted meanwhile finds no thread.
  std::unique_ptr<TLUXThreadedTimer> stopping = std::move(thread_);
  stopping.reset();
  if (timerId_ != 0) {
    clock_->StopPeriodic(timerId_);
    timerId_ = 0;
  }
}

void TLUXHiTimer::UpdateHiTimer() {
  const TComponentState state = ComponentState();
  if (state.Contains(csDesigning)) return;
  StopRunning();
  if (state.Contains(csDestroying) || state.Contains(csLoading)) return;
  StartRunning();
}

void TLUXHiTimer::StartRunning() {
  if (!window_) {
    window_ = AllocateHWnd([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
      return HandleMessage(message, wParam, lParam, result);
    });
  }
  if (useThread_) {
    if (!enabled_ || !OnTimer) return;
    auto thread = std::make_unique<TLUXThreadedTimer>(this, interval_, clock_);
    thread->SetPriority(threadPriority_);
    thread_ = std::move(thread);
    thread_->Start();
    return;
  }
  if (interval_ == 0 || !enabled_ || !OnTimer) return;
  timerId_ = clock_->StartPeriodic(interval_, interval_, MultimediaCallback, reinterpret_cast<DWORD_PTR>(window_));
  guard_.Busy = false;
  if (timerId_ == 0) throw EOutOfResources("Not enough timers available");
}

void CALLBACK TLUXHiTimer::MultimediaCallback(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  PostMessageA(reinterpret_cast<HWND>(user), WM_TIMER, id, 0);
}

bool TLUXHiTimer::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == WM_THREAD_TICK) {
    result = 0;
    // A tick of a worker that was stopped since it was posted finds no thread, or a new one
    // with no tick waiting.
    if (thread_) thread_->RunHandedOverTick();
    return true;
  }
  if (message != WM_TIMER) return false;
  result = 0;
  // A tick of a timer that was stopped since it was posted is dropped.
  if (timerId_ != 0 && wParam == timerId_) guard_.Run([this] { Timer(); });
  return true;
}

void TLUXHiTimer::ReleaseWindow() {
  if (!window_) return;
  DeallocateHWnd(window_);
  window_ = nullptr;
}
