/*
 * Builds pixel formats from channel widths and uses them to pack and unpack colours, check bitmap
 * formats and fill colour tables. MakePixelFormat derives the masks and shifts that PackRGB and
 * UnpackRGB later apply without further checks. Channels are laid out with blue in the lowest
 * bits, green above it and red on top.
 */
#include "dx/pixel_format.h"

#include <cstring>

namespace {

// Shifts that the hardware would take modulo the word size are defined here as giving 0, so
// that a hostile mask can never make the arithmetic undefined.
std::uint32_t ShiftLeft(std::uint32_t value, std::uint32_t count) { return count >= 32 ? 0 : value << count; }
std::uint32_t ShiftRight(std::uint32_t value, std::uint32_t count) { return count >= 32 ? 0 : value >> count; }

// A count of 32 is answered separately because shifting a 32-bit value by 32 is undefined.
std::uint32_t LowBitsMask(std::uint32_t count) { return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1; }

std::uint32_t RunFromLowestBit(std::uint32_t mask) {
  // Without this return the loop below would never find a set bit and would not end.
  if (mask == 0) return 0;
  while ((mask & 1) == 0) mask >>= 1;
  std::uint32_t count = 0;
  // Stops at the first clear bit, so 0xF800 gives 5 and a mask with a gap, such as 0xF0F, gives 4.
  while (mask & 1) {
    ++count;
    mask >>= 1;
  }
  return count;
}

}  // namespace

bool operator==(const TDIBPixelFormat& a, const TDIBPixelFormat& b) {
  // Comparing bytes is enough because the struct is twelve 32-bit integers with no padding between
  // them.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TDIBPixelFormat MakePixelFormat(std::uint32_t R, std::uint32_t G, std::uint32_t B) {
  TDIBPixelFormat f{};
  // For 5-6-5 this gives masks 0xF800, 0x7E0 and 0x1F. The shifts below become 8, 3 and 3: each
  // moves an 8-bit channel so that its top bits land under its mask.
  f.RBitMask = ShiftLeft(LowBitsMask(R), G + B);
  f.GBitMask = ShiftLeft(LowBitsMask(G), B);
  f.BBitMask = LowBitsMask(B);
  f.RBitCount = R;
  f.GBitCount = G;
  f.BBitCount = B;
  // Unsigned 32-bit arithmetic, as the fields are: a channel wider than 8 bits wraps around.
  f.RShift = G + B - (8 - R);
  f.GShift = B - (8 - G);
  f.BShift = 8 - B;
  f.RBitCount2 = 8 - R;
  f.GBitCount2 = 8 - G;
  f.BBitCount2 = 8 - B;
  return f;
}

TDIBPixelFormat MakePixelFormatFromMasks(std::uint32_t RBitMask, std::uint32_t GBitMask, std::uint32_t BBitMask) {
  // Just the run lengths are taken from the masks; their positions are not kept, and the result
  // has the layout of MakePixelFormat.
  return MakePixelFormat(RunFromLowestBit(RBitMask), RunFromLowestBit(GBitMask), RunFromLowestBit(BBitMask));
}

std::uint32_t PackRGB(const TDIBPixelFormat& f, std::uint32_t R, std::uint32_t G, std::uint32_t B) {
  // Red and green move left, but blue moves right, since it ends at bit 0. In 5-6-5, (255, 128,
  // 64) becomes 0xF800 | 0x400 | 0x8 = 0xFC08.
  return (ShiftLeft(R, f.RShift) & f.RBitMask) | (ShiftLeft(G, f.GShift) & f.GBitMask) |
         (ShiftRight(B, f.BShift) & f.BBitMask);
}

void UnpackRGB(const TDIBPixelFormat& f, std::uint32_t pixel, std::uint32_t& R, std::uint32_t& G,
               std::uint32_t& B) {
  // Masking first removes the neighbouring channels, then the shift that PackRGB used is undone,
  // leaving the channel at the top of a byte.
  R = ShiftRight(pixel & f.RBitMask, f.RShift);
  R = (R | ShiftRight(R, f.RBitCount2)) & 0xFF;
  G = ShiftRight(pixel & f.GBitMask, f.GShift);
  G = (G | ShiftRight(G, f.GBitCount2)) & 0xFF;
  B = ShiftLeft((pixel & 0xFF) & f.BBitMask, f.BShift);
  B = (B | ShiftRight(B, f.BBitCount2)) & 0xFF;
}

TDIBPixelFormat PixelFormat888() { return MakePixelFormat(8, 8, 8); }
TDIBPixelFormat PixelFormat555() { return MakePixelFormat(5, 5, 5); }
TDIBPixelFormat PixelFormat565() { return MakePixelFormat(5, 6, 5); }

DIBFormatCheck CheckDIBFormat(int bitCount, const TDIBPixelFormat& f) {
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
      // Palette pictures must carry the 8-8-8 masks too. The masks alone decide; bit counts and
      // shifts are not looked at.
      if (f.RBitMask == 0xFF0000 && f.GBitMask == 0xFF00 && f.BBitMask == 0xFF) return DIBFormatCheck::Valid;
      return DIBFormatCheck::InvalidPixelFormat;
    case 16:
      // Red and green masks are tested as pairs, so a 5-5-5 red with a 5-6-5 green is refused.
      if (f.BBitMask == 0x1F && ((f.RBitMask == 0x7C00 && f.GBitMask == 0x3E0) ||
                                 (f.RBitMask == 0xF800 && f.GBitMask == 0x7E0)))
        return DIBFormatCheck::Valid;
      return DIBFormatCheck::InvalidPixelFormat;
    default:
      return DIBFormatCheck::InvalidBitCount;
  }
}

TRGBQuads GreyColorTable() {
  TRGBQuads table{};
  for (int i = 0; i < 256; ++i) {
    auto v = static_cast<std::uint8_t>(i);
    table[i] = TRGBQuad{v, v, v, 0};
  }
  return table;
}

TRGBQuads ColorCubeTable(int redBits, int greenBits, int blueBits) {
  TRGBQuads table{};
  const int count = 1 << (redBits + greenBits + blueBits);
  // These maxima are divisors below, so each channel needs at least 1 bit.
  const int rMax = (1 << redBits) - 1, gMax = (1 << greenBits) - 1, bMax = (1 << blueBits) - 1;
  // Entries past the cube stay zero, and a cube of more than 256 colours is cut off at the table's
  // end.
  for (int i = 0; i < count && i < 256; ++i) {
    // Red sits in the top bits of the index. With 3, 3 and 2 bits, entry 37 has fields 1, 1 and 1,
    // giving red 36, green 36 and blue 85.
    table[i].rgbRed = static_cast<std::uint8_t>(((i >> (greenBits + blueBits)) & rMax) * 255 / rMax);
    table[i].rgbGreen = static_cast<std::uint8_t>(((i >> blueBits) & gMax) * 255 / gMax);
    table[i].rgbBlue = static_cast<std::uint8_t>((i & bMax) * 255 / bMax);
    table[i].rgbReserved = 0;
  }
  return table;
}
