/*
 * Packs and unpacks one pixel in a row of bitmap bytes, with the bit count choosing the layout and
 * the column choosing the byte or the bits within it. The two functions mirror each other, so a
 * value written and read back at the same bit count returns cut to that many bits. Neither knows
 * how long the row is, so the caller must keep x inside it.
 */
#include "dx/dib_pixels.h"

std::uint32_t GetRowPixel(const std::uint8_t* row, int x, int bitCount) {
  switch (bitCount) {
    case 1:
      // Column 10 lies in byte 1, and the shift by 5 brings its bit to the bottom.
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    case 8:
      return row[x];
    case 16:
      return row[2 * x] | (row[2 * x + 1] << 8);
    case 24: {
      const std::uint8_t* p = row + 3 * x;
      return p[2] | (p[1] << 8) | (static_cast<std::uint32_t>(p[0]) << 16);
    }
    case 32: {
      const std::uint8_t* p = row + 4 * x;
      return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    default:
      return 0;
  }
}

void SetRowPixel(std::uint8_t* row, int x, int bitCount, std::uint32_t value) {
  switch (bitCount) {
    case 1: {
      const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
      if (value & 1)
        row[x >> 3] |= bit;
      else
        row[x >> 3] &= static_cast<std::uint8_t>(~bit);
      break;
    }
    case 4: {
      // Two pixels share this byte, so the neighbour's four bits are kept.
      std::uint8_t& b = row[x >> 1];
      if (x & 1)
        b = static_cast<std::uint8_t>((b & 0xF0) | (value & 0x0F));
      else
        b = static_cast<std::uint8_t>((b & 0x0F) | ((value & 0x0F) << 4));
      break;
    }
    case 8:
      row[x] = static_cast<std::uint8_t>(value);
      break;
    case 16:
      row[2 * x] = static_cast<std::uint8_t>(value);
      row[2 * x + 1] = static_cast<std::uint8_t>(value >> 8);
      break;
    case 24: {
      std::uint8_t* p = row + 3 * x;
      p[0] = static_cast<std::uint8_t>(value >> 16);
      p[1] = static_cast<std::uint8_t>(value >> 8);
      p[2] = static_cast<std::uint8_t>(value);
      break;
    }
    case 32: {
      std::uint8_t* p = row + 4 * x;
      p[0] = static_cast<std::uint8_t>(value);
      p[1] = static_cast<std::uint8_t>(value >> 8);
      p[2] = static_cast<std::uint8_t>(value >> 16);
      p[3] = static_cast<std::uint8_t>(value >> 24);
      break;
    }
    default:
      break;
  }
}
