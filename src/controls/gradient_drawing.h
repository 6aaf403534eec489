// Colour ramps and gradient fills.
//
// Colours are framework colour values; system colours are turned into RGB before their channels
// are used, and every colour these procedures make is a plain RGB value. A ramp of one colour, a
// step count of zero, an empty colour list and an empty rectangle divide by nothing: they give
// the start colour, nothing, or draw nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "controls/bitmap_drawing.h"  // the drawing flags
#include "controls/graphics_types.h"
#include "framework/graphics.h"

using TLUXColorList = std::vector<TColor>;

// The colour i/n of the way from a toward b, each channel rounded to the nearest whole number
// (a for n = 0).
TColor BlendColor(TColor a, TColor b, int i, int n);

// Appends the colours of one ramp of `count` colours from a to b, each channel
// a + MulDiv(i, b - a, count - 1): with `first` the list is cleared and colours 0..count-1 are
// appended; otherwise 1..count-1 (the end colour the previous segment shares is not repeated).
// Count 0 appends nothing; count 1 appends a (when first).
void BuildGradientColors(TColor a, TColor b, int count, bool first, TLUXColorList& list);

// A logical palette with one no-collapse entry per colour; nullptr for an empty list.
HPALETTE CreateGradientPalette(const TLUXColorList& colors);

// Fills the rectangle with the colours in the style's shape: bands for horizontal and vertical,
// nested squares, ellipses, corner rectangles or diagonal bands (colour 0 at the start, the
// centre or the corner). Flags: LUXDrawOffscreen through a temporary bitmap, LUXDrawClip clipped
// to the rectangle (moved by the origin), LUXDrawPalette with the palette selected.
void DrawGradient(TCanvas* canvas, const RECT& rect, TLUXGradientStyle style, HPALETTE palette, uint16_t flags,
                  const TLUXColorList& colors, const POINT* origin = nullptr);

// A two-colour gradient of colorCount colours in one call.
void DrawGradientRect(TCanvas* canvas, const RECT& rect, TColor a, TColor b, int colorCount, TLUXGradientStyle style,
                      uint16_t flags);
