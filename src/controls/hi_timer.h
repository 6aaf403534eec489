// TLUXHiTimer: a timer component that fires through a multimedia timer (UseThread off) or a
// worker thread that waits Interval milliseconds between ticks (UseThread on).
//
//  - Multimedia timer: the system calls back on a thread of its own; the callback only posts
//    WM_TIMER to the component's hidden window, so OnTimer runs on the user-interface thread.
//    A tick that arrives while OnTimer still runs (in a nested message loop) is dropped.
//  - Worker thread: after each wait, while the component is Enabled, it has OnTimer run on the
//    user-interface thread when Synchronize is set, and runs it directly on the worker thread
//    otherwise (the handler must then be safe there). The tick is posted to the component's
//    hidden window without the worker waiting for it, so it runs wherever messages run, as a
//    WM_TIMER tick would; at most one waits at a time (a tick comes only when the previous one
//    has run), so the user-interface thread can always stop and join the worker, from inside a
//    tick too. The thread keeps the component's whole Interval (above
//    65,535 ms too), wakes at once when asked to stop, and is stopped and joined whenever the
//    component changes or is freed: it never outlives the component, and a tick handed over
//    before the stop does nothing.
//  - Every property change tears the running timer down and starts afresh from the current
//    values; while a stored form is read the timer waits for Loaded. Interval is clamped to the
//    system's timer period range. The component raises the system timer resolution to its
//    smallest period for its whole life.
//  - An exception from OnTimer on the user-interface thread reaches the application's
//    exception handler, on the worker thread the debug channel; later ticks run as usual.
//
// The time comes from a TLUXHiTimerClock: the system's multimedia timer and a wait on the stop
// event by default; tests put a fake in its place (SetDefaultHiTimerClock before the component
// is made, or SetClock).
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdint>

#include <memory>

#include "controls/lux_roots.h"
#include "controls/tick_guard.h"
#include "framework/scope_guards.h"
#include "framework/threads.h"

class TLUXHiTimer;

// What a worker thread shares with the ticks it hands to the user-interface thread: a tick
// that arrives after the stop does nothing, and one tick waits at a time.
struct TLUXTickHandOver {
  explicit TLUXTickHandOver(TLUXHiTimer* owner) : Owner(owner) {}
  TLUXHiTimer* const Owner;
  std::atomic<bool> Cancelled{false};
  std::atomic<bool> Pending{false};
};

extern const TEnumInfo ThreadPriorityInfo;

class TLUXHiTimerClock {
 public:
  virtual ~TLUXHiTimerClock() = default;
  // The smallest and largest period the timer device supports (timeGetDevCaps).
  virtual void PeriodRange(UINT& smallest, UINT& largest) = 0;
  // A periodic multimedia timer (timeSetEvent with TIME_PERIODIC); 0 when refused.
  virtual UINT StartPeriodic(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user) = 0;
  virtual void StopPeriodic(UINT id) = 0;
  // Called by the worker thread: waits the interval, or until stop is signalled; true when
  // stopped.
  virtual bool WaitInterval(HANDLE stop, uint32_t milliseconds) = 0;
};
TLUXHiTimerClock& SystemHiTimerClock();
// The clock new components take (nullptr: the system's).
void SetDefaultHiTimerClock(TLUXHiTimerClock* clock);

// The worker thread of a TLUXHiTimer. Made and owned by the component.
class TLUXThreadedTimer : public TThread {
  DECLARE_CLASS(TLUXThreadedTimer, TThread)
 public:
  TLUXThreadedTimer(TLUXHiTimer* owner, uint32_t interval, TLUXHiTimerClock* clock);
  // Stops the thread and waits until it has ended.
  ~TLUXThreadedTimer() override;

  uint32_t Interval() const { return interval_; }
  // Asks the thread to stop, wakes it from its wait and cancels a tick it handed over.
  void RequestStop();
  // Runs the tick the thread posted (on the user-interface thread); nothing when it was
  // cancelled.
  void RunHandedOverTick();

 protected:
  void Execute() override;

 private:
  bool ShouldStop() const;
  void HandOverTick();

  TLUXHiTimer* owner_;
  std::shared_ptr<TLUXTickHandOver> handOver_;
  uint32_t interval_;
  TLUXHiTimerClock* clock_;
  TCloseHandle stopEvent_;
};

class TLUXHiTimer : public TLUXCustomComponent {
  DECLARE_CLASS(TLUXHiTimer, TLUXCustomComponent)
 public:
  explicit TLUXHiTimer(TComponent* owner);
  TLUXHiTimer(TComponent* owner, uint32_t interval);
  ~TLUXHiTimer() override;

  // About, Enabled, Interval, OnTimer, Synchronize, ThreadPriority, UseThread.
  static void DeclareProperties(TPropertyList& props);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t interval);
  bool Synchronize() const { return synchronize_; }
  void SetSynchronize(bool synchronize);
  bool UseThread() const { return useThread_; }
  void SetUseThread(bool useThread);
  TThreadPriority ThreadPriority() const { return threadPriority_; }
  void SetThreadPriority(TThreadPriority priority);
  // Assigning the handler (through here or a stored form) restarts the timer.
  void SetOnTimer(TNotifyEvent handler);

  // Fires OnTimer with the component as sender.
  virtual void Timer();

  // The timer device's period range, read when the component was made.
  UINT PeriodMin() const { return periodMin_; }
  UINT PeriodMax() const { return periodMax_; }
  // The running multimedia timer (0 when none) and worker thread (nullptr when none).
  UINT TimerId() const { return timerId_; }
  TLUXThreadedTimer* Thread() const { return thread_.get(); }
  // The hidden window the ticks arrive at (nullptr before the timer first ran).
  HWND Handle() const { return window_; }
  void SetClock(TLUXHiTimerClock* clock);

  // Starts the timer a stored form described.
  void Loaded() override;

  TNotifyEvent OnTimer;

 private:
  friend class TLUXThreadedTimer;
  void UpdateHiTimer();
  void StopRunning();
  void StartRunning();
  // Stops, changes, starts again: a running worker never sees a value change under it.
  template <class F>
  void Restart(F&& change);
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void ReleaseWindow();
  // Timer, with an exception sent to where the thread can report it.
  void TimerOnWorker();
  static void CALLBACK MultimediaCallback(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

  std::atomic<bool> enabled_{false};
  uint32_t interval_ = 1000;
  std::atomic<bool> synchronize_{true};
  bool useThread_ = true;
  TThreadPriority threadPriority_ = tpNormal;
  UINT timerId_ = 0;
  UINT periodMin_ = 1;
  UINT periodMax_ = 1000000;
  HWND window_ = nullptr;
  std::unique_ptr<TLUXThreadedTimer> thread_;
  TLUXHiTimerClock* clock_;
  TLUXTickGuard guard_;
};
