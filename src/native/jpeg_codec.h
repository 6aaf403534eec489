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

// The most scans a progressive picture may have. Encoders write a few (ten for libjpeg's own
// progression) to a few dozen; libjpeg takes any number, even scans with no data at all, and
// goes over every block of the picture for each, so a file of 100,000 empty scan headers kept
// an 800 x 600 decode busy for most of a minute.
constexpr int kMaxJpegScans = 500;

// Decodes a JPEG held in memory. Grey-scale pictures come out as RGB.
// Pictures wider or higher than maxDimension are refused rather than allocated, and pictures of
// more than kMaxJpegScans scans as soon as the scan after the last allowed one begins.
JpegResult DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbImage& out,
                      int maxDimension = 16384);

// Reads only the picture's header: its size, without decoding a pixel. Fails for data whose
// header does not read, and for a size of 0 or above maxDimension, as DecodeJpeg would.
JpegResult ReadJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height,
                        int maxDimension = 16384);

// Encodes an RGB image with the given quality (1..100) into `out`.
JpegResult EncodeJpeg(const RgbImage& image, int quality, std::vector<std::uint8_t>& out);

}  // namespace native
