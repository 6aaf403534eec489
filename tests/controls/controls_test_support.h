// Helpers shared by the control library's tests: a message pump, a fake tick source for the
// timer pool, and a recorder for exceptions that reach the application's handler.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "../framework/message_pump.h"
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
