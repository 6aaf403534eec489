// Rectangle clipping shared by the surface drawing operations.
#pragma once

#include <windows.h>

// Rect becomes its intersection with Clip; true when the result is not empty.
bool ClipToRect(RECT& Rect, const RECT& Clip);

// Clips a destination rectangle and its equally sized source rectangle together: each edge cut
// from one moves the matching edge of the other by the same amount. True when both are left
// non-empty.
bool ClipBlitRects(RECT& DestRect, RECT& SrcRect, const RECT& DestClip, const RECT& SrcClip);
