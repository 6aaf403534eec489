/*
 * Paints a button's face in one of several looks and hands back, through rect, where the content
 * goes. DrawThemedButtonFace tries the system theme first when LUXFaceThemed is set; if that is
 * not possible, office styles get a tinted rectangle and the others go to DrawButtonFace. That
 * function works from the outside in: background, focus or default frame, the style's edges, focus
 * rectangle. Nothing is kept between calls, but the canvas's pen and brush are left as last set.
 */
#include "controls/button_faces.h"

#include <vsstyle.h>

#include "controls/bevel_drawing.h"
#include "controls/lux_application.h"
#include "controls/theme_drawing.h"
#include "controls/theme_library.h"
#include "framework/scope_guards.h"

namespace {

constexpr COLORREF Grey = RGB(128, 128, 128);

// Relies on the enum's order: a style inserted between these two joins the flat family, and so
// takes the toolbar theme.
bool IsFlatFamily(TLUXUserButtonStyle style) { return style >= ubsClassicFlat && style <= ubsExplorerColored; }
bool IsExplorer(TLUXUserButtonStyle style) { return style == ubsExplorer || style == ubsExplorerColored; }
bool IsOffice(TLUXUserButtonStyle style) { return style == ubsOffice || style == ubsOfficeTransp; }

void FillWith(TCanvas* canvas, const RECT& rect, TColor color) {
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->FillRect(rect);
}

// A rectangle outline in the colour (the inside left as it is).
void Outline(TCanvas* canvas, const RECT& rect, TColor color) {
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetColor(color);
  canvas->Brush()->SetStyle(bsClear);
  canvas->Rectangle(rect);
}

void Line(TCanvas* canvas, int x1, int y1, int x2, int y2, TColor color) {
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetColor(color);
  canvas->MoveTo(x1, y1);
  canvas->LineTo(x2, y2);
}

// With BF_ADJUST in the flags DrawEdge shrinks rect to the inside of the edge, so a following call
// nests within it; without the flag rect stays as it was.
void Edge(TCanvas* canvas, RECT& rect, UINT edge, UINT flags) { DrawEdge(canvas->Handle(), &rect, edge, flags); }

// The dark frame of a focused or default button: soft sunken at the left and top, raised at the
// right and bottom.
void DarkOuterFrame(TCanvas* canvas, RECT& rect, UINT middle) {
  // Neither call adjusts rect, so both draw on the same one-pixel border and the caller must step
  // inside it afterwards.
  Edge(canvas, rect, BDR_SUNKENOUTER, BF_LEFT | BF_TOP | BF_SOFT | middle);
  Edge(canvas, rect, BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM | middle);
}

// Right and bottom are excluded, hence the - 1: in a face of 0,0,75,25 the far corner is pixel
// 74,24. The corners take the system face colour, not the button's own.
void ClearCorners(TCanvas* canvas, const RECT& rect) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const HDC dc = canvas->Handle();
  SetPixel(dc, rect.left, rect.top, face);
  SetPixel(dc, rect.right - 1, rect.top, face);
  SetPixel(dc, rect.left, rect.bottom - 1, face);
  SetPixel(dc, rect.right - 1, rect.bottom - 1, face);
}

void FocusFrame(TCanvas* canvas, const RECT& face, int inset) {
  RECT focus = face;
  InflateRect(&focus, -inset, -inset);
  canvas->Brush()->SetStyle(bsClear);
  const HDC dc = canvas->Handle();
  // DrawFocusRect draws by XOR, so a second call on the same rectangle removes the mark; the text
  // colour is fixed first to keep the result independent of earlier drawing.
  SetTextColor(dc, RGB(0, 0, 0));
  DrawFocusRect(dc, &focus);
}

}  // namespace

// State 7 is in both sets, pressed and disabled at once; the themed code tests disabled last, so
// that look wins.
bool FaceStateLooksPressed(uint8_t state) { return state == 3 || state == 4 || state == 6 || state == 7; }
bool FaceStateLooksDisabled(uint8_t state) { return state == 1 || state == 7; }

// On entry rect is the whole face, on return the content's area. For 0,0,75,25 it becomes
// 3,3,72,22, or 4,4,73,23 when pressed; ubsWin31 insets by 4 and gives 4,4,71,21 when not pressed.
// The result is always true.
bool DrawButtonFace(TCanvas* canvas, bool hot, RECT& rect, TColor color, uint16_t faceFlags, uint8_t faceState,
                    TLUXUserButtonStyle style) {
  const RECT entry = rect;
  RECT r = rect;
  const bool pressed = FaceStateLooksPressed(faceState);
  const UINT middle = (faceFlags & LUXFaceFillInterior) ? BF_MIDDLE : 0;

  // The background; a latched button shows the checker of its colour unless it is flat and hot.
  if (!IsExplorer(style)) {
    // Explorer styles skip this fill, so what is already on the canvas stays behind the button.
    if (faceState == LUXFaceStateDown && !(IsFlatFamily(style) && hot)) {
      const TGdiObject<HBRUSH> dither(CreatePatternBrush(LUXApplication()->GetCheckerBitmap(color)->Handle()));
      FillRect(canvas->Handle(), &r, dither.Get());
    } else {
      FillWith(canvas, r, color);
    }
  }

  // The focused or default button's dark frame.
  if (!pressed && (faceFlags & (LUXFaceFocused | LUXFaceDefault))) {
    DarkOuterFrame(canvas, r, middle);
    if (style == ubsWin31 && (faceFlags & LUXFaceWin31Corners)) {
      ClearCorners(canvas, r);
      // The corners belong to the outermost frame only; with the flag dropped, the ubsWin31 case
      // does not clear those of its inner frame. faceFlags is a copy, so the caller's value is
      // unchanged.
      faceFlags &= ~LUXFaceWin31Corners;
    }
    InflateRect(&r, -1, -1);
  }

  // The style's edges.
  int contentInset = 3;
  switch (style) {
    case ubsWin31:
      DarkOuterFrame(canvas, r, middle);
      if (faceFlags & LUXFaceWin31Corners) ClearCorners(canvas, r);
      InflateRect(&r, -1, -1);
      if (pressed) {
        Edge(canvas, r, BDR_SUNKENINNER, BF_LEFT | BF_TOP | middle);
      } else {
        // The same call twice makes a two-pixel bevel, because BF_ADJUST moves r inward after the
        // first.
        Edge(canvas, r, BDR_RAISEDINNER, BF_ADJUST | BF_RECT | middle);
        Edge(canvas, r, BDR_RAISEDINNER, BF_ADJUST | BF_RECT | middle);
      }
      // Without the focus frame, one pixel of frame and two of bevel make 3, so an inset of 4
      // keeps one pixel clear.
      contentInset = 4;
      break;
    case ubsWin40:
      if (faceFlags & LUXFaceWin40Full3D) {
        if (!pressed)
          DrawBorderStyle(canvas, r, lsRaisedspb, BF_RECT | middle);
        else if (faceFlags & LUXFaceSunkenEdge)
          Edge(canvas, r, EDGE_SUNKEN, BF_RECT | middle);
        else
          DrawBorderStyle(canvas, r, lsLowered, middle);
      } else if (!pressed) {
        // The dark frame is already outside r here, so the bevel is built in two steps: a full
        // outer edge, then an inner one at the right and bottom only.
        if (faceFlags & LUXFaceFocused) {
          Edge(canvas, r, BDR_RAISEDOUTER, BF_ADJUST | BF_SOFT | BF_RECT | middle);
          Edge(canvas, r, BDR_RAISEDINNER, BF_ADJUST | BF_RIGHT | BF_BOTTOM | middle);
        } else {
          DrawBorderStyle(canvas, r, lsRaisedspb, middle);
        }
      } else {
        Outline(canvas, r, clBlack);
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        Outline(canvas, inner, static_cast<TColor>(Grey));
        canvas->Pen()->SetColor(clBlack);
      }
      break;
    case ubsClassicFlat:
    case ubsFlat:
    case ubsFlatUnColored:
    case ubsNavigator:
    case ubsExplorer:
    case ubsExplorerColored: {
      const bool framed = style == ubsNavigator || style == ubsClassicFlat;
      if (framed && (hot || pressed)) {
        // No pen is set for this frame, so it takes the colour and style the canvas already has.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(r);
        InflateRect(&r, -1, -1);
      }
      // Pressed goes before hot, and an idle explorer button gets no edge here at all.
      if (pressed)
        Edge(canvas, r, BDR_SUNKENOUTER, BF_ADJUST | BF_RECT | middle);
      else if (hot)
        Edge(canvas, r, BDR_RAISEDINNER, BF_ADJUST | BF_RECT | middle);
      else if (!IsExplorer(style))
        FillWith(canvas, r, color);
      break;
    }
    case ubsClassic:
      Outline(canvas, r, clBlack);
      if (pressed) {
        // LineTo leaves out its end point: for 0,0,75,25 this covers x 1 to 73 and stays inside
        // the black outline.
        Line(canvas, r.left + 1, r.top + 1, r.right - 1, r.top + 1, static_cast<TColor>(Grey));
        Line(canvas, r.left + 1, r.top + 1, r.left + 1, r.bottom - 1, static_cast<TColor>(Grey));
      } else {
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        Edge(canvas, inner, BDR_RAISEDINNER, BF_ADJUST | BF_RECT | middle);
      }
      break;
    case ubsIntegrated:
    case ubsCombo:
      if (pressed) {
        Outline(canvas, r, static_cast<TColor>(Grey));
      } else {
        // A black frame whose top and left are the button face again, a white frame inside it,
        // and grey at the inner right and bottom.
        Outline(canvas, r, clBlack);
        // Stopping at right - 1 and bottom - 1 keeps the outline's right column and bottom row
        // black up to their ends.
        Line(canvas, r.left, r.top, r.right - 1, r.top, clBtnFace);
        Line(canvas, r.left, r.top, r.left, r.bottom - 1, clBtnFace);
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        Outline(canvas, inner, clWhite);
        Line(canvas, inner.right - 1, inner.top, inner.right - 1, inner.bottom, static_cast<TColor>(Grey));
        Line(canvas, inner.left, inner.bottom - 1, inner.right, inner.bottom - 1, static_cast<TColor>(Grey));
      }
      break;
    case ubsWin40Ext:
      if (pressed)
        Edge(canvas, r, EDGE_SUNKEN, BF_RECT | middle);
      else if (hot)
        DrawBorderStyle(canvas, r, lsRaisedspb, middle);
      else
        Edge(canvas, r, BDR_RAISEDINNER, BF_ADJUST | BF_RECT | middle);
      break;
    // Only the background fill applies here; the tinted office look is painted by
    // DrawThemedButtonFace.
    case ubsOffice:
    case ubsOfficeTransp:
      break;
  }

  // The focus rectangle.
  if (faceFlags & LUXFaceFocused) FocusFrame(canvas, entry, pressed ? 4 : 3);

  // The content.
  rect = entry;
  // Measured from the entry rectangle, not from the shrunken r, so the content does not move when
  // the button gains the focus frame.
  InflateRect(&rect, -contentInset, -contentInset);
  if (pressed) OffsetRect(&rect, 1, 1);
  return true;
}

// rect changes by path: the theme leaves it whole even when pressed, the office fallback only
// shifts it, and DrawButtonFace also insets it.
bool DrawThemedButtonFace(HWND window, TCanvas* canvas, bool hot, TColor color, uint16_t faceFlags,
                          uint8_t faceState, TLUXUserButtonStyle style, RECT& rect) {
  const bool pressed = FaceStateLooksPressed(faceState);
  const bool disabled = FaceStateLooksDisabled(faceState);
  if (faceFlags & LUXFaceThemed) {
    const WCHAR* classList;
    // In these theme classes part 1 is the plain button (the drop-down button of a combo box) and
    // state 1 its normal look.
    int part = 1, state = 1;
    RECT face = rect;
    if (style == ubsCombo) {
      classList = L"COMBOBOX";
      // In each branch a later assignment overrides an earlier one, so disabled beats pressed and
      // pressed beats hot.
      if ((faceFlags & LUXFaceHot) || hot) state = CBXS_HOT;
      if (pressed) state = CBXS_PRESSED;
      if (disabled) state = CBXS_DISABLED;
    } else if (IsFlatFamily(style) || IsOffice(style)) {
      classList = L"TOOLBAR";
      if (faceFlags & LUXFaceDropDown) part = (faceFlags & LUXFaceSplitDropDown) ? TP_SPLITBUTTONDROPDOWN : TP_SPLITBUTTON;
      if (hot) state = faceState == LUXFaceStateDown ? TS_HOTCHECKED : TS_HOT;
      if (faceState == LUXFaceStateDown && !hot) state = TS_CHECKED;
      if (faceState == LUXFaceStatePressed) state = TS_PRESSED;
      // State 7 becomes pressed here and disabled on the next line.
      if (faceState == 6 || faceState == 7) state = TS_PRESSED;
      if (disabled) state = TS_DISABLED;
    } else {
      classList = L"BUTTON";
      // The push button is drawn one pixel larger on each side, 0,0,75,25 as -1,-1,76,26; the
      // focus frame still follows rect.
      InflateRect(&face, 1, 1);
      if (faceFlags & LUXFaceDefault) state = PBS_DEFAULTED;
      if (hot) state = PBS_HOT;
      if (pressed) state = PBS_PRESSED;
      if (disabled) state = PBS_DISABLED;
    }
    const TLUXThemeData theme(window, classList);
    const TLUXThemeLibrary& library = ThemeLibrary();
    // A theme that does not open, a missing function or a failed draw all lead to the unthemed
    // painting below.
    if (theme && library.DrawThemeBackground &&
        SUCCEEDED(library.DrawThemeBackground(theme.Handle(), canvas->Handle(), part, state, &face, nullptr))) {
      if (faceFlags & LUXFaceFocused) FocusFrame(canvas, rect, 3);
      return true;
    }
  }
  if (!IsOffice(style)) return DrawButtonFace(canvas, hot, rect, color, faceFlags, faceState, style);

  // The office look without a theme: a tinted fill with a blue frame when pressed or hot.
  TColor fill = color;
  if (pressed) fill = static_cast<TColor>(RGB(214, 223, 247));
  // Hot is tested last, so a pressed button under the mouse shows the hot tint, the darker one
  // when latched.
  if (hot) fill = static_cast<TColor>(faceState == LUXFaceStateDown ? RGB(141, 168, 224) : RGB(198, 211, 239));
  // Compared as RGB because color may be a system colour. Equal values mean no tint applies:
  // ubsOffice is then filled plainly, while ubsOfficeTransp leaves the canvas untouched.
  if (ColorToRGB(fill) != ColorToRGB(color)) {
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(static_cast<TColor>(RGB(49, 105, 198)));
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(fill);
    canvas->Rectangle(rect);
  } else if (style == ubsOffice) {
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(color);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->Rectangle(rect);
  }
  if (faceFlags & LUXFaceFocused) FocusFrame(canvas, rect, 3);
  if (pressed) OffsetRect(&rect, 1, 1);
  // Only this office path returns false.
  return false;
}
