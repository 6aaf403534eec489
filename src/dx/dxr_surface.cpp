/*
 * Describes a pixel buffer for code that works on single pixels. The two Make functions zero a
 * TDXRSurface, fill in its geometry and turn the format's bit masks into shift counts, which the
 * inline decode and encode helpers then apply. SameSurfaceFormat and SurfaceChannels look only at
 * the colour type and the masks, ReadSurfacePixel only at the geometry. The surface keeps the
 * caller's pixel pointer and neither allocates nor frees memory.
 */
#include "dx/dxr_surface.h"

#include <cstdlib>
#include <cstring>

namespace {

// An empty mask gives 31, which keeps the shift counts of an absent channel below 32; its zero
// mask then makes it decode and encode to 0.
std::uint32_t LowestSetBit(std::uint32_t mask) {
  if (mask == 0) return 31;
  std::uint32_t bit = 0;
  while ((mask & 1) == 0) {
    mask >>= 1;
    ++bit;
  }
  return bit;
}

// Both 0 and 1 give 0; 640 gives 9, as 512 is the largest power of two in it.
std::uint32_t HighestSetBit(std::uint32_t value) {
  std::uint32_t bit = 0;
  while (value > 1) {
    value >>= 1;
    ++bit;
  }
  return bit;
}

std::uint32_t CountSetBits(std::uint32_t mask) {
  std::uint32_t count = 0;
  for (; mask; mask &= mask - 1) ++count;
  return count;
}

void FillCommon(TDXRSurface& s, std::int32_t width, std::int32_t height, std::uint32_t bitCount, void* bits,
                std::int32_t pitch) {
  // Channels the colour type does not use keep a zero mask from here, and the palette stays zero
  // until the caller fills it.
  std::memset(&s, 0, sizeof s);
  s.Width = width;
  s.Height = height;
  s.WidthBit = HighestSetBit(width > 0 ? static_cast<std::uint32_t>(width) : 0);
  s.HeightBit = HighestSetBit(height > 0 ? static_cast<std::uint32_t>(height) : 0);
  // The power of two is rounded down: a width of 640 gives 512 and a mask of 511, so masking
  // covers the whole row only for power-of-two widths.
  s.Width2 = 1u << s.WidthBit;
  s.Height2 = 1u << s.HeightBit;
  s.WidthMask = s.Width2 - 1;
  s.HeightMask = s.Height2 - 1;
  s.BitCount = bitCount;
  s.Bits = bits;
  s.Pitch = pitch;
  // Taken in 64 bits because the magnitude of the lowest 32-bit pitch does not fit 32 signed bits.
  s.PitchBit = HighestSetBit(static_cast<std::uint32_t>(std::llabs(static_cast<long long>(pitch))));
}

}  // namespace

TDXRColorChannel MakeColorChannel(std::uint32_t Mask, bool Indexed) {
  TDXRColorChannel c{};
  c.Mask = Mask;
  c.BitCount = CountSetBits(Mask);
  const std::uint32_t lowest = LowestSetBit(Mask);
  // An index is moved down to bit 0 and not scaled to 8 bits, since it is a palette position.
  if (Indexed) {
    c.RightShift = lowest;
    c.LeftShift = 0;
  } else {
    // The shift puts the channel's top bit at bit 7. Mask 0xF800 has lowest bit 11 and 5 bits: 11
    // - 3 = 8, a right shift. Mask 0x1F gives 0 - 3 = -3, a left shift of 3.
    const std::int32_t s = static_cast<std::int32_t>(lowest) - (8 - static_cast<std::int32_t>(c.BitCount));
    c.RightShift = s >= 0 ? static_cast<std::uint32_t>(s) : 0;
    c.LeftShift = s < 0 ? static_cast<std::uint32_t>(-s) : 0;
  }
  return c;
}

void MakeIndexedSurface(TDXRSurface& Surface, std::int32_t Width, std::int32_t Height, std::uint32_t BitCount,
                        void* Bits, std::int32_t Pitch, std::uint32_t IndexMask, std::uint32_t AlphaMask) {
  FillCommon(Surface, Width, Height, BitCount, Bits, Pitch);
  Surface.ColorType = DXR_COLORTYPE_INDEXED;
  Surface.Index = MakeColorChannel(IndexMask, true);
  Surface.Alpha = MakeColorChannel(AlphaMask, false);
}

void MakeRGBSurface(TDXRSurface& Surface, std::int32_t Width, std::int32_t Height, std::uint32_t BitCount,
                    void* Bits, std::int32_t Pitch, std::uint32_t RedMask, std::uint32_t GreenMask,
                    std::uint32_t BlueMask, std::uint32_t AlphaMask) {
  FillCommon(Surface, Width, Height, BitCount, Bits, Pitch);
  Surface.ColorType = DXR_COLORTYPE_RGB;
  Surface.Red = MakeColorChannel(RedMask, false);
  Surface.Green = MakeColorChannel(GreenMask, false);
  Surface.Blue = MakeColorChannel(BlueMask, false);
  Surface.Alpha = MakeColorChannel(AlphaMask, false);
}

bool SameSurfaceFormat(const TDXRSurface& A, const TDXRSurface& B) {
  if (A.ColorType != B.ColorType) return false;
  // Palettes and bit counts are not compared.
  if (A.ColorType == DXR_COLORTYPE_INDEXED) return A.Index.Mask == B.Index.Mask && A.Alpha.Mask == B.Alpha.Mask;
  return A.Red.Mask == B.Red.Mask && A.Green.Mask == B.Green.Mask && A.Blue.Mask == B.Blue.Mask &&
         A.Alpha.Mask == B.Alpha.Mask;
}

std::uint32_t SurfaceChannels(const TDXRSurface& s) {
  std::uint32_t set = 0;
  if (s.ColorType == DXR_COLORTYPE_INDEXED) {
    if (s.Index.Mask) set |= 7;
  } else {
    if (s.Red.Mask) set |= 1;
    if (s.Green.Mask) set |= 2;
    if (s.Blue.Mask) set |= 4;
  }
  if (s.Alpha.Mask) set |= 8;
  return set;
}

std::uint32_t ReadSurfacePixel(const TDXRSurface& s, std::int32_t x, std::int32_t y) {
  const std::uint8_t* row = static_cast<const std::uint8_t*>(s.Bits) + static_cast<std::intptr_t>(y) * s.Pitch;
  switch (s.BitCount) {
    case 1:
      // The leftmost pixel is in bit 7: x = 10 reads byte 1 shifted right by 5.
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 2:
      return (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
    case 4:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    case 8:
      return row[x];
    case 16: {
      std::uint16_t v;
      // Copied bytewise because a row address need not be aligned for a 16-bit read.
      std::memcpy(&v, row + 2 * x, 2);
      return v;
    }
    case 24: {
      const std::uint8_t* p = row + 3 * x;
      return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    }
    case 32: {
      std::uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return v;
    }
    default:
      return 0;
  }
}
