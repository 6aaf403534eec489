// Captions drawn with the library's text effects (TLUX3DCaption: sunken, raised, shadowed,
// outlined, extruded; TLUXFxCaption adds rotation and a start position), their measuring and
// their placement in a rectangle.
//
// An effect draws the caption several times, moved, in the effect's colours under the face; the
// sizes below grow by the depth those copies take. A TLUXFxCaption with an angle is drawn with a
// rotated copy of the canvas font from the point (PosX, PosY) inside the text rectangle; that
// font stays selected in the canvas afterwards (the canvas owns it). Measuring a rotated caption
// writes the start point that centres the text in the measured box back into PosX and PosY
// (which notifies the effect's owner).
//
// Measuring uses the screen's device context. Nothing here raises; an empty text rectangle draws
// nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/caption_effects.h"
#include "controls/graphics_types.h"
#include "framework/graphics.h"

// Text-effect flags.
constexpr uint8_t LUXTextEnabled = 0x02;
// A disabled caption with DisabledStyle dsAuto takes the sunken look.
constexpr uint8_t LUXTextDisabledSunken = 0x04;
// Clip to the clip rectangle (device coordinates), or to the text rectangle when none is given.
constexpr uint8_t LUXTextClip = 0x08;

// The rectangle the caption needs, measured from rect (its left and top kept, its width the
// limit when the text wraps). DrawText flags get DT_CALCRECT and DT_EXPANDTABS, DT_WORDBREAK with
// word wrap and DT_NOPREFIX unless accelerators show; an empty caption, or "&" with accelerators
// showing, measures as one blank. The effect's depth is added at the right and bottom; a rotated
// caption measures as the box that holds the turned text. MeasureFxText then adds two border
// widths to the width and height (nothing at 0); CalcFxTextRect, which sizes controls to their
// caption, adds a pixel of margin on each side as well: (border width + 1) x 2.
void MeasureFxText(TFont* font, const std::string& caption, TLUX3DCaption* effect, int borderWidth,
                   UINT drawTextFlags, bool wordWrap, bool showAccelChar, RECT& rect);
void CalcFxTextRect(TFont* font, const std::string& caption, TLUX3DCaption* effect, int borderWidth,
                    UINT drawTextFlags, bool wordWrap, bool showAccelChar, RECT& rect);

// The caption's measured rectangle placed in rect by the alignment (the bottom counts one pixel
// higher).
RECT AlignTextRect(TFont* font, const std::string& caption, TLUX3DCaption* effect, TLUXAlignment alignment,
                   bool wordWrap, bool showAccelChar, int borderWidth, const RECT& rect, UINT drawTextFlags = 0);

// The width of the text with the effect's tracing and depth (0 without an effect), and the height
// of one line ("W") with the depth.
int FxTextWidth(const std::string& text, TLUX3DCaption* effect, TFont* font);
int FxLineHeight(TLUX3DCaption* effect, TFont* font);

// Draws the caption in textRect with the canvas font: without an effect plainly with the DrawText
// flags; with one, in the effect's style (the sunken style or the grey-text colour when not
// enabled, by the effect's DisabledStyle).
void DrawFxText(TCanvas* canvas, const std::string& caption, TLUX3DCaption* effect, const RECT* clip,
                uint8_t effectFlags, UINT drawTextFlags, const RECT& textRect);
