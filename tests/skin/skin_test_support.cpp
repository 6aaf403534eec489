/*
 * Builds bitmap and skin fixtures as byte vectors. The solid and strip makers only prepare a pixel
 * array and pass it to MakeBmp24, which alone knows the file layout. Finished images can become
 * members that MakeSkinFile writes as an archive and then packs.
 */
#include "skin_test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Appends the low 16 bits, low byte first as bitmap headers need; Put32 builds on it, low half
// first.
void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

Bytes MakeBmp24(int width, int height, const std::vector<std::uint32_t>& pixels) {
  // Rows are padded to a multiple of four bytes: a width of 3 gives 9 bytes of pixels and a stride
  // of 12.
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + stride * height);
  Put32(out, 0);
  // The pixels start right after the 14-byte file header and the 40-byte info header.
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, stride * height);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // A positive height in the header means the bottom row is stored first, while pixels holds the
  // top row first.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      out.push_back(static_cast<std::uint8_t>(p));
      out.push_back(static_cast<std::uint8_t>(p >> 8));
      out.push_back(static_cast<std::uint8_t>(p >> 16));
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < stride; ++pad) {
      out.push_back(0);
    }
  }
  return out;
}

Bytes MakeSolidBmp(int width, int height, std::uint32_t rgb) {
  return MakeBmp24(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, rgb));
}

Bytes MakeStripBmp(int frameWidth, int height, int frames, const std::vector<std::uint32_t>& colours) {
  const int width = frameWidth * frames;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // With 16-pixel frames, x = 35 falls in frame 2 and takes colours[2]; the modulo repeats a
      // shorter list, which must not be empty.
      pixels[static_cast<std::size_t>(y) * width + x] = colours[(x / frameWidth) % colours.size()];
    }
  }
  return MakeBmp24(width, height, pixels);
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes MakeSkinFile(const std::vector<SkinMember>& members) {
  return PackSkinFile(WriteSkinArchive(members));
}

Bytes ReadSourceFile(const std::string& relativePath) {
  std::ifstream in(std::string(SKIN_SOURCE_ROOT) + "/" + relativePath, std::ios::binary);
  if (!in) return Bytes();
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes ReadGameSkinFile() { return ReadSourceFile("resources/skins/zelmora.skn"); }

TSkinBitmap MakeBitmap(int width, int height, const std::vector<std::uint32_t>& pixels) {
  TSkinBitmap bitmap;
  bitmap.SetSize(width, height);
  for (int y = 0; y < height; ++y) {
    // Each row goes to its own ScanLine, so pixels must hold at least width * height values.
    std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width,
              pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * width, bitmap.ScanLine(y));
  }
  return bitmap;
}
