// Drawing shared by the skinned controls: face and parent colour fills, skin element frames,
// strip frames through the magenta key, control texts, the image-and-text layout of tabs and
// header items, and the small arrows of plain up-down buttons. All draw on a device context;
// texts are wide (UTF-16) and drawn with DrawTextCompat.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

#include "skin/skin_bitmap.h"

class TDataSkinObject;
class TSkinControl;

// rect filled with the skin's button face, or with the colour of the control's parent.
void FillFaceColor(const TSkinControl& control, HDC dc, const RECT& rect);
void FillParentColor(const TSkinControl& control, HDC dc, const RECT& rect);
// A solid colour fill.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// A one-pixel ring of one colour just inside rect.
void FrameSolid(HDC dc, const RECT& rect, COLORREF colour);

// Frame `frame` of `frameCount` of the element's image as a nine-slice frame over rect (its
// margins; the centre tiled when its Tile is set), opaque, or through the magenta key when its
// Trans is 1. Nothing for an element without image.
void DrawSkinPart(HDC dc, const RECT& rect, int frameCount, int frame, const TDataSkinObject& element);
// Frame `frame` of a strip of `frameCount` frames side by side, stretched into rect with the
// magenta key.
void DrawStripFrame(HDC dc, const RECT& rect, int frameCount, int frame, const TSkinBitmap& strip);

// A control's text: transparent, measured with DT_CALCRECT, centred vertically and moved 1 pixel
// up; centred horizontally for DT_CENTER, otherwise kept at rect's left and right; a disabled
// text in the system's button-shadow colour. The DC's font and colour are used otherwise.
void DrawControlText(HDC dc, const RECT& rect, UINT alignment, bool enabled, const std::u16string& text);
// One line, tabs expanded, centred both ways.
void DrawCentredText(HDC dc, const RECT& rect, const std::u16string& text, UINT alignment, bool enabled);
// An image of the list and one line of text with an end ellipsis side by side: DT_LEFT starts at
// rect.left + 2, DT_CENTER centres both together, DT_RIGHT ends 2 pixels before the right edge;
// never closer than 2 to the left edge; the image centred vertically, the text 1 pixel after it.
// imageIndex below 0 or no list: the text alone.
void DrawImageText(HDC dc, const RECT& rect, UINT alignment, const std::u16string& text, int imageIndex,
                   HIMAGELIST images);
// A small triangle in the DC's pen: direction 0 points up (apex at (x, y), base 7 pixels wide
// three rows below), 1 down (apex at (x, y + 3)), 2 left, 3 right.
void DrawArrow(HDC dc, int x, int y, int direction);

// A GDI colour (0x00BBGGRR) as a skin bitmap's pixel (0x00RRGGBB), and back.
constexpr std::uint32_t PixelOf(COLORREF colour) {
  return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}
constexpr COLORREF ColourOfPixel(std::uint32_t pixel) { return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF); }

// The height of "0" in the DC's font.
int ZeroHeight(HDC dc);
