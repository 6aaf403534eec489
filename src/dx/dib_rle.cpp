/*
 * Expands byte pairs into pixels, moving a position that starts at the bottom left and never goes
 * back down. A nonzero first byte is the length of a run; a zero one makes the second byte an end
 * of row, an end of picture, a move or a count of literal pixels. Visible clips what is drawn,
 * while the position advances by the full count and so stays in step with the data.
 */
#include "dx/dib_rle.h"

#include <algorithm>

namespace {

class RunLengthTarget {
 public:
  RunLengthTarget(std::uint8_t* pixels, std::int64_t stride, std::int32_t width, std::int32_t height, bool rle4)
      : pixels_(pixels), stride_(stride), width_(width), height_(height), rle4_(rle4) {}

  // How many of `count` pixels starting at the position lie inside the picture.
  std::int64_t Visible(std::int64_t count) const {
    if (y >= height_ || x >= width_) return 0;
    return std::min<std::int64_t>(count, width_ - x);
  }

  // Checks no bounds itself, so the columns must first be limited through Visible.
  void Put(std::int64_t column, std::uint8_t value) {
    std::uint8_t* row = pixels_ + y * stride_;
    if (!rle4_) {
      row[column] = value;
    } else if (column & 1) {
      row[column >> 1] = static_cast<std::uint8_t>((row[column >> 1] & 0xF0) | (value & 0x0F));
    } else {
      row[column >> 1] = static_cast<std::uint8_t>((row[column >> 1] & 0x0F) | (value << 4));
    }
  }

  bool Done() const { return y >= height_; }

  std::int64_t x = 0;
  std::int64_t y = 0;

 private:
  std::uint8_t* pixels_;
  std::int64_t stride_;
  std::int32_t width_, height_;
  bool rle4_;
};

}  // namespace

void DecodeRunLengthData(const std::uint8_t* data, std::size_t size, int bitCount, std::uint8_t* pixels,
                         std::int64_t stride, std::int32_t width, std::int32_t height) {
  const bool rle4 = bitCount == 4;
  RunLengthTarget target(pixels, stride, width, height, rle4);
  std::size_t pos = 0;
  // Every step takes at least two bytes, so the loop ends with the data; the position only
  // moves up the picture, so nothing more can be written once it is past the top.
  while (pos + 2 <= size && !target.Done()) {
    const std::uint8_t count = data[pos];
    const std::uint8_t value = data[pos + 1];
    pos += 2;
    if (count != 0) {
      const std::int64_t visible = target.Visible(count);
      for (std::int64_t i = 0; i < visible; ++i) {
        // An RLE4 run alternates the two halves of its byte, high half first: count 3 with 4A hex
        // gives 4, A, 4.
        const std::uint8_t pixel = !rle4 ? value : (i & 1) ? (value & 0x0F) : (value >> 4);
        target.Put(target.x + i, pixel);
      }
      target.x += count;
    } else if (value == 0) {
      target.x = 0;
      ++target.y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (pos + 2 > size) break;
      target.x += data[pos];
      target.y += data[pos + 1];
      pos += 2;
    } else {
      // Five literal RLE4 pixels take (5 + 1) / 2 = 3 bytes.
      const std::size_t bytes = rle4 ? (value + 1u) / 2 : value;
      if (pos + bytes > size) break;
      const std::int64_t visible = target.Visible(value);
      for (std::int64_t i = 0; i < visible; ++i) {
        const std::uint8_t pixel = !rle4 ? data[pos + i] : (i & 1) ? (data[pos + i / 2] & 0x0F) : (data[pos + i / 2] >> 4);
        target.Put(target.x + i, pixel);
      }
      target.x += value;
      pos += bytes;
    }
    // Literal data are padded to an even length. The other steps take two or four bytes, so
    // rounding the position up is enough: 7 becomes 8.
    pos = (pos + 1) & ~static_cast<std::size_t>(1);
  }
}
