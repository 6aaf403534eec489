// The reference of the start-up benchmark: the least a Winelib program does to put a drawn
// window on the screen. An 805 x 655 window (the game's windowed size) whose client area is
// shaded between four colours at its corners, painted once, then the message loop.
#include <windows.h>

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
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = "EmptyWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "EmptyWindow", "Empty window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 805, 655, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
