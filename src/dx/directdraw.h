// The DirectDraw object: one IDirectDraw with its driver capabilities, and the lists of the
// palettes, clippers and surfaces made on it.
//
// Every wrapper keeps the HRESULT of its last DirectDraw call in ResultCode. Drawing calls that
// fail raise nothing (their Boolean result and ResultCode tell); only making an object that
// cannot be made raises one of the EDirectDrawError family.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include <vector>

#include "dx/directx_base.h"

class TDirectDrawClipper;
class TDirectDrawPalette;
class TDirectDrawSurface;

// EDirectDrawError (of the DirectX base) with one kind per wrapper.
FRAMEWORK_EXCEPTION(EDirectDrawPaletteError, EDirectDrawError);
FRAMEWORK_EXCEPTION(EDirectDrawClipperError, EDirectDrawError);
FRAMEWORK_EXCEPTION(EDirectDrawSurfaceError, EDirectDrawError);

// The size DirectDraw expects in the dwSize of a capabilities record.
constexpr DWORD DirectDrawCapsSize = 380;
static_assert(sizeof(DDCAPS_DX7) == DirectDrawCapsSize, "DirectX 7 capabilities record");
// Surface descriptions and blit effects are passed with dwSize = sizeof the record: on this
// 64-bit platform they are larger than the 108 and 100 bytes of 32-bit Windows.

class TDirectDraw : public TDirectX {
  DECLARE_CLASS(TDirectDraw, TDirectX)
 public:
  // Guid: a DirectDraw driver, or nullptr for the primary display driver. Always asks for the
  // DirectX 7 interfaces.
  explicit TDirectDraw(const GUID* Guid);
  // DirectX7Mode false makes the object through DirectDrawCreate and leaves IDraw7 nil.
  TDirectDraw(const GUID* Guid, bool DirectX7Mode);
  // Frees every surface, then every palette, then every clipper still made on this object.
  ~TDirectDraw() override;

  // Guarded access: raise EDirectDrawError "%s not made" when the interface is missing.
  IDirectDraw* IDraw() const;
  IDirectDraw4* IDraw4() const;
  IDirectDraw7* IDraw7() const;
  // Unchecked access: nil when missing.
  IDirectDraw* UncheckedIDraw() const { return draw_; }
  IDirectDraw4* UncheckedIDraw4() const { return draw4_; }
  IDirectDraw7* UncheckedIDraw7() const { return draw7_; }

  const DDCAPS& DriverCaps() const { return driverCaps_; }
  const DDCAPS& HELCaps() const { return helCaps_; }

  int ClipperCount() const { return static_cast<int>(clippers_.size()); }
  TDirectDrawClipper* Clippers(int Index) const { return clippers_.at(Index); }
  int PaletteCount() const { return static_cast<int>(palettes_.size()); }
  TDirectDrawPalette* Palettes(int Index) const { return palettes_.at(Index); }
  int SurfaceCount() const { return static_cast<int>(surfaces_.size()); }
  TDirectDrawSurface* Surfaces(int Index) const { return surfaces_.at(Index); }

 private:
  friend class TDirectDrawClipper;
  friend class TDirectDrawPalette;
  friend class TDirectDrawSurface;
  void Make(const GUID* Guid, bool DirectX7Mode);
  template <class T>
  static void Forget(std::vector<T*>& List, T* Item);

  IDirectDraw* draw_ = nullptr;
  IDirectDraw4* draw4_ = nullptr;
  IDirectDraw7* draw7_ = nullptr;
  DDCAPS driverCaps_{};
  DDCAPS helCaps_{};
  std::vector<TDirectDrawClipper*> clippers_;
  std::vector<TDirectDrawPalette*> palettes_;
  std::vector<TDirectDrawSurface*> surfaces_;
};

template <class T>
void TDirectDraw::Forget(std::vector<T*>& List, T* Item) {
  for (auto It = List.begin(); It != List.end(); ++It) {
    if (*It == Item) {
      List.erase(It);
      return;
    }
  }
}

// Releases a COM interface and clears the pointer.
template <class I>
void ReleaseInterface(I*& Interface) {
  if (Interface) {
    I* Held = Interface;
    Interface = nullptr;
    Held->Release();
  }
}
