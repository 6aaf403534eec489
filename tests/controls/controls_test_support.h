// Helpers shared by the control library's tests: a message pump, a fake tick source for the
// timer pool, a fake clock for the high-resolution timer, and a recorder for exceptions that
// reach the application's handler.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "../framework/message_pump.h"
#include "controls/hi_timer.h"
#include "controls/timer_pool.h"
#include "framework/utility_window.h"

namespace controls_test {

using message_pump::DrainMessages;
using message_pump::PumpUntil;

// Ticks only when a test delivers them.
class FakeTickSource : public TLUXTickSource {
 public:
  bool StartTicks(HWND window, UINT_PTR id, UINT period) override {
    if (Refuse) return false;
    ++Starts;
    Running = true;
    Period = period;
    Window = window;
    Id = id;
    return true;
  }
  void StopTicks(HWND, UINT_PTR) override {
    ++Stops;
    Running = false;
  }
  // One tick through the pool's window, as the system timer would deliver it.
  void Tick(int count = 1) const {
    for (int i = 0; i < count; ++i) SendMessageA(Window, WM_TIMER, Id, 0);
  }

  bool Refuse = false;
  bool Running = false;
  int Starts = 0;
  int Stops = 0;
  UINT Period = 0;
  HWND Window = nullptr;
  UINT_PTR Id = 0;
};

// The multimedia timer and the worker's wait, run by the test: a multimedia tick comes when the
// test fires it, a worker's wait ends when the test releases it (or when the worker is stopped).
class FakeHiTimerClock : public TLUXHiTimerClock {
 public:
  FakeHiTimerClock() : released_(CreateSemaphoreA(nullptr, 0, 1000, nullptr)) {}
  ~FakeHiTimerClock() override { CloseHandle(released_); }

  // As Windows reports it (Wine's device stops at 65,535 ms).
  void PeriodRange(UINT& smallest, UINT& largest) override {
    smallest = 1;
    largest = 1000000;
  }

  UINT StartPeriodic(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user) override {
    if (Refuse) return 0;
    Delay = delay;
    Resolution = resolution;
    callback_ = callback;
    user_ = user;
    return CurrentId = ++lastId_;
  }
  void StopPeriodic(UINT id) override { Stopped.push_back(id); }
  bool WaitInterval(HANDLE stop, uint32_t milliseconds) override {
    LastWait = milliseconds;
    Waiter = GetCurrentThreadId();
    ++Waits;
    HANDLE handles[] = {stop, released_};
    return WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0;
  }

  // The system's callback for the multimedia timer started last (with that timer's id).
  void FireMultimedia(UINT id) const { callback_(id, 0, user_, 0, 0); }
  void ReleaseWait(int count = 1) const { ReleaseSemaphore(released_, count, nullptr); }

  // The system has no multimedia timer to give.
  bool Refuse = false;
  UINT Delay = 0, Resolution = 0, CurrentId = 0;
  std::vector<UINT> Stopped;
  std::atomic<uint32_t> LastWait{0};
  std::atomic<DWORD> Waiter{0};
  std::atomic<int> Waits{0};

 private:
  HANDLE released_;
  LPTIMECALLBACK callback_ = nullptr;
  DWORD_PTR user_ = 0;
  UINT lastId_ = 40;
};

// Whether the thread of that id has ended (or is gone).
inline bool ThreadHasEnded(DWORD id) {
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id);
  if (!thread) return true;
  const bool ended = WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
  CloseHandle(thread);
  return ended;
}

// Catches the exceptions that callbacks hand to the application's handler.
class ExceptionRecorder {
 public:
  ExceptionRecorder() : saved_(ApplicationHandleExceptionProc) {
    Messages().clear();
    ApplicationHandleExceptionProc = [](const std::exception& e) { Messages().push_back(e.what()); };
  }
  ~ExceptionRecorder() { ApplicationHandleExceptionProc = saved_; }
  static std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
  }

 private:
  void (*saved_)(const std::exception&);
};

}  // namespace controls_test
