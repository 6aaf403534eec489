#include "dx/directdraw_clipping.h"

#include <algorithm>

bool ClipToRect(RECT& Rect, const RECT& Clip) {
  Rect.left = std::max(Rect.left, Clip.left);
  Rect.top = std::max(Rect.top, Clip.top);
  Rect.right = std::min(Rect.right, Clip.right);
  Rect.bottom = std::min(Rect.bottom, Clip.bottom);
  return Rect.left < Rect.right && Rect.top < Rect.bottom;
}

namespace {
// Pulls a near (left or top) edge in to Bound, moving the other rectangle's matching edge by the
// same amount so that the two rectangles keep pairing the same pixels.
void ClipNearEdge(LONG& Edge, LONG& Partner, LONG Bound) {
  if (Bound > Edge) {
    Partner += Bound - Edge;
    Edge = Bound;
  }
}

// The same for a far (right or bottom) edge.
void ClipFarEdge(LONG& Edge, LONG& Partner, LONG Bound) {
  if (Bound < Edge) {
    Partner -= Edge - Bound;
    Edge = Bound;
  }
}
}  // namespace

bool ClipBlitRects(RECT& DestRect, RECT& SrcRect, const RECT& DestClip, const RECT& SrcClip) {
  ClipNearEdge(DestRect.left, SrcRect.left, DestClip.left);
  ClipNearEdge(DestRect.top, SrcRect.top, DestClip.top);
  ClipNearEdge(SrcRect.left, DestRect.left, SrcClip.left);
  ClipNearEdge(SrcRect.top, DestRect.top, SrcClip.top);
  ClipFarEdge(DestRect.right, SrcRect.right, DestClip.right);
  ClipFarEdge(DestRect.bottom, SrcRect.bottom, DestClip.bottom);
  ClipFarEdge(SrcRect.right, DestRect.right, SrcClip.right);
  ClipFarEdge(SrcRect.bottom, DestRect.bottom, SrcClip.bottom);
  return DestRect.left < DestRect.right && DestRect.top < DestRect.bottom &&
         SrcRect.left < SrcRect.right && SrcRect.top < SrcRect.bottom;
}
