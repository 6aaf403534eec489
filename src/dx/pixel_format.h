// Pixel formats of device-independent bitmaps: the colour masks of a 16-, 24- or 32-bit picture
// with the shifts that turn 8-bit channels into packed pixels and back. Pure byte-level code (no
// Win32), shared by the bitmap class and the bitmap-format readers.
#pragma once

#include <array>
#include <cstdint>

// One colour-table entry, laid out as the Win32 RGBQUAD (blue, green, red, reserved).
struct TRGBQuad {
  std::uint8_t rgbBlue;
  std::uint8_t rgbGreen;
  std::uint8_t rgbRed;
  std::uint8_t rgbReserved;
};
static_assert(sizeof(TRGBQuad) == 4, "a colour-table entry is four bytes");

using TRGBQuads = std::array<TRGBQuad, 256>;

struct TDIBPixelFormat {
  std::uint32_t RBitMask, GBitMask, BBitMask;
  std::uint32_t RBitCount, GBitCount, BBitCount;
  std::uint32_t RShift, GShift, BShift;
  std::uint32_t RBitCount2, GBitCount2, BBitCount2;  // 8 minus the channel's bit count
};

bool operator==(const TDIBPixelFormat& a, const TDIBPixelFormat& b);
inline bool operator!=(const TDIBPixelFormat& a, const TDIBPixelFormat& b) { return !(a == b); }

TDIBPixelFormat MakePixelFormat(std::uint32_t RBitCount, std::uint32_t GBitCount, std::uint32_t BBitCount);
// Counts, in each mask, the run of set bits that starts at its lowest set bit.
TDIBPixelFormat MakePixelFormatFromMasks(std::uint32_t RBitMask, std::uint32_t GBitMask, std::uint32_t BBitMask);

// Packs 8-bit channels into a pixel; the low bits of each channel are dropped.
std::uint32_t PackRGB(const TDIBPixelFormat& format, std::uint32_t R, std::uint32_t G, std::uint32_t B);
// Unpacks a pixel into 8-bit channels, repeating each channel's top bits in its low bits.
void UnpackRGB(const TDIBPixelFormat& format, std::uint32_t pixel, std::uint32_t& R, std::uint32_t& G,
               std::uint32_t& B);

// The formats that occur: 8-8-8, 5-5-5 and 5-6-5.
TDIBPixelFormat PixelFormat888();
TDIBPixelFormat PixelFormat555();
TDIBPixelFormat PixelFormat565();

// Whether a picture of this bit count may use this format: 1, 4, 8, 24 and 32 bits take the
// 8-8-8 masks, 16 bits 5-5-5 or 5-6-5.
enum class DIBFormatCheck { Valid, InvalidBitCount, InvalidPixelFormat };
DIBFormatCheck CheckDIBFormat(int bitCount, const TDIBPixelFormat& format);

// Entry i is (i, i, i, 0).
TRGBQuads GreyColorTable();
// A colour cube of r, g and b bits: entry i spreads its bit fields evenly over 0..255.
TRGBQuads ColorCubeTable(int redBits, int greenBits, int blueBits);
