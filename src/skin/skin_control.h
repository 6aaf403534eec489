// TSkinControl: the base of every skinned control. It sits between a control and its window
// procedure and paints the control from the skin: on a framework control through a hook on the
// control's WindowProc (framework/window_hooks.h), on a bare window (a control of a message box or
// of a system dialog) by subclassing its window procedure (window_subclass.h). Every message
// meets BeforeMessage (true: it goes on to the previous procedure) and, when passed on,
// AfterMessage; the base repaints on the messages that change a control's look, answers
// WM_SKIN_QUERY with 1 and switches itself off when the window goes (WM_NCDESTROY: state 6).
//
// Ownership: a skin object belongs to the control it skins (the framework frees it with the
// control), or to the window's TSkinnedForm for a bare window. It registers itself in the form's
// ControlSkins while attaching and takes itself out when freed. Drawing runs inside guards: a
// failure leaves the control's old pixels and goes to the debug channel, never to the game.
//
// Each Draw(dc, rect) gets the control's window rectangle moved to (0, 0) and paints over the
// whole window, its non-client edge included.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "framework/classes.h"
#include "framework/controls.h"
#include "framework/messages.h"
#include "framework/window_hooks.h"
#include "skin/window_subclass.h"

class TCanvas;
class TSkinData;
class TSkinnedForm;
struct TSkinModel;

class TSkinControl : public TComponent {
  DECLARE_CLASS(TSkinControl, TComponent)
 public:
  // ButtonState bits.
  static constexpr int kHot = 1;
  static constexpr int kPressed = 2;
  // States.
  static constexpr int kStateAttached = 1;
  static constexpr int kStateColoursRestored = 2;
  static constexpr int kStateDestroying = 4;
  static constexpr int kStateFinished = 6;

  explicit TSkinControl(TComponent* owner);
  // Gives the control its procedure back and leaves the form's ControlSkins.
  ~TSkinControl() override;

  // Attaches to the framework control that owns this object (once): its WindowProc is hooked,
  // and with recolour its Color becomes the skin's button face (kept for RestoreColour).
  virtual void AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour);
  // Attaches to a window without a framework object by subclassing it.
  virtual void AttachHWND(HWND window, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form);
  // With Recolour, the control gets its own colour back.
  virtual void RestoreColour();
  // Before the previous procedure: true passes the message on.
  virtual bool BeforeMessage(TMessage& message);
  // After the previous procedure handled the message.
  virtual void AfterMessage(TMessage& message);
  // Paints now: on `dc` when given (and the skin's Options lack xoPaint0), else on the window DC.
  virtual void PaintNow(HDC dc);
  // Paints the control on dc; rect is its window rectangle moved to (0, 0).
  virtual void Draw(HDC dc, const RECT& rect) {}
  // After a skin change: the button face colour again, and a repaint.
  virtual void Refresh();

  // The procedure put in front of the control's own.
  void SkinWndProc(TMessage& message);
  // The message to the procedure that was there before.
  void CallPrevious(TMessage& message);
  // Invalidates the control (through the framework for framework controls) and, for a bare
  // window, updates it at once.
  void Repaint();
  // The framework control skinned (windowed or not), or nullptr for a bare window.
  TControl* FrameworkControl() const { return Control ? Control : GraphicControl; }
  // The decoded skin (SkinData must be set).
  const TSkinModel& Skin() const;
  // The colour of the control's parent (framework or bare), else the skin's button face.
  COLORREF ParentColour() const;
  COLORREF FaceColour() const;
  // The window style and extended style as they are now.
  DWORD Style() const;
  DWORD ExStyle() const;
  // The window text (wide).
  std::u16string WindowText() const;
  // The window's font (WM_GETFONT), or the system's GUI font.
  HFONT WindowFont() const;
  // A framework control's Font, else WM_GETFONT's.
  HFONT ControlFont() const;

  // ---- State ----
  int ButtonState = 0;
  TCanvas* Canvas = nullptr;
  bool Handled = false;
  bool ControlEnabled = false;
  bool Focused = false;
  std::u16string Text;
  bool SkinEnabled = true;
  bool Unicode = false;
  TSkinData* SkinData = nullptr;
  HWND Handle = nullptr;
  TControl* Control = nullptr;
  RECT WindowRect{0, 0, 0, 0};
  TControl* GraphicControl = nullptr;
  bool Recolour = false;
  TColor SavedColor = 0;
  bool Attached = false;
  int State = 0;
  TSkinnedForm* SkinForm = nullptr;
  int NoMouseForward = 0;

 protected:
  // Hooks the framework control's WindowProc, keeping the one it replaces to hand messages on to.
  void HookControl(TControl* control);
  void UnhookControl();
  // Subclasses a bare window (SetWindowLongW for a Unicode window, else A).
  bool SubclassWindow(HWND window, bool unicode);
  // Registers in the form's ControlSkins.
  void Register();
  // Paints through `paint` on the DC from wParam, or between BeginPaint and EndPaint, with
  // WindowRect updated; the message is answered 0.
  void PaintMessage(TMessage& message);
  // The window rectangle moved to (0, 0).
  RECT ZeroWindowRect();

 private:
  std::unique_ptr<TWindowHook> hook_;
  // The procedure below the hook for the message being handled now (messages nest).
  const TWndMethod* next_ = nullptr;
  TWindowSubclass subclass_;
};

// The window's list of skinned controls (TSkinnedForm::ControlSkins). Register appends the object
// unless it is listed already and answers whether it was; Remove takes out the last entry that is
// the object; Find answers the first entry skinning that window, or nullptr.
bool RegisterControlSkin(TSkinnedForm* form, TSkinControl* object);
void RemoveControlSkin(TSkinnedForm* form, TSkinControl* object);
TSkinControl* FindControlSkinByHandle(TSkinnedForm* form, HWND window);
