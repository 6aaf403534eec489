/*
 * Paints the tabs of two kinds of control from the skin's Tabs entry: a native tab control with
 * its tabs on any side, and a framework tab set whose tabs are read through named properties.
 * Attaching and refreshing prepare turned copies of the skin's images, which the Draw methods rely
 * on, so a skin change needs a Refresh before the next paint. Both build the row of tabs in a
 * memory bitmap and then copy it to the target, and the scroll arrows get a TSkinUpDown of their
 * own.
 */
#include "skin/skin_tabs.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/classes.h"
#include "framework/graphics.h"
#include "skin/skin_control_drawing.h"
#include "skin/skin_data.h"
#include "skin/skin_properties.h"
#include "skin/skin_range_controls.h"
#include "skin/skin_render.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

bool HasTabImages(const TSkinModel& skin) {
  return skin.Tabs && !skin.Tabs->Image.Empty() && !skin.Tabs->Image2.Empty();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TSkinTab

int TSkinTab::OrientationOf(DWORD style) {
  // TCS_BOTTOM has the same value as TCS_RIGHT, so together with TCS_VERTICAL it means tabs on the
  // right. The results are 0 top, 1 bottom, 2 left and 3 right.
  const bool bottom = (style & TCS_BOTTOM) != 0;
  const bool vertical = (style & TCS_VERTICAL) != 0;
  if (bottom) return vertical ? 3 : 1;
  return vertical ? 2 : 0;
}

void TSkinTab::PrepareImages() {
  Orientation = OrientationOf(Style());
  if (!HasTabImages(Skin())) return;
  // The copies start from the skin's own images each time, so a repeated call does not turn them
  // twice. For tabs at the side only the border is turned here: the tab image stays upright
  // because Draw paints the strip lying flat and then turns it whole.
  TabImage.Assign(Skin().Tabs->Image);
  BorderImage.Assign(Skin().Tabs->Image2);
  switch (Orientation) {
    case 1:
      BitmapFlip(TabImage);
      BitmapFlip(BorderImage);
      break;
    case 2:
      BitmapRotateA(BorderImage);
      break;
    case 3:
      BitmapRotateB(BorderImage);
      break;
    default:
      break;
  }
}

bool TSkinTab::FindArrows() {
  // The native control creates its arrows only once the tabs no longer fit, so Draw looks for them
  // again at each paint. The skin is attached the first time they are found.
  HWND arrows = FindWindowExA(Handle, nullptr, UPDOWN_CLASSA, nullptr);
  if (!arrows) return false;
  if (!UpDown) {
    UpDown = new TSkinUpDown(Owner());
    UpDown->AttachHWND(arrows, SkinData, Canvas, SkinForm);
  }
  return (GetWindowLongA(arrows, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TSkinTab::AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) {
  if (Attached) return;
  // The base comes first: the steps below use the window, skin and canvas it stores.
  TSkinControl::AttachFrameworkControl(form, skin, canvas, recolour);
  ControlEnabled = !(Style() & WS_DISABLED);
  PrepareImages();
  FindArrows();
  SkinEnabled = true;
}

void TSkinTab::AttachHWND(HWND window, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form) {
  if (Attached) return;
  TSkinControl::AttachHWND(window, skin, canvas, form);
  ControlEnabled = !(Style() & WS_DISABLED);
  PrepareImages();
  FindArrows();
  SkinEnabled = true;
  Focused = GetFocus() == Handle;
  Text = WindowText();
}

void TSkinTab::Refresh() {
  TSkinControl::Refresh();
  PrepareImages();
}

void TSkinTab::Draw(HDC dc, const RECT& rect) {
  const TDataSkinBorder* tabs = Skin().Tabs.get();
  if (!tabs) return;
  const bool arrowsShown = FindArrows();
  const RECT W = rect;
  RECT P = W;
  SendMessageA(Handle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&P));
  // P grows from the display area to the page frame, less one pixel on the side of the tabs. With
  // tabs on top, W.top 0 and a display area starting at y = 24, the frame starts at 24 - 4 + 1 =
  // 21 and the strip takes rows 0 to 20.
  InflateRect(&P, 4, 4);
  switch (Orientation) {
    case 1: P.bottom -= 1; break;
    case 2: P.left += 1; break;
    case 3: P.right -= 1; break;
    default: P.top += 1; break;
  }
  const int count = static_cast<int>(SendMessageA(Handle, TCM_GETITEMCOUNT, 0, 0));
  const int focus = static_cast<int>(SendMessageA(Handle, TCM_GETCURFOCUS, 0, 0));
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(Handle, TCM_GETIMAGELIST, 0, 0));

  if (!tabs->Image.Empty() && !TabImage.Empty()) {
    RECT S{};
    switch (Orientation) {
      case 1: S = RECT{W.left, P.bottom, W.right, W.bottom}; break;
      case 2: S = RECT{W.left, W.top, P.left, W.bottom}; break;
      case 3: S = RECT{P.right, W.top, W.right, W.bottom}; break;
      default: S = RECT{W.left, W.top, W.right, P.top}; break;
    }
    const bool sideways = Orientation >= 2;
    StripBitmap.SetSize(sideways ? Height(S) : Width(S), sideways ? Width(S) : Height(S));
    if (!StripBitmap.Empty()) {
      {
        // The inner block ends this DC, after the font is selected back, before the bitmap is
        // turned. The copy below needs a new DC on the turned bitmap.
        TSkinBitmapDC strip(StripBitmap);
        const HDC s = strip.Handle();
        FillParentColor(*this, s, RECT{0, 0, StripBitmap.Width(), StripBitmap.Height()});
        const TSelectObject font(s, WindowFont());
        const int B = StripBitmap.Width();
        for (int i = 0; i < count; ++i) {
          char16_t text[81] = {};
          TCITEMW item{};
          item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_STATE;
          item.pszText = reinterpret_cast<LPWSTR>(text);
          item.cchTextMax = 80;
          SendMessageW(Handle, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
          RECT t{};
          if (!SendMessageA(Handle, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&t))) continue;
          switch (Orientation) {
            case 1: OffsetRect(&t, 0, -(P.bottom + 1)); break;
            // Tabs on the left run from right to left in the flat strip, and turning it puts them
            // back in order. With B = 200, a tab at {2, 10, 22, 60} is painted at {140, 2, 190,
            // 22}.
            case 2: t = RECT{B - t.bottom, t.left, B - t.top, t.right}; break;
            // Tabs on the right keep their order, with the window's right edge as the strip's top.
            // With W.right = 200, a tab at {178, 10, 198, 60} is painted at {9, 2, 59, 22}.
            case 3: t = RECT{t.top - 1, W.right - t.right, t.bottom - 1, W.right - t.left}; break;
            default: OffsetRect(&t, 0, 1); break;
          }
          const int frame = i == focus ? 2 : 1;
          DrawSkinElement(s, t, TabImage, tabs->Margins(), frame, tabs->FrameCount, tabs->Trans != 0, tabs->Tile != 0,
                          false);
          const COLORREF old =
              SetTextColor(s, SkinColourToRGB(frame == 2 ? tabs->MouseOverColour2 : tabs->NormalColour2));
          DrawImageText(s, t, DT_CENTER, std::u16string(text), item.iImage, images);
          SetTextColor(s, old);
        }
      }
      if (Orientation == 3) BitmapRotateB(StripBitmap);
      if (Orientation == 2) BitmapRotateA(StripBitmap);
      TSkinBitmapDC strip(StripBitmap);
      HWND arrows = arrowsShown ? FindWindowExA(Handle, nullptr, UPDOWN_CLASSA, nullptr) : nullptr;
      if (arrows) {
        RECT a{};
        GetWindowRect(arrows, &a);
        MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&a), 2);
        // Window-DC coordinates: client points moved by the client area's place in the window.
        POINT origin{0, 0};
        ClientToScreen(Handle, &origin);
        RECT window{};
        GetWindowRect(Handle, &window);
        OffsetRect(&a, origin.x - window.left, origin.y - window.top);
        // Leaves the arrows' rectangle out of the copy, which would otherwise paint over them.
        // SelectClipRgn takes a copy of the region, so both objects can be freed at the end of the
        // block.
        TGdiObject<HRGN> clip(CreateRectRgnIndirect(&W));
        TGdiObject<HRGN> hole(CreateRectRgnIndirect(&a));
        CombineRgn(clip.Get(), clip.Get(), hole.Get(), RGN_DIFF);
        SelectClipRgn(dc, clip.Get());
        BitBlt(dc, S.left, S.top, Width(S), Height(S), strip.Handle(), 0, 0, SRCCOPY);
        SelectClipRgn(dc, nullptr);
      } else {
        BitBlt(dc, S.left, S.top, Width(S), Height(S), strip.Handle(), 0, 0, SRCCOPY);
      }
    }
  }
  if (!tabs->Image.Empty() && !BorderImage.Empty())
    DrawFrameBorders(dc, P, BorderImage, TSkinMargins{4, 5, 4, 4}, 1, 1, false);
}

// ---------------------------------------------------------------------------------------------
// TSkinTab31

void TSkinTab31::PrepareImage() {
  // Cleared first, so a skin without a tab image leaves it empty. Draw tests for that before it
  // dereferences Skin().Tabs.
  TabImage.Clear();
  if (!Skin().Tabs || Skin().Tabs->Image.Empty()) return;
  TabImage.Assign(Skin().Tabs->Image);
  BitmapFlip(TabImage);
}

void TSkinTab31::AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool) {
  if (Attached) return;
  auto* tabSet = dynamic_cast<TWinControl*>(Owner());
  if (!tabSet) return;
  TSkinControl::AttachHWND(tabSet->Handle(), skin, canvas, form);
  Control = tabSet;
  PrepareImage();
  if (tabSet->ComponentCount() > 0) {
    auto* scroller = dynamic_cast<TWinControl*>(tabSet->Components(0));
    if (scroller && scroller->InheritsFrom(std::string("TScroller"))) {
      Scroller = scroller;
      UpDown = new TSkinUpDown(Owner());
      UpDown->Horizontal = 1;
      UpDown->AttachHWND(scroller->Handle(), skin, canvas, form);
    }
  }
}

void TSkinTab31::Refresh() {
  TSkinControl::Refresh();
  PrepareImage();
}

bool TSkinTab31::BeforeMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      if (message.WParam) {
        // A copy is painted from, so that the message the control's own procedure gets next is
        // unchanged.
        TMessage copy = message;
        PaintMessage(copy);
      } else {
        // Painting on the window DC validates nothing: the control's own procedure still gets
        // the message (and its BeginPaint), and the base paints once more after it.
        PaintNow(nullptr);
      }
      return true;
    case WM_ERASEBKGND:
      message.Result = 1;
      return false;
    default:
      return TSkinControl::BeforeMessage(message);
  }
}

void TSkinTab31::Draw(HDC dc, const RECT& rect) {
  if (!Control || TabImage.Empty()) return;
  const TDataSkinBorder& tabs = *Skin().Tabs;
  work_.SetSize(Width(rect), Height(rect));
  if (work_.Empty()) return;
  TSkinBitmapDC work(work_);
  const HDC w = work.Handle();
  FillFaceColor(*this, w, RECT{0, 0, work_.Width(), work_.Height()});
  // The font must be selected before the loop, because the tab widths are measured with it.
  const TSelectObject font(w, ControlFont());
  auto* names = dynamic_cast<TStrings*>(GetPropObject(Control, "Tabs"));
  const int selected = static_cast<int>(GetPropOrd(Control, "TabIndex"));
  const int first = std::max(0, static_cast<int>(GetPropOrd(Control, "FirstIndex")));
  int x = std::max(0, static_cast<int>(GetPropOrd(Control, "StartMargin")));
  const int limit = work_.Width() - std::max(0, static_cast<int>(GetPropOrd(Control, "EndMargin")));
  const bool scrollerShown = Scroller && Scroller->Visible();
  const bool enabled = !(Style() & WS_DISABLED);
  for (int i = first; names && i < names->Count(); ++i) {
    const std::u16string text = AnsiToWide(names->Strings(i));
    SIZE size{};
    GetTextExtentPoint32W(w, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &size);
    const int tabWidth = size.cx + 9;
    // With the scroller visible, 12 more pixels must stay free. At x = 100 and limit = 200, a text
    // 85 wide makes a tab of 94: it ends at 194 and is drawn, but with the scroller it needs 206
    // and is left out.
    if ((scrollerShown ? x + 12 + tabWidth : x + tabWidth) > limit) continue;
    const RECT t{x, 0, x + tabWidth, work_.Height()};
    const int frame = i == selected ? 2 : 1;
    DrawSkinElement(w, t, TabImage, tabs.Margins(), frame, tabs.FrameCount, tabs.Trans != 0, tabs.Tile != 0, false);
    const COLORREF old = SetTextColor(w, SkinColourToRGB(frame == 2 ? tabs.MouseOverColour2 : tabs.NormalColour2));
    DrawControlText(w, t, DT_CENTER, enabled, text);
    SetTextColor(w, old);
    x += tabWidth;
  }
  BitBlt(dc, rect.left, rect.top, Width(rect), Height(rect), w, 0, 0, SRCCOPY);
}
