// Offscreen bitmaps for the drawing tests: 24-bit pictures filled with one colour, read back
// pixel by pixel exactly (no canvas, no conversion).
#pragma once

#include <windows.h>

#include <memory>

#include "framework/controls.h"
#include "framework/graphics.h"

namespace drawing_test {

// A 24-bit bitmap of the size, filled with the colour (an RGB value).
inline std::unique_ptr<TBitmap> Bitmap24(int width, int height, COLORREF fill = RGB(255, 255, 255)) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  bitmap->SetSize(width, height);
  HBRUSH brush = CreateSolidBrush(fill);
  RECT all{0, 0, width, height};
  FillRect(bitmap->Canvas()->Handle(), &all, brush);
  DeleteObject(brush);
  GdiFlush();
  return bitmap;
}

// The pixel at x, y of a 24-bit bitmap, as an RGB value.
inline COLORREF Pixel(TBitmap& bitmap, int x, int y) {
  const auto* p = static_cast<const uint8_t*>(bitmap.ScanLine(y)) + 3 * x;
  return RGB(p[2], p[1], p[0]);
}

inline void SetPixel24(TBitmap& bitmap, int x, int y, COLORREF color) {
  auto* p = static_cast<uint8_t*>(bitmap.ScanLine(y)) + 3 * x;
  p[0] = GetBValue(color);
  p[1] = GetGValue(color);
  p[2] = GetRValue(color);
}

inline COLORREF Sys(int index) { return GetSysColor(index); }

// Paints a control on the bitmap with its top-left corner at `at`, as its parent paints it: the
// device origin moved to the corner and drawing clipped to the control's rectangle.
inline void PaintControlAt(TControl& control, TBitmap& bitmap, POINT at = POINT{0, 0}) {
  const HDC dc = bitmap.Canvas()->Handle();
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, at.x, at.y, nullptr);
  IntersectClipRect(dc, 0, 0, control.Width(), control.Height());
  control.Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  RestoreDC(dc, saved);
  GdiFlush();
}

// How many pixels of the rectangle have the colour.
inline int CountPixels(TBitmap& bitmap, const RECT& rect, COLORREF color) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) count += Pixel(bitmap, x, y) == color;
  return count;
}

}  // namespace drawing_test
