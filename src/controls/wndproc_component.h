// Components that watch their owner form's window messages (the form stylers), and the check
// that such a component sits once on a form.
//
// Hooking puts the component in the window's chain of window procedures through the system's
// subclassing (SetWindowSubclass), so that several components (and the skin engine) can watch
// one window and each passes on what it does not keep: WndProc sees every message first and
// hands it to the window's previous procedure with CallPreviousWndProc. A component hooks after
// it was read from a stored form (Loaded) or when Enabled is switched on at run time, and
// unhooks when switched off or freed.
//
// When the window is being destroyed (WM_DESTROY) the component marks itself closing and stops
// watching: later messages go straight to the previous procedure, so the window and the
// framework control behind it still see their last messages (WM_NCDESTROY clears the
// control's handle), and the component lets go of the window when it is gone.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/lux_roots.h"
#include "framework/exceptions.h"
#include "framework/messages.h"

class TCustomForm;

FRAMEWORK_EXCEPTION(LUXEOneInstError, Exception);

// What the owner of a window-procedure component is.
enum TLUXFormKind : uint8_t { fkOrdinary = 0, fkMDIChild = 1, fkMDIParent = 2 };

class TLUXWndProcComponent : public TLUXCustomComponent {
  DECLARE_CLASS(TLUXWndProcComponent, TLUXCustomComponent)
 public:
  explicit TLUXWndProcComponent(TComponent* owner);
  // Unhooks first.
  ~TLUXWndProcComponent() override;

  bool Enabled() const { return enabled_; }
  // Hooks when switched on (unless designing), unhooks when switched off.
  void SetEnabled(bool enabled);
  TLUXFormKind FormKind() const { return formKind_; }

  // Hooks when Enabled and not yet hooked.
  virtual void HookIfEnabled();
  virtual void Unhook();
  // Sees every message of the hooked window first. The base passes it on (see above);
  // descendants handle theirs and then call the base.
  virtual void WndProc(TMessage& message);
  // Unhooks while the owner is designed.
  virtual void UnhookWhenDesigning();

  // False without a window, when already hooked, or while designing.
  bool HookOwnerWindow();
  void UnhookOwnerWindow();
  // The window to hook: none without owner; the owner's window (made if needed) otherwise.
  HWND GetHookedWindow() const;
  HWND HookedWindow() const { return hooked_; }
  bool Hooked() const { return hooked_ != nullptr; }
  bool Closing() const { return closing_; }
  // Calls the window's previous procedure with the message and keeps its result in it.
  void CallPreviousWndProc(TMessage& message);
  // The owner's window exists, and the owner is neither loading nor being destroyed.
  bool IsOwnerReady() const;
  TCustomForm* OwnerForm() const;

  void Loaded() override;

 protected:
  // Called after Enabled changed; nothing here.
  virtual void EnabledChanged() {}
  // A descendant (the caption styler) hooks an MDI parent form itself instead of its client.
  void SetHookFormItself(bool value) { hookFormItself_ = value; }
  bool HookFormItself() const { return hookFormItself_; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR data);

  bool enabled_ = true;
  bool designHooking_ = false;
  TLUXFormKind formKind_ = fkOrdinary;
  HWND hooked_ = nullptr;
  bool closing_ = false;
  bool hookFormItself_ = false;
  // The message being handled, for CallPreviousWndProc.
  HWND currentWindow_ = nullptr;
};

// True when the placement is wrong: the owner is not a form (nor, when allowed, a data module),
// or it holds more than one component of the class (the new one counts).
bool CheckOneInstance(TComponent* owner, TClass componentClass, bool allowDataModule);

enum TLUXOneInstErrorKind { oiSecondOnForm = 0, oiOnePerProject = 1 };
// LUXEOneInstError: the name, ":" and a carriage return, then message 65197 (kind 0) or
// "Already one <name> control in this project!" (kind 1).
[[noreturn]] void RaiseOneInstanceError(const std::string& name, TLUXOneInstErrorKind kind);
