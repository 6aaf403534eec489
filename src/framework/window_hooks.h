// Hooks on a control's window procedure. Code that wants to see a control's messages before the
// control does (the drawing component watching its form, the sound component, the skin engine)
// puts a hook on it; the control's `WindowProc` then runs the hooks' chain, newest first, and a
// hook passes a message on by calling `next` (the hooks put on before it, then the control's
// own procedure), when and if it wants.
//
// The chain is kept per control, so hooks come off in any order: taking one off never cuts off
// the others, and a hook taken off is never called again, not even for a message that is being
// handled while it comes off. A hook may outlive its control; taking it off then does nothing.
//
// Every hook on a framework control goes through here, never by replacing `WindowProc` by hand
// (that would cut the chain). A window that is not a framework control is hooked with comctl32's
// SetWindowSubclass, which keeps a chain of its own in the same way.
#pragma once

#include <functional>
#include <memory>

#include "framework/controls.h"

using TWindowHookProc = std::function<void(TMessage& message, const TWndMethod& next)>;

class TWindowHook {
 public:
  // Puts `hook` at the front of the control's chain (nothing for a null control).
  TWindowHook(TControl* control, TWindowHookProc hook);
  // Takes the hook off.
  ~TWindowHook();
  TWindowHook(const TWindowHook&) = delete;
  TWindowHook& operator=(const TWindowHook&) = delete;

  struct Chain;
  struct Entry;

 private:
  std::shared_ptr<Chain> chain_;
  std::shared_ptr<Entry> entry_;
};
