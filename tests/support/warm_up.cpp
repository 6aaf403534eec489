// Creates and destroys one window, so that Wine starts its desktop process before the tests run.
#include <windows.h>

int main() {
  HWND window = CreateWindowExA(0, "STATIC", "warm-up", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr,
                                nullptr, nullptr, nullptr);
  if (window) DestroyWindow(window);
  return 0;
}
