// A DirectDraw object on a hidden window, and surfaces of a chosen pixel format, for the tests
// of the surface operations.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include <cstring>
#include <memory>

#include "dx/directdraw.h"
#include "dx/directdraw_surface.h"

namespace dxtest {

// Red, green and blue masks of the two true-colour formats the game's displays use.
struct PixelLayout {
  int BitCount;
  DWORD Red, Green, Blue;
};
constexpr PixelLayout Layout565{16, 0xF800, 0x07E0, 0x001F};
constexpr PixelLayout Layout888{32, 0xFF0000, 0x00FF00, 0x0000FF};

inline DWORD Pack(const PixelLayout& L, int R, int G, int B) {
  auto Put = [](DWORD Mask, int Value) -> DWORD {
    int Shift = 0;
    while (!((Mask >> Shift) & 1)) ++Shift;
    int Bits = 0;
    while ((Mask >> (Shift + Bits)) & 1) ++Bits;
    return (static_cast<DWORD>(Value) >> (8 - Bits) << Shift) & Mask;
  };
  return Put(L.Red, R) | Put(L.Green, G) | Put(L.Blue, B);
}

// The description of a system-memory off-screen surface of the layout.
inline DDSURFACEDESC SystemMemorySurfaceDesc(int Width, int Height, const PixelLayout& L) {
  DDSURFACEDESC Desc;
  memset(&Desc, 0, sizeof Desc);
  Desc.dwSize = sizeof Desc;
  Desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  Desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  Desc.dwWidth = Width;
  Desc.dwHeight = Height;
  Desc.ddpfPixelFormat.dwSize = sizeof Desc.ddpfPixelFormat;
  Desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
  Desc.ddpfPixelFormat.dwRGBBitCount = L.BitCount;
  Desc.ddpfPixelFormat.dwRBitMask = L.Red;
  Desc.ddpfPixelFormat.dwGBitMask = L.Green;
  Desc.ddpfPixelFormat.dwBBitMask = L.Blue;
  return Desc;
}

class DirectDrawFixture {
 public:
  DirectDrawFixture() {
    Window = CreateWindowExA(0, "STATIC", "dx test", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    DDraw = std::make_unique<TDirectDraw>(nullptr, true);
    DDraw->IDraw7()->SetCooperativeLevel(Window, DDSCL_NORMAL);
  }
  ~DirectDrawFixture() {
    DDraw.reset();
    DestroyWindow(Window);
  }

  // A system-memory surface of the layout, owned by the DirectDraw object.
  TDirectDrawSurface* MakeSurface(int Width, int Height, const PixelLayout& L) {
    auto* Surface = new TDirectDrawSurface(DDraw.get());
    if (!Surface->CreateSurface(SystemMemorySurfaceDesc(Width, Height, L))) {
      delete Surface;
      return nullptr;
    }
    return Surface;
  }

  HWND Window = nullptr;
  std::unique_ptr<TDirectDraw> DDraw;
};

}  // namespace dxtest
