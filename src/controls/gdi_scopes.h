// Scope guards for device-context state that the drawing procedures change for a moment: a clip
// rectangle and a realised palette. Each puts back what it found.
#pragma once

#include <windows.h>

// Clips drawing to a rectangle (the clip is in device coordinates: a caller whose drawing is
// offset, as a windowless control on its parent, gives that offset as the origin)
// while it lives, inside any clip region the context already had, and puts that region back.
class TLUXClipToRect {
 public:
  TLUXClipToRect(HDC dc, RECT rect, const POINT* origin) : dc_(dc) {
    if (origin) OffsetRect(&rect, origin->x, origin->y);
    saved_ = CreateRectRgn(0, 0, 0, 0);
    if (saved_ && GetClipRgn(dc_, saved_) != 1) {
      DeleteObject(saved_);
      saved_ = nullptr;
    }
    HRGN region = CreateRectRgnIndirect(&rect);
    if (region) {
      ExtSelectClipRgn(dc_, region, saved_ ? RGN_AND : RGN_COPY);
      DeleteObject(region);
    }
  }
  ~TLUXClipToRect() {
    SelectClipRgn(dc_, saved_);
    if (saved_) DeleteObject(saved_);
  }
  TLUXClipToRect(const TLUXClipToRect&) = delete;
  TLUXClipToRect& operator=(const TLUXClipToRect&) = delete;

 private:
  HDC dc_;
  HRGN saved_ = nullptr;
};

// Selects and realises a palette while it lives (nothing for none).
class TLUXRealizedPalette {
 public:
  TLUXRealizedPalette(HDC dc, HPALETTE palette) : dc_(dc) {
    if (palette) {
      old_ = SelectPalette(dc_, palette, FALSE);
      RealizePalette(dc_);
    }
  }
  ~TLUXRealizedPalette() {
    if (old_) SelectPalette(dc_, old_, TRUE);
  }
  TLUXRealizedPalette(const TLUXRealizedPalette&) = delete;
  TLUXRealizedPalette& operator=(const TLUXRealizedPalette&) = delete;

 private:
  HDC dc_;
  HPALETTE old_ = nullptr;
};
