// The skinned menu bar of a window (TSkinnedMenu): it takes the window's menu away and draws one
// button (TMenuBtn) per top-level item in the non-client area below the caption, opens the
// items' drop-down menus itself (TrackPopupMenu at the button), and follows the keyboard and the
// pointer while a drop-down is open (menu_tracking.h), so that Left and Right and the pointer
// moving across the bar switch to the neighbouring menu.
//
// A framework form's bar shows its main menu (TCustomForm::Menu); a window without a framework
// menu, or a skin that merges menus (MenuMerge), shows the items of the menu handle. The bar
// follows the framework's menu changes (CM_MENUCHANGED, skinned_form.h) by building its buttons
// again; button objects are kept by position across rebuilds, so that a button being opened or
// the window's current item stays valid.
//
// Colours and pictures of the skin: the "menuBar" element (2 frames: active, inactive; its
// TileMenu setting stretches the middle between the TileLeftMenu and TileRightMenu margins,
// otherwise the middle is repeated), "Menubar" without it; captions in "MenuBarText", disabled
// ones in "ButtonShadow"; a hot or pressed button on "ButtonHilight".
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/nc_object.h"
#include "skin/skin_bitmap.h"
#include "skin/skin_services.h"

class TMainMenu;
class TMenuItem;
class TSkinnedMenu;

class TMenuBtn : public TNCObject {
 public:
  TMenuBtn(TSkinnedForm& form, TSkinnedMenu& bar) : TNCObject(form), Bar(bar) {}
  // Draws the button on the window in its state.
  void Paint() override;

  TSkinnedMenu& Bar;
  // The framework item shown, or none (a bar built from a menu handle).
  TMenuItem* MenuItem = nullptr;
  // The position in the bar.
  int Index = 0;
  std::u16string Caption;
  bool Enabled = true;
  // The item's drop-down menu (0 for an item without sub-items) and command number.
  HMENU SubMenu = nullptr;
  UINT Command = 0;
};

class TSkinnedMenu : public TSkinnedMenuBar {
 public:
  TSkinnedMenu(TSkinnedForm& form, TSkinData& skin);
  ~TSkinnedMenu() override;

  HMENU MenuHandle() const override { return menuHandle_; }
  // BuildMenuBar (a framework form's main menu) or, merged or without one, BuildMenuBarFromHandle.
  void BuildButtons(bool merged) override;
  void MergeMenu(HMENU menu) override;
  TNCObject* ItemAt(POINT framePoint) override { return MenuBarItemAt(framePoint); }
  void OpenItem(TNCObject* item) override;
  void Paint(HDC dc, const RECT& rect) override { PaintMenuBar(dc, rect); }

  void BuildMenuBar();
  void BuildMenuBarFromHandle();
  void MergeMenuBar(HMENU menu);
  // The bar drawn into `dc` at `rect` (window coordinates); lays the buttons out.
  void PaintMenuBar(HDC dc, const RECT& rect);
  // The first button with a caption whose rectangle holds the point (frame coordinates).
  TMenuBtn* MenuBarItemAt(POINT framePoint);
  // One button drawn into `dc`, whose origin lies at `origin` in window coordinates.
  void DrawButton(const TMenuBtn& button, HDC dc, POINT origin) const;
  // Opens the button's drop-down menu and returns when it closed.
  void OpenMenuButton(TMenuBtn* button);
  // The first enabled, visible button whose caption has this accelerator character.
  TMenuBtn* FindMenuButtonByAccel(char character);
  // Opens the button as a click on it would (a press is posted to the window); a drop-down of
  // this bar that is open closes first.
  void ClickMenuButton(TMenuBtn& button);
  // The button at a position, or nullptr.
  TMenuBtn* Button(int index);
  int ButtonCount() const { return static_cast<int>(MenuButtons.size()); }
  // True when the bar's items read from right to left (the window is laid out so).
  bool RightToLeft() const;

  std::vector<std::unique_ptr<TMenuBtn>> MenuButtons;
  TMainMenu* MainMenu = nullptr;
  // Where the bar was last painted (window coordinates), and that picture without the buttons'
  // hot states.
  RECT BarRect{0, 0, 0, 0};
  TSkinData& SkinData;
  TSkinnedForm& Form;
  TSkinBitmap Background;
  bool Painting = false;

 private:
  // Sizes the button list, keeping the objects of positions that stay.
  void ResizeButtons(int count);
  // One button per item of `menu`; `byCommand` matches framework items by command, else by
  // position. The native menu is taken away.
  void BuildFromMenu(HMENU menu, bool byCommand);
  HMENU menuHandle_ = nullptr;
};

// Among the item's sub-items: separators before the first other visible item, after the last
// one, and the earlier of two with nothing visible between them are hidden; a separator hidden
// before that now stands between visible items is shown again.
void HideRedundantSeparators(TMenuItem& item);

// CM_DIALOGCHAR that the form's controls left: Alt and a menu-bar accelerator opens that menu
// (result 1); an MDI child hands the character to its frame.
bool MenuBarDialogChar(TSkinnedForm& form, TMessage& message);
