// The measuring and drawing of owner-drawn menu items in a skinned window: the items of the
// framework's menus (popup menus, the drop-downs of the main menu, the skinned system menu) and
// those of a window's own menus (WM_MEASUREITEM and WM_DRAWITEM reach the window when the
// skinned menu bar has made its drop-downs owner-drawn), and the owner drawing of a framework
// form's menus being switched on and off.
//
// An item is drawn on the background of the popup-menu window that shows it (the skinned popup's
// "MenuBackground" picture), then the "MenuItem" element (5 frames: 1 normal, 4 selected; a
// separator is cut from the bottom rows of frame 2), then its glyph, check mark, caption and
// shortcut. Without those elements the item is filled with "Menu" ("Hilight" when selected).
// Texts use the screen's menu font.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "framework/messages.h"
#include "framework/scope_guards.h"

class TSkinnedForm;
class TMenuItem;
class TCanvas;

// What an item shows, whether it comes from a framework item or from a menu handle.
struct TMenuItemView {
  std::string Caption;  // "-" for a separator; "&" marks the accelerator
  std::string ShortCut;
  bool Enabled = true;
  bool Checked = false;
  bool Default = false;
  HIMAGELIST Images = nullptr;
  int ImageIndex = -1;
  bool IsLine() const { return Caption == "-"; }
};

TMenuItemView ViewOfItem(const TMenuItem& item);
// An item of a menu handle by command: its text (before a tab; the rest is the shortcut), "-"
// when it has none, and its state.
TMenuItemView ViewOfHandleItem(HMENU menu, UINT command);

// The screen's menu font (bold for a default item).
TGdiObject<HFONT> ScreenMenuFont(bool bold = false);

// The framework's measuring of the item (its own measure handler left out) in the screen's menu
// font, widened for the skin: the "MenuItem" left margin, and 10 with a picture list or 35
// without (a drop-down of the main menu), or 12 and 35 (a popup menu).
void MeasureMenuBarItem(TSkinnedForm& form, TMenuItem& item, TCanvas* canvas, int& width, int& height);
void MeasurePopupItem(TSkinnedForm& form, TMenuItem& item, TCanvas* canvas, int& width, int& height);

// A framework item drawn with the skin; `rect` is in the popup window's client coordinates.
void DrawSkinnedItem(TSkinnedForm& form, TMenuItem& item, TCanvas* canvas, const RECT& rect, bool selected);
// An item drawn with the skin on the background of the popup showing `menu`.
void DrawSkinnedItemView(TSkinnedForm& form, const TMenuItemView& item, HDC dc, const RECT& rect, bool selected,
                         HMENU menu);
// Filled with "Menu" ("Hilight" when selected), then the content.
void DrawPlainItem(TSkinnedForm& form, const TMenuItemView& item, HDC dc, const RECT& rect, bool selected);
// Glyph or check mark, caption and shortcut (mirrored for a right-to-left window).
void DrawItemContent(TSkinnedForm& form, const TMenuItemView& item, HDC dc, const RECT& rect, bool selected);
// A separator cut from the "MenuItem" picture.
void DrawMenuSeparator(TSkinnedForm& form, HDC dc, const RECT& rect);

// WM_MEASUREITEM and WM_DRAWITEM of menus that reach the skinned window: true when the skin
// handled them (result set), false to pass them on.
bool MeasureWindowMenuItem(TSkinnedForm& form, TMessage& message);
bool DrawWindowMenuItem(TSkinnedForm& form, TMessage& message);

// Owner drawing of a framework form's menus by the skin, on or off: its popup menus (with
// xcPopupMenu, unless their Tag mod 100 is the skin's DisableTag) at every depth, and, with
// xcMenuItem, the drop-downs of its main menus (items that draw themselves keep their handler).
void SetMenusOwnerDraw(TSkinnedForm& form, bool on);
// The skin's measure and draw handlers on an item and all its sub-items (those of a popup menu,
// or of a drop-down of the main menu). `skin` finds the form skin when the item is measured or
// drawn; without one the item is measured and drawn as the framework does.
using TSkinFinder = std::function<TSkinnedForm*()>;
void SetSkinItemHandlers(TMenuItem& item, const TSkinFinder& skin, bool popup);
// Takes the skin's handlers off one item (others stay).
void ClearSkinItemHandlers(TMenuItem& item);
