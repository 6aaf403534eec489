#include "dx/control_subclass.h"

namespace {

// A hook without a procedure passes every message on.
TWindowHookProc HookOrPassOn(TControlSubClassProc HookProc) {
  if (HookProc) return HookProc;
  return [](TMessage& Message, const TWndMethod& Next) { Next(Message); };
}

}  // namespace

TControlSubClass::TControlSubClass(TControl* Control, TControlSubClassProc HookProc)
    : hook_(Control, HookOrPassOn(std::move(HookProc))) {}

TControlSubClass::~TControlSubClass() = default;
