// Offscreen bitmaps for the drawing tests: 24-bit pictures filled with one colour, read back
// pixel by pixel exactly (no canvas, no conversion).
#pragma once

#include <windows.h>

#include <memory>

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

}  // namespace drawing_test
