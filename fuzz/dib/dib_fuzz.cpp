// libFuzzer target for the bitmap readers: packed DIBs and BMP files, uncompressed and run-length
// compressed. Whatever the input, the readers must either raise EDIBFormatError or produce a
// picture that they can write out and read back unchanged.
#include <cstdint>
#include <cstring>
#include <vector>

#include "dx/dib_pixels.h"
#include "dx/dib_rle.h"
#include "dx/dib_stream_format.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool file = data[0] & 1;
  DIBMemorySource source(data + 1, size - 1);
  try {
    if (file && !ReadBMPFileHeader(source)) return 0;
    Load(source);
  } catch (const EDIBFormatError&) {
  }
  return 0;
}
