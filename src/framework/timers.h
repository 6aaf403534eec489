// TTimer: a component that calls OnTimer every Interval milliseconds while Enabled, on the
// thread that made it, through the system timer (SetTimer) of a hidden utility window.
//
// Ticks never queue up: the system delivers at most one pending WM_TIMER per timer, and a tick
// that arrives while OnTimer is still running (it waits in a nested message loop) is dropped.
// The system timer runs while Enabled with an Interval above 0 (a tick without an OnTimer
// handler does nothing); changing either restarts the count. While a stored form is being
// read the timer waits for Loaded.
#pragma once

#include <windows.h>

#include "framework/classes.h"

class TTimer : public TComponent {
  DECLARE_CLASS(TTimer, TComponent)
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  static void DeclareProperties(TPropertyList& props);  // Enabled, Interval, OnTimer

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned interval);
  // Whether the system timer is running now.
  bool Running() const { return running_; }
  // The hidden window the ticks arrive at (WM_TIMER with the timer id 1).
  HWND WindowHandle() const { return window_; }

  TNotifyEvent OnTimer;
  // Assigns the handler and restarts the count (assigning OnTimer directly keeps the count).
  void SetOnTimer(TNotifyEvent handler);

 protected:
  // Calls OnTimer.
  virtual void Timer();
  void Loaded() override;

 private:
  void UpdateTimer();
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  HWND window_ = nullptr;
  bool enabled_ = true;
  unsigned interval_ = 1000;
  bool running_ = false;
  bool inTimer_ = false;
  // Cleared by the destructor: a timer freed by its own OnTimer must not be touched after.
  bool* alive_ = nullptr;
};
