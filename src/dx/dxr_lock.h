// Locking a DirectDraw surface for the software blender: the whole surface is locked and its
// locked description turned into a TDXRSurface.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include "dx/dxr_blend.h"
#include "dx/dxr_surface.h"

// Locks the whole surface (DDLOCK_WAIT) and fills Desc: indexed for palette-indexed formats
// (index mask (1 shl bit count) - 1, no alpha), else RGB with the surface's masks and, when it
// has alpha pixels, its alpha mask. False when the lock fails; Desc is then left as it was.
bool LockSurfaceForBlend(IDirectDrawSurface* Surface, TDXRSurface& Desc);
void UnlockSurfaceForBlend(IDirectDrawSurface* Surface, const TDXRSurface& Desc);

// The description of an already locked surface.
void MakeBlendSurfaceFromDesc(TDXRSurface& Desc, const DDSURFACEDESC& Locked);

inline TDXRRect ToDXRRect(const RECT& r) { return TDXRRect{r.left, r.top, r.right, r.bottom}; }
