// Watching a control's messages: a hook on the control's window procedure receives each message
// (by reference, so that it can set the result) together with the previous window procedure,
// which it calls when and if it wants the message handled as before. Hooks come off in any
// order without cutting off the others (framework/window_hooks.h).
#pragma once

#include <functional>

#include "framework/controls.h"
#include "framework/window_hooks.h"

using TControlSubClassProc = std::function<void(TMessage& Message, const TWndMethod& DefWindowProc)>;

class TControlSubClass : public TObject {
  DECLARE_CLASS(TControlSubClass, TObject)
 public:
  TControlSubClass(TControl* Control, TControlSubClassProc HookProc);
  // Takes the hook off; the control's other hooks stay.
  ~TControlSubClass() override;

 private:
  TWindowHook hook_;
};
