#include "dx/control_subclass.h"

TControlSubClass::TControlSubClass(TControl* Control, TControlSubClassProc HookProc)
    : control_(Control), hook_(std::move(HookProc)) {
  if (control_) {
    defWndProc_ = control_->WindowProc;
    control_->WindowProc = [this](TMessage& message) { WndProc(message); };
  }
}

TControlSubClass::~TControlSubClass() {
  if (control_) control_->WindowProc = defWndProc_;
}

void TControlSubClass::WndProc(TMessage& Message) {
  if (hook_)
    hook_(Message, defWndProc_);
  else if (defWndProc_)
    defWndProc_(Message);
}
