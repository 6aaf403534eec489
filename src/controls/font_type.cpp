#include "controls/font_type.h"

#include <windows.h>

#include "framework/graphics.h"

namespace {

bool SelectedFontIsTrueType(HDC dc) {
  TEXTMETRICA metrics{};
  return GetTextMetricsA(dc, &metrics) && (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

}  // namespace

bool FontIsTrueType(TFont* font) {
  if (!font) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  HGDIOBJ old = SelectObject(dc, font->Handle());
  const bool trueType = SelectedFontIsTrueType(dc);
  SelectObject(dc, old);
  DeleteDC(dc);
  return trueType;
}

bool CanvasFontIsTrueType(TCanvas* canvas) {
  if (!canvas) return false;
  return FontIsTrueType(canvas->Font());
}
