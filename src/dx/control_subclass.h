// Watching a control's messages: the control's WindowProc is replaced by a hook that receives
// each message (by reference, so that it can set the result) together with the previous window
// procedure, which it calls when and if it wants the message handled as before.
#pragma once

#include <functional>

#include "framework/controls.h"

using TControlSubClassProc = std::function<void(TMessage& Message, const TWndMethod& DefWindowProc)>;

class TControlSubClass : public TObject {
  DECLARE_CLASS(TControlSubClass, TObject)
 public:
  TControlSubClass(TControl* Control, TControlSubClassProc HookProc);
  // Puts the previous window procedure back. Free the subclass before the control.
  ~TControlSubClass() override;

 private:
  void WndProc(TMessage& Message);

  TControl* control_;
  TWndMethod defWndProc_;
  TControlSubClassProc hook_;
};
