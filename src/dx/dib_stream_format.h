// The byte formats of a device-independent bitmap: the packed DIB (information or core header,
// optional colour masks, colour table, pixel data), the BMP file's 14-byte header before it, and
// the information block that a bitmap keeps for its own image. Pure byte-level code (no Win32):
// every size from the data is checked in 64 bits before anything is read or allocated, so damaged
// or hostile data raise EDIBFormatError instead of reading or writing out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "dx/pixel_format.h"

// What is wrong with bitmap data. The bitmap class turns each kind into its graphic exception.
enum class DIBError {
  InvalidDIB,          // "DIB is invalid"
  InvalidBitCount,     // "Bitcount in invalid (%d)"
  InvalidPixelFormat,  // "PixelFormat in invalid"
  ShortRead,           // the data end early (only from a DIBMemorySource)
};

class EDIBFormatError : public std::runtime_error {
 public:
  EDIBFormatError(DIBError kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  DIBError kind() const { return kind_; }

 private:
  DIBError kind_;
};

[[noreturn]] void RaiseDIBError(DIBError kind, int bitCount = 0);

// Where the reader takes its bytes from.
class DIBByteSource {
 public:
  virtual ~DIBByteSource() = default;
  // Reads up to `count` bytes and returns how many it read.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  // Reads exactly `count` bytes, or raises the source's own read error.
  virtual void ReadExact(void* buffer, std::size_t count) = 0;
  // Passes over `count` bytes, or raises the source's own read error.
  virtual void Skip(std::uint64_t count) = 0;
  // Bytes left to read.
  virtual std::uint64_t Remaining() const = 0;
  // Raises the source's own read error (data that end early).
  [[noreturn]] virtual void FailShortRead() = 0;
};

// A source over bytes in memory; data that end early raise EDIBFormatError(ShortRead).
class DIBMemorySource : public DIBByteSource {
 public:
  DIBMemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t Read(void* buffer, std::size_t count) override;
  void ReadExact(void* buffer, std::size_t count) override;
  void Skip(std::uint64_t count) override;
  std::uint64_t Remaining() const override { return size_ - position_; }
  [[noreturn]] void FailShortRead() override;
  std::size_t Position() const { return position_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

constexpr std::uint32_t BI_RGB_ = 0, BI_RLE8_ = 1, BI_RLE4_ = 2, BI_BITFIELDS_ = 3;

// The largest picture (row stride x height) that a reader accepts: 256 MiB, an 8192 x 8192
// picture of 32 bits. Anything larger in a header is taken as damage, not allocated.
constexpr std::int64_t MaxDIBPixelBytes = std::int64_t(1) << 28;

// A packed DIB's header as read and checked.
struct PackedDIBHeader {
  std::uint32_t headerSize = 0;  // 12 (core) or 40 (information header)
  std::int32_t width = 0;
  std::int32_t height = 0;       // rows, positive
  bool topDown = false;          // the stored height was negative
  int bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t imageSize = 0;   // bytes of run-length data (compressions 1 and 2)
  TDIBPixelFormat pixelFormat{};
  TRGBQuads colorTable{};
  std::int64_t stride = 0;       // bytes per uncompressed row
  std::int64_t pixelSize = 0;    // stride x height

  bool compressed() const { return compression == BI_RLE8_ || compression == BI_RLE4_; }
};

// Reads the header, masks and colour table of a packed DIB and checks them: the header size,
// the dimensions, the compression against the bit count, the bit count and masks (the bitmap's
// own allocation rules), the picture size against MaxDIBPixelBytes, and that the source still
// holds the pixel data. Returns false when the source gives no byte at all (an empty picture);
// 1 to 3 bytes raise InvalidDIB.
bool ReadPackedDIBHeader(DIBByteSource& source, PackedDIBHeader& header);

// Reads the uncompressed pixel data into `pixels` (header.pixelSize bytes, bottom row first):
// rows stored top-down are put in their place.
void ReadPackedDIBPixels(DIBByteSource& source, const PackedDIBHeader& header, std::uint8_t* pixels);

// Reads the header.imageSize bytes of run-length data.
void ReadPackedDIBRunLengthData(DIBByteSource& source, const PackedDIBHeader& header, std::uint8_t* data);

// Reads a BMP file's 14-byte header. False when the source gives no byte; fewer than 14 bytes
// or a type other than "BM" raise InvalidDIB.
bool ReadBMPFileHeader(DIBByteSource& source);

// The BMP file header for an information block and pixel data of these sizes.
std::vector<std::uint8_t> MakeBMPFileHeader(std::uint32_t infoSize, std::uint32_t imageSize);

// The information block of an image: the 40-byte header (height positive; compression 3 for 16
// and 32 bits, run-length for a compressed 4- or 8-bit image, else 0), the three masks for 16 and
// 32 bits, and the entries of the colour table in use (2^bit count up to 8 bits).
std::vector<std::uint8_t> MakeDIBInfoBlock(std::int32_t width, std::int32_t height, int bitCount,
                                           bool compressed, std::uint32_t imageSize,
                                           const TDIBPixelFormat& format, const TRGBQuads& colorTable);

// The compression an image of this bit count is held with.
std::uint32_t DIBCompressionFor(int bitCount, bool compressed);

// Offsets of the information block's fields.
constexpr std::size_t DIBInfoHeaderSize = 40;
constexpr std::size_t DIBInfoSizeImageOffset = 20;

// The number of colour-table entries an image of this bit count uses: 2^bit count up to 8 bits.
int DIBPaletteCount(int bitCount);
