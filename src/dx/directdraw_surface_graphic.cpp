// Making a surface from a picture, and copying a surface into a device-independent bitmap.
// Both go through GDI on the surface's device context, as DeviceColor does, so a colour key
// taken with DeviceColor matches the loaded pixels exactly.
#include "dx/directdraw_surface.h"

#include <algorithm>

#include "dx/dib.h"
#include "dx/directdraw_surface_canvas.h"
#include "framework/scope_guards.h"

void TDirectDrawSurface::LoadFromGraphic(TGraphic* Graphic) {
  if (!Graphic) return;
  LoadFromGraphicRect(Graphic, 0, 0, RECT{0, 0, Graphic->Width(), Graphic->Height()});
}

void TDirectDrawSurface::LoadFromGraphicRect(TGraphic* Graphic, int Width, int Height, const RECT& SrcRect) {
  const int SrcWidth = SrcRect.right - SrcRect.left;
  const int SrcHeight = SrcRect.bottom - SrcRect.top;
  if (Width == 0) Width = SrcWidth;
  if (Height == 0) Height = SrcHeight;
  SetSize(Width, Height);
  // An empty picture (or rectangle) leaves an empty surface rather than failing.
  if (!Graphic || !surface_ || SrcWidth <= 0 || SrcHeight <= 0 || Graphic->Empty()) return;
  // The surface's device context is given back however the drawing ends.
  const TRelease<TDirectDrawSurfaceCanvas> Target(Canvas());
  auto* Dib = dynamic_cast<TDIB*>(Graphic);
  if (Dib && Width == SrcWidth && Height == SrcHeight) {
    // Unscaled (a picture's own surfaces): read from the picture's memory, without making it a
    // DIB section first.
    Dib->CopyRect(Target->Handle(), 0, 0, SrcRect);
  } else if (Dib) {
    StretchBlt(Target->Handle(), 0, 0, Width, Height, Dib->Canvas()->Handle(), SrcRect.left, SrcRect.top, SrcWidth,
               SrcHeight, SRCCOPY);
  } else if (Width == SrcWidth && Height == SrcHeight) {
    Target->Draw(-SrcRect.left, -SrcRect.top, Graphic);
  } else {
    TDIB Part;
    Part.SetSize(SrcWidth, SrcHeight, 24);
    Part.Canvas()->Draw(-SrcRect.left, -SrcRect.top, Graphic);
    Target->StretchDraw(RECT{0, 0, Width, Height}, &Part);
  }
}

void TDirectDrawSurface::Assign(TPersistent* Source) {
  if (!Source) {
    SetIDDSurface(nullptr);
    return;
  }
  if (auto* Other = dynamic_cast<TDirectDrawSurface*>(Source)) {
    if (!Other->UncheckedIDDSurface()) {
      SetIDDSurface(nullptr);
      return;
    }
    TRelease<IDirectDrawSurface> Duplicate;
    ddraw_->SetResultCode(ddraw_->IDraw()->DuplicateSurface(Other->UncheckedIDDSurface(), Duplicate.Receive()));
    if (ddraw_->ResultCode() == DD_OK && Duplicate) SetIDDSurface(Duplicate.Get());
    return;
  }
  if (auto* Graphic = dynamic_cast<TGraphic*>(Source)) {
    LoadFromGraphic(Graphic);
    return;
  }
  if (auto* Picture = dynamic_cast<TPicture*>(Source)) {
    if (Picture->Graphic())
      LoadFromGraphic(Picture->Graphic());
    else
      SetIDDSurface(nullptr);
    return;
  }
  inherited::Assign(Source);
}

void TDirectDrawSurface::AssignTo(TPersistent* Dest) {
  if (auto* Dib = dynamic_cast<TDIB*>(Dest)) {
    Dib->SetSize(Width(), Height(), std::max(BitCount(), 24));
    if (!surface_ || Width() == 0 || Height() == 0) return;
    const TRelease<TDirectDrawSurfaceCanvas> Source(Canvas());
    Dib->Canvas()->CopyRect(RECT{0, 0, Dib->Width(), Dib->Height()}, Source.Get(), ClientRect());
    return;
  }
  inherited::AssignTo(Dest);
}
