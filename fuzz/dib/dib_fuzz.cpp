// libFuzzer target for the bitmap readers. The first input byte chooses the reader the rest
// enters:
//   0, 1  the drawing components' readers: a packed DIB (0) or a BMP file (1), uncompressed or
//         run-length compressed. They must either raise EDIBFormatError or produce a picture
//         that they can write out and read back unchanged.
//   2, 3  the framework bitmap's reader: a packed DIB (2) or a BMP file (3). It must either
//         refuse the block or lay out a header, colour table and pixels that lie wholly inside
//         it (each is read here from a buffer of exactly the block's size, so AddressSanitizer
//         sees any byte beyond it).
//   4     the skin engine's strict reader of bitmap members (palette, bit-field and core-header
//         files): it must either raise ESkinFileError or give width x height pixels within its
//         limits.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dx/dib_pixels.h"
#include "dx/dib_rle.h"
#include "dx/dib_stream_format.h"
#include "framework/dib_layout.h"
#include "skin/bitmap_member.h"

namespace {

// Large pictures are legal, but filling hundreds of megabytes per input would only slow the
// search down; the size checks themselves run before this limit applies.
constexpr std::int64_t HarnessPixelLimit = std::int64_t(1) << 20;

void RoundTrip(const PackedDIBHeader& header, const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> stored =
      MakeDIBInfoBlock(header.width, header.height, header.bitCount, false,
                       static_cast<std::uint32_t>(header.pixelSize), header.pixelFormat, header.colorTable);
  stored.insert(stored.end(), pixels.begin(), pixels.end());
  DIBMemorySource again(stored.data(), stored.size());
  PackedDIBHeader copy;
  if (!ReadPackedDIBHeader(again, copy)) __builtin_trap();
  if (copy.width != header.width || copy.height != header.height || copy.bitCount != header.bitCount ||
      copy.pixelFormat != header.pixelFormat)
    __builtin_trap();
  std::vector<std::uint8_t> back(static_cast<std::size_t>(copy.pixelSize));
  ReadPackedDIBPixels(again, copy, back.data());
  if (back != pixels) __builtin_trap();
}

void Load(DIBByteSource& source) {
  PackedDIBHeader header;
  if (!ReadPackedDIBHeader(source, header)) return;
  // A picture without pixels (width or height 0) is legal but has nothing to walk over.
  if (header.pixelSize > HarnessPixelLimit || header.pixelSize == 0) return;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(header.pixelSize), 0);
  if (header.compressed()) {
    std::vector<std::uint8_t> data(header.imageSize);
    ReadPackedDIBRunLengthData(source, header, data.data());
    DecodeRunLengthData(data.data(), data.size(), header.bitCount, pixels.data(), header.stride, header.width,
                        header.height);
  } else {
    ReadPackedDIBPixels(source, header, pixels.data());
  }
  // Touch every pixel through the accessors, reading and writing it back.
  std::uint64_t sum = 0;
  for (std::int32_t y = 0; y < header.height; ++y) {
    std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * header.stride;
    for (std::int32_t x = 0; x < header.width; ++x) {
      const std::uint32_t value = GetRowPixel(row, x, header.bitCount);
      SetRowPixel(row, x, header.bitCount, value);
      sum += value;
    }
  }
  (void)sum;
  RoundTrip(header, pixels);
}

// Reads every byte the framework bitmap takes from an accepted block: the colour table entries
// it keeps and the pixel data it copies or hands to GDI.
void CheckFrameworkLayout(const std::vector<std::uint8_t>& block, std::int64_t bitsOffset) {
  TDIBLayout layout;
  if (!ReadDIBLayout(block.data(), block.size(), bitsOffset, layout)) return;
  if (layout.Width < 1 || layout.Width > 32768 || layout.Rows < 1 || layout.Rows > 32768) std::abort();
  if (layout.BitCount <= 8 ? layout.Table.size() > (std::size_t{1} << layout.BitCount) : !layout.Table.empty())
    std::abort();
  if (!layout.RunLength() && layout.PixelBytes != layout.RowBytes * layout.Rows) std::abort();
  volatile std::uint32_t sum = 0;
  for (std::int64_t i = 0; i < layout.TableBytes; ++i) sum = sum + block[static_cast<std::size_t>(layout.TableOffset + i)];
  const std::uint8_t* pixels = block.data() + layout.PixelsAt;
  for (std::int64_t i = 0; i < layout.PixelBytes; ++i) sum = sum + pixels[i];
}

void CheckFrameworkReader(const std::uint8_t* data, std::size_t size, bool file) {
  std::size_t at = 0, length = size;
  std::int64_t bitsOffset = -1;
  if (file && !ReadBMPFileLayout(data, size, at, length, bitsOffset)) return;
  if (file && at + length > size) std::abort();
  // A buffer of exactly the block's size: nothing past it may be read.
  const std::vector<std::uint8_t> block(data + at, data + at + length);
  CheckFrameworkLayout(block, bitsOffset);
}

void CheckSkinMember(const std::uint8_t* data, std::size_t size) {
  try {
    const TSkinBitmapPixels picture = DecodeBitmapMember(data, size);
    if (picture.Width < 1 || picture.Height < 1 || picture.Width > MaxSkinBitmapSide ||
        picture.Height > MaxSkinBitmapSide ||
        static_cast<std::int64_t>(picture.Width) * picture.Height > MaxSkinBitmapPixels ||
        picture.Pixels.size() != static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height))
      std::abort();
    for (const std::uint32_t pixel : picture.Pixels) {
      if (pixel > 0xFFFFFF) std::abort();
    }
  } catch (const ESkinFileError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int mode = data[0] % 5;
  const std::vector<std::uint8_t> rest(data + 1, data + size);
  switch (mode) {
    case 0:
    case 1: {
      DIBMemorySource source(rest.data(), rest.size());
      try {
        if (mode == 1 && !ReadBMPFileHeader(source)) return 0;
        Load(source);
      } catch (const EDIBFormatError&) {
      }
      break;
    }
    case 2:
    case 3: CheckFrameworkReader(rest.data(), rest.size(), mode == 3); break;
    default: CheckSkinMember(rest.data(), rest.size()); break;
  }
  return 0;
}
