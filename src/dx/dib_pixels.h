// Reading and writing one pixel of a bitmap row at any bit count, with the bitmap's layouts:
// 1 and 4 bits with the leftmost pixel in the highest bits, 24 bits as blue, green, red bytes
// (read and written as red in the low byte, the order of a GDI colour reference), 8, 16 and
// 32 bits as stored.
#pragma once

#include <cstdint>

std::uint32_t GetRowPixel(const std::uint8_t* row, int x, int bitCount);
void SetRowPixel(std::uint8_t* row, int x, int bitCount, std::uint32_t value);

// Row stride in bytes: ((width x bit count) + 31) div 32 x 4, in 64 bits.
inline std::int64_t DIBRowStride(std::int64_t width, std::int64_t bitCount) {
  return (width * bitCount + 31) / 32 * 4;
}
