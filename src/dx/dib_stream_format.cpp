/*
 * Turns packed DIB and BMP bytes into checked header values and pixel rows, and builds the
 * matching headers for writing. A reader first takes the BMP file header if there is one, then
 * calls ReadPackedDIBHeader, which leaves the source at the first pixel byte. The header it fills
 * then tells the caller how much to allocate and which of the two pixel readers to call. Those
 * readers rely on its checks and do not repeat them, so the order must be kept. Multi-byte fields
 * pass through the little-endian helpers, whatever the machine's own byte order or alignment.
 */
#include "dx/dib_stream_format.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "dx/dib_pixels.h"
#include "dx/dx_messages.h"

namespace {

std::uint16_t LE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t LE32(const std::uint8_t* p) {
  // The top byte is widened to unsigned first, since shifting it by 24 as an int could reach the
  // sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void PutLE16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void PutLE32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// Each case throws, so callers may rely on it not returning. The bit count only matters for the
// InvalidBitCount message.
void RaiseDIBError(DIBError kind, int bitCount) {
  switch (kind) {
    case DIBError::InvalidBitCount: {
      char text[64];
      std::snprintf(text, sizeof text, "Bitcount in invalid (%d)", bitCount);
      throw EDIBFormatError(kind, text);
    }
    case DIBError::InvalidPixelFormat:
      throw EDIBFormatError(kind, dxmsg::SInvalidDIBPixelFormat);
    case DIBError::ShortRead:
      throw EDIBFormatError(kind, "Stream read error");
    case DIBError::InvalidDIB:
    default:
      throw EDIBFormatError(DIBError::InvalidDIB, dxmsg::SInvalidDIB);
  }
}

// The position never passes the size, so the subtraction cannot wrap; at the end of the data this
// returns 0.
std::size_t DIBMemorySource::Read(void* buffer, std::size_t count) {
  const std::size_t n = std::min(count, size_ - position_);
  if (n) std::memcpy(buffer, data_ + position_, n);
  position_ += n;
  return n;
}

void DIBMemorySource::ReadExact(void* buffer, std::size_t count) {
  // Comparing with what is left, rather than adding count to the position, cannot overflow, and a
  // failed read consumes nothing.
  if (count > size_ - position_) FailShortRead();
  Read(buffer, count);
}

void DIBMemorySource::Skip(std::uint64_t count) {
  if (count > size_ - position_) FailShortRead();
  position_ += static_cast<std::size_t>(count);
}

void DIBMemorySource::FailShortRead() { RaiseDIBError(DIBError::ShortRead); }

// The header reader calls this before the bit count is checked, so odd values must give a bounded
// answer too: 3 gives 8, 200 gives 0.
int DIBPaletteCount(int bitCount) { return bitCount >= 1 && bitCount <= 8 ? 1 << bitCount : 0; }

bool ReadPackedDIBHeader(DIBByteSource& source, PackedDIBHeader& header) {
  std::uint8_t bytes[36];
  const std::size_t got = source.Read(bytes, 4);
  if (got == 0) return false;
  if (got < 4) RaiseDIBError(DIBError::InvalidDIB);

  // Clears what an earlier read left behind; a core header, for one, sets no imageSize.
  header = PackedDIBHeader{};
  header.headerSize = LE32(bytes);
  std::uint32_t colorsUsed = 0;
  std::int64_t height = 0;
  if (header.headerSize == 12) {
    // Core dimensions are unsigned 16-bit values, so such a picture is never top-down.
    source.ReadExact(bytes, 8);
    header.width = LE16(bytes);
    height = LE16(bytes + 2);
    header.bitCount = LE16(bytes + 6);
    header.compression = BI_RGB_;
  } else if (header.headerSize == 40) {
    // The size field is already consumed, so offsets here are 4 less than in the full header: the
    // bit count at 14 is found at 10.
    source.ReadExact(bytes, 36);
    header.width = static_cast<std::int32_t>(LE32(bytes));
    height = static_cast<std::int32_t>(LE32(bytes + 4));
    header.bitCount = LE16(bytes + 10);
    header.compression = LE32(bytes + 12);
    header.imageSize = LE32(bytes + 16);
    colorsUsed = LE32(bytes + 28);
  } else {
    RaiseDIBError(DIBError::InvalidDIB);
  }

  // The lowest 32-bit height is refused because its negation does not fit the int32 field below.
  if (header.width < 0 || height == INT32_MIN) RaiseDIBError(DIBError::InvalidDIB);
  header.topDown = height < 0;
  header.height = static_cast<std::int32_t>(height < 0 ? -height : height);
  if (header.compression > BI_BITFIELDS_) RaiseDIBError(DIBError::InvalidDIB);
  // Run-length data only exist for their own bit count.
  if ((header.compression == BI_RLE8_ && header.bitCount != 8) ||
      (header.compression == BI_RLE4_ && header.bitCount != 4))
    RaiseDIBError(DIBError::InvalidDIB);

  if (header.compression == BI_BITFIELDS_) {
    source.ReadExact(bytes, 12);
    const std::uint32_t r = LE32(bytes), g = LE32(bytes + 4), b = LE32(bytes + 8);
    header.pixelFormat = MakePixelFormatFromMasks(r, g, b);
    // The file's own masks stand: masks that no bitmap format has are refused below, rather
    // than replaced by the usual ones of the same widths.
    header.pixelFormat.RBitMask = r;
    header.pixelFormat.GBitMask = g;
    header.pixelFormat.BBitMask = b;
  } else {
    header.pixelFormat = header.bitCount == 16 ? PixelFormat555() : PixelFormat888();
  }

  // A stored count of 0 means the full table for the bit count. A nonzero count is followed even
  // for 24-bit pictures, since those entries still lie before the pixels.
  const std::uint64_t paletteEntries =
      colorsUsed != 0 ? colorsUsed : static_cast<std::uint64_t>(DIBPaletteCount(header.bitCount));
  const std::uint64_t entrySize = header.headerSize == 12 ? 3 : 4;
  // With 300 four-byte entries, 256 are kept and 44 x 4 = 176 bytes are passed over.
  const std::uint64_t kept = std::min<std::uint64_t>(paletteEntries, 256);
  for (std::uint64_t i = 0; i < kept; ++i) {
    source.ReadExact(bytes, static_cast<std::size_t>(entrySize));
    header.colorTable[i] = TRGBQuad{bytes[0], bytes[1], bytes[2], entrySize == 4 ? bytes[3] : std::uint8_t(0)};
  }
  // Entries beyond those kept are passed over, so that the pixels are read from their place.
  const std::uint64_t skipped = (paletteEntries - kept) * entrySize;
  if (skipped > source.Remaining()) source.FailShortRead();
  if (skipped) source.Skip(skipped);

  switch (CheckDIBFormat(header.bitCount, header.pixelFormat)) {
    case DIBFormatCheck::InvalidBitCount:
      RaiseDIBError(DIBError::InvalidBitCount, header.bitCount);
    case DIBFormatCheck::InvalidPixelFormat:
      RaiseDIBError(DIBError::InvalidPixelFormat);
    case DIBFormatCheck::Valid:
      break;
  }

  // Width and height are each below 2^31, the bit count at most 32: the stride fits in 35 bits,
  // but its product with the height must be checked before it is formed.
  header.stride = DIBRowStride(header.width, header.bitCount);
  // Dividing the limit avoids forming a huge product: a stride of 32768 passes with 8192 rows, but
  // with 8193 the quotient is 32764 and the picture is refused. The zero test guards the division.
  if (header.stride > MaxDIBPixelBytes || (header.height != 0 && header.stride > MaxDIBPixelBytes / header.height))
    RaiseDIBError(DIBError::InvalidDIB);
  header.pixelSize = header.stride * header.height;

  // Run-length data have no size that follows from the dimensions, so the stored one counts; for
  // uncompressed pixels the stored size is ignored. Checking it against the source here comes
  // before the caller allocates.
  const std::uint64_t needed = header.compressed() ? header.imageSize : static_cast<std::uint64_t>(header.pixelSize);
  if (header.compressed() && header.imageSize > static_cast<std::uint64_t>(MaxDIBPixelBytes))
    RaiseDIBError(DIBError::InvalidDIB);
  if (needed > source.Remaining()) source.FailShortRead();
  return true;
}

void ReadPackedDIBPixels(DIBByteSource& source, const PackedDIBHeader& header, std::uint8_t* pixels) {
  if (header.pixelSize <= 0) return;
  if (!header.topDown) {
    source.ReadExact(pixels, static_cast<std::size_t>(header.pixelSize));
    return;
  }
  const std::size_t stride = static_cast<std::size_t>(header.stride);
  // The first stored row is the top one and goes last in memory: with three rows, row 0 lands at
  // index 2.
  for (std::int32_t row = 0; row < header.height; ++row)
    source.ReadExact(pixels + static_cast<std::size_t>(header.height - 1 - row) * stride, stride);
}

void ReadPackedDIBRunLengthData(DIBByteSource& source, const PackedDIBHeader& header, std::uint8_t* data) {
  // With a size of 0 the caller's buffer pointer may be null, so nothing is read.
  if (header.imageSize) source.ReadExact(data, header.imageSize);
}

bool ReadBMPFileHeader(DIBByteSource& source) {
  std::uint8_t bytes[14];
  std::size_t got = source.Read(bytes, sizeof bytes);
  if (got == 0) return false;
  // A source may return fewer bytes than asked for, so reading goes on until the header is full or
  // a read gives nothing.
  while (got < sizeof bytes) {
    const std::size_t more = source.Read(bytes + got, sizeof bytes - got);
    if (more == 0) break;
    got += more;
  }
  if (got < sizeof bytes || LE16(bytes) != 0x4D42) RaiseDIBError(DIBError::InvalidDIB);
  return true;
}

std::vector<std::uint8_t> MakeBMPFileHeader(std::uint32_t infoSize, std::uint32_t imageSize) {
  std::vector<std::uint8_t> bytes(14, 0);
  PutLE16(bytes.data(), 0x4D42);
  // With a 40-byte block and 100 pixel bytes, the file size is 154 and the pixels start at 54. The
  // four reserved bytes between these fields stay zero.
  PutLE32(bytes.data() + 2, 14 + infoSize + imageSize);
  PutLE32(bytes.data() + 10, 14 + infoSize);
  return bytes;
}

std::uint32_t DIBCompressionFor(int bitCount, bool compressed) {
  // This must select the same bit counts as the masks test in MakeDIBInfoBlock, or the header
  // would announce masks that are not there.
  if (bitCount == 16 || bitCount == 32) return BI_BITFIELDS_;
  if (compressed && bitCount == 4) return BI_RLE4_;
  if (compressed && bitCount == 8) return BI_RLE8_;
  return BI_RGB_;
}

std::vector<std::uint8_t> MakeDIBInfoBlock(std::int32_t width, std::int32_t height, int bitCount, bool compressed,
                                           std::uint32_t imageSize, const TDIBPixelFormat& format,
                                           const TRGBQuads& colorTable) {
  const bool masks = bitCount == 16 || bitCount == 32;
  const int paletteCount = DIBPaletteCount(bitCount);
  // An 8-bit image needs 40 + 4 x 256 = 1064 bytes, a 16-bit one 40 + 12 = 52. Fields not set
  // below stay zero, among them the colours-used count, which ReadPackedDIBHeader takes as a full
  // table.
  std::vector<std::uint8_t> block(DIBInfoHeaderSize + (masks ? 12 : 0) + 4 * paletteCount, 0);
  std::uint8_t* p = block.data();
  PutLE32(p, 40);
  PutLE32(p + 4, static_cast<std::uint32_t>(width));
  PutLE32(p + 8, static_cast<std::uint32_t>(height));
  PutLE16(p + 12, 1);
  PutLE16(p + 14, static_cast<std::uint32_t>(bitCount));
  PutLE32(p + 16, DIBCompressionFor(bitCount, compressed));
  PutLE32(p + DIBInfoSizeImageOffset, imageSize);
  std::size_t at = DIBInfoHeaderSize;
  if (masks) {
    PutLE32(p + at, format.RBitMask);
    PutLE32(p + at + 4, format.GBitMask);
    PutLE32(p + at + 8, format.BBitMask);
    at += 12;
  }
  if (paletteCount) std::memcpy(p + at, colorTable.data(), 4 * static_cast<std::size_t>(paletteCount));
  return block;
}
