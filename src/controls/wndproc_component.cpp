/*
 * Puts a component into its owner window's message chain and takes it out again. Loaded and
 * SetEnabled lead to HookOwnerWindow, which registers SubclassProc with the component's address as
 * its data. From then on SubclassProc wraps each message in a TMessage, WndProc handles it, and
 * CallPreviousWndProc hands it down the chain and stores the result. hooked_ tells whether a hook
 * is in place, and currentWindow_ names the window whose message is in progress. At the end stand
 * the one-instance check and its error.
 */
#include "controls/wndproc_component.h"

#include <commctrl.h>

#include "controls/library_messages.h"
#include "framework/forms.h"
#include "framework/utility_window.h"

namespace {

// One subclass per component: the component's address tells the subclasses of one window apart.
UINT_PTR SubclassIdOf(const TLUXWndProcComponent* component) { return reinterpret_cast<UINT_PTR>(component); }

}  // namespace

TLUXWndProcComponent::TLUXWndProcComponent(TComponent* owner) : TLUXCustomComponent(owner) {
  // The kind is read once, at construction: a later change of the form's style does not reach
  // formKind_. Any other style, or an owner that is not a form, leaves fkOrdinary.
  if (const TCustomForm* form = OwnerForm()) {
    if (form->FormStyle() == fsMDIChild) formKind_ = fkMDIChild;
    if (form->FormStyle() == fsMDIForm) formKind_ = fkMDIParent;
  }
}

TLUXWndProcComponent::~TLUXWndProcComponent() { UnhookOwnerWindow(); }

TCustomForm* TLUXWndProcComponent::OwnerForm() const { return dynamic_cast<TCustomForm*>(Owner()); }

void TLUXWndProcComponent::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // During loading the new value is just stored; Loaded then hooks according to it.
  if (!ComponentState().Contains(csLoading)) {
    if (enabled_) {
      if (!ComponentState().Contains(csDesigning)) HookIfEnabled();
    } else {
      Unhook();
    }
  }
  EnabledChanged();
}

void TLUXWndProcComponent::HookIfEnabled() {
  if (enabled_ && !Hooked()) HookOwnerWindow();
}

void TLUXWndProcComponent::Unhook() { UnhookOwnerWindow(); }

void TLUXWndProcComponent::UnhookWhenDesigning() {
  if (ComponentState().Contains(csDesigning) && !designHooking_) Unhook();
}

void TLUXWndProcComponent::Loaded() {
  TLUXCustomComponent::Loaded();
  if (!ComponentState().Contains(csDesigning)) HookIfEnabled();
}

HWND TLUXWndProcComponent::GetHookedWindow() const {
  // An MDI parent's client window is not a framework control here: every owner is hooked on
  // its own window.
  auto* control = dynamic_cast<TWinControl*>(Owner());
  if (!control) return nullptr;
  return control->Handle();
}

bool TLUXWndProcComponent::HookOwnerWindow() {
  if (Hooked() || (ComponentState().Contains(csDesigning) && !designHooking_)) return false;
  HWND window = GetHookedWindow();
  if (!window) return false;
  // A closing flag left from an earlier window would make SubclassProc bypass WndProc on the new
  // one.
  closing_ = false;
  if (!SetWindowSubclass(window, SubclassProc, SubclassIdOf(this), reinterpret_cast<DWORD_PTR>(this))) return false;
  // Set after success only, so that a failed attempt leaves Hooked() false and a later
  // HookIfEnabled can try again.
  hooked_ = window;
  return true;
}

void TLUXWndProcComponent::UnhookOwnerWindow() {
  if (hooked_ && IsWindow(hooked_)) RemoveWindowSubclass(hooked_, SubclassProc, SubclassIdOf(this));
  hooked_ = nullptr;
  closing_ = false;
}

void TLUXWndProcComponent::CallPreviousWndProc(TMessage& message) {
  // currentWindow_ comes first because a handler may unhook during its own message: hooked_ is
  // null by then, but the message still needs its window.
  message.Result = DefSubclassProc(currentWindow_ ? currentWindow_ : hooked_, message.Msg, message.WParam,
                                   message.LParam);
}

void TLUXWndProcComponent::WndProc(TMessage& message) {
  if (message.Msg == WM_DESTROY) closing_ = true;
  CallPreviousWndProc(message);
}

bool TLUXWndProcComponent::IsOwnerReady() const {
  auto* control = dynamic_cast<TWinControl*>(Owner());
  // HandleAllocated is asked first so that this test does not create the window, as
  // GetHookedWindow may.
  if (!control || !control->HandleAllocated()) return false;
  const TComponentState state = control->ComponentState();
  return !state.Contains(csLoading) && !state.Contains(csDestroying);
}

LRESULT CALLBACK TLUXWndProcComponent::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                    DWORD_PTR data) {
  auto* self = reinterpret_cast<TLUXWndProcComponent*>(data);
  if (msg == WM_NCDESTROY) {
    // The window is gone after this message: let go of it and let the chain finish.
    RemoveWindowSubclass(window, SubclassProc, SubclassIdOf(self));
    self->hooked_ = nullptr;
    self->closing_ = false;
    return DefSubclassProc(window, msg, wParam, lParam);
  }
  if (self->closing_) return DefSubclassProc(window, msg, wParam, lParam);
  TMessage message{msg, wParam, lParam, 0};
  // Handling a message can send another one to the same window. The outer value is kept and put
  // back, also after an exception, so that the outer message still finds its window.
  HWND outerWindow = self->currentWindow_;
  self->currentWindow_ = window;
  try {
    self->WndProc(message);
  } catch (const std::exception& e) {
    // Exceptions cannot cross the system's frames.
    HandleCallbackException(e);
  }
  self->currentWindow_ = outerWindow;
  return message.Result;
}

// ---------------------------------------------------------------------------------------------

bool CheckOneInstance(TComponent* owner, TClass componentClass, bool allowDataModule) {
  const bool isForm = dynamic_cast<TCustomForm*>(owner) != nullptr;
  if (!isForm && !(allowDataModule && owner && owner->InheritsFrom("TDataModule"))) return true;
  if (!componentClass) return false;
  int count = 0;
  // Descendants of the class count too. With the new component already in the list, a first one
  // gives 1 (false) and a second gives 2 (true).
  for (int i = 0; i < owner->ComponentCount(); ++i)
    if (owner->Components(i)->InheritsFrom(componentClass)) ++count;
  return count > 1;
}

void RaiseOneInstanceError(const std::string& name, TLUXOneInstErrorKind kind) {
  if (kind == oiOnePerProject) throw LUXEOneInstError(name + ":\rAlready one " + name + " control in this project!");
  throw LUXEOneInstError(name + ":\r" + LoadLibraryMessage(SLUXOneInstance));
}
