/*
 * Selects the font into a temporary memory device context and tests its text metrics; a null font
 * or canvas, or a failed call, answers false.
 */
#include "controls/font_type.h"

#include <windows.h>

#include "framework/graphics.h"
#include "framework/scope_guards.h"

namespace {

bool SelectedFontIsTrueType(HDC dc) {
  TEXTMETRICA metrics{};
  return GetTextMetricsA(dc, &metrics) && (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

}  // namespace

bool FontIsTrueType(TFont* font) {
  if (!font) return false;
  const TDeleteDC dc(CreateCompatibleDC(nullptr));
  if (!dc) return false;
  // Declared after dc, so it is destroyed first.
  const TSelectObject selected(dc.Get(), font->Handle());
  return SelectedFontIsTrueType(dc.Get());
}

bool CanvasFontIsTrueType(TCanvas* canvas) {
  if (!canvas) return false;
  return FontIsTrueType(canvas->Font());
}
