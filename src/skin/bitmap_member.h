// The strict reader of the bitmap members of a skin archive (Windows bitmap files).
//
// Skin files come from outside, so a member is only accepted when every field is consistent:
// the "BM" signature, a known header size, one plane, a size within limits, a known bit count
// with an uncompressed or bit-field layout, a palette and pixel rows that lie wholly inside the
// member, and palette indices inside the palette. Run-length compressed 4- and 8-bit members
// (RLE4, RLE8) are unpacked by the checked decoder of the bitmap code. Anything else is refused
// with ESkinFileError.
// Plain C++ (no Win32), so that the fuzzer builds it natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/skin_file_error.h"

// A decoded bitmap: rows from the top, each pixel 0x00RRGGBB.
struct TSkinBitmapPixels {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint32_t> Pixels;

  std::uint32_t At(std::int32_t x, std::int32_t y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                  static_cast<std::size_t>(x)];
  }
};

// Largest width or height accepted, and largest pixel count: skin pictures are strips of small
// frames, and a few pixels of a 1-bit file must not claim a huge picture.
constexpr std::int32_t MaxSkinBitmapSide = 16384;
constexpr std::int64_t MaxSkinBitmapPixels = 4 * 1024 * 1024;

// Decodes a whole Windows bitmap file. Throws ESkinFileError naming what is wrong.
TSkinBitmapPixels DecodeBitmapMember(const std::uint8_t* data, std::size_t length);
