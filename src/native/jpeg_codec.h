// JPEG encoding and decoding of packed RGB buffers.
//
// A plain C++ interface: libjpeg's headers clash with the Win32 ones (its `boolean`), so they
// are included only by jpeg_codec.cpp, which never includes windows.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace native {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // rows top to bottom, 3 bytes a pixel: R, G, B
};

struct JpegResult {
  bool ok = false;
  std::string error;  // libjpeg's message when ok is false
};

// Decodes a JPEG held in memory. Grey-scale pictures come out as RGB.
// Pictures wider or higher than maxDimension are refused rather than allocated.
JpegResult DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbImage& out,
                      int maxDimension = 16384);

// Reads only the picture's header: its size, without decoding a pixel. Fails for data whose
// header does not read, and for a size of 0 or above maxDimension, as DecodeJpeg would.
JpegResult ReadJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height,
                        int maxDimension = 16384);

// Encodes an RGB image with the given quality (1..100) into `out`.
JpegResult EncodeJpeg(const RgbImage& image, int quality, std::vector<std::uint8_t>& out);

}  // namespace native
