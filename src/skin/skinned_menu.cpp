/*
 * Builds, paints and runs the menu bar shown in place of a window's native one. BuildButtons makes
 * one button per top-level item, from the framework's menu or a plain menu handle, then takes the
 * native menu off the window; menuHandle_ keeps the handle for later builds. PaintMenuBar lays the
 * buttons out, so hit tests, single-button painting and drop-down positions depend on its having
 * run. A mouse press reaches OpenMenuButton through OpenItem, and an Alt key takes the same way,
 * since MenuBarDialogChar has a press posted at the button found.
 */
#include "skin/skinned_menu.h"

#include <algorithm>

#include "framework/controls.h"
#include "framework/forms.h"
#include "framework/guarded.h"
#include "framework/menus.h"
#include "skin/menu_items.h"
#include "skin/menu_tracking.h"
#include "skin/nc_paint.h"
#include "skin/skin_data.h"
#include "skin/skin_manager.h"
#include "skin/skin_render.h"
#include "skin/skinned_form.h"

namespace {

// Asks for the length first, then converts. The length is passed explicitly, so no terminating
// null is counted, and empty text returns early because the call fails on a length of zero. A
// failed conversion gives an empty string.
std::string ToAnsi(const std::u16string& text) {
  if (text.empty()) return std::string();
  const int length = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(text.data()), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(length, 0)), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(text.data()), static_cast<int>(text.size()), &out[0],
                        length, nullptr, nullptr);
  return out;
}

// The platform where drop-downs must not be made owner-drawn (NT 4).
bool IsNt4() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  // Windows 95 and 98 report major version 4 as well, so the platform is tested too.
  return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion == 4;
}

// Every item of the menu and of its sub-menus, at every depth, owner-drawn: WM_MEASUREITEM and
// WM_DRAWITEM then reach the window, whose skin draws them.
void MakeOwnerDrawn(HMENU menu, int depth = 0) {
  // The depth limit ends the recursion should a menu contain itself.
  if (!menu || depth > 16) return;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    // The flag is added to the type the item has, so its other type bits survive. An item that is
    // already owner-drawn is not written again, but its sub-menu is still visited.
    if (!(info.fType & MFT_OWNERDRAW)) {
      info.fMask = MIIM_FTYPE;
      info.fType |= MFT_OWNERDRAW;
      SetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    }
    if (info.hSubMenu) MakeOwnerDrawn(info.hSubMenu, depth + 1);
  }
}

COLORREF Colour(const TSkinData& skin, TSkinColour TSkinModel::*field) { return SkinColourToRGB(skin.Skin().*field); }

}  // namespace

void TMenuBtn::Paint() {
  Guarded("Painting a menu-bar button", [&] {
    // BarRect is empty until the bar has been painted once, and before that the button has no
    // place. The window DC starts at the window's corner, as the button rectangles do, so the
    // origin is 0,0.
    if (Bar.BarRect.right <= Bar.BarRect.left || !IsWindow(Form.Handle)) return;
    const TReleaseDC dc(Form.Handle, GetWindowDC(Form.Handle));
    if (dc) Bar.DrawButton(*this, dc.Get(), POINT{0, 0});
  });
}

TSkinnedMenu::TSkinnedMenu(TSkinnedForm& form, TSkinData& skin) : SkinData(skin), Form(form) {}

TSkinnedMenu::~TSkinnedMenu() {
  // The window must not keep pointing at buttons that go.
  for (const auto& button : MenuButtons)
    if (Form.CurrentItem == button.get()) Form.CurrentItem = nullptr;
}

bool TSkinnedMenu::RightToLeft() const { return Form.RightToLeft; }

// Gives null for an index outside the bar, which OpenMenuButton relies on when the menu has shrunk
// under it.
TMenuBtn* TSkinnedMenu::Button(int index) {
  return index >= 0 && index < ButtonCount() ? MenuButtons[static_cast<std::size_t>(index)].get() : nullptr;
}

// Adds and removes at the end only, so the buttons that stay keep their addresses and CurrentItem
// may go on pointing at them. It is cleared when its own button goes.
void TSkinnedMenu::ResizeButtons(int count) {
  while (ButtonCount() > count) {
    if (Form.CurrentItem == MenuButtons.back().get()) Form.CurrentItem = nullptr;
    MenuButtons.pop_back();
  }
  while (ButtonCount() < count) {
    MenuButtons.push_back(std::make_unique<TMenuBtn>(Form, *this));
    MenuButtons.back()->Index = ButtonCount() - 1;
  }
}

// A merged menu holds items from several menus, so the form's own framework menu does not describe
// it and the buttons are read from the handle.
void TSkinnedMenu::BuildButtons(bool merged) {
  TMainMenu* menu = Form.FrameworkForm ? Form.FrameworkForm->Menu() : nullptr;
  if (merged || !menu)
    BuildMenuBarFromHandle();
  else
    BuildMenuBar();
}

void TSkinnedMenu::BuildMenuBar() {
  // After an earlier build the window has no native menu, so the handle kept from that time is
  // used again.
  if (HMENU current = GetMenu(Form.Handle)) menuHandle_ = current;
  if (!menuHandle_) return;
  MainMenu = Form.FrameworkForm ? Form.FrameworkForm->Menu() : nullptr;
  if (!MainMenu) return;
  TMenuItem* root = MainMenu->Items();
  ResizeButtons(root->Count());
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* item = root->Items(i);
    TMenuBtn& button = *MenuButtons[static_cast<std::size_t>(i)];
    button.Index = i;
    button.MenuItem = item;
    button.Visible = item->Visible();
    button.Enabled = item->Enabled();
    button.Command = item->Command();
    button.Caption = AnsiToWide(item->Caption());
    // An item left out of the menu has no drop-down in it.
    button.SubMenu = item->Count() > 0 && item->Visible() ? item->Handle() : nullptr;
  }
  // SetMenu only detaches the old menu and does not destroy it, so menuHandle_ and the drop-down
  // handles stay usable.
  SetMenu(Form.Handle, nullptr);
}

void TSkinnedMenu::BuildMenuBarFromHandle() {
  if (HMENU current = GetMenu(Form.Handle)) menuHandle_ = current;
  if (!menuHandle_) return;
  MainMenu = Form.FrameworkForm ? Form.FrameworkForm->Menu() : nullptr;
  BuildFromMenu(menuHandle_, false);
}

void TSkinnedMenu::MergeMenuBar(HMENU menu) {
  if (!menu) return;
  menuHandle_ = menu;
  MainMenu = Form.FrameworkForm ? Form.FrameworkForm->Menu() : nullptr;
  BuildFromMenu(menu, true);
}

void TSkinnedMenu::MergeMenu(HMENU menu) { MergeMenuBar(menu); }

// Reads the buttons from the system's menu and turns to the framework for items without text.
// byCommand says how to find those: by command number in a merged menu, where positions no longer
// agree with MainMenu, otherwise by position.
void TSkinnedMenu::BuildFromMenu(HMENU menu, bool byCommand) {
  const int count = std::max(GetMenuItemCount(menu), 0);
  ResizeButtons(count);
  for (int i = 0; i < count; ++i) {
    TMenuBtn& button = *MenuButtons[static_cast<std::size_t>(i)];
    char text[81] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
    info.dwTypeData = text;
    info.cch = 80;
    GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    // For these types the text buffer holds no caption, so it is emptied and the framework lookup
    // below can supply one.
    if (info.fType & (MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR)) text[0] = '\0';
    button.Index = i;
    button.MenuItem = nullptr;
    button.SubMenu = info.hSubMenu;
    button.Enabled = !(info.fState & (MFS_GRAYED | MFS_DISABLED));
    button.Visible = true;
    button.Command = info.wID;
    button.Caption = AnsiToWide(text);
    if (text[0] || !MainMenu) continue;
    // A nameless item (a menu merged from several) takes what it shows from the framework's.
    TMenuItem* item = nullptr;
    if (byCommand) {
      item = MainMenu->FindItem(static_cast<WORD>(info.wID));
    } else if (i < MainMenu->Items()->Count()) {
      item = MainMenu->Items()->Items(i);
    }
    if (!item) continue;
    button.MenuItem = item;
    button.Caption = AnsiToWide(item->Caption());
    button.Enabled = item->Enabled();
    button.Command = item->Command();
    button.SubMenu = item->Count() > 0 ? item->Handle() : nullptr;
  }
  SetMenu(Form.Handle, nullptr);
}

// The point is measured from the window's corner. Buttons that are hidden or have no caption
// cannot be hit.
TMenuBtn* TSkinnedMenu::MenuBarItemAt(POINT framePoint) {
  for (const auto& button : MenuButtons)
    if (button->Visible && !button->Caption.empty() && button->Contains(framePoint)) return button.get();
  return nullptr;
}

// Composes the whole bar off screen and copies it to the window in one step, so no half-drawn bar
// shows. The same pass sets each button's rectangle.
void TSkinnedMenu::PaintMenuBar(HDC dc, const RECT& rect) {
  const int W = rect.right - rect.left, H = rect.bottom - rect.top;
  if (W < 1 || H < 1) return;
  Painting = true;
  Guarded("Painting the menu bar", [&] {
    TSkinBitmap bar;
    bar.SetSize(W, H);
    TSkinBitmapDC barDC(bar);
    const TDataSkinObject* element = SkinData.SkinPending() ? nullptr : SkinData.Skin().MenuBar.get();
    const bool rtl = RightToLeft();
    int x = 6;
    if (element && !element->Image.Empty()) {
      // The strip's first picture is for an active window, its second for an inactive one.
      const int frame = Form.Active ? 1 : 2;
      const int frames = StripFrameCount(*element);
      // The TileLeftMenu and TileRightMenu settings are the widths of the ends.
      const TSkinMargins margins{element->LeftWidth, 0, element->RightWidth, 0};
      if (element->Tile == 1) {
        const TSkinBitmap picture = RenderFrame(RECT{0, 0, W, H}, element->Image, margins, frame, frames, false, false);
        if (!picture.Empty()) {
          TSkinBitmapDC source(picture);
          BitBlt(barDC.Handle(), 0, 0, W, H, source.Handle(), 0, 0, SRCCOPY);
        }
      } else {
        DrawSkinStrip(barDC.Handle(), RECT{0, 0, W, H}, element->Image, margins, frame, frames, false, false);
      }
      // From here x is the distance from the side where reading starts: the left edge, or the
      // right one for right-to-left. A LeftWidth of 20 starts the first button at 24. If the ends
      // are wider than the bar, 12 is used.
      x = rtl ? element->RightWidth + 8 : element->LeftWidth + 4;
      if (x > W) x = 12;
    } else {
      // The bitmap's pixels are 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
      const COLORREF c = Colour(SkinData, &TSkinModel::Menubar);
      bar.FillRect(RECT{0, 0, W, H}, (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
    // Pending drawing must be finished before the pixels are copied. Background is taken before
    // any caption is drawn, so DrawButton can put a clean piece of the bar under a single button.
    GdiFlush();
    BarRect = rect;
    Background.Assign(bar);

    const TGdiObject<HFONT> font = ScreenMenuFont();
    const TSelectObject selected(barDC.Handle(), font.Get());
    SetBkMode(barDC.Handle(), TRANSPARENT);
    for (const auto& button : MenuButtons) {
      if (!button->Visible) {
        button->Rect = RECT{0, 0, 0, 0};
        continue;
      }
      int width = 0;
      if (!button->Caption.empty()) {
        RECT measured{0, 0, 0, 0};
        DrawTextCompat(barDC.Handle(), button->Caption, measured, DT_SINGLELINE | DT_CALCRECT);
        width = (measured.right - measured.left) + 10;
      }
      // In a bar 400 wide with x at 24 and a button 40 wide, the button covers 24..64 from left to
      // right, or 336..376 from right to left.
      const int left = rtl ? W - x - width : x;
      button->Rect = RECT{rect.left + left, rect.top, rect.left + left + width, rect.top + H - 1};
      x += width;
      SetTextColor(barDC.Handle(), Colour(SkinData, button->Enabled ? &TSkinModel::MenuBarText : &TSkinModel::ButtonShadow));
      RECT text{left, 0, left + width, H - 1};
      DrawTextCompat(barDC.Handle(), button->Caption, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    // A maximised MDI child's caption buttons live in its frame's bar.
    if (Form.MdiRole == 1 && SkinManager && SkinManager->MdiMaximized) {
      for (const auto& caption : Form.Buttons) {
        // Their rectangles are measured from the window's corner, so the bar's own position is
        // subtracted for the off-screen bitmap.
        if (!caption->Visible || caption->Description.Visibility != 100) continue;
        DrawCaptionButton(Form, *caption, 1, barDC.Handle(),
                          POINT{caption->Rect.left - rect.left, caption->Rect.top - rect.top});
      }
    }
    GdiFlush();
    BitBlt(dc, rect.left, rect.top, W, H, barDC.Handle(), 0, 0, SRCCOPY);
  });
  Painting = false;
}

void TSkinnedMenu::DrawButton(const TMenuBtn& button, HDC dc, POINT origin) const {
  // Takes the bar's full height, one row more than the button's rectangle, so the repaint leaves
  // no old row beneath it. The caption is still centred in the button's own height, as
  // PaintMenuBar does it.
  const RECT r{button.Rect.left, BarRect.top, button.Rect.right, BarRect.bottom};
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w < 1 || h < 1) return;
  TSkinBitmap face;
  face.SetSize(w, h);
  TSkinBitmapDC faceDC(face);
  if (!Background.Empty()) {
    TSkinBitmapDC background(Background);
    // Copies the slice of the bare bar that lies under this button, which also wipes out an
    // earlier highlight.
    BitBlt(faceDC.Handle(), 0, 0, w, h, background.Handle(), r.left - BarRect.left, 0, SRCCOPY);
  }
  if (button.State == 2 || button.State == 3) {
    const TGdiObject<HBRUSH> brush(CreateSolidBrush(Colour(SkinData, &TSkinModel::ButtonHilight)));
    const RECT all{0, 0, w, h};
    FillRect(faceDC.Handle(), &all, brush.Get());
  }
  const TGdiObject<HFONT> font = ScreenMenuFont();
  const TSelectObject selected(faceDC.Handle(), font.Get());
  SetBkMode(faceDC.Handle(), TRANSPARENT);
  // The bar's text colour suits the bar's background; on the highlight the menus' own text
  // colour keeps the caption readable.
  const bool highlighted = button.State == 2 || button.State == 3;
  SetTextColor(faceDC.Handle(), Colour(SkinData, !button.Enabled ? &TSkinModel::ButtonShadow
                                                 : highlighted   ? &TSkinModel::MenuText
                                                                 : &TSkinModel::MenuBarText));
  RECT text{0, 0, w, button.Rect.bottom - button.Rect.top};
  DrawTextCompat(faceDC.Handle(), button.Caption, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  GdiFlush();
  BitBlt(dc, r.left - origin.x, r.top - origin.y, w, h, faceDC.Handle(), 0, 0, SRCCOPY);
}

// Compares addresses only, so the window can hand over whatever frame item was pressed; one that
// is not in this bar is ignored.
void TSkinnedMenu::OpenItem(TNCObject* item) {
  for (const auto& button : MenuButtons)
    if (button.get() == item) {
      OpenMenuButton(button.get());
      return;
    }
}

void TSkinnedMenu::OpenMenuButton(TMenuBtn* button) {
  if (!button) return;
  // Remembered because a rebuild can remove the button or give it another drop-down. It is looked
  // up again by position afterwards.
  const int index = button->Index;
  // The top-level item's own click runs first.
  PostMessageA(Form.Handle, WM_COMMAND, button->Command, 0);
  if (!button->SubMenu) return;
  // Hiding separators changes the framework menu, which builds the bar's buttons again (the
  // objects stay, their drop-down handles are new).
  if (button->MenuItem) HideRedundantSeparators(*button->MenuItem);
  button = Button(index);
  if (!button || !button->SubMenu) return;
  GetWindowRect(Form.Handle, &Form.WindowRect);
  if (!IsNt4()) MakeOwnerDrawn(button->SubMenu);
  // TrackPopupMenu returns only when the drop-down has closed. Until then the flag makes
  // HandleSystemCommand skip its state changes, so the flag and the menu filter are set before it
  // and undone after it. A disabled button opens nothing but passes through the same steps.
  Form.MenuTracking = true;
  if (SkinManager) SkinManager->PopupKind = 1;
  Form.TrackedMenu = button->SubMenu;
  InstallMenuFilter(Form, index);
  if (button->Enabled) {
    const bool rtl = RightToLeft();
    // Right-to-left drop-downs hang from the button's right edge and open leftwards.
    const int x = Form.WindowRect.left + (rtl ? button->Rect.right : button->Rect.left);
    const int y = Form.WindowRect.top + button->Rect.bottom;
    TrackPopupMenu(button->SubMenu, rtl ? (TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_RIGHTALIGN) : (TPM_NONOTIFY | TPM_RIGHTBUTTON),
                   x, y, 0, Form.Handle, nullptr);
  }
  RemoveMenuFilter();
  Form.MenuTracking = false;
}

// Disabled and hidden buttons are passed over. If two captions share a letter, the first in bar
// order wins.
TMenuBtn* TSkinnedMenu::FindMenuButtonByAccel(char character) {
  for (const auto& button : MenuButtons)
    if (button->Enabled && button->Visible && IsAccel(character, ToAnsi(button->Caption))) return button.get();
  return nullptr;
}

void TSkinnedMenu::ClickMenuButton(TMenuBtn& button) {
  GetWindowRect(Form.Handle, &Form.WindowRect);
  // The open drop-down closes first: the press reaches the window once the menu loop ended.
  const TMenuTrackingState& tracking = MenuTracking();
  if (tracking.MenuFilterHookHandle && tracking.MenuBarForm == &Form) EndMenu();
  // One pixel inside the button, so the hit test finds it: a window at 100,50 with a button at
  // 24,22 gives the screen point 125,73. HandleNonClient then treats it like a real press.
  const int x = Form.WindowRect.left + button.Rect.left + 1;
  const int y = Form.WindowRect.top + button.Rect.top + 1;
  PostMessageA(Form.Handle, WM_NCLBUTTONDOWN, 1, MAKELPARAM(static_cast<short>(x), static_cast<short>(y)));
}

// Hides separators at the start, at the end and next to each other, counting only visible items
// between them. In line, Open, line, line, Exit, line only the third line stays: the first has
// nothing before it, the second gives way to the third, and the last has nothing after it.
void HideRedundantSeparators(TMenuItem& item) {
  bool seenContent = false;
  TMenuItem* pending = nullptr;  // a separator that shows only when something visible follows
  for (int i = 0; i < item.Count(); ++i) {
    TMenuItem* child = item.Items(i);
    if (child->IsLine()) {
      if (!seenContent) {
        child->SetVisible(false);
        continue;
      }
      if (pending) pending->SetVisible(false);
      pending = child;
    } else if (child->Visible()) {
      if (pending) pending->SetVisible(true);
      pending = nullptr;
      seenContent = true;
    }
  }
  if (pending) pending->SetVisible(false);
}

// Tries the form's own bar first, then lets an MDI child pass the key to its frame. A message that
// already has a result is left alone and reported as not handled here.
bool MenuBarDialogChar(TSkinnedForm& form, TMessage& message) {
  if (message.Result != 0) return false;
  auto* bar = dynamic_cast<TSkinnedMenu*>(form.MenuBar.get());
  const TShiftState shift = KeyDataToShiftState(message.LParam);
  // Alt must be the only modifier: Alt with Shift does not match.
  if (bar && shift == TShiftState{ssAlt}) {
    if (TMenuBtn* button = bar->FindMenuButtonByAccel(static_cast<char>(message.WParam))) {
      bar->ClickMenuButton(*button);
      message.Result = 1;
      return true;
    }
  }
  if (form.MdiRole == 2 && SkinManager && SkinManager->MdiForm)
    message.Result = SkinManager->MdiForm->Perform(CM_DIALOGCHAR, message.WParam, message.LParam);
  return message.Result != 0;
}
