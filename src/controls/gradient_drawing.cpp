/*
 * Computes ramps of colours and paints them as solid shapes, one per colour. DrawGradient chooses
 * the target, the canvas itself or an off-screen bitmap copied over at the end, and sets up
 * palette and clip; DrawShapes then picks the painting order and DrawShape the geometry.
 * DrawGradientRect does the whole job for two colours, with a table and palette that last for that
 * call.
 */
#include "controls/gradient_drawing.h"

#include <memory>

#include "controls/bitmap_drawing.h"
#include "controls/gdi_scopes.h"
#include "framework/rounding.h"

namespace {

struct Channels {
  int R, G, B;
};

// System colours are resolved first, so the arithmetic works on real channel values.
Channels ChannelsOf(TColor color) {
  const COLORREF c = ColorToRGB(color);
  return Channels{GetRValue(c), GetGValue(c), GetBValue(c)};
}

TColor ColorOf(int r, int g, int b) { return static_cast<TColor>(RGB(r, g, b)); }

// Draws colour k of n in the style's shape, in rect (relative to nothing: absolute coordinates).
void DrawShape(TCanvas* canvas, const RECT& r, TLUXGradientStyle style, int k, int n) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int mx = r.left + w / 2, my = r.top + h / 2;
  // The extent of shape k grows to the full size at the last colour. Bands start and end by the
  // same formula, so neighbours meet without a gap: width 10 in 4 colours has its edges at 0, 3,
  // 5, 8 and 10.
  const int sx = MulDiv(k + 1, w, n), sy = MulDiv(k + 1, h, n);
  switch (style) {
    case gstHorizontal:
      canvas->FillRect(RECT{r.left + MulDiv(k, w, n), r.top, r.left + sx, r.bottom});
      break;
    case gstVertical:
      canvas->FillRect(RECT{r.left, r.top + MulDiv(k, h, n), r.right, r.top + sy});
      break;
    case gstSquare: {
      // The two extra pixels make up for the halves rounded down. For width 100 the last square
      // runs from 0 to 102, so it can stick out of the rectangle.
      const int a = sx / 2, b = sy / 2;
      canvas->FillRect(RECT{mx - a, my - b, mx + a + 2, my + b + 2});
      break;
    }
    case gstElliptic: {
      // Dividing by 1.4, just under the root of 2, makes the last ellipse reach the corners: width
      // 100 gives a half axis of 71, where 70.7 is needed. It therefore overhangs the sides.
      const int a = static_cast<int>(Round(sx / 1.4)), b = static_cast<int>(Round(sy / 1.4));
      canvas->Ellipse(mx - a, my - b, mx + a, my + b);
      break;
    }
    case gstTopLeft: canvas->FillRect(RECT{r.left, r.top, r.left + sx + 1, r.top + sy + 1}); break;
    case gstTopRight: canvas->FillRect(RECT{r.right - sx - 1, r.top, r.right, r.top + sy + 1}); break;
    case gstBottomLeft: canvas->FillRect(RECT{r.left, r.bottom - sy - 1, r.left + sx + 1, r.bottom}); break;
    case gstBottomRight: canvas->FillRect(RECT{r.right - sx - 1, r.bottom - sy - 1, r.right, r.bottom}); break;
    // The legs are twice sx and sy because legs of full width and height would cover just half the
    // rectangle. At 100 by 50 the last triangle runs about 200 along the top and 100 down the
    // side.
    case gstTopLeftDiagonal:
      // A triangle from the top-left corner whose long side crosses the rectangle: the
      // largest one (the last colour) covers it whole.
      canvas->Polygon({{r.left - 1, r.top - 1}, {r.left + 2 * sx, r.top - 1}, {r.left - 1, r.top + 2 * sy}, {r.left - 1, r.top - 1}});
      break;
    case gstTopRightDiagonal:
      canvas->Polygon({{r.right, r.top - 1}, {r.right - 2 * sx - 1, r.top - 1}, {r.right, r.top + 2 * sy}, {r.right, r.top - 1}});
      break;
  }
}

void DrawShapes(TCanvas* canvas, const RECT& r, TLUXGradientStyle style, const TLUXColorList& colors) {
  const int n = static_cast<int>(colors.size());
  // With a pen, Ellipse and Polygon would outline every colour step.
  canvas->Pen()->SetStyle(psClear);
  canvas->Brush()->SetStyle(bsSolid);
  // Outside the two band styles the shapes overlap, so the largest, the last colour, goes first
  // and the smaller ones on top. The other way round it would cover them all.
  const bool lastFirst = style != gstHorizontal && style != gstVertical;
  for (int j = 0; j < n; ++j) {
    const int k = lastFirst ? n - 1 - j : j;
    canvas->Brush()->SetColor(colors[static_cast<size_t>(k)]);
    DrawShape(canvas, r, style, k, n);
  }
}

}  // namespace

TColor BlendColor(TColor a, TColor b, int i, int n) {
  // With no steps the result is the first colour, resolved to RGB; this also avoids the division
  // by zero.
  if (n == 0) return ColorOf(ChannelsOf(a).R, ChannelsOf(a).G, ChannelsOf(a).B);
  const Channels ca = ChannelsOf(a), cb = ChannelsOf(b);
  // The fraction is taken in floating point: from 0 to 255, step 1 of 4 is 63.75 and rounds to 64.
  auto mix = [&](int x, int y) { return static_cast<int>(Round(x + (y - x) * static_cast<double>(i) / n)); };
  return ColorOf(mix(ca.R, cb.R), mix(ca.G, cb.G), mix(ca.B, cb.B));
}

void BuildGradientColors(TColor a, TColor b, int count, bool first, TLUXColorList& list) {
  if (first) list.clear();
  // The list has been cleared by now if this is the first ramp, so a count of 0 leaves it empty.
  if (count <= 0) return;
  const Channels ca = ChannelsOf(a), cb = ChannelsOf(b);
  // Both ends are included: 0 to 255 in 4 colours gives 0, 85, 170, 255. A single colour is
  // handled apart because MulDiv returns -1 for a zero divisor.
  auto channel = [&](int x, int y, int i) { return count == 1 ? x : x + MulDiv(i, y - x, count - 1); };
  // A following ramp skips its first colour, which the ramp before it has already added.
  for (int i = first ? 0 : 1; i < count; ++i)
    list.push_back(ColorOf(channel(ca.R, cb.R, i), channel(ca.G, cb.G, i), channel(ca.B, cb.B, i)));
}

// The caller owns the returned palette and must delete it.
HPALETTE CreateGradientPalette(const TLUXColorList& colors) {
  if (colors.empty()) return nullptr;
  const size_t n = std::min<size_t>(colors.size(), 256);
  // LOGPALETTE ends in an array declared with one entry, so the space for the others has to come
  // from a raw buffer.
  std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * n);
  auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = static_cast<WORD>(n);
  for (size_t i = 0; i < n; ++i) {
    const COLORREF c = ColorToRGB(colors[i]);
    // PC_NOCOLLAPSE asks for an unused system palette entry before the colour is matched to an
    // existing one.
    lp->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), PC_NOCOLLAPSE};
  }
  return CreatePalette(lp);
}

void DrawGradient(TCanvas* canvas, const RECT& rect, TLUXGradientStyle style, HPALETTE palette, uint16_t flags,
                  const TLUXColorList& colors, const POINT* origin) {
  if (!canvas || colors.empty() || rect.right <= rect.left || rect.bottom <= rect.top) return;
  const HDC dc = canvas->Handle();
  std::unique_ptr<TLUXRealizedPalette> realized;
  const bool usePalette = (flags & LUXDrawPalette) && palette && LUXRealizesPalettes();
  // The pointer makes the guard optional; it lives until the function returns, so the old palette
  // comes back after the last drawing.
  if (usePalette) realized = std::make_unique<TLUXRealizedPalette>(dc, palette);
  if (flags & LUXDrawOffscreen) {
    TBitmap offscreen;
    // Shapes are drawn from 0, 0 here, and the bitmap's own edges cut whatever overhangs, so this
    // path needs no clip.
    offscreen.SetSize(rect.right - rect.left, rect.bottom - rect.top);
    const RECT local{0, 0, offscreen.Width(), offscreen.Height()};
    {
      // The inner block ends this guard while the bitmap and its context still exist.
      std::unique_ptr<TLUXRealizedPalette> offscreenPalette;
      if (usePalette) offscreenPalette = std::make_unique<TLUXRealizedPalette>(offscreen.Canvas()->Handle(), palette);
      DrawShapes(offscreen.Canvas(), local, style, colors);
    }
    BitBlt(dc, rect.left, rect.top, local.right, local.bottom, offscreen.Canvas()->Handle(), 0, 0, SRCCOPY);
    GdiFlush();
    return;
  }
  std::unique_ptr<TLUXClipToRect> clip;
  // Without this flag the overhanging shapes paint outside rect. The origin moves just the clip,
  // not the shapes.
  if (flags & LUXDrawClip) clip = std::make_unique<TLUXClipToRect>(dc, rect, origin);
  DrawShapes(canvas, rect, style, colors);
  GdiFlush();
}

void DrawGradientRect(TCanvas* canvas, const RECT& rect, TColor a, TColor b, int colorCount, TLUXGradientStyle style,
                      uint16_t flags) {
  TLUXColorList colors;
  BuildGradientColors(a, b, colorCount, true, colors);
  HPALETTE palette = (flags & LUXDrawPalette) ? CreateGradientPalette(colors) : nullptr;
  DrawGradient(canvas, rect, style, palette, flags, colors);
  // DrawGradient has put the old palette back by the time it returns, so this one is no longer
  // selected when it is deleted.
  if (palette) DeleteObject(palette);
}
