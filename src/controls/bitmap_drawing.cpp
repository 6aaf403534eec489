/*
 * Prepares bitmaps and places pictures on a canvas, opaquely or with parts left transparent. The
 * drawing entry points end in DrawBitmapTiled, which works in three stages: it settles where the
 * picture goes, builds an image and mask if transparency needs them, then copies once or once per
 * tile. DrawBitmapEx and DrawBitmapClipped add palette handling around it and hold the palette
 * until drawing is done. Transparency rests on a pair made by MakeTransparentMask or on a
 * blackened copy made for a given mask, and in both cases the mask must be applied before the
 * image.
 */
#include "controls/bitmap_drawing.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "controls/gdi_scopes.h"
#include "controls/lux_application.h"
#include "controls/rect_procedures.h"
#include "controls/system_procedures.h"

namespace {

// Reversed rectangles count as empty too. DrawBitmapTiled relies on this test before it divides by
// the source's width and height.
bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The part of the source that a destination cell shows when the cell is cut to `visible`:
// tiles are copied at the source's own size, so the cut moves the source rectangle likewise.
bool CutTile(const RECT& tile, const RECT& sourceRect, const RECT& visible, RECT& outTile, RECT& outSource) {
  if (!IntersectRect(&outTile, &tile, &visible)) return false;
  // A tile at 40 to 60 cut at 50 shows 40 to 50, so a source starting at 0 gives up its columns 0
  // to 10. Moving both edges by the same amounts keeps the copy unscaled.
  outSource = RECT{sourceRect.left + (outTile.left - tile.left), sourceRect.top + (outTile.top - tile.top),
                   sourceRect.left + (outTile.right - tile.left), sourceRect.top + (outTile.bottom - tile.top)};
  return true;
}

void StretchCopy(HDC dest, const RECT& to, HDC source, const RECT& from, DWORD rop) {
  StretchBlt(dest, to.left, to.top, Width(to), Height(to), source, from.left, from.top, Width(from), Height(from), rop);
}

}  // namespace

bool LUXRealizesPalettes() { return !(LUXApplication()->LowColorOption() && GetDisplayColorDepth() <= 8); }

void PrepareColorBitmap(TBitmap* bitmap, const RECT& rect, TColor color) {
  if (!bitmap) return;
  // Just the size of the rectangle counts, not its position. A reversed one is clamped to 0 and
  // leaves the bitmap empty, so the canvas is not touched.
  bitmap->SetSize(std::max(0, Width(rect)), std::max(0, Height(rect)));
  if (bitmap->Empty()) return;
  TCanvas* canvas = bitmap->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->FillRect(RECT{0, 0, bitmap->Width(), bitmap->Height()});
}

void BitmapOnColor(TBitmap* bitmap, TBitmap* picture, TColor color) {
  if (!bitmap || !picture) return;
  // The bitmap is resized and filled before the picture is drawn, so the two must be different
  // bitmaps.
  PrepareColorBitmap(bitmap, RECT{0, 0, picture->Width(), picture->Height()}, color);
  if (!bitmap->Empty() && !picture->Empty()) bitmap->Canvas()->Draw(0, 0, picture);
}

void CaptureScreenRect(TBitmap* bitmap, const RECT& screenRect) {
  if (!bitmap || IsEmptyRect(screenRect)) return;
  bitmap->SetSize(Width(screenRect), Height(screenRect));
  HDC screen = GetDC(nullptr);
  if (!screen) return;
  BitBlt(bitmap->Canvas()->Handle(), 0, 0, bitmap->Width(), bitmap->Height(), screen, screenRect.left, screenRect.top,
         SRCCOPY);
  ReleaseDC(nullptr, screen);
  // GDI may batch its calls; flushing makes sure the copy is finished before other code reads the
  // bitmap's memory directly.
  GdiFlush();
}

void MakeTransparentMask(HDC source, const RECT& area, TColor keyColor, TBitmap* image, TBitmap* mask) {
  const int w = Width(area), h = Height(area);
  if (!source || !image || !mask || w <= 0 || h <= 0) return;
  // Both are made pixel by pixel from an exact 32-bit copy: the system's colour-to-monochrome
  // conversion of a DIB section picks the nearest colour, not the key.
  image->SetPixelFormat(pf32bit);
  image->SetSize(w, h);
  BitBlt(image->Canvas()->Handle(), 0, 0, w, h, source, area.left, area.top, SRCCOPY);
  mask->SetPixelFormat(pf1bit);
  mask->SetSize(w, h);
  // ColorToRGB resolves system colours into real ones, so the key can be compared with pixel
  // values.
  const COLORREF key = ColorToRGB(keyColor);
  for (int y = 0; y < h; ++y) {
    auto* pixels = static_cast<uint32_t*>(image->ScanLine(y));
    auto* bits = static_cast<uint8_t*>(mask->ScanLine(y));
    // The row starts all black and the loop then sets bits just for key pixels.
    std::memset(bits, 0, static_cast<size_t>(mask->RowBytes()));
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixels[x];
      // A 32-bit pixel holds red in its third byte and blue in its lowest, while a COLORREF has
      // them the other way round. RGB reorders them and drops the unused top byte: pixel
      // 0x00FF8000 becomes 0x000080FF.
      if (RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == key) {
        // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1.
        bits[x >> 3] = static_cast<uint8_t>(bits[x >> 3] | (0x80 >> (x & 7)));
        pixels[x] = 0;
      }
    }
  }
}

void MakeTransparentMask(TCanvas* source, const RECT& area, TColor keyColor, TBitmap* image, TBitmap* mask) {
  if (!source) return;
  MakeTransparentMask(source->Handle(), area, keyColor, image, mask);
}

void MakeMaskedCopy(TBitmap* source, TColor keyColor, TBitmap* image, TBitmap* mask) {
  if (!source || source->Empty()) return;
  MakeTransparentMask(source->Canvas(), RECT{0, 0, source->Width(), source->Height()}, keyColor, image, mask);
}

bool DrawBitmapTiled(TCanvas* canvas, const RECT& dest, TBitmap* source, const RECT& sourceRect, TColor keyColor,
                     TBitmap* mask, uint16_t flags, const POINT* origin, RECT* painted) {
  if (painted) *painted = RECT{0, 0, 0, 0};
  // Past this line the source rectangle has a positive width and height, which the divisions below
  // need.
  if (!canvas || !source || source->Empty() || IsEmptyRect(dest) || IsEmptyRect(sourceRect)) return false;
  const HDC dc = canvas->Handle();
  const int w = Width(sourceRect), h = Height(sourceRect);
  const int dw = Width(dest), dh = Height(dest);

  // Placement.
  RECT picture{dest.left, dest.top, dest.left + w, dest.top + h};
  bool tile = false;
  int stretchMode = 0;
  // The placement flags are tried in the order centre, stretch, tile, and the first one set wins.
  // A picture larger than the destination gets a negative offset here and sticks out on both sides
  // unless LUXDrawClip is set.
  if (flags & LUXDrawCenter) {
    picture = RECT{dest.left + (dw - w) / 2, dest.top + (dh - h) / 2, 0, 0};
    picture.right = picture.left + w;
    picture.bottom = picture.top + h;
  } else if (flags & LUXDrawStretch) {
    // COLORONCOLOR drops surplus rows and columns when shrinking. The default mode would combine
    // them bitwise, which spoils both colours and masks.
    stretchMode = SetStretchBltMode(dc, COLORONCOLOR);
    picture = dest;
    const bool keepX = (flags & LUXDrawAspectX) != 0, keepY = (flags & LUXDrawAspectY) != 0;
    if (keepX && keepY) {
      RECT fitted = FitRectProportional(RECT{0, 0, w, h}, dest);
      // Half of the space left over in each direction centres the fitted picture: 100 by 50 in 100
      // by 80 moves down by 15.
      OffsetRect(&fitted, (dw - Width(fitted)) / 2, (dh - Height(fitted)) / 2);
      picture = fitted;
    } else if (keepX) {
      // The height fills the destination and the width follows from the ratio: a 40 by 20 source
      // in a height of 30 becomes 60 wide, which may reach past the destination. The next branch
      // does the same with the axes exchanged.
      picture.right = picture.left + MulDiv(w, dh, h);
    } else if (keepY) {
      picture.bottom = picture.top + MulDiv(h, dw, w);
    }
  } else if (flags & LUXDrawTile) {
    tile = true;  // the source is never empty here, so tiles have a size
  }
  if (painted) {
    if (tile || !IntersectRect(painted, &picture, &dest)) *painted = dest;
  }

  // Drawing. `from` rectangles are relative to the source rectangle; the image and the mask
  // each say where that rectangle starts in them.
  std::unique_ptr<TLUXClipToRect> clip;
  // Held at function level so that the clip object lives through all the drawing below.
  if (flags & LUXDrawClip) clip = std::make_unique<TLUXClipToRect>(dc, dest, origin);
  TBitmap cleanImage, keyMask;
  HDC imageDc = source->Canvas()->Handle();
  POINT imageAt{sourceRect.left, sourceRect.top};
  // A mask counts when the flag is set and a non-empty bitmap was passed; otherwise the colour
  // key, if flagged, takes over. The given mask is read at the source rectangle's own coordinates,
  // so it must line up with the source bitmap.
  TBitmap* useMask = (flags & LUXDrawMask) && mask && !mask->Empty() ? mask : nullptr;
  POINT maskAt{sourceRect.left, sourceRect.top};
  const bool brushCopy = (flags & LUXDrawBrushCopy) != 0;
  if (!brushCopy && useMask) {
    // The image must be black where the mask lets the background through; a copy made so
    // draws right whatever the picture holds there.
    cleanImage.SetPixelFormat(pf32bit);
    cleanImage.SetSize(w, h);
    const HDC cleanDc = cleanImage.Canvas()->Handle();
    BitBlt(cleanDc, 0, 0, w, h, imageDc, sourceRect.left, sourceRect.top, SRCCOPY);
    // A monochrome source is coloured by the target context: set bits take the background colour
    // and clear bits the text colour. White and black therefore turn the mask into all ones and
    // all zeros.
    SetBkColor(cleanDc, RGB(255, 255, 255));
    SetTextColor(cleanDc, RGB(0, 0, 0));
    constexpr DWORD DestinationAndNotSource = 0x00220326;
    // Where the mask is white the pixel is ANDed with zero and turns black; where it is black the
    // pixel is kept.
    BitBlt(cleanDc, 0, 0, w, h, useMask->Canvas()->Handle(), maskAt.x, maskAt.y, DestinationAndNotSource);
    // The copy starts at 0, 0, so imageAt moves there while maskAt still points into the caller's
    // mask.
    imageDc = cleanDc;
    imageAt = POINT{0, 0};
  } else if (!brushCopy && (flags & LUXDrawColorKey)) {
    // One image-and-mask pair for the whole call, not one per tile.
    MakeTransparentMask(imageDc, sourceRect, keyColor, &cleanImage, &keyMask);
    imageDc = cleanImage.Canvas()->Handle();
    imageAt = POINT{0, 0};
    useMask = &keyMask;
    maskAt = POINT{0, 0};
  } else {
    useMask = nullptr;
  }
  const COLORREF savedBk = GetBkColor(dc), savedText = GetTextColor(dc);
  auto moved = [](RECT r, POINT by) {
    OffsetRect(&r, by.x, by.y);
    return r;
  };
  // The mask must come before the image. Over a destination of 0xC0C0C0, a key pixel is ANDed with
  // 0xFFFFFF and ORed with 0, so the destination stays; a picture pixel 0x102030 is first cleared
  // to 0 and then ORed in. In the reverse order the mask would wipe out the picture.
  auto drawOne = [&](const RECT& to, const RECT& from) {
    if (brushCopy) {
      canvas->BrushCopy(to, source, moved(from, imageAt), keyColor);
    } else if (useMask) {
      SetBkColor(dc, RGB(255, 255, 255));
      SetTextColor(dc, RGB(0, 0, 0));
      StretchCopy(dc, to, useMask->Canvas()->Handle(), moved(from, maskAt), SRCAND);
      StretchCopy(dc, to, imageDc, moved(from, imageAt), SRCPAINT);
    } else {
      StretchCopy(dc, to, imageDc, moved(from, imageAt), SRCCOPY);
    }
  };
  const RECT whole{0, 0, w, h};
  if (tile) {
    // The extra column and row cover a remainder: width 50 with tiles of 20 needs three columns,
    // the last cut to 10. When the size divides evenly, the extra cells lie wholly outside and
    // CutTile rejects them.
    for (int col = 0; col <= dw / w; ++col)
      for (int row = 0; row <= dh / h; ++row) {
        const RECT cell{dest.left + col * w, dest.top + row * h, dest.left + (col + 1) * w, dest.top + (row + 1) * h};
        RECT to, from;
        if (CutTile(cell, whole, dest, to, from)) drawOne(to, from);
      }
  } else {
    drawOne(picture, whole);
  }
  SetBkColor(dc, savedBk);
  SetTextColor(dc, savedText);
  if (flags & LUXDrawStretch) SetStretchBltMode(dc, stretchMode);
  GdiFlush();
  return true;
}

bool DrawBitmapEx(TCanvas* canvas, const RECT& dest, TBitmap* bitmap, TColor keyColor, uint16_t flags, RECT* painted,
                  TBitmap* mask) {
  if (painted) *painted = RECT{0, 0, 0, 0};
  if (!canvas || !bitmap || bitmap->Empty()) return false;
  // Declared before the drawing call so that it outlives it; without the flag it stays null and no
  // palette is involved.
  std::unique_ptr<TLUXRealizedPalette> palette;
  if ((flags & LUXDrawPalette) && LUXRealizesPalettes())
    palette = std::make_unique<TLUXRealizedPalette>(canvas->Handle(), bitmap->Palette());
  return DrawBitmapTiled(canvas, dest, bitmap, RECT{0, 0, bitmap->Width(), bitmap->Height()}, keyColor, mask, flags,
                         nullptr, painted);
}

bool FillRectWithBitmap(TCanvas* canvas, const RECT& dest, TBitmap* bitmap, TColor keyColor, uint16_t flags,
                        RECT* painted) {
  // No mask is passed on, so LUXDrawMask has no effect through this call.
  return DrawBitmapEx(canvas, dest, bitmap, keyColor, flags, painted);
}

bool DrawBitmapClipped(TCanvas* canvas, const RECT& dest, TBitmap* bitmap, TColor keyColor, uint16_t flags,
                       const POINT* origin, RECT* painted) {
  if (painted) *painted = RECT{0, 0, 0, 0};
  if (!canvas || !bitmap || bitmap->Empty()) return false;
  std::unique_ptr<TLUXRealizedPalette> palette;
  if ((flags & LUXDrawPalette) && LUXRealizesPalettes())
    palette = std::make_unique<TLUXRealizedPalette>(canvas->Handle(), bitmap->Palette());
  return DrawBitmapTiled(canvas, dest, bitmap, RECT{0, 0, bitmap->Width(), bitmap->Height()}, keyColor, nullptr,
                         flags | LUXDrawClip, origin, painted);
}
