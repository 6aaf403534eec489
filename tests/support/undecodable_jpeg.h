// A JPEG file whose header reads but whose pixels cannot be decoded: a plain picture of the given
// size, made through the framework, with its quantisation tables taken out (the header does not
// check that the tables it names exist; decoding does).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics.h"
#include "framework/jpeg.h"

inline std::vector<uint8_t> JpegWhosePixelsDoNotDecode(int width, int height) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(width, height);
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  const std::vector<uint8_t>& whole = jpeg.Data();
  std::vector<uint8_t> bytes(whole.begin(), whole.begin() + 2);
  size_t at = 2;
  // The segments before the start of scan: each a marker, then a big-endian length that counts
  // itself; the quantisation tables (0xDB) are left out.
  while (at + 4 <= whole.size() && whole[at] == 0xFF && whole[at + 1] != 0xDA) {
    const size_t length = 2 + (static_cast<size_t>(whole[at + 2]) << 8 | whole[at + 3]);
    if (whole[at + 1] != 0xDB) bytes.insert(bytes.end(), whole.begin() + at, whole.begin() + at + length);
    at += length;
  }
  bytes.insert(bytes.end(), whole.begin() + at, whole.end());
  return bytes;
}
