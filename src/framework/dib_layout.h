// Where the parts of a packed device-independent bitmap lie, as TBitmap reads it: the header
// (core or information header, with bit-field masks), the colour table and the pixel rows, each
// checked to lie wholly inside the block. A block that is not a picture TBitmap can read is
// refused. Plain C++ without Win32, so that the fuzzer builds it natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct TDIBColour {
  std::uint8_t Blue = 0, Green = 0, Red = 0;
};

struct TDIBLayout {
  std::uint32_t HeaderSize = 0;  // 12 for a core header
  std::int64_t Width = 0;
  std::int64_t Rows = 0;         // always positive
  bool TopDown = false;          // rows stored from the top
  int BitCount = 0;              // 1, 4, 8, 16, 24 or 32
  std::uint32_t Compression = 0;  // 0 plain, 1 run-length 8, 2 run-length 4, 3 bit fields
  std::uint32_t Masks[3] = {0, 0, 0};  // red, green, blue of a bit-field picture
  bool HasMasks = false;
  std::uint32_t ImageSize = 0;   // the header's image size (the run-length data's length)
  std::int64_t TableOffset = 0;  // the colour table, after the header (and its masks)
  std::int64_t TableBytes = 0;   // the whole table the header announces, kept or skipped
  std::vector<TDIBColour> Table;  // the entries the picture's depth can index
  std::int64_t PixelsAt = 0;     // the first byte of the pixel data
  std::int64_t RowBytes = 0;     // one stored row, padded to 4 bytes
  std::int64_t PixelBytes = 0;   // rows x row bytes, or the run-length data's length

  bool RunLength() const { return Compression == 1 || Compression == 2; }
};

// The codes of the compression field.
constexpr std::uint32_t kDIBPlain = 0;
constexpr std::uint32_t kDIBRunLength8 = 1;
constexpr std::uint32_t kDIBRunLength4 = 2;
constexpr std::uint32_t kDIBBitFields = 3;

// Reads the layout of the packed bitmap of `size` bytes at `data`; the pixels start at
// `bitsOffset` from the block's start when it is 0 or more (a file names their place), else
// right after the colour table. False when the block is not a picture TBitmap reads: another
// header size, a width of 0 or above 32,768, a height of 0 or beyond +-32,768, a bit count
// other than 1, 4, 8, 16, 24 or 32, a compression that does not fit the bit count, a top-down
// run-length picture, or a table or pixels that run past the block.
bool ReadDIBLayout(const std::uint8_t* data, std::size_t size, std::int64_t bitsOffset, TDIBLayout& layout);

// A bitmap file of `size` bytes at `data`: its 14-byte file header ("BM"), then a packed bitmap
// whose length the header's file size bounds when it is sane (more may follow it). The packed
// bitmap's start, its length and the pixels' offset within it (-1: after the colour table).
// False when there is no "BM" or nothing after the file header.
bool ReadBMPFileLayout(const std::uint8_t* data, std::size_t size, std::size_t& dibAt, std::size_t& dibSize,
                       std::int64_t& bitsOffset);
