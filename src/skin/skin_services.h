// The services a skinned window draws on beyond its frame metrics and hit-testing: the painting
// of the frame, caption and caption buttons, the caption buttons' actions, the skinned system
// menu, the skinned menu bar and popup menus (TSkinFrameServices), and the skinned controls
// (TSkinControlServices). The form skin (TSkinnedForm) and the skin manager call them where
// those services act.
//
// The frame services are the skin engine's own (skin_frame_engine.h) and the control services
// its control dispatcher (skin_dispatcher.h) unless others are installed. The base classes below
// do nothing and answer "not handled"; tests derive from them to watch or replace one service.
#pragma once

#include <windows.h>

#include <memory>

#include "framework/messages.h"

class TSkinnedForm;
class TSkinData;
class TNCObject;
class TWinSysButton;
class TSkinBitmap;

// The skinned menu bar of one window (it takes the window's menu away and draws it in the
// non-client area).
class TSkinnedMenuBar {
 public:
  virtual ~TSkinnedMenuBar() = default;
  // The menu shown (given back to the window when the skin is switched off).
  virtual HMENU MenuHandle() const = 0;
  // Takes the window's current menu (its framework main menu, or the menu handle's items when
  // merged) and makes one button per item; removes the native menu (SetMenu(window, 0)).
  virtual void BuildButtons(bool merged) = 0;
  // An MDI frame's menu changed: the bar shows the frame's menu merged with the child's.
  virtual void MergeMenu(HMENU menu) = 0;
  // The button under a point in frame coordinates, or nullptr.
  virtual TNCObject* ItemAt(POINT framePoint) = 0;
  // Opens the button's drop-down menu.
  virtual void OpenItem(TNCObject* item) = 0;
  // Paints the bar into `dc` at `rect` (window coordinates of the window's DC).
  virtual void Paint(HDC dc, const RECT& rect) {}
};

// A skinned popup-menu window ("#32768").
class TSkinnedPopup {
 public:
  virtual ~TSkinnedPopup() = default;
  virtual HWND Window() const = 0;
  // The skin it wears.
  virtual TSkinData* Skin() const = 0;
  virtual HMENU MenuHandle() const = 0;
  virtual void SetMenuHandle(HMENU menu) = 0;
  // The rendered menu background at the popup's size, or nullptr.
  virtual const TSkinBitmap* Background() const = 0;
  // Gives the popup window its own procedure back.
  virtual void Detach() = 0;
};

class TSkinFrameServices {
 public:
  virtual ~TSkinFrameServices() = default;

  // Painting of the non-client area: borders, caption, caption buttons and menu bar (dc 0: the
  // window's own DC), and the window shape built from the borders' key colour.
  virtual void PaintFrame(TSkinnedForm& form, HDC dc) {}
  virtual void UpdateWindowShape(TSkinnedForm& form) {}
  virtual void ResetWindowShape(TSkinnedForm& form) {}
  // One caption button drawn in its state (1 normal, 2 pressed, 3 hot).
  virtual void PaintCaptionButton(TSkinnedForm& form, TWinSysButton& button, int state) {}

  // The action of the form's current caption button, clicked at a screen point.
  virtual void DoCaptionButton(TSkinnedForm& form, int x, int y) {}
  // The skinned system menu: made at attachment, freed at detachment, shown at a screen point.
  virtual void BuildSystemMenu(TSkinnedForm& form) {}
  virtual void FreeSystemMenu(TSkinnedForm& form) {}
  virtual void ShowSystemMenu(TSkinnedForm& form, POINT point) {}
  // Every 250 ms while the window is active: a caption item the pointer left returns to normal.
  virtual void HoverTimerTick(TSkinnedForm& form) {}
  // The keyboard's way into menus (WM_SYSCOMMAND SC_KEYMENU): true when it was handled (the
  // message's result set), false to let the window go on with it.
  virtual bool KeyMenu(TSkinnedForm& form, TMessage& message) { return false; }

  // The skinned menu bar of a window with a menu, or nullptr to leave the menu alone.
  virtual std::unique_ptr<TSkinnedMenuBar> CreateMenuBar(TSkinnedForm& form) { return nullptr; }
  // Owner drawing of a framework form's popup and main menus, on or off.
  virtual void SetMenusOwnerDraw(TSkinnedForm& form, bool on) {}
  // A framework form's dialog character (CM_DIALOGCHAR) that the form's own handling left
  // (result 0) as a menu-bar accelerator: true, with result 1, when a menu was opened.
  virtual bool MenuAccelerator(TSkinnedForm& form, TMessage& message) { return false; }
  // WM_MEASUREITEM and WM_DRAWITEM of the window's own menu items: true when handled. Also told
  // every WM_MENUSELECT (which goes on to the window either way).
  virtual bool MenuItemMessage(TSkinnedForm& form, TMessage& message) { return false; }

  // A popup-menu window being created, skinned with the skin; nullptr leaves it as it is.
  virtual std::unique_ptr<TSkinnedPopup> AttachPopup(HWND window, TSkinData& skin) { return nullptr; }
};

class TSkinControlServices {
 public:
  virtual ~TSkinControlServices() = default;
  // The window's controls skinned (on WM_SKIN_START): a framework form's controls, or the child
  // windows of any other window.
  virtual void SkinFormControls(TSkinnedForm& form) {}
  // One child window without a framework object (a size grip being created on the window).
  virtual void SkinChildWindow(TSkinnedForm& form, HWND window) {}
  // The window's control skins given back their own look and freed.
  virtual void FreeControlSkins(TSkinnedForm& form) {}
  // The window's control skins repainted after a skin change.
  virtual void RefreshControlSkins(TSkinnedForm& form) {}
  // The skinned button shown hot on a window without a framework object goes back to normal.
  virtual void ClearHoverControl(TSkinnedForm& form) {}
  // The same, only when the pointer (a screen point) is no longer over it.
  virtual void HoverControlTick(TSkinnedForm& form, POINT screenPoint) {}
};

// The installed services: the engine's own frame services and its control dispatcher until
// others are installed. Passing nullptr puts those back. Installed services must outlive every
// skinned window.
TSkinFrameServices& SkinFrameServices();
void SetSkinFrameServices(TSkinFrameServices* services);
TSkinControlServices& SkinControlServices();
void SetSkinControlServices(TSkinControlServices* services);
