// The first reference of the start-up benchmark: the least a Winelib program does to put a drawn
// window on the screen. An 805 x 655 window (the game's windowed size) whose client area is
// shaded between four colours at its corners, painted once, then the message loop.
#include <windows.h>

#include "reference_window.h"

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      TRIVERTEX corners[4] = {{0, 0, 0xFF00, 0x2000, 0x2000, 0},
                              {client.right, 0, 0x2000, 0xFF00, 0x2000, 0},
                              {client.right, client.bottom, 0x2000, 0x2000, 0xFF00, 0},
                              {0, client.bottom, 0xFF00, 0xFF00, 0x2000, 0}};
      GRADIENT_TRIANGLE halves[2] = {{0, 1, 2}, {0, 2, 3}};
      GradientFill(dc, corners, 4, halves, 2, GRADIENT_FILL_TRIANGLE);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return ReferenceWindowDefault(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  HWND window = MakeReferenceWindow(instance, "EmptyWindow", "Empty window", WindowProc);
  if (!window) return 1;
  RunReferenceWindow(window, show);
  return 0;
}
