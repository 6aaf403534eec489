/*
 * Creates a window, a DirectDraw object and a small surface in system memory, fills the surface
 * with one colour and reads a pixel back; the steps are asserted because the next ones use their
 * results.
 */
#include "gtest_win.h"

#include <windows.h>
#include <ddraw.h>

// The test harness gives every test an X display and a Wine prefix: a window and a DirectDraw
// surface can be created, filled and read back.
TEST(Harness, OpensAWindowAndADirectDrawSurface) {
  HWND window = CreateWindowExA(0, "STATIC", "harness", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                320, 240, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);

  IDirectDraw7* draw = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&draw), IID_IDirectDraw7, nullptr), DD_OK);
  ASSERT_EQ(draw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);

  DDSURFACEDESC2 desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  desc.dwWidth = 16;
  desc.dwHeight = 8;
  desc.ddpfPixelFormat.dwSize = sizeof desc.ddpfPixelFormat;
  desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
  desc.ddpfPixelFormat.dwRGBBitCount = 32;
  desc.ddpfPixelFormat.dwRBitMask = 0xFF0000;
  desc.ddpfPixelFormat.dwGBitMask = 0x00FF00;
  desc.ddpfPixelFormat.dwBBitMask = 0x0000FF;
  IDirectDrawSurface7* surface = nullptr;
  ASSERT_EQ(draw->CreateSurface(&desc, &surface, nullptr), DD_OK);

  DDBLTFX fx = {};
  fx.dwSize = sizeof fx;
  fx.dwFillColor = 0x123456;
  ASSERT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);

  DDSURFACEDESC2 locked = {};
  locked.dwSize = sizeof locked;
  ASSERT_EQ(surface->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
  // lPitch is the length of a row in bytes and may exceed 16 x 4, so it is divided by 4 to step in
  // 32-bit pixels. This reads x = 5, y = 3.
  const DWORD pixel = static_cast<const DWORD*>(locked.lpSurface)[3 * locked.lPitch / 4 + 5];
  surface->Unlock(nullptr);
  // The top byte belongs to none of the three masks, so its content is left out of the comparison.
  EXPECT_EQ(pixel & 0xFFFFFF, 0x123456u);

  surface->Release();
  draw->Release();
  DestroyWindow(window);
}
