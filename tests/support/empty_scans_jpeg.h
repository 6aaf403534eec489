// A progressive JPEG of `width` x `height` colour pixels made of `scans` copies of one scan
// header with no data after it: libjpeg takes each as a scan (warning that its data ends early
// and that the progression makes no sense) and goes over every block of the picture for each.
// Each scan header is 14 bytes, so 10,000 scans make a file of 140 KB.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

inline std::vector<std::uint8_t> JpegOfEmptyScans(int width, int height, int scans) {
  std::vector<std::uint8_t> bytes = {0xFF, 0xD8};
  // A segment: its marker, a big-endian length that counts itself, its body.
  const auto segment = [&bytes](std::uint8_t marker, std::initializer_list<std::uint8_t> body) {
    const std::size_t length = body.size() + 2;
    bytes.insert(bytes.end(), {0xFF, marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    bytes.insert(bytes.end(), body);
  };
  // One quantisation table (0), values 1..64, each of its own.
  bytes.insert(bytes.end(), {0xFF, 0xDB, 0x00, 0x43, 0x00});
  for (int i = 1; i <= 64; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  const auto high = [](int value) { return static_cast<std::uint8_t>(value >> 8); };
  const auto low = [](int value) { return static_cast<std::uint8_t>(value); };
  // The progressive frame: 8 bits, the size, three components (ids 1, 2, 3) at full resolution.
  segment(0xC2, {8, high(height), low(height), high(width), low(width), 3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0});
  // A DC Huffman table (class 0, id 0) of one 1-bit code, for symbol 0.
  segment(0xC4, {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // The first DC scan of all three components (spectral 0..0, no successive approximation).
  for (int scan = 0; scan < scans; ++scan) segment(0xDA, {3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 0, 0});
  bytes.insert(bytes.end(), {0xFF, 0xD9});
  return bytes;
}
