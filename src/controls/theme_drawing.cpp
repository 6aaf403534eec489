/*
 * Tries each drawing through the theme entry points and reports failure as false. The part
 * functions open theme data for the one call and let its destructor close it at every return; the
 * parent-background erase needs no theme data and falls back to a plain fill.
 */
#include "controls/theme_drawing.h"

#include "controls/theme_library.h"

TLUXThemeData::TLUXThemeData(HWND window, const WCHAR* classList) {
  const TLUXThemeLibrary& theme = ThemeLibrary();
  // Without a way to close it, a handle is not opened at all.
  if (!ThemeLibraryLoaded() || !theme.OpenThemeData || !theme.CloseThemeData) return;
  theme_ = theme.OpenThemeData(window, classList);
}

TLUXThemeData::~TLUXThemeData() {
  // The table is asked for again here, so it must still be the one that opened the handle.
  if (theme_ && ThemeLibrary().CloseThemeData) ThemeLibrary().CloseThemeData(theme_);
}

bool DrawThemePart(HWND window, const WCHAR* classList, int part, int state, HDC dc, const RECT& rect) {
  TLUXThemeData data(window, classList);
  const TLUXThemeLibrary& theme = ThemeLibrary();
  if (!data || !theme.DrawThemeBackground) return false;
  // A library without this query skips the test and lets the draw call decide.
  if (theme.IsThemePartDefined && !theme.IsThemePartDefined(data.Handle(), part, 0)) return false;
  return SUCCEEDED(theme.DrawThemeBackground(data.Handle(), dc, part, state, &rect, nullptr));
}

bool ThemePartSize(HWND window, const WCHAR* classList, int part, int state, HDC dc, SIZE& size) {
  TLUXThemeData data(window, classList);
  const TLUXThemeLibrary& theme = ThemeLibrary();
  if (!data || !theme.GetThemePartSize) return false;
  return SUCCEEDED(theme.GetThemePartSize(data.Handle(), dc, part, state, nullptr, TS_TRUE, &size));
}

bool EraseWithParentBackground(HWND window, HDC dc, const RECT& rect, TColor fallback) {
  const TLUXThemeLibrary& theme = ThemeLibrary();
  if (ThemeLibraryLoaded() && theme.DrawThemeParentBackground && window &&
      SUCCEEDED(theme.DrawThemeParentBackground(window, dc, const_cast<RECT*>(&rect))))
    return true;
  HBRUSH brush = CreateSolidBrush(ColorToRGB(fallback));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  return false;
}
