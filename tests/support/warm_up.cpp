// Readies a lane's Wine prefix before its tests run, and keeps it ready while they run.
//
//   warm_up.exe --hold  makes a window, which starts the prefix's desktop process, and stays
//                       connected to that desktop until the prefix's Wine server ends. Wine closes
//                       a desktop a second after the last program using it has gone, and the next
//                       program to make a window starts a new desktop process, which inherits
//                       that program's output: a test program's pipe, which CTest then waits on
//                       until the desktop ends with the run. Held from the start, the desktop is
//                       started once, by this program, whose output goes nowhere.
//   warm_up.exe         waits for the holder (two minutes at most: a first start on a new machine
//                       builds Wine's font cache), then makes and shows a window of its own. Exit
//                       code 0 when the lane can run window tests; 1 and the reason on standard
//                       error when it cannot.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

const char kReadyEvent[] = "QuintessaLaneDesktopHeld";

HWND MakeWindow(HWND parent) {
  return CreateWindowExA(0, "STATIC", "warm-up", parent ? 0 : WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, parent, nullptr,
                         nullptr, nullptr);
}

int Hold() {
  // The desktop window is asked for first: that starts the desktop process (a message-only
  // window alone does not). The window held is message-only, so that no test finds it among
  // the top-level windows.
  if (!GetDesktopWindow() || !MakeWindow(HWND_MESSAGE)) return 1;
  // Never closed: the event lasts as long as this program, which lasts as long as the server.
  if (!CreateEventA(nullptr, TRUE, TRUE, kReadyEvent)) return 1;
  // A message loop rather than a plain wait, so that a message sent to the window never waits.
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}

int Check() {
  HANDLE ready = nullptr;
  const DWORD start = GetTickCount();
  while (!(ready = OpenEventA(SYNCHRONIZE, FALSE, kReadyEvent)) && GetTickCount() - start < 120000) Sleep(100);
  if (!ready) {
    std::fprintf(stderr, "warm_up: the desktop holder did not start within two minutes\n");
    return 1;
  }
  CloseHandle(ready);
  HWND window = MakeWindow(nullptr);
  if (!window) {
    std::fprintf(stderr, "warm_up: no window could be made (error %u)\n", static_cast<unsigned>(GetLastError()));
    return 1;
  }
  ShowWindow(window, SW_SHOWNA);
  UpdateWindow(window);
  const bool shown = IsWindowVisible(window) != FALSE;
  DestroyWindow(window);
  if (!shown) {
    std::fprintf(stderr, "warm_up: a window was made but could not be shown\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--hold") == 0) return Hold();
  return Check();
}
