/*
 * Ties a canvas to its surface's GDI device context: the surface creates the canvas on demand, and
 * CreateHandle and Release borrow and return the context.
 */
#include "dx/directdraw_surface_canvas.h"

#include "dx/directdraw_surface.h"

TDirectDrawSurfaceCanvas::TDirectDrawSurfaceCanvas(TDirectDrawSurface* Surface) : surface_(Surface) {}

TDirectDrawSurfaceCanvas::~TDirectDrawSurfaceCanvas() {
  Release();
  // Clearing the back pointer lets the next Canvas() call build a new canvas.
  if (surface_ && surface_->canvas_ == this) surface_->canvas_ = nullptr;
}

void TDirectDrawSurfaceCanvas::CreateHandle() {
  IDirectDrawSurface* Interface = surface_->IDDSurface();
  HDC Made = nullptr;
  surface_->SetResultCode(Interface->GetDC(&Made));
  if (surface_->ResultCode() == DD_OK) {
    dc_ = Made;
    SetHandle(dc_);
  }
}

void TDirectDrawSurfaceCanvas::Release() {
  if (!dc_) return;
  // The canvas drops its handle before the context goes back.
  SetHandle(nullptr);
  if (IDirectDrawSurface* Interface = surface_->UncheckedIDDSurface()) Interface->ReleaseDC(dc_);
  dc_ = nullptr;
}

TDirectDrawSurfaceCanvas* TDirectDrawSurface::Canvas() {
  if (!canvas_) canvas_ = new TDirectDrawSurfaceCanvas(this);
  return canvas_;
}
