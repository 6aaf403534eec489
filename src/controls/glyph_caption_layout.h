// A glyph beside a caption, as buttons and check boxes show them: the two are arranged as one
// block by the layout's AlignText2Glyph and Spacing, the block is placed in the destination by
// the layout's Alignment, and a button layout may reserve room for a drop-down arrow beside the
// caption or the glyph. The same call measures (flag LUXLayoutMeasure) without drawing.
//
// A glyph is a rectangle of an image (a strip of pictures, with or without a mask strip of the
// same layout); without an image LUXLayoutGlyphSizeOnly still reserves its size. A glyph or a
// caption that is absent is left out, and the spacing counts only when both are present (or
// both absent).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/caption_effects.h"
#include "controls/glyph_text_layout.h"
#include "framework/graphics.h"

// Layout flags; the low byte goes on to DrawFxText as its text-effect flags.
constexpr uint16_t LUXLayoutEnabled = 0x02;
constexpr uint16_t LUXLayoutDisabledSunken = 0x04;
constexpr uint16_t LUXLayoutClip = 0x08;
// The block stays at the top-left of the destination.
constexpr uint16_t LUXLayoutNoAlign = 0x20;
// The focus rectangle goes around the caption, the glyph, or both.
constexpr uint16_t LUXLayoutFocusCaption = 0x40;
constexpr uint16_t LUXLayoutFocusGlyph = 0x80;
constexpr uint16_t LUXLayoutFocusBoth = 0x100;
// Nothing is drawn; the focus rectangle is the union of both.
constexpr uint16_t LUXLayoutMeasure = 0x200;
// The glyph size counts without an image.
constexpr uint16_t LUXLayoutGlyphSizeOnly = 0x400;
// The caption rectangle is cut at the destination's right and bottom edges.
constexpr uint16_t LUXLayoutCutCaption = 0x800;

struct TLUXGlyphTextRects {
  RECT Union{};    // caption and glyph together
  RECT Caption{};  // with the arrow's room when the arrow stands by the caption
  RECT Glyph{};    // the same for the glyph
  RECT Focus{};
};

// Arranges and (unless measuring) draws. caption nullptr: no caption. glyphSize: the glyph's
// rectangle in the image (its size when there is no image). The caption is drawn with
// DrawFxText in the canvas font; the glyph at its own size through its mask, else transparent in
// keyColor (clNone: drawn plainly).
TLUXGlyphTextRects LayoutGlyphText(TCanvas* canvas, const std::string* caption, TLUX3DCaption* effect,
                                   TLUXGlyphTextLayout* layout, const RECT& glyphSize, uint16_t layoutFlags,
                                   UINT drawTextFlags, bool wordWrap, bool showAccelChar, TBitmap* image,
                                   TBitmap* mask, TColor keyColor, const RECT& dest);

// The same with a whole bitmap as the glyph (none when empty), transparent in its transparent
// colour unless a mask is given.
TLUXGlyphTextRects DrawGlyphCaption(TCanvas* canvas, const std::string* caption, TLUX3DCaption* effect,
                                    TLUXGlyphTextLayout* layout, uint16_t layoutFlags, UINT drawTextFlags,
                                    bool wordWrap, bool showAccelChar, TBitmap* glyph, TBitmap* mask,
                                    const RECT& dest);
