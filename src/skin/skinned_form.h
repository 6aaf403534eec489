// TSkinnedForm: the skin of one top-level window. The skin manager makes one for every window it
// decides to skin and attaches it; from then on it owns the window's non-client area: it removes
// the native caption styles, answers the non-client size and hit-test messages with the skin's
// frame widths, has the frame painted by the skin (TSkinFrameServices::PaintFrame), drives the
// caption buttons' states, keeps the window's maximised and minimised state (a left click on the
// minimised window, on its bar or on the picture it left in sight, restores it), and starts the
// skinning of the window's controls (TSkinControlServices).
//
// It works on a framework form (it also puts a hook on the form's window procedure,
// framework/window_hooks.h) and on any other window (a message box, an input box, a dialog of the
// system). Either way the window's procedure is subclassed (window_subclass.h): taken out again
// only while it is still the current one. An owned dialog keeps WS_CAPTION (only its caption-button styles go); an
// unowned window loses WS_CAPTION and gets it back when the skin comes off.
//
// Frame coordinates: a point relative to the window's top-left corner (the client origin lies
// at (BorderLeft, BorderTop + MenuBarHeight) unless the window is minimised).
//
// Phases: 0 attached, 5 resizing for the skin (on WM_SKIN_START), 1 running, 3 re-applying a
// changed skin, 4 WM_NCDESTROY being handled, 6 finished (the window is gone; the manager's next
// purge frees the object).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/classes.h"
#include "framework/messages.h"
#include "framework/window_hooks.h"
#include "skin/nc_object.h"
#include "skin/skin_bitmap.h"
#include "skin/skin_services.h"
#include "skin/window_subclass.h"

class TSkinData;
class TCustomForm;
class TTimer;
class TCanvas;
class TPopupMenu;
class TSkinControl;

class TSkinnedForm : public TComponent {
  DECLARE_CLASS(TSkinnedForm, TComponent)
 public:
  // Its owner is the framework object of the window, or none.
  explicit TSkinnedForm(TComponent* owner);
  // Frees the caption buttons, the control skins and the menu bar; a window still subclassed
  // gets its procedure back (only the short detach of WM_NCDESTROY: styles and size stay); then
  // the manager forgets the window.
  ~TSkinnedForm() override;

  // For a framework form: AutoScroll off, its WindowProc hooked (when the skin has xcMainMenu),
  // AttachWindow, its Color the skin's button face, its menus owner-drawn by the skin.
  // False when the window could not be taken over (it keeps its own look).
  bool AttachFrameworkForm(TSkinData* skin, TCustomForm* form);
  // The common attachment; runs once per object.
  bool AttachWindow(TSkinData* skin);
  // Gives the window its native look back (skinning switched off).
  void DetachWindow();
  // The skin's border widths again, and one caption button per description of the skin.
  void ReadFrameMetrics();
  // After a skin change: colours, control skins, frame and layout anew.
  void ReapplySkin();
  // Native caption styles back on (true) or off (false).
  void SetNativeCaption(bool show);
  // Resizes the window so that the client area keeps its size inside the skin's frame; with
  // keepClient the current client rectangle is kept.
  void ResizeForSkin(bool keepClient);
  void FreeCaptionButtons();
  // The caption button's action (the current item's), at a screen point.
  void DoCaptionButton(int x, int y);
  void ShowSystemMenu(POINT point);
  // Maximises a normal window (an MDI child tells the manager first) and restores a maximised
  // one, posting the system command; the caption buttons' and caption's maximise.
  void Maximize();

  // A screen point in frame coordinates.
  POINT FramePoint(POINT screenPoint) const;
  // The item under a point in frame coordinates: the first visible caption button with an
  // action of 0 or more that contains it, else a menu-bar button; nullptr when none.
  TNCObject* ItemAt(POINT framePoint);
  // True when the non-client messages are the skin's (not an MDI child in a non-normal state,
  // not minimised, and past phase 0).
  bool NonClientSkinned() const;

  // The window procedure of the skinned window; the message's result is written into it.
  void FormWndProc(TMessage& message);
  // The hook on a framework form's window procedure; `next` handles the message as before.
  void FrameworkFormWindowProc(TMessage& message, const TWndMethod& next);
  // The procedure of an MDI frame's client window.
  void MdiClientWndProc(TMessage& message);

  // ---- State (see the header comment) ----
  bool Started = false;
  TTimer* HoverTimer = nullptr;
  std::u16string CaptionPrefix;
  std::u16string CaptionSuffix;
  std::u16string CaptionText;
  std::string WindowClass;
  bool NativeCaption = true;
  bool SavedMenuUpdate = true;
  // The skin's SkinControls hold xcMainMenu (and a window with a menu has a skinned menu bar):
  // frame, caption and menu bar are the skin's; when false only the controls are skinned.
  bool SkinFrame = false;
  RECT ClientRect{0, 0, 0, 0};
  DWORD LastMenuTick = 0;
  UINT DoubleClickTime = 0;
  int CaptionTextWidth = 0;
  HWND OwnerWindow = nullptr;
  HICON WindowIcon = nullptr;
  int IconSize = 0;
  int BorderLeft = 0;
  int BorderTop = 0;  // the caption height
  int BorderRight = 0;
  int BorderBottom = 0;
  RECT WindowRect{0, 0, 0, 0};
  RECT CaptionTextRect{0, 0, 0, 0};
  // (0, 0, native non-client width, native non-client height) at attachment.
  RECT NativeFrame{0, 0, 0, 0};
  int MenuBarHeight = 0;
  bool MenuTracking = false;
  bool RightToLeft = false;
  bool Sizeable = false;
  bool Unicode = false;
  // Class "#32770" or "TMessageForm".
  bool IsDialog = false;
  bool IsChild = false;
  HWND MdiClient = nullptr;
  HWND NewMdiChild = nullptr;
  HMENU WindowMenu = nullptr;
  HMENU SystemMenu = nullptr;
  int OriginalColor = 0;
  DWORD Style = 0;
  int CaptionRight = 0;
  TNCObject* CurrentItem = nullptr;
  bool RegionSet = false;
  HRGN Region = nullptr;
  TCustomForm* FrameworkForm = nullptr;
  HWND Handle = nullptr;
  // A work canvas, and the canvas handed to every skinned control of this window.
  TCanvas* WorkCanvas = nullptr;
  TCanvas* ControlCanvas = nullptr;
  TSkinData* SkinData = nullptr;
  std::unique_ptr<TSkinnedMenuBar> MenuBar;
  std::vector<std::unique_ptr<TWinSysButton>> Buttons;
  // The window's small icon on the key colour, and the off-screen caption bar.
  TSkinBitmap IconBitmap;
  TSkinBitmap CaptionBitmap;
  // The caption bar as last painted before its buttons: a caption button that changes its
  // state is drawn on it, so that its transparent corners show the caption, not its old frame.
  TSkinBitmap CaptionBackground;
  // The skinned system menu (owned by this object), and the drop-down menu of the menu bar
  // being tracked (its items' texts measure the window's own owner-drawn items).
  TPopupMenu* SysMenuPopup = nullptr;
  HMENU TrackedMenu = nullptr;
  // The caption font: the system's caption font.
  HFONT CaptionFont = nullptr;
  int FrameWidth = 0;
  int FrameHeight = 0;
  int ShapeWidth = 0;
  int ShapeHeight = 0;
  bool Active = true;
  // kMdiNone, kMdiFrame or kMdiChild.
  int MdiRole = 0;
  // kFrameSizeable, kFrameFixed, kFramePopup (a popup without caption: no skinned frame) or
  // kFrameDialog.
  int FrameKind = 0;
  // The kButton... bits of the window's caption-button styles.
  int ButtonFlags = 0;
  // kSizeNormal, kSizeMaximised or kSizeMinimised.
  int SizeState = 0;
  int Phase = 0;
  // The skinned button of a window without a framework object that is shown hot.
  void* HoverControl = nullptr;
  // The skinned-control objects attached to this window's controls (skin_control.h), each once.
  std::vector<TSkinControl*> ControlSkins;

  static constexpr int kMdiNone = 0;
  static constexpr int kMdiFrame = 1;
  static constexpr int kMdiChild = 2;

  static constexpr int kFrameSizeable = 0;
  static constexpr int kFrameFixed = 1;
  static constexpr int kFramePopup = 2;
  static constexpr int kFrameDialog = 3;

  static constexpr int kButtonMaximizeBox = 1;
  static constexpr int kButtonMinimizeBox = 2;
  static constexpr int kButtonSystemMenu = 8;
  // The skin took WS_CAPTION away (it is given back when the skin comes off).
  static constexpr int kButtonCaptionTaken = 16;

  static constexpr int kSizeNormal = 0;
  static constexpr int kSizeMaximised = 1;
  static constexpr int kSizeMinimised = 2;

  static constexpr int kPhaseAttached = 0;
  static constexpr int kPhaseRunning = 1;
  static constexpr int kPhaseReapplying = 3;
  static constexpr int kPhaseDestroying = 4;
  static constexpr int kPhaseResizing = 5;
  static constexpr int kPhaseFinished = 6;

 private:
  void HookFormWindowProc();
  void UnhookFormWindowProc();
  void ReleaseSubclasses();
  void LightDetach();
  void ShortDetach();
  void ReadSizeState();
  void BuildIconBitmap();
  void HandleStart();
  void MenuChanged(TMessage& message);
  // A skinned menu bar for the window's menu (not for a frame without caption or an MDI child).
  void CreateMenuBar();
  void HandleSystemCommand(TMessage& message);
  bool HandleNonClient(TMessage& message);
  // A left click on the minimised window restores it; false for any other message.
  bool RestoreOnClick(TMessage& message);
  void NcCalcSize(TMessage& message);
  void NcHitTest(TMessage& message);
  void RecomputeFrame();
  bool IsMdiChild() const { return MdiRole == 2; }
  bool IsPlainChild() const { return IsChild && MdiRole != 2; }
  // The message to the window's previous procedure; its result goes into the message.
  void Previous(TMessage& message);
  void ClientPrevious(TMessage& message);

  TWindowSubclass subclass_;
  TWindowSubclass clientSubclass_;
  // The hook on the framework form's window procedure (it comes off in any order with the
  // form's other hooks).
  std::unique_ptr<TWindowHook> formHook_;
  bool attached_ = false;
};
