// Frames of the drawing library: bevel rings, the shadow frame, the border styles drawn by the
// system's edge drawing, and small arrows.
//
// Every procedure draws on a framework canvas (its device context), leaves the canvas's pen and
// brush as it set them, and moves the rectangle it is given to the inside of what it drew, so a
// caller can lay its content out there. Nothing is drawn for an empty style, a zero width or a
// size outside the stated range; no procedure raises an error of its own.
#pragma once

#include <windows.h>

#include "controls/graphics_types.h"
#include "framework/graphics.h"

// One bevel ring of the given width. Top-left and bottom-right colours: light and shadow for the
// raised styles, shadow and light for the lowered ones, black and black for bvNormal. The
// rectangle shrinks by the width on every side (the frame styles by one pixel more). Returns
// false, leaving the rectangle as it was, for width 0, bvNone and bvShadow.
bool DrawBevelFrame(TCanvas* canvas, RECT& rect, TLUXBevelStyle style, TColor lightColor, TColor shadowColor,
                    int width);

// The shadowed frame: a strip of shadowDepth pixels at the right and bottom in the shadow colour
// (the two corner gaps filled with the background colour unless transparent), then borderWidth
// one-pixel frames in the border colour inside the rest. The rectangle becomes the inside.
bool DrawBevelShadow(TCanvas* canvas, RECT& rect, TColor borderColor, bool transparent, int borderWidth,
                     int shadowDepth, TColor backgroundColor, TColor shadowColor);

// Pixels a border style takes on a side: 0 for lsNone; 1 for lsSingle, lsSingleRaised and
// lsSingleLowered; 2 for every other style.
int BorderStyleWidth(TLUXBorderStyle style);

// Draws a border style with the system's DrawEdge (extraFlags are added to every call with
// BF_ADJUST); the rectangle becomes the inside. Returns true.
bool DrawBorderStyle(TCanvas* canvas, RECT& rect, TLUXBorderStyle style, UINT extraFlags = 0);

// A solid triangle of `size` rows (2..15; nothing otherwise) with its top-left at x, y: pointing
// down (widest row first) or up. A disabled arrow is drawn in the gray-text colour over a copy in
// the button-highlight colour one pixel right and down.
void DrawArrow(TCanvas* canvas, int x, int y, bool enabled, bool down, TColor color, int size);
