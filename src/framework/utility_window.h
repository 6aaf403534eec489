// Hidden windows that receive messages for objects without a window of their own (timers and
// their ticks). The window belongs to the thread that makes it; its handler runs on that thread.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>

// The handler answers a message through result and returns true when it handled it; other
// messages go to DefWindowProcA.
using TUtilityWindowHandler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

// A message-only window ("TPUtilWindow" class) calling the handler. Raises EOutOfResources
// when the window cannot be made.
HWND AllocateHWnd(TUtilityWindowHandler handler);
// Destroys the window; its handler is not called any more.
void DeallocateHWnd(HWND window);

// Exceptions must not leave a window procedure (they cannot cross the system's frames): the
// framework's callbacks (timer ticks, work handed over by threads) catch them and pass them
// here. The application object sets this to its HandleException; while it is unset, the
// message is shown in an error box (nothing for EAbort).
extern void (*ApplicationHandleExceptionProc)(const std::exception& e);
// Calls ApplicationHandleExceptionProc, or shows the message.
void HandleCallbackException(const std::exception& e);
