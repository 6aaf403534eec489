// A locked pixel buffer as the software blender sees it: size, bit count, address and pitch, and
// the colour channels of its pixel format. Pure C++ (no Win32).
#pragma once

#include <cstdint>

// One colour channel of a pixel format. Decoding puts the channel's bits at the top of an 8-bit
// value (a 5-bit 31 decodes to 248); encoding drops the low bits without rounding.
struct TDXRColorChannel {
  std::uint32_t Mask;
  std::uint32_t BitCount;
  std::uint32_t RightShift;
  std::uint32_t LeftShift;
};

TDXRColorChannel MakeColorChannel(std::uint32_t Mask, bool Indexed);

inline std::uint32_t DecodeColorChannel(const TDXRColorChannel& c, std::uint32_t pixel) {
  return (((pixel & c.Mask) >> c.RightShift) << c.LeftShift) & 0xFF;
}
inline std::uint32_t EncodeColorChannel(const TDXRColorChannel& c, std::uint32_t value) {
  return (c.RightShift != 0 ? value << c.RightShift : value >> c.LeftShift) & c.Mask;
}

enum : std::uint32_t { DXR_COLORTYPE_INDEXED = 0, DXR_COLORTYPE_RGB = 1 };

struct TDXRPaletteEntry {
  std::uint8_t Red, Green, Blue, Spare;
};

struct TDXRSurface {
  std::uint32_t ColorType;
  std::int32_t Width, Height;
  std::uint32_t WidthBit, HeightBit;    // index of the highest set bit of Width and Height
  std::uint32_t Width2, Height2;        // 2^WidthBit, 2^HeightBit
  std::uint32_t WidthMask, HeightMask;  // Width2 - 1, Height2 - 1 (wrap addressing)
  std::uint32_t BitCount;
  void* Bits;                           // first row
  std::int32_t Pitch;                   // signed bytes per row
  std::uint32_t PitchBit;               // index of the highest set bit of |Pitch|
  // Indexed surfaces use Index and Alpha; RGB surfaces Red, Green, Blue and Alpha.
  TDXRColorChannel Index, Red, Green, Blue, Alpha;
  TDXRPaletteEntry Palette[256];        // colours of an indexed surface's pixels
};

void MakeIndexedSurface(TDXRSurface& Surface, std::int32_t Width, std::int32_t Height, std::uint32_t BitCount,
                        void* Bits, std::int32_t Pitch, std::uint32_t IndexMask, std::uint32_t AlphaMask);
void MakeRGBSurface(TDXRSurface& Surface, std::int32_t Width, std::int32_t Height, std::uint32_t BitCount,
                    void* Bits, std::int32_t Pitch, std::uint32_t RedMask, std::uint32_t GreenMask,
                    std::uint32_t BlueMask, std::uint32_t AlphaMask);

// Same colour type and the same channel masks.
bool SameSurfaceFormat(const TDXRSurface& A, const TDXRSurface& B);

// The channel set of a surface: bit 0 red, 1 green, 2 blue, 3 alpha, one for each non-zero mask
// (an indexed surface's index channel stands for bits 0-2).
std::uint32_t SurfaceChannels(const TDXRSurface& Surface);

// The raw pixel at (x, y); the caller keeps the position inside the surface. 1-, 2- and 4-bit
// pixels are taken with the leftmost pixel in the highest bits; 24-bit pixels are three bytes.
std::uint32_t ReadSurfacePixel(const TDXRSurface& Surface, std::int32_t x, std::int32_t y);
