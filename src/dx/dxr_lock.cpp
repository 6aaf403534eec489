/*
 * Connects DirectDraw surfaces to the blender by locking a surface, describing its memory as a
 * TDXRSurface, and unlocking it later. The description holds the locked pointer, so it is usable
 * only until the unlock, and the same description must be handed back because its Bits value
 * identifies the lock.
 */
#include "dx/dxr_lock.h"

void MakeBlendSurfaceFromDesc(TDXRSurface& Desc, const DDSURFACEDESC& Locked) {
  const DDPIXELFORMAT& pf = Locked.ddpfPixelFormat;
  const std::uint32_t bitCount = pf.dwRGBBitCount;
  const std::int32_t width = static_cast<std::int32_t>(Locked.dwWidth);
  const std::int32_t height = static_cast<std::int32_t>(Locked.dwHeight);
  const std::int32_t pitch = static_cast<std::int32_t>(Locked.lPitch);
  constexpr DWORD indexedFlags =
      DDPF_PALETTEINDEXED1 | DDPF_PALETTEINDEXED2 | DDPF_PALETTEINDEXED4 | DDPF_PALETTEINDEXED8;
  if (pf.dwFlags & indexedFlags) {
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. Eight bits give 0xFF.
    const std::uint32_t indexMask = bitCount >= 32 ? 0xFFFFFFFFu : (1u << bitCount) - 1;
    MakeIndexedSurface(Desc, width, height, bitCount, Locked.lpSurface, pitch, indexMask, 0);
  } else {
    // The alpha mask counts only when the format's flag says that it is present.
    const std::uint32_t alpha = (pf.dwFlags & DDPF_ALPHAPIXELS) ? pf.dwRGBAlphaBitMask : 0;
    MakeRGBSurface(Desc, width, height, bitCount, Locked.lpSurface, pitch, pf.dwRBitMask, pf.dwGBitMask,
                   pf.dwBBitMask, alpha);
  }
}

bool LockSurfaceForBlend(IDirectDrawSurface* Surface, TDXRSurface& Desc) {
  if (Surface == nullptr) return false;
  DDSURFACEDESC locked{};
  // DirectDraw requires the structure size to be filled in before the call.
  locked.dwSize = sizeof locked;  // 108 bytes in a 32-bit program
  if (Surface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr) != DD_OK) return false;
  MakeBlendSurfaceFromDesc(Desc, locked);
  return true;
}

void UnlockSurfaceForBlend(IDirectDrawSurface* Surface, const TDXRSurface& Desc) {
  if (Surface != nullptr) Surface->Unlock(Desc.Bits);
}
