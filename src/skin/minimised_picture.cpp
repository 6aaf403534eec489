#include "skin/minimised_picture.h"

namespace minimised_picture {
namespace {

HHOOK hook = nullptr;
HWND watched = nullptr;

bool OutOfSight(HWND window) {
  RECT rect{};
  return GetWindowRect(window, &rect) && MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) == nullptr;
}

bool LeftInSight(HWND window) {
  return IsWindow(window) && IsIconic(window) && GetForegroundWindow() == window && OutOfSight(window);
}

// The rectangle the window had before it was minimised, in screen coordinates: its normal
// place (which the placement gives in coordinates of the work area, starting at its corner), or
// the work area when it was maximised.
RECT RestoredRect(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window, &placement)) return RECT{0, 0, 0, 0};
  RECT rect = placement.rcNormalPosition;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoA(MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY), &monitor)) return rect;
  if (placement.flags & WPF_RESTORETOMAXIMIZED) return monitor.rcWork;
  if (!(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
    OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
  return rect;
}

LRESULT CALLBACK MouseHook(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && message == WM_LBUTTONDOWN && watched) {
    const HWND window = watched;
    const POINT point = reinterpret_cast<const MSLLHOOKSTRUCT*>(data)->pt;
    const RECT restored = RestoredRect(window);
    // Checked again at the click: a window manager that answered late has hidden the window
    // and taken the activation, and the click is then meant for what it shows there.
    if (LeftInSight(window) && PtInRect(&restored, point)) {
      PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
      return 1;
    }
  }
  return CallNextHookEx(hook, code, message, data);
}

}  // namespace

void Update(HWND window) {
  if (!LeftInSight(window)) {
    Forget(window);
    return;
  }
  // Every mouse event of the desktop passes through the hook while it is set: it is held only
  // as long as such a window is watched.
  if (!hook) hook = SetWindowsHookExA(WH_MOUSE_LL, MouseHook, GetModuleHandleA(nullptr), 0);
  watched = hook ? window : nullptr;
}

void Forget(HWND window) {
  if (!window || window != watched) return;
  watched = nullptr;
  if (hook) UnhookWindowsHookEx(hook);
  hook = nullptr;
}

}  // namespace minimised_picture
