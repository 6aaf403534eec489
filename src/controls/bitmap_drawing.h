// Bitmap procedures of the drawing library: filled and captured bitmaps, transparency masks, and
// the placement of a picture in a rectangle (at its own size, centred, stretched or tiled),
// plainly or transparently (by a colour key, the canvas's brush copy, or a given mask).
//
// A transparency mask is a monochrome bitmap, white where the picture shows its key colour and
// black elsewhere; the matching image has its key pixels turned black, so that the mask copied
// with SRCAND and then the image with SRCPAINT leave the destination showing through the key.
// Empty rectangles, missing bitmaps and zero sizes draw nothing; nothing here raises.
#pragma once

#include <windows.h>

#include <cstdint>

#include "framework/graphics.h"

// Bitmap-drawing flags.
constexpr uint16_t LUXDrawClip = 0x0001;        // clip to the destination (moved by the origin)
constexpr uint16_t LUXDrawOffscreen = 0x0004;   // gradients: draw through an off-screen bitmap
constexpr uint16_t LUXDrawCenter = 0x0008;
constexpr uint16_t LUXDrawStretch = 0x0010;
constexpr uint16_t LUXDrawTile = 0x0020;
constexpr uint16_t LUXDrawColorKey = 0x0040;    // transparent by a mask made from the key colour
constexpr uint16_t LUXDrawBrushCopy = 0x0080;   // transparent through the canvas's brush copy
constexpr uint16_t LUXDrawMask = 0x0100;        // transparent through the mask given
constexpr uint16_t LUXDrawAspectX = 0x0200;     // stretch: keep the ratio horizontally
constexpr uint16_t LUXDrawAspectY = 0x0400;     // stretch: keep the ratio vertically
constexpr uint16_t LUXDrawPalette = 0x1000;     // select and realise the bitmap's palette

// Whether the palette flag realises palettes: always, unless the application object's low-colour
// option is set and the display has 8 bits per pixel or fewer.
bool LUXRealizesPalettes();

// The bitmap sized to the rectangle and filled with the colour.
void PrepareColorBitmap(TBitmap* bitmap, const RECT& rect, TColor color);
// The bitmap sized to the picture, filled with the colour, the picture drawn at 0, 0.
void BitmapOnColor(TBitmap* bitmap, TBitmap* picture, TColor color);
// The bitmap sized to the screen rectangle, holding a copy of the screen there (nothing for an
// empty rectangle).
void CaptureScreenRect(TBitmap* bitmap, const RECT& screenRect);

// A copy of the area of the device context (image, 32 bits per pixel) and its monochrome mask of
// the key colour; the image's key pixels become black. Nothing for an empty area.
void MakeTransparentMask(HDC source, const RECT& area, TColor keyColor, TBitmap* image, TBitmap* mask);
void MakeTransparentMask(TCanvas* source, const RECT& area, TColor keyColor, TBitmap* image, TBitmap* mask);
// The same from a whole bitmap.
void MakeMaskedCopy(TBitmap* source, TColor keyColor, TBitmap* image, TBitmap* mask);

// Places sourceRect of the source into the destination by the flags: at the source's own size at
// the top-left corner, centred (LUXDrawCenter), stretched (LUXDrawStretch, with the aspect bits)
// or tiled (LUXDrawTile; tiles are cut at the destination's edges). Transparency by LUXDrawBrushCopy,
// LUXDrawMask (with a mask) or LUXDrawColorKey (by keyColor). LUXDrawClip clips everything to the
// destination moved by the origin, when one is given. `painted` receives the picture's rectangle
// cut to the destination (the whole destination when the cut is empty). Returns whether anything
// was drawn.
bool DrawBitmapTiled(TCanvas* canvas, const RECT& dest, TBitmap* source, const RECT& sourceRect, TColor keyColor,
                     TBitmap* mask, uint16_t flags, const POINT* origin = nullptr, RECT* painted = nullptr);
// The whole bitmap as source, with the palette flag honoured (LUXRealizesPalettes); the painted
// rectangle is emptied first.
bool DrawBitmapEx(TCanvas* canvas, const RECT& dest, TBitmap* bitmap, TColor keyColor, uint16_t flags,
                  RECT* painted = nullptr, TBitmap* mask = nullptr);
bool FillRectWithBitmap(TCanvas* canvas, const RECT& dest, TBitmap* bitmap, TColor keyColor, uint16_t flags,
                        RECT* painted = nullptr);
// DrawBitmapEx clipped to the destination (moved by the origin when one is given).
bool DrawBitmapClipped(TCanvas* canvas, const RECT& dest, TBitmap* bitmap, TColor keyColor, uint16_t flags,
                       const POINT* origin = nullptr, RECT* painted = nullptr);
