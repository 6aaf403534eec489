// The skin of a popup-menu window (class "#32768"): the skin manager attaches one to every popup
// menu being created (skin_manager.h). Its 3-pixel border is drawn from the skin's
// "MenuBackground" picture rendered at the window's size, which is also kept as the background
// the menu's owner-drawn items are drawn on (menu_items.h). A skin without that picture leaves
// the popup's own painting alone.
//
// The popup menus of this platform have no non-client area: the menu paints its own border
// inside the window with its items. So the skin's border is painted again after the menu's own
// painting, as well as for WM_NCPAINT and WM_PRINT.
#pragma once

#include <windows.h>

#include "framework/messages.h"
#include "skin/skin_bitmap.h"
#include "skin/skin_services.h"
#include "skin/window_subclass.h"

class TSkinnedPopMenu : public TSkinnedPopup {
 public:
  // Puts the popup's procedure in front of the window's own (PopMenuAttach); the menu handle it
  // shows is told later, by the drawing of its first item.
  TSkinnedPopMenu(HWND window, TSkinData& skin);
  ~TSkinnedPopMenu() override;

  // False when the window could not be subclassed (it keeps its own look).
  bool Attached() const { return subclass_.Installed(); }
  HWND Window() const override { return window_; }
  TSkinData* Skin() const override { return &skin_; }
  HMENU MenuHandle() const override { return menu_; }
  void SetMenuHandle(HMENU menu) override { menu_ = menu; }
  const TSkinBitmap* Background() const override { return background_.Empty() ? nullptr : &background_; }
  // Gives the window its own procedure back and lets the background go (PopMenuDetach).
  void Detach() override;

  // The popup's messages (PopMenuWndProc).
  void WndProc(TMessage& message);
  // Renders the background at the window's size and copies its outer 3-pixel ring to `dc`
  // (the window's own DC when 0). False, with nothing drawn, without a "MenuBackground" picture.
  bool PaintBorder(HDC dc);

 private:
  bool RenderBackground();
  void Print(TMessage& message);
  void Previous(TMessage& message);

  HWND window_;
  TSkinData& skin_;
  TSkinBitmap background_;
  HMENU menu_ = nullptr;
  TWindowSubclass subclass_;
};
