/*
 * Finds the header, colour table and pixels of a bitmap in a byte block and checks their bounds
 * before anything is taken as valid. For a bitmap file, ReadBMPFileLayout comes first: its start,
 * length and pixel offset are what ReadDIBLayout needs to read the packed bitmap behind the file
 * header. Sizes and offsets are computed in 64 bits, so that values from 32-bit header fields can
 * be added and compared without wrapping.
 */
#include "framework/dib_layout.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kFileHeaderSize = 14;

std::uint32_t U16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
// Joins single bytes, low byte first, so the data needs no alignment and the host's byte order
// does not matter.
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

// Rounds the row's bits up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
// = 3 units, 12 bytes.
std::int64_t RowBytesOf(std::int64_t width, int bits) { return (width * bits + 31) / 32 * 4; }

}  // namespace

bool ReadDIBLayout(const std::uint8_t* data, std::size_t size, std::int64_t bitsOffset, TDIBLayout& layout) {
  // The result is cleared first and filled at the very end, so a refused block leaves the
  // defaults.
  layout = TDIBLayout();
  if (!data || size < kCoreHeaderSize) return false;
  TDIBLayout l;
  l.HeaderSize = U32(data);
  std::int64_t height = 0;
  std::uint32_t colorsUsed = 0;
  int entrySize = 4;
  l.TableOffset = l.HeaderSize;
  if (l.HeaderSize == kCoreHeaderSize) {
    l.Width = U16(data + 4);
    height = U16(data + 6);
    l.BitCount = static_cast<int>(U16(data + 10));
    entrySize = 3;
  } else if (l.HeaderSize >= kInfoHeaderSize && l.HeaderSize <= 4096) {
    // The fields below lie within the first 40 bytes, which this test covers because the header is
    // at least that long.
    if (size < l.HeaderSize) return false;
    l.Width = I32(data + 4);
    height = I32(data + 8);
    l.BitCount = static_cast<int>(U16(data + 14));
    l.Compression = U32(data + 16);
    l.ImageSize = U32(data + 20);
    colorsUsed = U32(data + 32);
    if (l.Compression == kDIBBitFields) {
      // The masks follow an information header; longer headers hold them in their own fields,
      // at the same place.
      if (l.HeaderSize == kInfoHeaderSize) {
        if (size < kInfoHeaderSize + 12) return false;
        l.TableOffset += 12;
      }
      if (l.HeaderSize == kInfoHeaderSize || l.HeaderSize >= 52) {
        for (int i = 0; i < 3; ++i) l.Masks[i] = U32(data + 40 + 4 * i);
      }
      l.HasMasks = true;
    }
  } else {
    return false;
  }
  // With these limits a row is at most 131072 bytes and the pixels at most 2^32, which needs the
  // 64-bit types.
  if (l.Width <= 0 || height == 0 || l.Width > 32768 || height > 32768 || height < -32768) return false;
  const int bits = l.BitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (l.Compression == kDIBRunLength8 && bits != 8) return false;
  if (l.Compression == kDIBRunLength4 && bits != 4) return false;
  if (l.Compression > kDIBBitFields) return false;
  if (l.Compression == kDIBBitFields && bits != 16 && bits != 32) return false;
  l.TopDown = height < 0;
  l.Rows = l.TopDown ? -height : height;
  if (l.TopDown && l.RunLength()) return false;

  // Deeper pictures may carry a colour table too (a hint for palette displays): it is skipped.
  const std::int64_t entries =
      colorsUsed ? std::min<std::int64_t>(colorsUsed, 1 << 16) : bits <= 8 ? (std::int64_t{1} << bits) : 0;
  // A count of 0 means the full table for depths up to 8 bits: an 8-bit picture has 256 entries,
  // 1024 bytes, so after a 40-byte header its pixels start at 1064.
  l.TableBytes = entries * entrySize;
  if (l.TableOffset + l.TableBytes > static_cast<std::int64_t>(size)) return false;
  l.PixelsAt = bitsOffset >= 0 ? bitsOffset : l.TableOffset + l.TableBytes;
  l.RowBytes = RowBytesOf(l.Width, bits);
  // Run-length rows vary in length, so the header's size has to be relied on; a size of 0 is
  // refused below.
  l.PixelBytes = l.RunLength() ? l.ImageSize : l.RowBytes * l.Rows;
  if (l.PixelBytes <= 0 || l.PixelsAt < 0 || l.PixelsAt + l.PixelBytes > static_cast<std::int64_t>(size)) return false;

  // The colour table as the bitmap keeps it: at most the entries its depth can index.
  for (std::int64_t i = 0; bits <= 8 && i < entries && i < (std::int64_t{1} << bits); ++i) {
    // An 8-bit picture announcing 300 colours keeps 256 here, while TableBytes still spans all 300
    // so that the pixels are found behind them.
    const std::uint8_t* e = data + l.TableOffset + i * entrySize;
    l.Table.push_back(TDIBColour{e[0], e[1], e[2]});
  }
  layout = std::move(l);
  return true;
}

bool ReadBMPFileLayout(const std::uint8_t* data, std::size_t size, std::size_t& dibAt, std::size_t& dibSize,
                       std::int64_t& bitsOffset) {
  if (!data || size < kFileHeaderSize || U16(data) != 0x4D42) return false;
  const std::uint32_t fileSize = U32(data + 2);
  const std::uint32_t offBits = U32(data + 10);
  std::int64_t length = static_cast<std::int64_t>(size) - static_cast<std::int64_t>(kFileHeaderSize);
  // The file size bounds the picture when it is sane (the stream may hold more after it).
  if (fileSize > kFileHeaderSize && static_cast<std::int64_t>(fileSize) - static_cast<std::int64_t>(kFileHeaderSize) <= length)
    length = static_cast<std::int64_t>(fileSize) - static_cast<std::int64_t>(kFileHeaderSize);
  if (length <= 0 || length > (std::int64_t{1} << 31) - 1) return false;
  dibAt = kFileHeaderSize;
  dibSize = static_cast<std::size_t>(length);
  // The file counts the pixel offset from its own start, the result from the bitmap's: 54 becomes
  // 40.
  bitsOffset = offBits ? static_cast<std::int64_t>(offBits) - static_cast<std::int64_t>(kFileHeaderSize) : -1;
  return true;
}
