// The second reference of the start-up benchmark: the least a DirectDraw program does to put a
// drawn window on the screen, as the game draws it. The same 805 x 655 window as the empty one
// (empty_window.cpp), a DirectDraw object of the emulation driver the game asks for, the
// primary surface with a clipper on the window, and one 800 x 600 system-memory surface shaded
// between four colours, copied onto the window's client area at every paint. Beside the empty
// window it shows what DirectDraw alone adds to a start under Wine; beside the game, what the
// game adds to that.
#include <windows.h>
#include <ddraw.h>

#include <cstdint>

#include "reference_window.h"

namespace {

constexpr int kSurfaceWidth = 800;
constexpr int kSurfaceHeight = 600;

IDirectDraw7* directDraw = nullptr;
IDirectDrawSurface7* primary = nullptr;
IDirectDrawSurface7* picture = nullptr;

// The empty window's four corner colours (red, green, blue, yellow clockwise from the top left)
// blended across the surface.
void ShadePicture() {
  constexpr std::uint32_t kCorners[4] = {0xFF2020, 0x20FF20, 0x2020FF, 0xFFFF20};  // TL, TR, BR, BL
  DDSURFACEDESC2 desc = {};
  desc.dwSize = sizeof desc;
  if (picture->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr) != DD_OK) return;
  auto* bytes = static_cast<std::uint8_t*>(desc.lpSurface);
  for (int y = 0; y < kSurfaceHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(bytes + static_cast<std::size_t>(y) * desc.lPitch);
    for (int x = 0; x < kSurfaceWidth; ++x) {
      std::uint32_t pixel = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        auto channel = [&](int corner) { return static_cast<int>(kCorners[corner] >> shift & 0xFF); };
        const int top = channel(0) + (channel(1) - channel(0)) * x / kSurfaceWidth;
        const int bottom = channel(3) + (channel(2) - channel(3)) * x / kSurfaceWidth;
        pixel |= static_cast<std::uint32_t>(top + (bottom - top) * y / kSurfaceHeight) << shift;
      }
      row[x] = pixel;
    }
  }
  picture->Unlock(nullptr);
}

bool StartDirectDraw(HWND window) {
  // The emulation driver, as the game chooses it.
  if (DirectDrawCreateEx(reinterpret_cast<GUID*>(DDCREATE_EMULATIONONLY), reinterpret_cast<void**>(&directDraw),
                         IID_IDirectDraw7, nullptr) != DD_OK)
    return false;
  if (directDraw->SetCooperativeLevel(window, DDSCL_NORMAL) != DD_OK) return false;
  DDSURFACEDESC2 desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (directDraw->CreateSurface(&desc, &primary, nullptr) != DD_OK) return false;
  IDirectDrawClipper* clipper = nullptr;
  if (directDraw->CreateClipper(0, &clipper, nullptr) != DD_OK) return false;
  clipper->SetHWnd(0, window);
  primary->SetClipper(clipper);
  clipper->Release();
  desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  desc.dwWidth = kSurfaceWidth;
  desc.dwHeight = kSurfaceHeight;
  if (directDraw->CreateSurface(&desc, &picture, nullptr) != DD_OK) return false;
  ShadePicture();
  return true;
}

void StopDirectDraw() {
  if (picture) picture->Release();
  if (primary) primary->Release();
  if (directDraw) directDraw->Release();
  picture = nullptr;
  primary = nullptr;
  directDraw = nullptr;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      POINT origin = {0, 0};
      ClientToScreen(window, &origin);
      OffsetRect(&client, origin.x, origin.y);
      if (primary && picture && !IsRectEmpty(&client)) primary->Blt(&client, picture, nullptr, DDBLT_WAIT, nullptr);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return ReferenceWindowDefault(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  HWND window = MakeReferenceWindow(instance, "DirectDrawWindow", "DirectDraw window", WindowProc);
  const bool started = window && StartDirectDraw(window);
  if (started) RunReferenceWindow(window, show);
  StopDirectDraw();
  return started ? 0 : 1;
}
