// The system check-mark bitmap (OBM_CHECK) is one of the OEM resources.
#define OEMRESOURCE
#include "skin/menu_items.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/guarded.h"
#include "framework/menus.h"
#include "skin/nc_paint.h"
#include "skin/skin_data.h"
#include "skin/skin_manager.h"
#include "skin/skin_render.h"
#include "skin/skinned_form.h"

namespace {

// Yields nullptr both without skin data and while SkinPending() is true, so callers need just one
// null check before they fall back to system colours and plain drawing.
const TSkinModel* ModelOf(const TSkinnedForm& form) {
  return form.SkinData && !form.SkinData->SkinPending() ? &form.SkinData->Skin() : nullptr;
}

// An element whose image is empty counts as none. This test decides between skinned and plain
// drawing throughout the file, so later code may use the image without checking it again.
const TDataSkinObject* MenuItemElement(const TSkinnedForm& form) {
  const TSkinModel* skin = ModelOf(form);
  const TDataSkinObject* element = skin ? skin->MenuItem.get() : nullptr;
  return element && !element->Image.Empty() ? element : nullptr;
}

// Both measuring and drawing add this margin. Changing it in only one of them would make captions
// overrun the measured width or leave a gap.
int MenuItemLeftMargin(const TSkinnedForm& form) {
  const TDataSkinObject* element = MenuItemElement(form);
  return element ? element->LeftWidth : 0;
}

// The caller names the skin's colour by member pointer and pairs it with the system colour to use
// while there is no usable skin.
COLORREF Colour(const TSkinnedForm& form, TSkinColour TSkinModel::*field, int systemColour) {
  const TSkinModel* skin = ModelOf(form);
  return skin ? SkinColourToRGB(skin->*field) : GetSysColor(systemColour);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  const TGdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, brush.Get());
}

// The skinned popup window showing a menu, or nullptr.
const TSkinnedPopup* PopupShowing(HMENU menu) {
  if (!SkinManager || !menu) return nullptr;
  // Popups are matched by menu handle, so a menu without a popup in the list gives nullptr and its
  // items are drawn on a flat menu colour.
  for (const auto& popup : SkinManager->PopupList)
    if (popup->MenuHandle() == menu) return popup.get();
  return nullptr;
}

// The menu handle a framework item is shown in.
HMENU ParentMenuHandle(const TMenuItem& item) {
  TMenuItem* parent = item.Parent();
  if (!parent) return nullptr;
  // A parent that has a parent itself is a submenu with its own handle. Otherwise the parent is
  // the root item, and the handle comes from the menu object, asked for only if it is already
  // allocated.
  if (parent->Parent()) return parent->Handle();
  TMenu* menu = item.GetParentMenu();
  return menu && menu->HandleAllocated() ? menu->Handle() : nullptr;
}

// Runs the framework's own measuring of the item, its measure handler left out meanwhile.
void FrameworkMeasure(TMenuItem& item, TCanvas* canvas, int& width, int& height) {
  // The skin's own measure handler leads back to this function, so leaving it bound would let
  // MeasureItem call it again without end. It is put back on both the normal and the exception
  // path.
  const TMenuMeasureItemEvent handler = item.OnMeasureItem;
  item.OnMeasureItem = nullptr;
  try {
    // Detach hands the font over to the canvas font; without it the temporary wrapper would delete
    // the font at the end of this statement, before the item is measured.
    canvas->Font()->SetHandle(ScreenMenuFont().Detach());
    item.MeasureItem(canvas, width, height);
  } catch (...) {
    item.OnMeasureItem = handler;
    throw;
  }
  item.OnMeasureItem = handler;
}

// The check mark of the system in `colour`, centred in the box, its white left out.
void DrawCheckMark(HDC dc, const RECT& box, COLORREF colour) {
  const TGdiObject<HBITMAP> check(LoadBitmapA(nullptr, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(OBM_CHECK))));
  if (!check) return;
  BITMAP info{};
  GetObjectA(check.Get(), sizeof info, &info);
  const TDeleteDC source(CreateCompatibleDC(dc));
  if (!source) return;
  const TSelectObject selected(source.Get(), check.Get());
  const TGdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  const TSelectObject brushSelected(dc, brush.Get());
  // A monochrome source takes the destination's text colour for its 0 bits and background colour
  // for its 1 bits. Black and white keep the mask pure for the raster operation below, whatever
  // colours the DC had.
  const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const int x = box.left + ((box.right - box.left) - info.bmWidth) / 2;
  const int y = box.top + ((box.bottom - box.top) - info.bmHeight) / 2;
  // Where the mark is black the brush is drawn, elsewhere the destination stays.
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.Get(), 0, 0, 0x00B8074A);
  SetBkColor(dc, back);
  SetTextColor(dc, text);
}

// A checked item's picture box: the button-face and highlight pattern in a sunken edge.
void DrawCheckedBox(HDC dc, const RECT& box) {
  // CreateBitmap expects each row padded to a 16-bit boundary, hence a WORD per row although the
  // pattern is only 8 pixels wide.
  const WORD bits[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  const TGdiObject<HBITMAP> pattern(CreateBitmap(8, 8, 1, 1, bits));
  const TGdiObject<HBRUSH> brush(CreatePatternBrush(pattern.Get()));
  // A monochrome pattern brush paints its 0 bits in the text colour and its 1 bits in the
  // background colour, so both must be set before FillRect and are put back after it.
  const COLORREF text = SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
  const COLORREF back = SetBkColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  FillRect(dc, &box, brush.Get());
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  RECT edge = box;
  DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
}

// Leaves the text colour and background mode changed in the DC. Callers that draw on a DC they do
// not own must save and restore it, as DrawSkinnedItem and DrawWindowMenuItem do.
void DrawItemText(TSkinnedForm& form, const TMenuItemView& item, HDC dc, RECT rect, UINT flags, bool selected,
                  const std::string& text) {
  if (item.IsLine()) {
    RECT line{rect.left, rect.top + 4, rect.right, rect.top + 6};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  // An empty caption or a lone ampersand has nothing to show, so a blank stands in for it and
  // DrawTextA still gets a character.
  const std::string shown = text.empty() || text == "&" ? " " : text;
  const TGdiObject<HFONT> font = ScreenMenuFont(item.Default);
  const TSelectObject selectedFont(dc, font.Get());
  COLORREF colour;
  if (item.Enabled) {
    colour = selected ? Colour(form, &TSkinModel::HilightText, COLOR_HIGHLIGHTTEXT) : Colour(form, &TSkinModel::MenuText, COLOR_MENUTEXT);
  } else {
    colour = Colour(form, &TSkinModel::ButtonShadow, COLOR_BTNSHADOW);
    // When the skin's shadow colour equals its menu text colour, a disabled item would look
    // enabled, so the system's shadow colour is taken instead. Selection plays no part in a
    // disabled item's colour.
    if (colour == Colour(form, &TSkinModel::MenuText, COLOR_MENUTEXT)) colour = GetSysColor(COLOR_BTNSHADOW);
  }
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, shown.c_str(), -1, &rect, flags);
}

bool InRangeOfPrevious(UINT id) { return id >= 1 && id <= 4095; }

// An item of a framework menu that the skin's own handlers (or the framework) draw.
bool IsSystemMenuItem(const TSkinnedForm& form, UINT id, TMenuItem** item) {
  // The output pointer is written only past this test, so callers set it to nullptr first. Id 0
  // never counts as a system menu item.
  if (!form.SysMenuPopup || id == 0) return false;
  *item = form.SysMenuPopup->FindItem(static_cast<WORD>(id));
  return *item != nullptr;
}

}  // namespace

// Makes a new font at each call, which the returned wrapper owns. A caller that selects it into a
// DC must deselect it before the wrapper goes, which declaring the TSelectObject after the font
// ensures.
TGdiObject<HFONT> ScreenMenuFont(bool bold) {
  NONCLIENTMETRICSA metrics{};
  // SystemParametersInfoA uses cbSize to tell which layout of the structure it is given and fails
  // if it does not fit; the stock GUI font then serves as the model.
  metrics.cbSize = sizeof metrics;
  LOGFONTA font{};
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    font = metrics.lfMenuFont;
  else
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  if (bold) font.lfWeight = FW_BOLD;
  return TGdiObject<HFONT>(CreateFontIndirectA(&font));
}

// Copies the item's state into the form shared with plain menu handles, so the same drawing code
// serves both. Images is set only when the item belongs to a menu.
TMenuItemView ViewOfItem(const TMenuItem& item) {
  TMenuItemView view;
  view.Caption = item.Caption();
  view.ShortCut = ShortCutToText(item.ShortCut());
  view.Enabled = item.Enabled();
  view.Checked = item.Checked();
  view.Default = item.Default();
  view.ImageIndex = item.ImageIndex();
  if (TMenu* menu = item.GetParentMenu()) view.Images = menu->Images();
  return view;
}

TMenuItemView ViewOfHandleItem(HMENU menu, UINT command) {
  TMenuItemView view;
  char text[81] = {};
  // The limit of 80 counts the terminating null, so longer captions are cut and the 81-byte buffer
  // always stays terminated.
  GetMenuStringA(menu, command, text, 80, MF_BYCOMMAND);
  view.Caption = text;
  // Native menus keep the shortcut in the caption after a tab: "&Open\tCtrl+O" becomes caption
  // "&Open" and shortcut "Ctrl+O". Without a tab the shortcut stays empty.
  const std::size_t tab = view.Caption.find('\t');
  if (tab != std::string::npos) {
    view.ShortCut = view.Caption.substr(tab + 1);
    view.Caption.erase(tab);
  }
  if (view.Caption.empty()) view.Caption = "-";
  const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
  // GetMenuState returns -1 for a command the menu does not have. Testing its bits would then make
  // the item both disabled and checked, so the view's defaults are kept.
  if (state != static_cast<UINT>(-1)) {
    view.Enabled = !(state & (MF_GRAYED | MF_DISABLED));
    view.Checked = (state & MF_CHECKED) != 0;
  }
  return view;
}

void MeasureMenuBarItem(TSkinnedForm& form, TMenuItem& item, TCanvas* canvas, int& width, int& height) {
  FrameworkMeasure(item, canvas, width, height);
  const TMenu* menu = item.GetParentMenu();
  // Widens the framework's width and leaves its height alone. With a framework width of 80, a
  // margin of 4 and no image list, the result is 80 + 4 + 35 = 119.
  width += MenuItemLeftMargin(form) + (menu && menu->Images() ? 10 : 35);
}

void MeasurePopupItem(TSkinnedForm& form, TMenuItem& item, TCanvas* canvas, int& width, int& height) {
  FrameworkMeasure(item, canvas, width, height);
  const TMenu* menu = item.GetParentMenu();
  width += MenuItemLeftMargin(form) + (menu && menu->Images() ? 12 : 35);
}

void DrawSkinnedItem(TSkinnedForm& form, TMenuItem& item, TCanvas* canvas, const RECT& rect, bool selected) {
  const HDC dc = canvas->Handle();
  // Drawing changes colours, mode and selected objects in the canvas's DC; the saved state lets
  // RestoreDC undo it all at once.
  const int saved = SaveDC(dc);
  Guarded("Drawing a menu item", [&] { DrawSkinnedItemView(form, ViewOfItem(item), dc, rect, selected, ParentMenuHandle(item)); });
  RestoreDC(dc, saved);
}

// Composes the item in an off-screen bitmap: first the background, then the separator or the
// element's frame with its content. One final copy puts it on the screen, which avoids flicker.
// Without a usable menu item element DrawPlainItem does the work directly on the DC.
void DrawSkinnedItemView(TSkinnedForm& form, const TMenuItemView& item, HDC dc, const RECT& rect, bool selected,
                         HMENU menu) {
  const TDataSkinObject* element = MenuItemElement(form);
  if (!element) {
    DrawPlainItem(form, item, dc, rect, selected);
    return;
  }
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w < 1 || h < 1) return;
  // Comes before PopupShowing, which looks the menu up among the manager's popups by the same
  // handle.
  if (SkinManager && menu) SkinManager->ManagerAssignPopupMenu(menu);
  TSkinBitmap face;
  face.SetSize(w, h);
  TSkinBitmapDC faceDC(face);
  const RECT all{0, 0, w, h};
  const TSkinnedPopup* popup = PopupShowing(menu);
  const TSkinBitmap* background = popup ? popup->Background() : nullptr;
  if (background && !background->Empty()) {
    // The item's place on the popup's picture: its client area starts inside the popup's border.
    RECT window{};
    POINT origin{0, 0};
    GetWindowRect(popup->Window(), &window);
    ClientToScreen(popup->Window(), &origin);
    TSkinBitmapDC source(*background);
    // The picture covers the whole window while the item's rectangle is in client coordinates, so
    // the border is added. With the window at x 200, its client area at 203 and rect.left 0,
    // copying starts at picture column 3.
    BitBlt(faceDC.Handle(), 0, 0, w, h, source.Handle(), rect.left + origin.x - window.left,
           rect.top + origin.y - window.top, SRCCOPY);
  } else {
    FillSolid(faceDC.Handle(), all, Colour(form, &TSkinModel::Menu, COLOR_MENU));
  }
  if (item.IsLine()) {
    DrawMenuSeparator(form, faceDC.Handle(), all);
  } else {
    DrawSkinElement(faceDC.Handle(), all, element->Image, element->Margins(), selected ? 4 : 1, StripFrameCount(*element),
                    element->Trans == 1, element->Tile == 1, false);
    DrawItemContent(form, item, faceDC.Handle(), all, selected);
  }
  // GDI may batch drawing calls; flushing completes the work on the bitmap before it is copied
  // out.
  GdiFlush();
  BitBlt(dc, rect.left, rect.top, w, h, faceDC.Handle(), 0, 0, SRCCOPY);
}

// Separators need no branch here, since DrawItemContent passes them on to DrawItemText, which
// draws an etched line.
void DrawPlainItem(TSkinnedForm& form, const TMenuItemView& item, HDC dc, const RECT& rect, bool selected) {
  FillSolid(dc, rect, selected ? Colour(form, &TSkinModel::Hilight, COLOR_HIGHLIGHT) : Colour(form, &TSkinModel::Menu, COLOR_MENU));
  DrawItemContent(form, item, dc, rect, selected);
}

// Draws the separator from the menu item element's own picture: the bottom rows of one frame, with
// the left and right ends kept and the middle stretched across the item.
void DrawMenuSeparator(TSkinnedForm& form, HDC dc, const RECT& rect) {
  const TDataSkinObject* element = MenuItemElement(form);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w < 1 || h < 1) return;
  if (!element) {
    RECT line{rect.left, rect.top + 4, rect.right, rect.top + 6};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  const TSkinBitmap& image = element->Image;
  const int frames = StripFrameCount(*element);
  const int fw = image.Width() / frames;
  // The second frame is used when the strip has one, otherwise the first.
  const int x0 = frames >= 2 ? fw : 0;
  // Takes at most as many rows as the item is high, from the bottom of the picture. For a picture
  // 20 high and an item 8 high, rows is 8 and sy is 12.
  const int rows = std::min(h, image.Height());
  const int sy = image.Height() - rows;
  // The right end gets only what the left one leaves, so the two never overlap in the source. With
  // a frame 10 wide and both widths 6, L is 6 and R is 4.
  const int L = std::clamp(element->LeftWidth, 0, fw), R = std::clamp(element->RightWidth, 0, fw - L);
  TSkinBitmap line;
  line.SetSize(w, h, 0xFF00FF);
  {
    // The two DCs live only in this block, so they are gone before TransparentBlit uses the
    // bitmap.
    TSkinBitmapDC dest(line);
    TSkinBitmapDC source(image);
    // COLORONCOLOR drops or repeats pixels without mixing them. A blending mode could tint pixels
    // of the key colour, which would then no longer match it.
    SetStretchBltMode(dest.Handle(), COLORONCOLOR);
    // On an item narrower than both ends the left one has priority: with w 5 and L and R both 4, l
    // is 4 and r is 1, and no middle is drawn.
    const int l = std::min(L, w), r = std::min(R, w - l);
    if (l > 0) StretchBlt(dest.Handle(), 0, 0, l, h, source.Handle(), x0, sy, L, rows, SRCCOPY);
    if (w - l - r > 0 && fw - L - R > 0)
      StretchBlt(dest.Handle(), l, 0, w - l - r, h, source.Handle(), x0 + L, sy, fw - L - R, rows, SRCCOPY);
    if (r > 0) StretchBlt(dest.Handle(), w - r, 0, r, h, source.Handle(), x0 + fw - R, sy, R, rows, SRCCOPY);
    GdiFlush();
  }
  TransparentBlit(dc, rect, line, SkinKeyColour);
}

// Lays the item out as picture column, caption and shortcut, mirrored for right-to-left forms. The
// column is reserved even when the item has no picture, so captions of pictured and plain items
// line up.
void DrawItemContent(TSkinnedForm& form, const TMenuItemView& item, HDC dc, const RECT& rect, bool selected) {
  const bool rtl = form.RightToLeft;
  int imageWidth = 16, imageHeight = 16;
  const bool hasImage = item.Images && item.ImageIndex >= 0 && item.ImageIndex < ImageList_GetImageCount(item.Images);
  if (item.Images) ImageList_GetIconSize(item.Images, &imageWidth, &imageHeight);
  int glyphWidth = item.Images ? imageWidth : 16;
  // A checked item needs room for its mark or sunken box, so a column made for narrower images is
  // widened to 16.
  if (item.Checked) glyphWidth = std::max(glyphWidth, 16);
  const int margin = MenuItemLeftMargin(form);
  // With rect.left 0, margin 4 and a glyph width of 16 the box spans 5 to 21 and the caption
  // starts at 24. Mirrored in an item ending at 200, the box spans 179 to 195 and the caption ends
  // at 176.
  RECT box{rect.left + 1 + margin, rect.top + 1, rect.left + 1 + margin + glyphWidth, rect.bottom - 1};
  if (rtl) box = RECT{rect.right - 1 - margin - glyphWidth, rect.top + 1, rect.right - 1 - margin, rect.bottom - 1};

  if (!item.IsLine()) {
    // A picture takes the place of the check mark: a checked item with one shows the sunken box
    // behind it, and the mark itself is drawn only when there is no picture.
    if (hasImage) {
      if (item.Checked) DrawCheckedBox(dc, box);
      const int x = box.left + ((box.right - box.left) - imageWidth) / 2;
      const int y = box.top + ((box.bottom - box.top) - imageHeight) / 2;
      ImageList_DrawEx(item.Images, item.ImageIndex, dc, x, y, 0, 0, CLR_NONE, CLR_NONE,
                       item.Enabled ? ILD_TRANSPARENT : (ILD_TRANSPARENT | ILD_BLEND50));
    } else if (item.Checked) {
      DrawCheckMark(dc, box, GetSysColor(COLOR_BTNTEXT));
    }
  }

  RECT text = rtl ? RECT{rect.left + 1, rect.top, box.left - 3, rect.bottom} : RECT{box.right + 3, rect.top, rect.right - 1, rect.bottom};
  const UINT align = rtl ? DT_RIGHT : DT_LEFT;
  // A separator gets the full rectangle instead of the caption's, so its line also runs across the
  // picture column.
  if (item.IsLine()) {
    DrawItemText(form, item, dc, rect, 0, selected, item.Caption);
    return;
  }
  // The height is measured with the same font that draws the caption, including the bold one of a
  // default item, and is then used to centre it. An item 20 high with text 13 high starts its text
  // 3 pixels down.
  RECT measured = text;
  {
    const TGdiObject<HFONT> font = ScreenMenuFont(item.Default);
    const TSelectObject selectedFont(dc, font.Get());
    DrawTextA(dc, item.Caption.empty() ? " " : item.Caption.c_str(), -1, &measured,
              DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT | align);
  }
  const int textHeight = measured.bottom - measured.top;
  text.top = rect.top + ((rect.bottom - rect.top) - textHeight) / 2;
  text.bottom = text.top + textHeight;
  DrawItemText(form, item, dc, text, DT_SINGLELINE | DT_EXPANDTABS | align, selected, item.Caption);
  // The shortcut shares the caption's vertical bounds but is aligned to the opposite edge, 10
  // pixels in. DT_NOPREFIX makes an ampersand in it appear as such and not underline the next
  // character.
  if (!item.ShortCut.empty()) {
    RECT shortcut = text;
    if (rtl)
      shortcut.left = rect.left + 10;
    else
      shortcut.right = rect.right - 10;
    DrawItemText(form, item, dc, shortcut, DT_SINGLELINE | DT_NOPREFIX | (rtl ? DT_LEFT : DT_RIGHT), selected,
                 item.ShortCut);
  }
}

// Tries the skinned system menu first, then the form's main menu, then an item known only by its
// id. Returning false leaves the message unanswered for the window to go on with; true means that
// the sizes and the result are filled in.
bool MeasureWindowMenuItem(TSkinnedForm& form, TMessage& message) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
  if (!measure || measure->CtlType != ODT_MENU) return false;
  const UINT id = measure->itemID;
  int width = 0, height = 0;
  TMenuItem* item = nullptr;
  if (IsSystemMenuItem(form, id, &item)) {
    // The skinned system menu is the skin's on every window, framework form or not.
    TCanvas canvas;
    const TReleaseDC dc(form.Handle);
    canvas.SetHandle(dc.Get());
    MeasurePopupItem(form, *item, &canvas, width, height);
    // The DC belongs to the TReleaseDC, so the canvas must let go of it before the block ends and
    // the DC is released.
    canvas.SetHandle(nullptr);
  } else {
    if (!form.WindowMenu) return false;
    TMainMenu* main = form.FrameworkForm ? form.FrameworkForm->Menu() : nullptr;
    item = main ? main->FindItem(static_cast<WORD>(id)) : nullptr;
    if (item) {
      TCanvas canvas;
      const TReleaseDC dc(form.Handle);
      canvas.SetHandle(dc.Get());
      MeasureMenuBarItem(form, *item, &canvas, width, height);
      canvas.SetHandle(nullptr);
    } else {
      // Low numbers belong to the window's own procedure, as do the items of other framework
      // menus (it measures them through their own handlers).
      if (InRangeOfPrevious(id) || (form.FrameworkForm && id != 0 && TMenu::FindAnyItem(static_cast<WORD>(id))))
        return false;
      char text[81] = {};
      // MEASUREITEMSTRUCT carries no menu handle, so the text can only be looked up through the
      // menu recorded in TrackedMenu. With none recorded the item is measured as having no text.
      if (form.TrackedMenu) GetMenuStringA(form.TrackedMenu, id, text, 80, MF_BYCOMMAND);
      const TReleaseDC dc(form.Handle);
      const TGdiObject<HFONT> font = ScreenMenuFont();
      const TSelectObject selected(dc.Get(), font.Get());
      SIZE size{0, 0};
      if (text[0]) GetTextExtentPoint32A(dc.Get(), text, static_cast<int>(strlen(text)), &size);
      // Text of 60 by 13 pixels with a margin of 4 gives an item 90 wide and 17 high; an item
      // without text is 8 high.
      width = size.cx + 26 + MenuItemLeftMargin(form);
      height = text[0] ? size.cy + 4 : 8;
      // The top bit of GetVersion is set on the Windows 9x family and clear on NT, so only the
      // former gets the additional height.
      if (GetVersion() & 0x80000000u) height += 4;
    }
  }
  // The fields are unsigned, so a negative size would wrap to a huge one.
  measure->itemWidth = static_cast<UINT>(std::max(width, 0));
  measure->itemHeight = static_cast<UINT>(std::max(height, 0));
  message.Result = 1;
  return true;
}

bool DrawWindowMenuItem(TSkinnedForm& form, TMessage& message) {
  auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
  if (!draw || draw->CtlType != ODT_MENU) return false;
  const UINT id = draw->itemID;
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  // For owner-drawn menus hwndItem holds the menu's handle, not a window's.
  const HMENU menu = reinterpret_cast<HMENU>(draw->hwndItem);
  TMenuItem* item = nullptr;
  const int saved = SaveDC(draw->hDC);
  // Stays true unless a branch gives the item back to the window; the lambda can only report that
  // through this variable, as its return merely ends the drawing.
  bool handled = true;
  Guarded("Drawing a menu item", [&] {
    if (IsSystemMenuItem(form, id, &item)) {
      DrawSkinnedItemView(form, ViewOfItem(*item), draw->hDC, draw->rcItem, selected, menu);
      return;
    }
    if (!form.WindowMenu) {
      handled = false;
      return;
    }
    // For a form with MdiRole 1 on Windows NT 4 the drawing is left to the window. The skinned
    // system menu's items were already dealt with above and are not affected.
    if (form.MdiRole == 1) {
      OSVERSIONINFOA version{};
      version.dwOSVersionInfoSize = sizeof version;
      if (GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion == 4) {
        handled = false;
        return;
      }
    }
    if (SkinManager) SkinManager->ManagerAssignPopupMenu(menu);
    TMainMenu* main = form.FrameworkForm ? form.FrameworkForm->Menu() : nullptr;
    item = main ? main->FindItem(static_cast<WORD>(id)) : nullptr;
    if (item) {
      if (MenuItemElement(form))
        DrawSkinnedItemView(form, ViewOfItem(*item), draw->hDC, draw->rcItem, selected, menu);
      else
        DrawPlainItem(form, ViewOfItem(*item), draw->hDC, draw->rcItem, selected);
      return;
    }
    if (form.FrameworkForm && (InRangeOfPrevious(id) || (id != 0 && TMenu::FindAnyItem(static_cast<WORD>(id))))) {
      handled = false;
      return;
    }
    TMenuItemView view = ViewOfHandleItem(menu, id);
    // The state sent with the message can only disable the item further; it never enables one that
    // the menu itself reports as disabled.
    if (draw->itemState & (ODS_GRAYED | ODS_DISABLED)) view.Enabled = false;
    DrawSkinnedItemView(form, view, draw->hDC, draw->rcItem, selected, menu);
  });
  RestoreDC(draw->hDC, saved);
  if (handled) message.Result = 1;
  return handled;
}

namespace {

// These names also serve as the mark by which the skin recognises its own handlers, so binding,
// testing and clearing must all use the same constants.
constexpr const char* kMeasureHandler = "SkinMenuItemMeasure";
constexpr const char* kDrawHandler = "SkinMenuItemDraw";

bool IsSkinHandler(const TMenuItem& item) {
  return item.OnDrawItem.HandlerName() == kDrawHandler || item.OnMeasureItem.HandlerName() == kMeasureHandler;
}

// The framework's own drawing of the item, its draw handler left out meanwhile.
void FrameworkDraw(TMenuItem& item, TCanvas* canvas, const RECT& rect, bool selected) {
  const TMenuDrawItemEvent handler = item.OnDrawItem;
  item.OnDrawItem = nullptr;
  try {
    item.DrawItem(canvas, rect, selected);
  } catch (...) {
    item.OnDrawItem = handler;
    throw;
  }
  item.OnDrawItem = handler;
}

// The handlers keep their own copy of the finder and ask it for the form at each call, so they
// hold no pointer to a form skin that may be gone. When it finds none, the framework measures and
// draws the item.
void SetOne(TMenuItem& item, const TSkinFinder& skin, bool popup) {
  item.OnMeasureItem.Bind(TMethodBinding{
      kMeasureHandler, TMenuMeasureItemEvent::Function([skin, popup](TObject* sender, TCanvas* canvas, int& width,
                                                                     int& height) {
        TMenuItem& target = *static_cast<TMenuItem*>(sender);
        TSkinnedForm* form = skin();
        if (!form)
          FrameworkMeasure(target, canvas, width, height);
        else if (popup)
          MeasurePopupItem(*form, target, canvas, width, height);
        else
          MeasureMenuBarItem(*form, target, canvas, width, height);
      })});
  item.OnDrawItem.Bind(TMethodBinding{
      kDrawHandler, TMenuDrawItemEvent::Function([skin](TObject* sender, TCanvas* canvas, RECT rect, bool selected) {
        TMenuItem& target = *static_cast<TMenuItem*>(sender);
        if (TSkinnedForm* form = skin())
          DrawSkinnedItem(*form, target, canvas, rect, selected);
        else
          FrameworkDraw(target, canvas, rect, selected);
      })});
}

// The drop-downs of a main menu (the first level is the bar itself); items that draw
// themselves keep their own handlers.
void SetDropDownHandlers(TMenuItem& item, const TSkinFinder& skin, bool on) {
  // Only the children are touched, never the item passed in, which keeps the bar's own entries
  // out. The descent continues below a child that keeps its own handler, so its submenus are still
  // reached.
  for (int i = 0; i < item.Count(); ++i) {
    TMenuItem& child = *item.Items(i);
    if (on && (!child.OnDrawItem || IsSkinHandler(child)))
      SetOne(child, skin, false);
    else if (!on && IsSkinHandler(child))
      ClearSkinItemHandlers(child);
    SetDropDownHandlers(child, skin, on);
  }
}

}  // namespace

// Binds the whole subtree without looking at existing handlers, unlike SetDropDownHandlers, which
// spares items that draw themselves.
void SetSkinItemHandlers(TMenuItem& item, const TSkinFinder& skin, bool popup) {
  SetOne(item, skin, popup);
  for (int i = 0; i < item.Count(); ++i) SetSkinItemHandlers(*item.Items(i), skin, popup);
}

// Each handler is tested on its own, so one that the skin did not set survives. It does not
// descend; callers walk the submenus themselves.
void ClearSkinItemHandlers(TMenuItem& item) {
  if (item.OnMeasureItem.HandlerName() == kMeasureHandler) item.OnMeasureItem = nullptr;
  if (item.OnDrawItem.HandlerName() == kDrawHandler) item.OnDrawItem = nullptr;
}

void SetMenusOwnerDraw(TSkinnedForm& form, bool on) {
  TCustomForm* owner = form.FrameworkForm;
  if (!owner || !form.SkinData) return;
  // Found again at every drawing: a window made anew wears a new form skin, and a form whose
  // skin came off draws its items as the framework does.
  const TSkinFinder skin = [owner]() -> TSkinnedForm* {
    // The finder holds the framework form, not the form skin, so that form must outlive the
    // handlers. The handle is checked first because the lookup goes by window handle.
    if (!SkinManager || !owner->HandleAllocated()) return nullptr;
    TSkinnedForm* found = SkinManager->ManagerFindForm(owner->WindowHandle());
    return found && found->Phase != TSkinnedForm::kPhaseFinished && found->Phase != TSkinnedForm::kPhaseDestroying
               ? found
               : nullptr;
  };
  const TSkinControlTypes kinds = form.SkinData->SkinControls();
  const bool popups = kinds.Contains(xcPopupMenu) && owner->ClassName() != "TwwRichEditForm";
  // A std::function is used because the lambda has to call itself by name to reach the submenus.
  std::function<void(TMenuItem&)> clearAll = [&](TMenuItem& item) {
    ClearSkinItemHandlers(item);
    for (int i = 0; i < item.Count(); ++i) clearAll(*item.Items(i));
  };
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* component = owner->Components(i);
    if (auto* popup = dynamic_cast<TPopupMenu*>(component)) {
      // Only the last two digits of the tag count: with a DisableTag of 99, popups tagged 99 or
      // 199 are passed over, both when switching on and when switching off.
      if (!popups || popup->Tag() % 100 == form.SkinData->DisableTag()) continue;
      popup->SetOwnerDraw(on);
      for (int j = 0; j < popup->Items()->Count(); ++j) {
        if (on)
          SetSkinItemHandlers(*popup->Items()->Items(j), skin, true);
        else
          clearAll(*popup->Items()->Items(j));
      }
    } else if (auto* main = dynamic_cast<TMainMenu*>(component)) {
      if (!kinds.Contains(xcMenuItem)) continue;
      main->SetOwnerDraw(on);
      // Each entry of the bar is passed in as a parent, so handlers start at the first level of
      // its drop-down.
      for (int j = 0; j < main->Items()->Count(); ++j) SetDropDownHandlers(*main->Items()->Items(j), skin, on);
    }
  }
}
