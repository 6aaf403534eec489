// The window both references of the start-up benchmark put on the screen: the game's windowed
// size (805 x 655), an overlapped window of a class of its own that ends the program when it is
// closed, and the message loop that runs it. Each reference paints it its own way.
#pragma once

#include <windows.h>

// Handles what every reference window handles alike (its end); the rest goes to the default.
inline LRESULT ReferenceWindowDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The window, made but not yet shown; null when it could not be made.
inline HWND MakeReferenceWindow(HINSTANCE instance, const char* className, const char* title, WNDPROC procedure) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 805, 655, nullptr,
                         nullptr, instance, nullptr);
}

// Shows the window, paints it at once and runs the messages until it is closed.
inline void RunReferenceWindow(HWND window, int show) {
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}
