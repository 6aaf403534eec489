/*
 * Wraps one DirectDraw surface and draws on it with copies, mirrored and stretched blits and
 * fills, and reads and writes single pixels. Draw and the stretching calls choose a path: the D2D
 * object when D2DFor gives one, otherwise the blender or a blit that ends in Blt or BltFast.
 * SetIDDSurface is the one way a surface comes in and Detach the one way it goes out, so the
 * description, clipper flag and lock state belong to the surface held. Pixel access and
 * DeviceColor depend on Lock, which refuses to nest.
 */
#include "dx/directdraw_surface.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "dx/d2d.h"
#include "dx/directdraw_clipper.h"
#include "dx/directdraw_clipping.h"
#include "dx/directdraw_palette.h"
#include "dx/directdraw_surface_canvas.h"
#include "dx/dx_messages.h"
#include "framework/format.h"
#include "framework/scope_guards.h"

namespace {

// DirectDraw checks dwSize before it uses the record, and the zeroed rest means no effect until
// the caller sets one.
DDBLTFX EmptyBltFX() {
  DDBLTFX FX;
  memset(&FX, 0, sizeof FX);
  FX.dwSize = sizeof FX;
  return FX;
}

// Reversed rectangles count as empty too, so the stretching calls never mirror.
bool IsEmptyRect(const RECT& R) { return R.bottom <= R.top || R.right <= R.left; }

}  // namespace

TDirectDrawSurface::TDirectDrawSurface(TDirectDraw* DDraw) : ddraw_(DDraw) { ddraw_->surfaces_.push_back(this); }

TDirectDrawSurface::~TDirectDrawSurface() {
  delete canvas_;  // the canvas clears canvas_ itself
  canvas_ = nullptr;
  SetIDDSurface(nullptr);
  TDirectDraw::Forget(ddraw_->surfaces_, this);
}

IDirectDrawSurface* TDirectDrawSurface::IDDSurface() const {
  if (!surface_) throw EDirectDrawSurfaceError(Format(dxmsg::SNotMade, {"IDirectDrawSurface"}));
  return surface_;
}

void TDirectDrawSurface::Detach() {
  // A canvas still holding a device context of the old surface gives it back first.
  if (canvas_) canvas_->Release();
  // An open lock is ended while the surface is still held, with the address that Lock received.
  if (isLocked_ && surface_) surface_->Unlock(lockDesc_.lpSurface);
  ReleaseInterface(gammaControl_);
  ReleaseInterface(stretchClipper_);
  ReleaseInterface(surface7_);
  ReleaseInterface(surface4_);
  ReleaseInterface(surface_);
  hasClipper_ = false;
  lockCount_ = 0;
  isLocked_ = false;
  // Width and Height become 0, so pixel access and clipping reject everything until another
  // surface is attached.
  memset(&desc_, 0, sizeof desc_);
}

void TDirectDrawSurface::SetIDDSurface(IDirectDrawSurface* Value) {
  if (Value && Value == surface_) return;
  if (Value) Value->AddRef();  // before the old one goes: it may be the same object
  Detach();
  if (!Value) return;
  surface_ = Value;
  // A surface without this interface is still usable; the pointer just stays null.
  if (surface_->QueryInterface(IID_IDirectDrawSurface4, reinterpret_cast<void**>(&surface4_)) != DD_OK)
    surface4_ = nullptr;
  if (ddraw_->UncheckedIDraw7() &&
      surface_->QueryInterface(IID_IDirectDrawSurface7, reinterpret_cast<void**>(&surface7_)) != DD_OK)
    surface7_ = nullptr;
  // GetClipper adds a reference, which this holder gives back. Only the presence of a clipper
  // matters here.
  TRelease<IDirectDrawClipper> Clipper;
  hasClipper_ = surface_->GetClipper(Clipper.Receive()) == DD_OK && Clipper;
  // The call needs dwSize filled in. Width, Height and BitCount are read from this copy
  // afterwards, not from DirectDraw.
  desc_.dwSize = sizeof desc_;
  SetResultCode(surface_->GetSurfaceDesc(&desc_));
  if (ddraw_->DriverCaps().dwCaps2 & DDCAPS2_PRIMARYGAMMA) {
    if (surface_->QueryInterface(IID_IDirectDrawGammaControl, reinterpret_cast<void**>(&gammaControl_)) != DD_OK)
      gammaControl_ = nullptr;
  }
}

namespace {
// The later surface interfaces are taken through the first one, which the wrapper keeps and
// asks for the others; a surface that will not give it leaves the wrapper as it was.
void SetSurfaceFromAnyInterface(TDirectDrawSurface& Wrapper, IUnknown* Value) {
  if (!Value) {
    Wrapper.SetIDDSurface(nullptr);
    return;
  }
  TRelease<IDirectDrawSurface> Surface;
  if (Value->QueryInterface(IID_IDirectDrawSurface, reinterpret_cast<void**>(Surface.Receive())) == DD_OK)
    Wrapper.SetIDDSurface(Surface.Get());  // which takes a reference of its own
}
}  // namespace

void TDirectDrawSurface::SetIDDSurface4(IDirectDrawSurface4* Value) { SetSurfaceFromAnyInterface(*this, Value); }

void TDirectDrawSurface::SetIDDSurface7(IDirectDrawSurface7* Value) { SetSurfaceFromAnyInterface(*this, Value); }

bool TDirectDrawSurface::CreateSurface(const DDSURFACEDESC& Desc) {
  // The old surface is released first, so its memory is free for the new one. If the creation
  // fails, the wrapper is left empty.
  SetIDDSurface(nullptr);
  TRelease<IDirectDrawSurface> Made;
  DDSURFACEDESC Wanted = Desc;
  ddraw_->SetResultCode(ddraw_->IDraw()->CreateSurface(&Wanted, Made.Receive(), nullptr));
  SetResultCode(ddraw_->ResultCode());
  if (ResultCode() != DD_OK || !Made) return false;
  // The wrapper takes its own reference, so the surface stays when Made releases the one from the
  // creation.
  SetIDDSurface(Made.Get());
  // This stores a result of its own, so after a successful creation ResultCode is that of the
  // colour key.
  SetTransparentColor(0);
  return true;
}

void TDirectDrawSurface::SetSize(int Width, int Height) {
  if (Width < 1 || Height <= 0) {
    SetIDDSurface(nullptr);
    return;
  }
  DDSURFACEDESC Desc;
  memset(&Desc, 0, sizeof Desc);
  Desc.dwSize = sizeof Desc;
  Desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  Desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (systemMemory_ ? DDSCAPS_SYSTEMMEMORY : 0);
  Desc.dwWidth = Width;
  Desc.dwHeight = Height;
  if (CreateSurface(Desc)) return;
  // A second try makes sense only if the first did not already ask for system memory. Success is
  // remembered in systemMemory_, so later calls of SetSize go there directly.
  if (!(Desc.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY)) {
    Desc.ddsCaps.dwCaps = (Desc.ddsCaps.dwCaps & ~DDSCAPS_VIDEOMEMORY) | DDSCAPS_SYSTEMMEMORY;
    if (CreateSurface(Desc)) {
      systemMemory_ = true;
      return;
    }
  }
  throw EDirectDrawSurfaceError(Format(dxmsg::SCannotMade, {dxmsg::SDirectDrawSurface}));
}

bool TDirectDrawSurface::Blt(const RECT* DestRect, const RECT* SrcRect, DWORD Flags, const DDBLTFX& BltFX,
                             TDirectDrawSurface* Source) {
  if (!surface_) return false;
  RECT Dest, Src;
  // DirectDraw takes non-const pointers, so it gets copies. A null rectangle stays null and means
  // the whole surface.
  RECT* DestPtr = DestRect ? (Dest = *DestRect, &Dest) : nullptr;
  RECT* SrcPtr = SrcRect ? (Src = *SrcRect, &Src) : nullptr;
  DDBLTFX FX = BltFX;
  SetResultCode(surface_->Blt(DestPtr, Source ? Source->UncheckedIDDSurface() : nullptr, SrcPtr, Flags, &FX));
  return ResultCode() == DD_OK;
}

bool TDirectDrawSurface::BltFast(int X, int Y, const RECT* SrcRect, DWORD Flags, TDirectDrawSurface* Source) {
  if (!surface_) return false;
  RECT Src;
  RECT* SrcPtr = SrcRect ? (Src = *SrcRect, &Src) : nullptr;
  SetResultCode(surface_->BltFast(X, Y, Source ? Source->UncheckedIDDSurface() : nullptr, SrcPtr, Flags));
  return ResultCode() == DD_OK;
}

void TDirectDrawSurface::Draw(int X, int Y, const RECT& SrcRect, TDirectDrawSurface* Source, bool Transparent) {
  // Only a cheap first test: X equal to Width passes it and is dropped by ClipBlitRects on the
  // blit path.
  if (!Source || X > Width() || Y > Height()) return;
  if (TD2D* D2D = D2DFor(this)) {
    // Reversed edges mirror the texture the same way they mirror a blit.
    const RECT Dest{X, Y, X + std::abs(SrcRect.right - SrcRect.left), Y + std::abs(SrcRect.bottom - SrcRect.top)};
    D2D->DrawSurfaceRect(Dest, SrcRect, Source, Transparent, 255, d2dCopy);
    return;
  }
  if (SrcRect.left > SrcRect.right || SrcRect.top > SrcRect.bottom) {
    DrawMirrored(X, Y, SrcRect, Source, Transparent);
    return;
  }
  RECT Src = SrcRect;
  RECT Dest{X, Y, X + (Src.right - Src.left), Y + (Src.bottom - Src.top)};
  // BltFast takes a position and does no clipping, so both rectangles are cut first. A 32 x 32
  // source drawn at X = -10 gives a destination from -10 to 22; it becomes 0 to 22 and the source
  // starts at column 10.
  if (!ClipBlitRects(Dest, Src, ClientRect(), Source->ClientRect())) return;
  if (ForeignSource(Source)) {
    DrawAlpha(Dest, Src, Source, Transparent, 255);
    return;
  }
  // BltFast fails on a surface with a clipper, so Blt has to do the copy.
  if (hasClipper_) {
    Blt(&Dest, &Src, DrawBltFlags[Transparent], EmptyBltFX(), Source);
    return;
  }
  BltFast(Dest.left, Dest.top, &Src, BltFastFlags[Transparent], Source);
  // BltFast gives this code when a clipper is attached and has drawn nothing, so the same clipped
  // rectangles can go through Blt.
  if (ResultCode() == DDERR_BLTFASTCANTCLIP) {
    // A clipper was attached behind our back: use Blt on this surface from now on.
    TRelease<IDirectDrawClipper> Clipper;
    if (surface_ && surface_->GetClipper(Clipper.Receive()) == DD_OK && Clipper) hasClipper_ = true;
    Blt(&Dest, &Src, DrawBltFlags[Transparent], EmptyBltFX(), Source);
  }
}

void TDirectDrawSurface::DrawMirrored(int X, int Y, RECT Src, TDirectDrawSurface* Source, bool Transparent) {
  // Drops what lies wholly left of or above the surface: a width of 20 at X = -20 gives 0.
  if (std::abs(Src.left - Src.right) + X <= 0 || std::abs(Src.top - Src.bottom) + Y <= 0) return;
  DDBLTFX FX = EmptyBltFX();
  const bool LeftRight = Src.left > Src.right;
  const bool UpDown = Src.top > Src.bottom;
  // The edges are put in order because ClipBlitRects takes reversed ones for empty; the flag
  // carries the direction from here on.
  if (LeftRight) {
    std::swap(Src.left, Src.right);
    FX.dwDDFX |= DDBLTFX_MIRRORLEFTRIGHT;
  }
  if (UpDown) {
    std::swap(Src.top, Src.bottom);
    FX.dwDDFX |= DDBLTFX_MIRRORUPDOWN;
  }
  RECT Dest{X, Y, X + (Src.right - Src.left), Y + (Src.bottom - Src.top)};
  if (!ClipBlitRects(Dest, Src, ClientRect(), Source->ClientRect())) return;
  // A mirrored blit reads the source from the other side: the part cut from the destination's
  // left edge is the source's right end.
  if (LeftRight) {
    // The reflection runs across the whole source width, not across the rectangle. A source 100
    // wide drawn whole at X = -30 is clipped to columns 30 to 100, which become 0 to 70.
    const LONG OldLeft = Src.left, OldRight = Src.right;
    Src.left = Source->Width() - OldRight;
    Src.right = Source->Width() - OldLeft;
  }
  if (UpDown) {
    const LONG OldTop = Src.top, OldBottom = Src.bottom;
    Src.top = Source->Height() - OldBottom;
    Src.bottom = Source->Height() - OldTop;
  }
  // Without DDBLT_DDFX the mirror flags in FX would be ignored.
  Blt(&Dest, &Src, DrawBltFlags[Transparent] | DDBLT_DDFX, FX, Source);
}

void TDirectDrawSurface::StretchWithOwnClipper(const RECT& DestRect, const RECT* SrcRect, TDirectDrawSurface* Source,
                                               DWORD Flags, bool DetachOnFailure) {
  // The guarded access throws when there is no surface, so the calls below have one to work on.
  IDirectDrawSurface* Surface = IDDSurface();
  // Made once and kept: it covers the whole surface, whose size stays the same until Detach, and
  // Detach releases it too.
  if (!stretchClipper_) {
    TDirectDrawClipper Clipper(ddraw_);
    const RECT Whole = ClientRect();
    Clipper.SetClipRects(&Whole, 1);
    stretchClipper_ = Clipper.IDDClipper();
    // The local wrapper releases its own reference at the end of this block; this second one keeps
    // the clipper alive.
    stretchClipper_->AddRef();
  }
  // With a clipper attached, Blt cuts a destination that reaches over the edge instead of failing.
  // It is set directly on the interface, so hasClipper_ stays false.
  Surface->SetClipper(stretchClipper_);
  if (DetachOnFailure) {
    // This path serves exceptions only; a failed HRESULT just runs on to the detaching below.
    try {
      Blt(&DestRect, SrcRect, Flags, EmptyBltFX(), Source);
    } catch (...) {
      Surface->SetClipper(nullptr);
      throw;
    }
  } else {
    Blt(&DestRect, SrcRect, Flags, EmptyBltFX(), Source);
  }
  // Left attached, the clipper would make the next BltFast in Draw fail.
  Surface->SetClipper(nullptr);
}

void TDirectDrawSurface::StretchDraw(const RECT& DestRect, const RECT& SrcRect, TDirectDrawSurface* Source,
                                     bool Transparent) {
  if (!Source || IsEmptyRect(DestRect) || IsEmptyRect(SrcRect)) return;
  if (TD2D* D2D = D2DFor(this)) {
    D2D->DrawSurfaceRect(DestRect, SrcRect, Source, Transparent, 255, d2dCopy);
    return;
  }
  if (ForeignSource(Source)) {
    DrawAlpha(DestRect, SrcRect, Source, Transparent, 255);
    return;
  }
  if (hasClipper_) {
    Blt(&DestRect, &SrcRect, StretchBltFlags[Transparent], EmptyBltFX(), Source);
    return;
  }
  StretchWithOwnClipper(DestRect, &SrcRect, Source, StretchBltFlags[Transparent], false);
}

void TDirectDrawSurface::StretchDrawWhole(const RECT& DestRect, TDirectDrawSurface* Source, bool Transparent) {
  if (!Source || IsEmptyRect(DestRect)) return;
  if (TD2D* D2D = D2DFor(this)) {
    D2D->DrawSurface(DestRect, Source, Transparent, 255, d2dCopy);
    return;
  }
  const RECT SrcRect = Source->ClientRect();
  if (ForeignSource(Source)) {
    DrawAlpha(DestRect, SrcRect, Source, Transparent, 255);
    return;
  }
  TRelease<IDirectDrawClipper> Clipper;
  // Asks the surface rather than hasClipper_, so a clipper attached directly through the interface
  // is noticed as well and is not replaced.
  const bool OwnClipper = surface_ && surface_->GetClipper(Clipper.Receive()) == DD_OK && Clipper;
  if (OwnClipper) {
    Blt(&DestRect, &SrcRect, StretchBltFlags[Transparent], EmptyBltFX(), Source);
    return;
  }
  StretchWithOwnClipper(DestRect, &SrcRect, Source, StretchBltFlags[Transparent], true);
}

void TDirectDrawSurface::Fill(DWORD DevColor) {
  DDBLTFX FX = EmptyBltFX();
  FX.dwFillColor = DevColor;
  Blt(nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, FX, nullptr);
}

bool TDirectDrawSurface::FillRect(const RECT& Rect, DWORD DevColor) {
  RECT Clipped = Rect;
  // Nothing here attaches a clipper, so the rectangle is cut by hand: {-5,-5,10,10} becomes
  // {0,0,10,10}. Without a surface the client area is empty and the result is false.
  if (!ClipToRect(Clipped, ClientRect())) return false;
  DDBLTFX FX = EmptyBltFX();
  FX.dwFillColor = DevColor;
  return Blt(&Clipped, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, FX, nullptr);
}

uint8_t* TDirectDrawSurface::RowAddress(const DDSURFACEDESC& Locked, int Y) const {
  // lPitch is the distance between rows in bytes and can be more than the pixels need. Y is
  // widened first so that the product is computed in pointer size.
  return static_cast<uint8_t*>(Locked.lpSurface) + static_cast<intptr_t>(Y) * Locked.lPitch;
}

DWORD TDirectDrawSurface::Pixels(int X, int Y) {
  // 0 is also the answer when the lock fails, so a caller cannot tell it from a pixel whose value
  // is 0.
  if (!surface_ || X < 0 || X >= Width() || Y < 0 || Y >= Height()) return 0;
  DDSURFACEDESC Locked;
  if (!Lock(nullptr, Locked)) return 0;
  const uint8_t* Row = RowAddress(Locked, Y);
  DWORD Value = 0;
  switch (BitCount()) {
    case 32:
      memcpy(&Value, Row + 4 * X, 4);
      break;
    case 24:
      // The lowest byte comes first: bytes 11, 22, 33 (hex) give 332211.
      Value = Row[3 * X] | (Row[3 * X + 1] << 8) | (Row[3 * X + 2] << 16);
      break;
    case 16: {
      uint16_t Word;
      memcpy(&Word, Row + 2 * X, 2);
      Value = Word;
      break;
    }
    case 8:
      Value = Row[X];
      break;
    case 4:
      // The even pixel is the high half of the byte: X = 5 reads the low half of byte 2.
      Value = (X % 2 == 0) ? (Row[X / 2] >> 4) : (Row[X / 2] & 0x0F);
      break;
    case 1:
      // The leftmost pixel is the top bit: X = 10 reads byte 1 shifted right by 5.
      Value = (Row[X / 8] >> (7 - X % 8)) & 1;
      break;
    default:
      break;
  }
  // Every bit count passes here; a lock left open would make the next Lock fail.
  Unlock();
  return Value;
}

void TDirectDrawSurface::SetPixels(int X, int Y, DWORD Value) {
  if (!surface_ || X < 0 || X >= Width() || Y < 0 || Y >= Height()) return;
  DDSURFACEDESC Locked;
  if (!Lock(nullptr, Locked)) return;
  uint8_t* Row = RowAddress(Locked, Y);
  switch (BitCount()) {
    case 32:
      memcpy(Row + 4 * X, &Value, 4);
      break;
    case 24:
      Row[3 * X] = static_cast<uint8_t>(Value);
      Row[3 * X + 1] = static_cast<uint8_t>(Value >> 8);
      Row[3 * X + 2] = static_cast<uint8_t>(Value >> 16);
      break;
    case 16: {
      const uint16_t Word = static_cast<uint16_t>(Value);
      memcpy(Row + 2 * X, &Word, 2);
      break;
    }
    case 8:
      Row[X] = static_cast<uint8_t>(Value);
      break;
    case 4:
      // Two pixels share the byte, so the neighbour's half is kept: writing 5 to an even X turns
      // AB (hex) into 5B.
      if (X % 2 == 0)
        Row[X / 2] = static_cast<uint8_t>((Row[X / 2] & 0x0F) | ((Value & 0x0F) << 4));
      else
        Row[X / 2] = static_cast<uint8_t>((Row[X / 2] & 0xF0) | (Value & 0x0F));
      break;
    case 1:
      // Any value but 0 sets the bit; for X = 10 the mask is 20 (hex) in byte 1.
      if (Value)
        Row[X / 8] |= static_cast<uint8_t>(0x80 >> (X % 8));
      else
        Row[X / 8] &= static_cast<uint8_t>(~(0x80 >> (X % 8)));
      break;
    default:
      break;
  }
  Unlock();
}

DWORD TDirectDrawSurface::DeviceColor(TColor Color) {
  if (!surface_) return 0;
  // The conversion needs the surface's own device context and a lock: a context still held by
  // the canvas is given back first (drawing through the canvas would have ended the same way).
  if (canvas_) canvas_->Release();
  // GDI is about to draw over the pixel at (0, 0), so its value is saved here and written back at
  // the end.
  const DWORD Remembered = Pixels(0, 0);
  // A one-pixel 8-bit picture whose only colour is the one asked for, drawn through GDI onto
  // the surface: GDI converts it to the surface's pixel format exactly as it converts pictures
  // loaded into surfaces, so colour keys taken this way match those pictures.
  struct {
    BITMAPINFOHEADER Header;
    RGBQUAD Colors[1];
  } Info;
  memset(&Info, 0, sizeof Info);
  Info.Header.biSize = sizeof(BITMAPINFOHEADER);
  Info.Header.biWidth = 1;
  Info.Header.biHeight = 1;
  Info.Header.biPlanes = 1;
  Info.Header.biBitCount = 8;
  // Tells GDI that the colour table has one entry. 0 would mean 256 entries for 8 bits, and GDI
  // would read past the end of Info.
  Info.Header.biClrUsed = 1;
  const COLORREF Rgb = ColorToRGB(Color);
  Info.Colors[0].rgbRed = GetRValue(Rgb);
  Info.Colors[0].rgbGreen = GetGValue(Rgb);
  Info.Colors[0].rgbBlue = GetBValue(Rgb);
  const DWORD Bits = 0;  // index 0, row padded to four bytes
  {
    // The inner block gives the device context back before Pixels locks the surface; DirectDraw
    // refuses a lock while one is out.
    const TSurfaceReleaseDC<IDirectDrawSurface> DC(surface_);
    SetResultCode(DC.Result());
    if (ResultCode() != DD_OK) return 0;
    SetDIBitsToDevice(DC.Get(), 0, 0, 1, 1, 0, 0, 0, 1, &Bits, reinterpret_cast<BITMAPINFO*>(&Info), DIB_RGB_COLORS);
  }
  // Reads back what GDI wrote: pure red on a 16-bit surface with 5, 6 and 5 bits gives F800 (hex).
  const DWORD Result = Pixels(0, 0);
  SetPixels(0, 0, Remembered);
  return Result;
}

bool TDirectDrawSurface::Lock(const RECT* Rect, DDSURFACEDESC& Desc) {
  // The count is therefore only ever 0 or 1.
  if (!surface_ || lockCount_ > 0) return false;
  isLocked_ = false;
  memset(&lockDesc_, 0, sizeof lockDesc_);
  lockDesc_.dwSize = sizeof lockDesc_;
  RECT Part;
  RECT* PartPtr = nullptr;
  // A rectangle equal to the whole surface is passed as null, the same as no rectangle.
  if (Rect && !(Rect->left == 0 && Rect->top == 0 && Rect->right == Width() && Rect->bottom == Height())) {
    Part = *Rect;
    PartPtr = &Part;
  }
  SetResultCode(surface_->Lock(PartPtr, &lockDesc_, DDLOCK_WAIT, nullptr));
  if (ResultCode() != DD_OK) return false;
  lockCount_ = 1;
  // The caller gets a copy; Unlock and Detach need the address kept in lockDesc_. On failure Desc
  // is left untouched.
  Desc = lockDesc_;
  isLocked_ = true;
  return true;
}

void TDirectDrawSurface::Unlock() {
  if (!surface_ || lockCount_ <= 0) return;
  if (--lockCount_ == 0) {
    SetResultCode(surface_->Unlock(lockDesc_.lpSurface));
    isLocked_ = false;
  }
}

bool TDirectDrawSurface::Restore() {
  if (!surface_) return false;
  // Restoring gives a lost surface its memory back but not its pixels, so the content has to be
  // drawn again.
  SetResultCode(surface_->Restore());
  return ResultCode() == DD_OK;
}

void TDirectDrawSurface::SetClipper(TDirectDrawClipper* Clipper) {
  // A null wrapper detaches the clipper, while a wrapper without a clipper throws here before the
  // surface is touched.
  IDirectDrawClipper* Interface = Clipper ? Clipper->IDDClipper() : nullptr;
  SetResultCode(IDDSurface()->SetClipper(Interface));
  // Draw chooses between Blt and BltFast by this flag, so it is set only when the clipper was
  // really attached.
  hasClipper_ = Interface != nullptr && ResultCode() == DD_OK;
}

void TDirectDrawSurface::SetPalette(TDirectDrawPalette* Palette) {
  // Unlike SetClipper, a wrapper whose palette was never made counts as null and detaches the
  // present palette.
  IDirectDrawPalette* Interface = Palette ? Palette->UncheckedIDDPalette() : nullptr;
  SetResultCode(IDDSurface()->SetPalette(Interface));
}

void TDirectDrawSurface::SetColorKey(DWORD Flags, const DDCOLORKEY& ColorKey) {
  DDCOLORKEY Key = ColorKey;
  SetResultCode(IDDSurface()->SetColorKey(Flags, &Key));
}

void TDirectDrawSurface::SetTransparentColor(DWORD DevColor) {
  // A key is a range from low to high; equal ends leave out exactly one colour. It takes effect
  // when this surface is the source of a transparent blit.
  DDCOLORKEY Key{DevColor, DevColor};
  SetColorKey(DDCKEY_SRCBLT, Key);
}
