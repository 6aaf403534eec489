#include "dx/directdraw_clipping.h"

#include <algorithm>

bool ClipToRect(RECT& Rect, const RECT& Clip) {
  Rect.left = std::max(Rect.left, Clip.left);
  Rect.top = std::max(Rect.top, Clip.top);
  Rect.right = std::min(Rect.right, Clip.right);
  Rect.bottom = std::min(Rect.bottom, Clip.bottom);
  return Rect.left < Rect.right && Rect.top < Rect.bottom;
}

bool ClipBlitRects(RECT& DestRect, RECT& SrcRect, const RECT& DestClip, const RECT& SrcClip) {
  if (DestClip.left > DestRect.left) {
    SrcRect.left += DestClip.left - DestRect.left;
    DestRect.left = DestClip.left;
  }
  if (DestClip.top > DestRect.top) {
    SrcRect.top += DestClip.top - DestRect.top;
    DestRect.top = DestClip.top;
  }
  if (SrcClip.left > SrcRect.left) {
    DestRect.left += SrcClip.left - SrcRect.left;
    SrcRect.left = SrcClip.left;
  }
  if (SrcClip.top > SrcRect.top) {
    DestRect.top += SrcClip.top - SrcRect.top;
    SrcRect.top = SrcClip.top;
  }
  if (DestClip.right < DestRect.right) {
    SrcRect.right -= DestRect.right - DestClip.right;
    DestRect.right = DestClip.right;
  }
  if (DestClip.bottom < DestRect.bottom) {
    SrcRect.bottom -= DestRect.bottom - DestClip.bottom;
    DestRect.bottom = DestClip.bottom;
  }
  if (SrcClip.right < SrcRect.right) {
    DestRect.right -= SrcRect.right - SrcClip.right;
    SrcRect.right = SrcClip.right;
  }
  if (SrcClip.bottom < SrcRect.bottom) {
    DestRect.bottom -= SrcRect.bottom - SrcClip.bottom;
    SrcRect.bottom = SrcClip.bottom;
  }
  return DestRect.left < DestRect.right && DestRect.top < DestRect.bottom &&
         SrcRect.left < SrcRect.right && SrcRect.top < SrcRect.bottom;
}
