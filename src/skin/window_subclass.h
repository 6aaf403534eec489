// TWindowSubclass: puts a procedure of the skin engine in front of a window's own window
// procedure (GWL_WNDPROC), so that the engine sees every message of a window it did not make
// (a message box, a dialog of the system, a framework form) and passes on what it does not
// handle to the procedure that was there before.
//
// Several parties may subclass one window, and they do not leave in the order they came. So a
// subclass puts the previous procedure back only while its own is still the window's current
// one; when another procedure was put in front of it since, it cannot be taken out of the chain
// without cutting that one off: it stays in place and passes every message on untouched until
// the window is destroyed. Its handler is never called again after Remove.
//
// Each subclass has a window procedure of its own (a fixed pool of entry points, so that no
// code is made at run time); when the pool is used up Install fails and the window is simply
// not subclassed. User-interface thread only.
#pragma once

#include <windows.h>

#include <functional>

class TWindowSubclass {
 public:
  // Handles one message; calls CallPrevious for what it passes on.
  using Handler = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

  TWindowSubclass() = default;
  ~TWindowSubclass() { Remove(); }
  TWindowSubclass(const TWindowSubclass&) = delete;
  TWindowSubclass& operator=(const TWindowSubclass&) = delete;

  // Puts the handler in front of the window's procedure, exchanged with SetWindowLongPtrW for a
  // Unicode window and SetWindowLongPtrA otherwise (the handler then sees the messages in that
  // character set). False, with nothing changed, when this subclass is already installed, the
  // window does not exist or no entry point is free.
  bool Install(HWND window, bool unicode, Handler handler);
  // Takes the handler out (see above). Answers whether the previous procedure was put back.
  // Safe to call from inside the handler and when the window is already gone.
  bool Remove();

  bool Installed() const { return slot_ >= 0; }
  HWND Window() const { return window_; }
  bool Unicode() const { return unicode_; }
  // The procedure that was the window's before ours (kept after Remove).
  WNDPROC Previous() const { return previous_; }
  // The message handled as before: the previous procedure through CallWindowProcW for a Unicode
  // window, CallWindowProcA otherwise. Also after Remove (a handler that leaves on WM_NCDESTROY
  // still passes the message on); 0 when never installed.
  LRESULT CallPrevious(UINT msg, WPARAM wParam, LPARAM lParam) const;

  // How many entry points are in use (subclasses installed, and those left in a chain after
  // Remove until their window goes).
  static int SlotsInUse();

 private:
  int slot_ = -1;
  HWND window_ = nullptr;
  WNDPROC previous_ = nullptr;
  bool unicode_ = false;
};
