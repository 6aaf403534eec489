/*
 * Checks how DirectDraw surfaces become blender surface descriptions. One test locks a real 5-6-5
 * surface, blends into its memory and unlocks it; the other converts hand-filled descriptors, so
 * the indexed and alpha formats need no DirectDraw object.
 */
#include "gtest_win.h"

#include <windows.h>
#include <ddraw.h>

#include "directdraw_test_support.h"
#include "dx/dxr_lock.h"

namespace {

// Releases the surface before the object that created it; the null checks cover an ASSERT that
// returns before either exists.
struct Draw {
  IDirectDraw* draw = nullptr;
  IDirectDrawSurface* surface = nullptr;
  ~Draw() {
    if (surface) surface->Release();
    if (draw) draw->Release();
  }
};

TEST(DXRLock, LockedSurfaceDescribesItsFormatAndTakesABlend) {
  Draw d;
  ASSERT_EQ(DirectDrawCreate(nullptr, &d.draw, nullptr), DD_OK);
  ASSERT_EQ(d.draw->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
  DDSURFACEDESC desc = dxtest::SystemMemorySurfaceDesc(8, 4, dxtest::Layout565);
  ASSERT_EQ(d.draw->CreateSurface(&desc, &d.surface, nullptr), DD_OK);

  TDXRSurface blend{};
  ASSERT_TRUE(LockSurfaceForBlend(d.surface, blend));
  EXPECT_EQ(blend.ColorType, DXR_COLORTYPE_RGB);
  EXPECT_EQ(blend.Width, 8);
  EXPECT_EQ(blend.Height, 4);
  EXPECT_EQ(blend.BitCount, 16u);
  EXPECT_EQ(blend.Red.Mask, 0xF800u);
  EXPECT_EQ(blend.Alpha.Mask, 0u);
  BlendFillRect(blend, TDXRRect{0, 0, 8, 4}, 1, 0x00FFFFFF);
  // Red 248 * 255 >> 8 = 247 stores as 30, green 252 gives 251 and stores as 62, while blue stays
  // 31.
  BlendFillRect(blend, TDXRRect{0, 0, 8, 4}, 10, 0x00000000);  // alpha 0 over white
  // Read before unlocking, since the pointer is valid only while the lock is held.
  const std::uint16_t pixel = *static_cast<std::uint16_t*>(blend.Bits);
  UnlockSurfaceForBlend(d.surface, blend);
  EXPECT_EQ(pixel, (30u << 11) | (62u << 5) | 31u);
}

TEST(DXRLock, IndexedFormatsAndFailedLocks) {
  DDSURFACEDESC locked{};
  locked.dwWidth = 4;
  locked.dwHeight = 2;
  locked.lPitch = 4;
  locked.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
  locked.ddpfPixelFormat.dwRGBBitCount = 8;
  TDXRSurface blend{};
  MakeBlendSurfaceFromDesc(blend, locked);
  EXPECT_EQ(blend.ColorType, DXR_COLORTYPE_INDEXED);
  EXPECT_EQ(blend.Index.Mask, 0xFFu);
  EXPECT_EQ(blend.Alpha.Mask, 0u);
  // Reuses both structs, so the alpha mask must replace the 0 left by the indexed case.
  locked.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
  locked.ddpfPixelFormat.dwRGBBitCount = 32;
  locked.ddpfPixelFormat.dwRGBAlphaBitMask = 0xFF000000;
  MakeBlendSurfaceFromDesc(blend, locked);
  EXPECT_EQ(blend.Alpha.Mask, 0xFF000000u);
  EXPECT_FALSE(LockSurfaceForBlend(nullptr, blend));
}

}  // namespace
