// Text on a DirectDraw surface through its canvas: one colour, with a shadow, or outlined. The
// canvas takes the font (name, size, colour, bold and italic as asked), writes with a clear
// brush, and is released afterwards so that the surface can be drawn from and flipped.
#pragma once

#include <string>

#include "framework/graphics.h"

class TDirectDrawSurface;

// The framework's colours used on the gamble screens (blue-green-red order).
constexpr TColor kTextRed = 0x0000FF;
constexpr TColor kTextYellow = 0x00FFFF;
constexpr TColor kTextWhite = 0xFFFFFF;
constexpr TColor kTextBlack = 0x000000;
constexpr TColor kTextBlue = 0xFF0000;

struct TSurfaceFont {
  std::string Name;
  int Size = 10;
  bool Bold = false;
  bool Italic = false;
};

// The width the text takes in the font on the surface's canvas; 0 without a surface.
int SurfaceTextWidth(TDirectDrawSurface* surface, const std::string& text, const TSurfaceFont& font);

// The text at (x, y) in `colour`. Nothing without a surface.
void DrawSurfaceText(TDirectDrawSurface* surface, const std::string& text, const TSurfaceFont& font, int x, int y,
                     TColor colour);
// Once in `shadow` one pixel right and below, then in `colour` at the point.
void DrawSurfaceShadowText(TDirectDrawSurface* surface, const std::string& text, const TSurfaceFont& font, int x,
                           int y, TColor colour, TColor shadow);
// In `outline` at the six offsets (0, -1), (0, +1), (-1, -1), (-1, 0), (+1, +1), (+1, 0), then in
// `colour` at the point.
void DrawSurfaceOutlinedText(TDirectDrawSurface* surface, const std::string& text, const TSurfaceFont& font, int x,
                             int y, TColor colour, TColor outline);
