// Message loops for tests that run without the application object (timers, threads).
#pragma once

#include <windows.h>

namespace message_pump {

// Runs the messages already waiting, without waiting for more.
inline void DrainMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Pumps messages until done() answers true; false when that never happened within a generous
// bound (a safety net against hanging, not a measure of speed).
template <class Done>
bool PumpUntil(Done done) {
  for (int i = 0; i < 2000 && !done(); ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    DrainMessages();
  }
  return done();
}

}  // namespace message_pump
