// The surface operations that go through the software blender: alpha-blended copies and fills.
#include "dx/directdraw_surface.h"

#include "dx/d2d.h"
#include "dx/dxr_blend.h"
#include "dx/dxr_lock.h"

namespace {

constexpr int BlendCopy = 1;
constexpr int BlendAlpha = 10;

// The source colour key as DirectDraw holds it (0 when none was set).
DWORD SourceColorKey(IDirectDrawSurface* Surface) {
  DDCOLORKEY Key{0, 0};
  if (Surface->GetColorKey(DDCKEY_SRCBLT, &Key) != DD_OK) return 0;
  return Key.dwColorSpaceLowValue;
}

}  // namespace

void TDirectDrawSurface::DrawAlpha(const RECT& DestRect, const RECT& SrcRect, TDirectDrawSurface* Source,
                                   bool Transparent, int Alpha) {
  // An Alpha of 0 or less ends the call before anything is locked or handed to Direct2D.
  if (Width() == 0 || Height() == 0 || !Source || Source->Width() == 0 || Source->Height() == 0 || Alpha <= 0)
    return;
  if (TD2D* D2D = D2DFor(this)) {
    D2D->DrawSurfaceRect(DestRect, SrcRect, Source, Transparent, Alpha, d2dAlpha);
    return;
  }
  if (!surface_ || !Source->surface_) return;
  TDXRSurface Dest, Src;
  if (!LockSurfaceForBlend(surface_, Dest)) return;
  // The destination is already locked here, so a failed source lock must release it before
  // returning.
  if (!LockSurfaceForBlend(Source->surface_, Src)) {
    UnlockSurfaceForBlend(surface_, Dest);
    return;
  }
  const bool Indexed = (desc_.ddpfPixelFormat.dwFlags & PaletteIndexedFlags) != 0;
  // Palette indexes can't be mixed like colour values, so an indexed destination gets a plain copy
  // at any positive Alpha. On a true-colour one, 128 blends and 255 copies.
  const int Blend = (Indexed || Alpha >= 255) ? BlendCopy : BlendAlpha;
  try {
    BlendCopyRect(Dest, Src, ToDXRRect(DestRect), ToDXRRect(SrcRect), Blend, Alpha, Transparent,
                  SourceColorKey(Source->surface_));
  } catch (...) {
    // Both locks are released before the exception travels on, in the reverse of the order they
    // were taken.
    UnlockSurfaceForBlend(Source->surface_, Src);
    UnlockSurfaceForBlend(surface_, Dest);
    throw;
  }
  UnlockSurfaceForBlend(Source->surface_, Src);
  UnlockSurfaceForBlend(surface_, Dest);
}

void TDirectDrawSurface::FillRectAlpha(const RECT& Rect, TColor Color, int Alpha) {
  if (Width() == 0 || Height() == 0 || !surface_) return;
  // Unlike DrawAlpha, which falls back to copying, a fill leaves an indexed surface untouched. The
  // test precedes the Direct2D branch, so it holds there too.
  if (desc_.ddpfPixelFormat.dwFlags & PaletteIndexedFlags) return;
  if (TD2D* D2D = D2DFor(this)) {
    D2D->FillRect(Rect, ColorToRGB(Color), Alpha & 0xFF, d2dAlpha);
    return;
  }
  TDXRSurface Dest;
  if (!LockSurfaceForBlend(surface_, Dest)) return;
  // The framework colour keeps red in the low byte; the alpha goes above it.
  const std::uint32_t Rgba = (ColorToRGB(Color) & 0xFFFFFF) | (static_cast<std::uint32_t>(Alpha & 0xFF) << 24);
  try {
    // Pure red (0x0000FF) with Alpha 128 arrives here as 0x800000FF.
    BlendFillRect(Dest, ToDXRRect(Rect), BlendAlpha, Rgba);
  } catch (...) {
    UnlockSurfaceForBlend(surface_, Dest);
    throw;
  }
  UnlockSurfaceForBlend(surface_, Dest);
}
