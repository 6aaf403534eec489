/*
 * Recolours glyphs by reading their pixels one at a time. Both procedures first copy the source to
 * a 32-bit bitmap, so one pixel format serves for any source, then sort the pixels by key colour
 * and brightness. The grey copy writes new colours into those pixels and copies them back; the
 * disabled one turns them into a one-bit stencil and paints through it. Direct pixel access and
 * GDI calls alternate, so pending GDI work must be flushed before pixels are read.
 */
#include "controls/glyph_drawing.h"

#include <cstring>

#include "framework/rounding.h"

namespace {

// The plain sum of the three channels, 0 to 765.
int Brightness(uint32_t p) { return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)); }

// A COLORREF has red in its low byte, a 32-bit pixel has blue there: RGB(255, 0, 0) is 0x0000FF
// and becomes 0xFF0000.
uint32_t PixelOf(TColor color) {
  const COLORREF c = ColorToRGB(color);
  return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// The picture as exact 32-bit pixels.
void CopyAs32(TBitmap& to, TBitmap* from) {
  to.SetPixelFormat(pf32bit);
  to.SetSize(from->Width(), from->Height());
  BitBlt(to.Canvas()->Handle(), 0, 0, from->Width(), from->Height(), from->Canvas()->Handle(), 0, 0, SRCCOPY);
  // GDI may still hold the copy in its batch; without the flush ScanLine could show old pixels.
  GdiFlush();
}

}  // namespace

void MakeGrayGlyph(TBitmap* dest, TBitmap* source) {
  if (!dest || !source || source == dest) return;
  dest->Assign(source);
  if (source->Empty()) return;
  if (dest->BitCount() < 24) dest->SetPixelFormat(pf32bit);
  TBitmap pixels;
  CopyAs32(pixels, source);
  const int w = pixels.Width(), h = pixels.Height();
  // The top byte carries no colour, so it is masked off here and in each comparison.
  const uint32_t key = static_cast<const uint32_t*>(pixels.ScanLine(0))[0] & 0xFFFFFF;
  double sum = 0;
  long count = 0;
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const uint32_t*>(pixels.ScanLine(y));
    for (int x = 0; x < w; ++x)
      if ((row[x] & 0xFFFFFF) != key) {
        sum += Brightness(row[x]);
        ++count;
      }
  }
  // Avoids a division by zero; dest already holds the plain copy.
  if (count == 0) return;
  // A mean of 400 gives t = 200: white above 750, highlight from 451 to 750, shadow from 251 to
  // 450, black up to 250.
  const int64_t t = Round(sum / count) - 200;
  const uint32_t white = 0xFFFFFF, light = PixelOf(clBtnHighlight), shadow = PixelOf(clBtnShadow), black = 0;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint32_t*>(pixels.ScanLine(y));
    for (int x = 0; x < w; ++x) {
      if ((row[x] & 0xFFFFFF) == key) continue;
      const int b = Brightness(row[x]);
      row[x] = b > t + 550 ? white : b > t + 250 ? light : b > t + 50 ? shadow : black;
    }
  }
  BitBlt(dest->Canvas()->Handle(), 0, 0, w, h, pixels.Canvas()->Handle(), 0, 0, SRCCOPY);
  GdiFlush();
}

void MakeDisabledGlyph(TBitmap* dest, TBitmap* source, int x, int y) {
  // An empty source leaves dest untouched, whereas MakeGrayGlyph assigns it.
  if (!dest || !source || source == dest || source->Empty()) return;
  const TColor keyColor = source->TransparentColor();
  TBitmap pixels;
  CopyAs32(pixels, source);
  const int w = pixels.Width(), h = pixels.Height();
  // The stencil is white (set) where the pattern goes: the glyph's dark pixels.
  TBitmap stencil;
  stencil.SetPixelFormat(pf1bit);
  stencil.SetSize(w, h);
  const uint32_t key = PixelOf(keyColor);
  for (int row = 0; row < h; ++row) {
    const auto* p = static_cast<const uint32_t*>(pixels.ScanLine(row));
    auto* bits = static_cast<uint8_t*>(stencil.ScanLine(row));
    std::memset(bits, 0, static_cast<size_t>(stencil.RowBytes()));
    // The leftmost pixel is the high bit of its byte: column 10 sets 0x20 in byte 1. Grey 128 sums
    // to 384 and stays out; grey 127 sums to 381 and counts as dark.
    for (int col = 0; col < w; ++col)
      if ((p[col] & 0xFFFFFF) != key && Brightness(p[col]) < 384)
        bits[col >> 3] = static_cast<uint8_t>(bits[col >> 3] | (0x80 >> (col & 7)));
  }
  if (dest->Empty()) dest->SetSize(w, h);
  TCanvas* canvas = dest->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(keyColor);
  canvas->FillRect(RECT{0, 0, dest->Width(), dest->Height()});
  const HDC dc = canvas->Handle();
  const HDC stencilDc = stencil.Canvas()->Handle();
  // DSPDxax: the pattern where the stencil is set, the destination elsewhere.
  constexpr DWORD PatternThroughStencil = 0x00E20746;
  auto paint = [&](int atX, int atY, TColor color) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    HGDIOBJ old = SelectObject(dc, brush);
    // When Windows expands a monochrome source, clear bits take the text colour and set bits the
    // background colour; black and white keep the stencil a pure mask.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, atX, atY, w, h, stencilDc, 0, 0, PatternThroughStencil);
    // The brush must leave the context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(brush);
  };
  // The shadow goes last so that it wins where the two overlap: a lone dark pixel at 4, 4 ends as
  // shadow there with a highlight at 5, 5.
  paint(x + 1, y + 1, clBtnHighlight);
  paint(x, y, clBtnShadow);
  GdiFlush();
}
