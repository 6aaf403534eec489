// The canvas of a DirectDraw surface: framework drawing (text above all) on the surface's
// device context. The context is taken when drawing first needs it and must be given back with
// Release before the surface is drawn from, blitted to or flipped.
#pragma once

#include <windows.h>

#include "framework/graphics.h"

class TDirectDrawSurface;

class TDirectDrawSurfaceCanvas : public TCanvas {
  DECLARE_CLASS(TDirectDrawSurfaceCanvas, TCanvas)
 public:
  explicit TDirectDrawSurfaceCanvas(TDirectDrawSurface* Surface);
  // Gives the context back and tells the surface that its canvas is gone.
  ~TDirectDrawSurfaceCanvas() override;

  TDirectDrawSurface* Surface() const { return surface_; }
  HDC DC() const { return dc_; }
  // Gives the device context back to the surface; harmless when none is held.
  void Release() override;

 protected:
  // Takes the surface's device context; without one the canvas stays without handle.
  void CreateHandle() override;

 private:
  TDirectDrawSurface* surface_;
  HDC dc_ = nullptr;
};
