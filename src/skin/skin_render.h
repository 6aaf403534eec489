// The skin engine's drawing primitives. Every skin picture is a strip of equally sized frames
// (side by side, or stacked for a vertical strip), numbered from 1; each frame is cut into nine
// parts by four margins so that the corners keep their size while the edges and the centre
// stretch or tile. Magenta is the transparent key colour of every skin picture.
//
// Skins come from outside, so the geometry is made safe here rather than trusted: a frame count
// below 1 or an image too narrow for its frames draws nothing, a frame index is clamped to
// 1 .. frame count, and margins are clamped to the frame. A rectangle whose right edge is left of
// its left edge, or whose bottom is above its top, draws nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "skin/skin_bitmap.h"

// The transparent key colour (red 255, green 0, blue 255).
constexpr COLORREF SkinKeyColour = RGB(255, 0, 255);

struct TSkinMargins {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

// The nine-slice frame `frameIndex` of `image` rendered at the size of `rect` (the centre tiled
// or stretched). Returns an empty bitmap when nothing can be drawn.
TSkinBitmap RenderFrame(const RECT& rect, const TSkinBitmap& image, const TSkinMargins& margins,
                        int frameIndex, int frameCount, bool tile, bool vertical);

// RenderFrame's picture drawn at `rect`, opaque or with the key colour left out.
void DrawSkinElement(HDC dc, const RECT& rect, const TSkinBitmap& image,
                     const TSkinMargins& margins, int frameIndex, int frameCount, bool transparent,
                     bool tile, bool vertical);

// The eight border parts of a frame stretched straight onto `dc` at `rect`, without the centre.
void DrawFrameBorders(HDC dc, const RECT& rect, const TSkinBitmap& image,
                      const TSkinMargins& margins, int frameIndex, int frameCount, bool vertical);

// A left cap, a middle part repeated, and a right cap, all stretched to the rectangle's height
// (the top and bottom margins are not used). Nothing is drawn when the middle part has no width.
void DrawSkinStrip(HDC dc, const RECT& rect, const TSkinBitmap& image, const TSkinMargins& margins,
                   int frameIndex, int frameCount, bool transparent, bool vertical);

// One frame of a horizontal strip stretched over the rectangle.
void DrawFrameStretched(HDC dc, const RECT& rect, const TSkinBitmap& image, int frameIndex,
                        int frameCount, bool transparent);

// One frame of a horizontal strip at its own size, centred in the rectangle (the offsets are
// halved toward zero, so a frame larger than the rectangle starts above or left of it).
void DrawFrameCentered(HDC dc, const RECT& rect, const TSkinBitmap& image, int frameIndex,
                       int frameCount, bool transparent);

// Copies the bitmap to the rectangle (at most the bitmap's size), leaving out the pixels of
// `keyColour`: there the destination stays as it was.
void TransparentBlit(HDC dc, const RECT& rect, const TSkinBitmap& bitmap, COLORREF keyColour);

// A region of the pixels that are not within the key colour's range (each channel from the key's
// value up to that value plus its tolerance), moved by the offsets. The caller deletes it. A
// bitmap that is transparent everywhere (or empty) gives an empty region.
HRGN RegionFromBitmap(const TSkinBitmap& bitmap, int xOffset, int yOffset, COLORREF keyColour,
                      std::uint8_t redTolerance, std::uint8_t greenTolerance,
                      std::uint8_t blueTolerance);

// Whole-bitmap transforms, in place.
void BitmapToGray(TSkinBitmap& bitmap);    // (R + G + B) / 3 in every channel
void BitmapMirror(TSkinBitmap& bitmap);    // left to right
// Each of a strip's frames (side by side, the width divided by the count) mirrored left to right
// in its own place, so that the frames keep their order; a count below 1 counts as 1.
void BitmapMirrorFrames(TSkinBitmap& bitmap, int frameCount);
void BitmapFlip(TSkinBitmap& bitmap);      // top to bottom
void BitmapRotateA(TSkinBitmap& bitmap);   // a quarter turn counter-clockwise
void BitmapRotateB(TSkinBitmap& bitmap);   // a quarter turn clockwise

// Text helpers. Wide text is held as UTF-16 code units (WCHAR is two bytes here).
std::u16string AnsiToWide(const std::string& text);
// The first `count` characters, or all of them when count is -1 (or beyond the text).
std::u16string WideCopyPrefix(const std::u16string& text, int count);
// DrawTextW on the NT family, else the text converted to ANSI through DrawTextA.
int DrawTextCompat(HDC dc, const std::u16string& text, RECT& rect, UINT flags);

// The framework control object attached to a window (the window property
// "ControlOfs%.8X%.8X" of the module handle and the thread id), or nullptr.
HANDLE ControlFromHandle(HWND window);

// The engine's log: failures it steps over go to the debug channel (OutputDebugStringA; Wine
// shows them with WINEDEBUG=+debugstr).
void SkinLog(const std::string& text);
