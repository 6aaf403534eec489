// A DirectDraw surface and every drawing operation the game uses on it: clipped and mirrored
// copies, stretching, alpha-blended copies and fills through the software blender, colour fills,
// pixel access, locking, colour keys, and loading a picture.
//
// Failing drawing calls raise nothing: ResultCode holds the HRESULT and the operation returns
// false or draws nothing. Only making a surface that cannot be made raises.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include <cstdint>

#include "dx/directdraw.h"
#include "framework/graphics.h"

class TDirectDrawClipper;
class TDirectDrawPalette;
class TDirectDrawSurfaceCanvas;

// Blit flags, indexed by the caller's Transparent flag.
constexpr DWORD BltFastFlags[2] = {DDBLTFAST_WAIT, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY};
constexpr DWORD DrawBltFlags[2] = {DDBLT_WAIT, DDBLT_WAIT | DDBLT_KEYSRC};
constexpr DWORD StretchBltFlags[2] = {DDBLT_WAIT, DDBLT_WAIT | DDBLT_KEYSRC};

// The pixel-format flags of palette-indexed surfaces.
constexpr DWORD PaletteIndexedFlags =
    DDPF_PALETTEINDEXED1 | DDPF_PALETTEINDEXED2 | DDPF_PALETTEINDEXED4 | DDPF_PALETTEINDEXED8;

class TDirectDrawSurface : public TDirectX {
  DECLARE_CLASS(TDirectDrawSurface, TDirectX)
 public:
  // An empty surface (no interface, size 0 x 0), added to the owner's surfaces.
  explicit TDirectDrawSurface(TDirectDraw* DDraw);
  ~TDirectDrawSurface() override;

  TDirectDraw* DDraw() const { return ddraw_; }

  // The surface interfaces; nil while the wrapper holds no surface. The guarded IDDSurface
  // raises EDirectDrawSurfaceError "%s not made".
  IDirectDrawSurface* IDDSurface() const;
  IDirectDrawSurface* UncheckedIDDSurface() const { return surface_; }
  IDirectDrawSurface4* IDDSurface4() const { return surface4_; }
  IDirectDrawSurface7* IDDSurface7() const { return surface7_; }
  // Attaches an interface (the wrapper takes its own reference; nil detaches). Attaching the one
  // already held does nothing; any other resets the clipper flag, lock, stretch clipper and
  // description.
  void SetIDDSurface(IDirectDrawSurface* Value);
  void SetIDDSurface4(IDirectDrawSurface4* Value);
  void SetIDDSurface7(IDirectDrawSurface7* Value);

  // Releases the current surface and makes a new one; the colour key becomes 0.
  bool CreateSurface(const DDSURFACEDESC& Desc);
  // An off-screen plain surface (video memory first, then system memory); raises
  // EDirectDrawSurfaceError "%s cannot be made" when neither works. Width < 1 or Height <= 0
  // only releases the surface.
  void SetSize(int Width, int Height);

  int Width() const { return static_cast<int>(desc_.dwWidth); }
  int Height() const { return static_cast<int>(desc_.dwHeight); }
  int BitCount() const { return static_cast<int>(desc_.ddpfPixelFormat.dwRGBBitCount); }
  RECT ClientRect() const { return RECT{0, 0, Width(), Height()}; }
  const DDSURFACEDESC& SurfaceDesc() const { return desc_; }
  bool HasClipper() const { return hasClipper_; }
  bool SystemMemory() const { return systemMemory_; }
  void SetSystemMemory(bool Value) { systemMemory_ = Value; }
  IDirectDrawGammaControl* GammaControl() const { return gammaControl_; }
  IDirectDrawClipper* StretchClipper() const { return stretchClipper_; }

  // The canvas drawing on the surface's device context, made on first use.
  TDirectDrawSurfaceCanvas* Canvas();

  // Copy of a rectangle of Source to (X, Y), clipped to both surfaces, mirrored when SrcRect is
  // reversed; with Transparent the source colour key leaves pixels out.
  void Draw(int X, int Y, const RECT& SrcRect, TDirectDrawSurface* Source, bool Transparent);
  // Scaled copy; reversed or empty rectangles draw nothing.
  void StretchDraw(const RECT& DestRect, const RECT& SrcRect, TDirectDrawSurface* Source, bool Transparent);
  void StretchDrawWhole(const RECT& DestRect, TDirectDrawSurface* Source, bool Transparent);
  // Blended copy through the software blender; Alpha 0..255 (255 and above copy).
  void DrawAlpha(const RECT& DestRect, const RECT& SrcRect, TDirectDrawSurface* Source, bool Transparent, int Alpha);

  // Colour fills with a raw device pixel value.
  void Fill(DWORD DevColor);
  bool FillRect(const RECT& Rect, DWORD DevColor);
  // Blends a framework colour over a rectangle; only the low byte of Alpha counts.
  void FillRectAlpha(const RECT& Rect, TColor Color, int Alpha);

  // The raw pixel value of a framework colour on this surface, converted by GDI exactly as
  // pictures loaded into the surface are.
  DWORD DeviceColor(TColor Color);

  // Raw device pixels; reads outside the surface give 0, writes there are ignored.
  DWORD Pixels(int X, int Y);
  void SetPixels(int X, int Y, DWORD Value);

  // Locks a rectangle (nil or the whole surface: all of it). Locks do not nest: a second Lock
  // before Unlock fails.
  bool Lock(const RECT* Rect, DDSURFACEDESC& Desc);
  void Unlock();
  bool IsLocked() const { return isLocked_; }
  int LockCount() const { return lockCount_; }

  bool Restore();
  void SetClipper(TDirectDrawClipper* Clipper);
  void SetPalette(TDirectDrawPalette* Palette);
  void SetColorKey(DWORD Flags, const DDCOLORKEY& ColorKey);
  // The source colour key (both ends the given device colour).
  void SetTransparentColor(DWORD DevColor);

  // The bare DirectDraw calls (nil rectangles: whole surfaces). False without a call when this
  // surface has none.
  bool Blt(const RECT* DestRect, const RECT* SrcRect, DWORD Flags, const DDBLTFX& BltFX, TDirectDrawSurface* Source);
  bool BltFast(int X, int Y, const RECT* SrcRect, DWORD Flags, TDirectDrawSurface* Source);

  // Makes the surface from a picture. Width or Height 0: SrcRect's width or height.
  void LoadFromGraphic(TGraphic* Graphic);
  void LoadFromGraphicRect(TGraphic* Graphic, int Width, int Height, const RECT& SrcRect);

  // nil detaches; another surface is duplicated; a graphic or picture is loaded.
  void Assign(TPersistent* Source) override;

 protected:
  // Into a TDIB: the surface's pixels at its bit count, at least 24 bits.
  void AssignTo(TPersistent* Dest) override;

 private:
  friend class TDirectDrawSurfaceCanvas;
  void Detach();
  void DrawMirrored(int X, int Y, RECT SrcRect, TDirectDrawSurface* Source, bool Transparent);
  void StretchWithOwnClipper(const RECT& DestRect, const RECT* SrcRect, TDirectDrawSurface* Source, DWORD Flags,
                             bool DetachOnFailure);
  uint8_t* RowAddress(const DDSURFACEDESC& Locked, int Y) const;
  // A surface of another DirectDraw object: DirectDraw cannot blit between the two (Wine
  // refuses with E_NOTIMPL), so its pixels are copied by the software blender instead.
  bool ForeignSource(const TDirectDrawSurface* Source) const { return Source->ddraw_ != ddraw_; }

  TDirectDraw* ddraw_;
  TDirectDrawSurfaceCanvas* canvas_ = nullptr;
  bool hasClipper_ = false;
  IDirectDrawSurface* surface_ = nullptr;
  IDirectDrawSurface4* surface4_ = nullptr;
  IDirectDrawSurface7* surface7_ = nullptr;
  bool systemMemory_ = false;
  IDirectDrawClipper* stretchClipper_ = nullptr;
  DDSURFACEDESC desc_{};
  IDirectDrawGammaControl* gammaControl_ = nullptr;
  DDSURFACEDESC lockDesc_{};
  int lockCount_ = 0;
  bool isLocked_ = false;
};
