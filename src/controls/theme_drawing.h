// Drawing through the visual-styles library, with the classic drawing as the way out.
//
// Every call here answers whether the theme drew. A missing library, a missing entry point, no
// theme for the window class, a part the theme does not define, or a theme call that fails all
// answer false, and the caller draws its classic face instead; the erase helper goes further and
// paints the background itself, so a failed themed erase never leaves a control unpainted.
#pragma once

#include <windows.h>
#include <uxtheme.h>

#include "framework/graphics.h"

// The theme data of a window class list (L"BUTTON"), closed when it goes; empty when the theme
// library, its entry points or an active theme are missing.
class TLUXThemeData {
 public:
  TLUXThemeData(HWND window, const WCHAR* classList);
  ~TLUXThemeData();
  TLUXThemeData(const TLUXThemeData&) = delete;
  TLUXThemeData& operator=(const TLUXThemeData&) = delete;

  HTHEME Handle() const { return theme_; }
  explicit operator bool() const { return theme_ != nullptr; }

 private:
  HTHEME theme_ = nullptr;
};

// Draws one part of the class's theme over the rectangle.
bool DrawThemePart(HWND window, const WCHAR* classList, int part, int state, HDC dc, const RECT& rect);
// The part's true size in the theme.
bool ThemePartSize(HWND window, const WCHAR* classList, int part, int state, HDC dc, SIZE& size);

// Erases the rectangle of a transparent control with its parent's picture (the theme library's
// parent-background drawing). When that cannot be done the rectangle is filled with the
// fallback colour. Returns whether the parent's picture was drawn.
bool EraseWithParentBackground(HWND window, HDC dc, const RECT& rect, TColor fallback);
