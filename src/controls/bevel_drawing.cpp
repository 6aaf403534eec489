/*
 * Draws frames and arrows straight onto a canvas and hands the caller back a smaller rectangle to
 * lay its content out in. The bevels, the shadow frame and the arrows go through small helpers
 * that set the pen or brush, overwriting what the caller had selected; the border styles bypass
 * them and let the system's DrawEdge work on the device context. No state is kept between calls,
 * so frames nest when the same rectangle is passed from one call to the next.
 */
#include "controls/bevel_drawing.h"

#include <vector>

namespace {

void UseSolidPen(TCanvas* canvas, TColor color) {
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetColor(color);
}

// The clear pen keeps Polygon from outlining the shape, so just the filled area shows. The pen
// stays clear afterwards, which is why line drawing calls UseSolidPen first.
void UseSolidBrushOnly(TCanvas* canvas, TColor color) {
  canvas->Pen()->SetStyle(psClear);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
}

// FrameRect paints its one-pixel border with the brush, not the pen, so the colour has to go into
// the brush.
void FrameInColor(TCanvas* canvas, const RECT& rect, TColor color) {
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->FrameRect(rect);
}

}  // namespace

bool DrawBevelFrame(TCanvas* canvas, RECT& rect, TLUXBevelStyle style, TColor lightColor, TColor shadowColor,
                    int width) {
  if (!canvas || width <= 0) return false;
  TColor topLeft, bottomRight;
  switch (style) {
    case TLUXBevelStyle::bvRaised:
    case TLUXBevelStyle::bvFrameRaised:
      topLeft = lightColor;
      bottomRight = shadowColor;
      break;
    case TLUXBevelStyle::bvLowered:
    case TLUXBevelStyle::bvFrameLowered:
      topLeft = shadowColor;
      bottomRight = lightColor;
      break;
    case TLUXBevelStyle::bvNormal:
      topLeft = bottomRight = clBlack;
      break;
    default:
      return false;
  }

  if (style == TLUXBevelStyle::bvFrameRaised || style == TLUXBevelStyle::bvFrameLowered) {
    // The two frames are one pixel apart and the top-left one is drawn second, so it wins where
    // they cross. For 0,0,20,20 and width 1 they are 1,1,20,20 and 0,0,19,19, and the inside
    // becomes 2,2,18,18.
    for (int i = 0; i < width; ++i) {
      FrameInColor(canvas, RECT{rect.left + i + 1, rect.top + i + 1, rect.right, rect.bottom}, bottomRight);
      FrameInColor(canvas, RECT{rect.left, rect.top, rect.right - i - 1, rect.bottom - i - 1}, topLeft);
    }
    rect = RECT{rect.left + width + 1, rect.top + width + 1, rect.right - width - 1, rect.bottom - width - 1};
    return true;
  }

  // Lines address pixels themselves, while a RECT's right and bottom lie one past the last pixel.
  // The bottom is lowered for both branches, the right here for the thin one; both are raised
  // again at the end.
  rect.bottom -= 1;
  if (width == 1) {
    rect.right -= 1;
    UseSolidPen(canvas, topLeft);
    // Polyline leaves out its final point, which settles who owns the two shared corners: for
    // 0,0,10,10 pixel 9,0 takes bottomRight and pixel 0,9 keeps topLeft.
    canvas->Polyline({{rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}});
    UseSolidPen(canvas, bottomRight);
    canvas->Polyline({{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}});
    rect = RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  } else {
    const RECT o = rect;
    const RECT in{o.left + width, o.top + width, o.right - width, o.bottom - width};
    UseSolidBrushOnly(canvas, bottomRight);
    canvas->Polygon({{o.left, o.bottom + 1},
                     {in.left, in.bottom},
                     {in.right, in.bottom},
                     {in.right, in.top},
                     {o.right, o.top},
                     {o.right, o.bottom + 1}});
    UseSolidBrushOnly(canvas, topLeft);
    canvas->Polygon({{o.left, o.bottom + 1},
                     {in.left, in.bottom},
                     {in.left, in.top},
                     {in.right - 1, in.top},
                     {o.right - 1, o.top},
                     {o.left, o.top}});
    // The right edge was not lowered earlier in this branch, so it loses one here to match the
    // addition below. For 0,0,10,10 and width 2, `in` is 2,2,8,7, this stores 2,2,7,7 and the
    // caller gets 2,2,8,8.
    rect = RECT{in.left, in.top, in.right - 1, in.bottom};
  }
  rect.right += 1;
  rect.bottom += 1;
  return true;
}

bool DrawBevelShadow(TCanvas* canvas, RECT& rect, TColor borderColor, bool transparent, int borderWidth,
                     int shadowDepth, TColor backgroundColor, TColor shadowColor) {
  if (!canvas) return false;
  const int d = shadowDepth;
  UseSolidBrushOnly(canvas, shadowColor);
  canvas->FillRect(RECT{rect.right - d, rect.top + d, rect.right, rect.bottom});
  canvas->FillRect(RECT{rect.left + d, rect.bottom - d, rect.right, rect.bottom});
  if (!transparent) {
    // The brush is still solid from the shadow strips, so changing its colour is enough.
    canvas->Brush()->SetColor(backgroundColor);
    canvas->FillRect(RECT{rect.right - d, rect.top, rect.right, rect.top + d});
    canvas->FillRect(RECT{rect.left, rect.bottom - d, rect.left + d, rect.bottom});
  }
  // For 0,0,100,50 with depth 4 and border width 2 this gives 0,0,96,46, and the two frames leave
  // 2,2,94,44. A border width of 0 draws no frame but the shadow is still taken off.
  rect = RECT{rect.left, rect.top, rect.right - d, rect.bottom - d};
  for (int i = 0; i < borderWidth; ++i) {
    FrameInColor(canvas, rect, borderColor);
    rect = RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  }
  canvas->Pen()->SetWidth(1);
  return true;
}

int BorderStyleWidth(TLUXBorderStyle style) {
  switch (style) {
    case lsNone: return 0;
    case lsSingle:
    case lsSingleRaised:
    case lsSingleLowered: return 1;
    default: return 2;
  }
}

bool DrawBorderStyle(TCanvas* canvas, RECT& rect, TLUXBorderStyle style, UINT extraFlags) {
  if (!canvas) return false;
  const HDC dc = canvas->Handle();
  // BF_ADJUST makes DrawEdge shrink the rectangle by the sides it drew, so a second call lands
  // inside the first: lsDoubleRaised turns 0,0,20,20 into 1,1,19,19 and then 2,2,18,18.
  const UINT f = extraFlags | BF_ADJUST;
  auto edge = [&](UINT kind, UINT flags) { DrawEdge(dc, &rect, kind, flags); };
  switch (style) {
    case lsNone: break;
    case lsSingle:
      edge(BDR_SUNKENOUTER, f | BF_SOFT | BF_LEFT | BF_TOP);
      edge(BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
      break;
    case lsLowered: edge(EDGE_SUNKEN, f | BF_SOFT | BF_RECT); break;
    case lsRaised: edge(EDGE_RAISED, f | BF_SOFT | BF_RECT); break;
    case lsRaisedspb:
    case lsRaisedExt:
      edge(BDR_RAISEDOUTER, f | BF_SOFT | BF_RECT);
      edge(BDR_RAISEDINNER, BF_ADJUST | BF_RIGHT | BF_BOTTOM);
      // The inner edge covered right and bottom alone, leaving 1,1,18,18 of 0,0,20,20. The Ext
      // style also gives up an undrawn pixel at left and top, so the inside is even at 2,2,18,18.
      if (style == lsRaisedExt) {
        rect.left += 1;
        rect.top += 1;
      }
      break;
    case lsLoweredspb:
      edge(BDR_SUNKENOUTER, f | BF_RECT);
      edge(BDR_SUNKENINNER, f | BF_LEFT | BF_TOP);
      break;
    case lsLoweredExt:
      edge(BDR_SUNKENOUTER, f | BF_RECT);
      edge(BDR_SUNKENINNER, BF_ADJUST | BF_LEFT | BF_TOP);
      rect.right -= 1;
      rect.bottom -= 1;
      break;
    case lsFrameInset: edge(EDGE_ETCHED, f | BF_RECT); break;
    case lsFrameOffset:
      edge(BDR_RAISEDINNER, f | BF_RECT);
      edge(BDR_SUNKENOUTER, f | BF_RECT);
      break;
    case lsWindowBorder:
      edge(BDR_RAISEDOUTER, f | BF_RIGHT | BF_BOTTOM);
      // The outer edge has no left or top side, so those are moved by hand before the inner edge
      // is drawn all round.
      rect.left += 1;
      rect.top += 1;
      edge(BDR_RAISEDINNER, f | BF_RECT);
      break;
    case lsSingleRaised: edge(BDR_RAISEDINNER, f | BF_RECT); break;
    case lsSingleLowered: edge(BDR_SUNKENOUTER, f | BF_RECT); break;
    case lsDoubleRaised:
      edge(BDR_RAISEDINNER, f | BF_RECT);
      edge(BDR_RAISEDINNER, f | BF_RECT);
      break;
    case lsDoubleLowered:
      edge(BDR_SUNKENOUTER, f | BF_RECT);
      edge(BDR_SUNKENOUTER, f | BF_RECT);
      break;
  }
  return true;
}

namespace {

void DrawArrowShape(TCanvas* canvas, int x, int y, bool down, TColor color, int size) {
  UseSolidPen(canvas, color);
  // LineTo does not draw its end point, so `to` is one past the last pixel of the row.
  auto row = [&](int from, int to, int at) {
    canvas->MoveTo(from, at);
    canvas->LineTo(to, at);
  };
  if (down) {
    // Each row starts one pixel further in and is two shorter: size 4 gives widths 7, 5, 3 and
    // then the single pixel of the tip.
    for (int i = 0; i <= size - 2; ++i) row(x + i, x + i + 2 * (size - i) - 1, y + i);
    row(x + size - 1, x + size, y + size - 1);
  } else {
    // The tip sits at x + size / 2 and the rows widen evenly around it. With size 4 the tip is at
    // x + 2 and the last row covers x - 1 to x + 5.
    const int c = x + size / 2;
    for (int i = 0; i < size; ++i) row(c - i, c + i + 1, y + i);
  }
}

}  // namespace

void DrawArrow(TCanvas* canvas, int x, int y, bool enabled, bool down, TColor color, int size) {
  if (!canvas || size < 2 || size > 15) return;
  if (!enabled) {
    // The highlight copy goes first so that the gray arrow covers it where they overlap, leaving a
    // light edge at the lower right.
    DrawArrowShape(canvas, x + 1, y + 1, down, clBtnHighlight, size);
    DrawArrowShape(canvas, x, y, down, clGrayText, size);
    return;
  }
  DrawArrowShape(canvas, x, y, down, color, size);
}
