/*
 * Gives a handler function a hidden message-only window and keeps exceptions thrown in callbacks
 * from escaping into the system. AllocateHWnd puts the handler in a heap holder reached through
 * the window's user data, where the window procedure looks it up for each message. DeallocateHWnd
 * cuts that link and destroys the window; the holder is deleted there, or by the window procedure
 * when calls into it are still running.
 */
#include "framework/utility_window.h"

#include <memory>

#include "framework/exceptions.h"
#include "framework/guarded.h"

namespace {

const char kClassName[] = "TPUtilWindow";

// The handler outlives a DeallocateHWnd made from inside itself (a timer freed by its own
// OnTimer): it is deleted when the last call into it returns.
struct Holder {
  TUtilityWindowHandler Handler;
  int Calls = 0;
  bool Released = false;
};

LRESULT CALLBACK UtilityWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* holder = reinterpret_cast<Holder*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (holder && holder->Handler) {
    LRESULT result = 0;
    bool handled;
    // A handler that lets messages run can be entered again. Released at depth 2, the holder
    // survives the inner return (1 left) and is deleted by the outer one (0 left).
    ++holder->Calls;
    try {
      handled = holder->Handler(message, wParam, lParam, result);
    } catch (const std::exception& e) {
      handled = true;
      HandleCallbackException(e);
    } catch (...) {
      handled = true;
      HandleCallbackException(Exception("Unknown exception"));
    }
    if (--holder->Calls == 0 && holder->Released) {
      delete holder;
      // The window is already destroyed here, so an unhandled message gets 0 instead of going to
      // DefWindowProcA.
      return handled ? result : 0;
    }
    if (handled) return result;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterUtilityClass() {
  WNDCLASSA existing;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (GetClassInfoA(instance, kClassName, &existing)) return;
  WNDCLASSA cls = {};
  cls.lpfnWndProc = UtilityWindowProc;
  cls.hInstance = instance;
  cls.lpszClassName = kClassName;
  RegisterClassA(&cls);  // a second thread may have registered it meanwhile: CreateWindow tells
}

}  // namespace

void (*ApplicationHandleExceptionProc)(const std::exception& e) = nullptr;

void HandleCallbackException(const std::exception& e) {
  if (dynamic_cast<const EAbort*>(&e)) return;
  if (ApplicationHandleExceptionProc) {
    try {
      ApplicationHandleExceptionProc(e);
    } catch (...) {
      // Showing the failure failed too: what is left is the debug channel.
      ReportIgnoredFailure(std::string("Reporting \"") + e.what() + "\"");
    }
    return;
  }
  MessageBoxA(GetActiveWindow(), e.what(), "Error", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

HWND AllocateHWnd(TUtilityWindowHandler handler) {
  RegisterUtilityClass();
  HWND window = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
  if (!window) throw EOutOfResources("Cannot create a utility window: " + SysErrorMessage(GetLastError()));
  auto* holder = new Holder;
  holder->Handler = std::move(handler);
  // Messages sent during CreateWindowExA find no holder yet and go to DefWindowProcA.
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(holder));
  return window;
}

void DeallocateHWnd(HWND window) {
  if (!window) return;
  auto* holder = reinterpret_cast<Holder*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Unlinked first, so that the messages DestroyWindow sends no longer reach the handler.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
  if (!holder) return;
  holder->Released = true;
  if (holder->Calls == 0) delete holder;
}
