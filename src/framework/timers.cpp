#include "framework/timers.h"

#include "framework/utility_window.h"

namespace {
const UINT_PTR kTimerId = 1;
// Stored forms find the class by name.
[[maybe_unused]] const bool registered = (RegisterClass(TTimer::StaticClass()), true);
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  window_ = AllocateHWnd([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return HandleMessage(message, wParam, lParam, result);
  });
  // Enabled with an interval from the start: a handler assigned later simply gets the ticks.
  UpdateTimer();
}

TTimer::~TTimer() {
  if (alive_) *alive_ = false;
  if (running_) KillTimer(window_, kTimerId);
  running_ = false;
  DeallocateHWnd(window_);
}

void TTimer::DeclareProperties(TPropertyList& props) {
  props.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(1);
  props.Integer("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
  props.Event("OnTimer", &TTimer::OnTimer);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned interval) {
  if (interval == interval_) return;
  interval_ = interval;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  OnTimer = std::move(handler);
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (running_) {
    KillTimer(window_, kTimerId);
    running_ = false;
    // A tick already posted for the old count must not arrive after the change.
    MSG pending;
    while (PeekMessageA(&pending, window_, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
  }
  if (ComponentState().Contains(csLoading)) return;
  if (!enabled_ || interval_ == 0) return;
  if (!SetTimer(window_, kTimerId, interval_, nullptr))
    throw EOutOfResources("Not enough timers available");
  running_ = true;
}

void TTimer::Timer() {
  if (enabled_ && OnTimer) OnTimer(this);
}

bool TTimer::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_TIMER || wParam != kTimerId) return false;
  result = 0;
  if (inTimer_ || !running_) return true;  // the tick that came during OnTimer is dropped
  bool alive = true;
  alive_ = &alive;
  inTimer_ = true;
  try {
    Timer();
  } catch (...) {
    if (alive) {
      inTimer_ = false;
      alive_ = nullptr;
    }
    throw;
  }
  if (alive) {
    inTimer_ = false;
    alive_ = nullptr;
  }
  return true;
}
