// The left mouse button clicked at a point of the primary screen as the mouse does it (SendInput
// with absolute coordinates): the system routes the click itself, through its low-level hooks,
// its hit tests and mouse activation, to whatever it finds there.
#pragma once

#include <windows.h>

namespace pointer_input {

// The absolute coordinate (0..65535 over the screen) that lands on the middle of pixel `pixel`.
inline LONG Absolute(int pixel, int screenSize) {
  return static_cast<LONG>((2LL * pixel + 1) * 65536 / (2LL * screenSize));
}

// The pointer moved to `point` (screen pixels), the left button pressed and released there.
inline void ClickAt(POINT point) {
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = Absolute(point.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Absolute(point.y, GetSystemMetrics(SM_CYSCREEN));
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, inputs, sizeof(INPUT));
}

inline POINT Centre(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

}  // namespace pointer_input
