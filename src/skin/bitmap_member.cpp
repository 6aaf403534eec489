/*
 * Turns the bytes of a bitmap file into rows of 0x00RRGGBB pixels, or throws at the first field
 * that does not fit. The checks run in file order, headers, then masks or palette, then pixel
 * data, and later steps read and subtract without further tests because earlier ones set the
 * bounds. `tableOffset` moves past whatever has been read, so the pixel data can be required to
 * start behind it. Run-length data are first unpacked into the row layout of an uncompressed
 * picture, so one loop converts both.
 */
#include "skin/bitmap_member.h"

#include <string>

#include "dx/dib_rle.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

[[noreturn]] void Refuse(const std::string& why) {
  throw ESkinFileError("The skin bitmap is damaged: " + why + ".");
}

// Built byte by byte, so the address need not be aligned. There is no bounds check here: the
// caller must know that the bytes lie inside the member.
std::uint32_t U16(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }

// One colour channel described by a bit mask: where it sits and how wide it is.
struct Channel {
  int shift = 0;
  int width = 0;

  // For mask 0x03E0 the first loop drops five zero bits (shift 5), the second counts five ones
  // (width 5), and nothing is left over. The test for zero has to come first, since the first loop
  // would never end on an empty mask. Bits left after the second loop mean a gap, as in 0x05.
  static Channel FromMask(std::uint32_t mask) {
    if (mask == 0) Refuse("a colour mask is empty");
    Channel channel;
    while (!(mask & 1)) {
      mask >>= 1;
      ++channel.shift;
    }
    while (mask & 1) {
      mask >>= 1;
      ++channel.width;
    }
    if (mask != 0) Refuse("a colour mask is not one run of bits");
    return channel;
  }

  // The channel widened or narrowed to 8 bits as GDI does it: the channel's bits at the top of
  // the byte, and a narrow channel's top bits repeated once below them (5 bits v become
  // v << 3 | v >> 2), so that a picture decoded here matches the same file drawn by the system.
  std::uint32_t Extract(std::uint32_t pixel) const {
    // A channel of more than 8 bits keeps its highest 8: with shift 20 and width 10, `top` is 22
    // and the two lowest bits are dropped.
    const int len = width > 8 ? 8 : width;
    const int top = shift + width - len;  // lowest bit of the channel's top `len` bits
    const std::uint32_t value = (pixel >> top) & ((1u << len) - 1);
    const std::uint32_t widened = value << (8 - len);
    // The 5-bit value 0x15 is widened to 0xA8, and 0xA8 >> 5 adds 0x05, giving 0xAD. A full 0x1F
    // becomes 0xFF, so white stays white. At 8 bits the second term is 0.
    return (widened | (widened >> len)) & 0xFF;
  }
};

}  // namespace

TSkinBitmapPixels DecodeBitmapMember(const std::uint8_t* data, std::size_t length) {
  // 12 bytes is the smallest header accepted, so the reads of the signature, the pixel offset and
  // the header size are inside the member before the real header size is known.
  if (!data || length < kFileHeaderSize + 12) Refuse("it is too short for its headers");
  if (data[0] != 'B' || data[1] != 'M') Refuse("it does not begin with \"BM\"");
  const std::uint32_t pixelOffset = U32(data + 10);
  const std::uint8_t* info = data + kFileHeaderSize;
  const std::uint32_t headerSize = U32(info);
  const bool core = headerSize == 12;
  if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
      headerSize != 124) {
    Refuse("its header size " + std::to_string(headerSize) + " is not a known one");
  }
  // Written as a subtraction, which cannot wrap after the length check above. From here on every
  // header field read below is in bounds.
  if (length - kFileHeaderSize < headerSize) Refuse("its header runs past its end");

  // Held in 64 bits so that neither negating the height nor multiplying the two sides can
  // overflow.
  std::int64_t width;
  std::int64_t height;
  std::uint32_t planes;
  std::uint32_t bitCount;
  std::uint32_t compression = kRgb;
  std::uint32_t colorsUsed = 0;
  if (core) {
    width = U16(info + 4);
    height = U16(info + 6);
    planes = U16(info + 8);
    bitCount = U16(info + 10);
  } else {
    width = static_cast<std::int32_t>(U32(info + 4));
    height = static_cast<std::int32_t>(U32(info + 8));
    planes = U16(info + 12);
    bitCount = U16(info + 14);
    compression = U32(info + 16);
    colorsUsed = U32(info + 32);
  }
  // A negative height marks rows stored from the top. The sign is removed before the size check,
  // so -2147483648 becomes 2147483648 and is refused by the side limit.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (planes != 1) Refuse("it has " + std::to_string(planes) + " planes instead of 1");
  // Both limits are needed: 16384 x 16384 passes the side limit but has 268435456 pixels, far over
  // the 4194304 allowed. The product also bounds the memory taken below.
  if (width < 1 || height < 1 || width > MaxSkinBitmapSide || height > MaxSkinBitmapSide ||
      width * height > MaxSkinBitmapPixels) {
    Refuse("its size " + std::to_string(width) + " x " + std::to_string(height) +
           " is not within 1 .. " + std::to_string(MaxSkinBitmapSide) + " pixels a side and " +
           std::to_string(MaxSkinBitmapPixels) + " pixels in all");
  }
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
      bitCount != 32) {
    Refuse("its bit count " + std::to_string(bitCount) + " is not a known one");
  }
  if (core && bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) {
    Refuse("an old-style header cannot have " + std::to_string(bitCount) + " bits per pixel");
  }
  // A run-length method counts only with its own bit count. Old-style headers carry no compression
  // field and keep `kRgb`, so they never get here as run-length.
  const bool runLength = (compression == kRle8 && bitCount == 8) || (compression == kRle4 && bitCount == 4);
  if (compression != kRgb && !runLength &&
      !(compression == kBitFields && (bitCount == 16 || bitCount == 32))) {
    Refuse("its compression " + std::to_string(compression) + " is not supported for " +
           std::to_string(bitCount) + " bits per pixel");
  }

  // Colour masks: given for bit fields (in the header from version 4 on, else after it);
  // otherwise the usual 5-5-5 and 8-8-8 layouts.
  std::size_t tableOffset = kFileHeaderSize + headerSize;
  Channel red, green, blue;
  if (bitCount == 16 || bitCount == 32) {
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bitCount == 32) {
      masks[0] = 0xFF0000;
      masks[1] = 0x00FF00;
      masks[2] = 0x0000FF;
    }
    if (compression == kBitFields) {
      // Offset 40 serves both layouts: it is the first byte after a 40-byte header and the place
      // of the mask fields inside the longer ones. Only in the first case do the masks need their
      // own length check and move the end of the tables on by 12.
      const std::uint8_t* maskData = info + 40;
      if (headerSize == 40) {
        if (length < tableOffset + 12) Refuse("its colour masks run past its end");
        tableOffset += 12;
      }
      for (int i = 0; i < 3; ++i) masks[i] = U32(maskData + 4 * i);
    }
    red = Channel::FromMask(masks[0]);
    green = Channel::FromMask(masks[1]);
    blue = Channel::FromMask(masks[2]);
  }

  std::vector<std::uint32_t> palette;
  if (bitCount <= 8) {
    const std::uint32_t most = 1u << bitCount;
    // A count of 0 stands for the full table, for instance 256 entries at 8 bits. The count is not
    // looked at for pictures above 8 bits.
    const std::uint32_t entries = colorsUsed == 0 ? most : colorsUsed;
    if (entries > most) {
      Refuse("its palette of " + std::to_string(entries) + " colours is larger than " +
             std::to_string(bitCount) + " bits can index");
    }
    const std::size_t entrySize = core ? 3 : 4;
    // Dividing the bytes left avoids a product that could overflow. The subtraction cannot wrap,
    // because the header was shown to fit.
    if ((length - tableOffset) / entrySize < entries) Refuse("its palette runs past its end");
    palette.resize(entries);
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::uint8_t* entry = data + tableOffset + i * entrySize;
      // Entries are stored blue, green, red; the fourth byte of the longer form is ignored.
      palette[i] = (static_cast<std::uint32_t>(entry[2]) << 16) |
                   (static_cast<std::uint32_t>(entry[1]) << 8) | entry[0];
    }
    tableOffset += entries * entrySize;
  }

  // A gap between the tables and the pixels is accepted, an overlap is not. The upper bound keeps
  // `length - pixelOffset` below from wrapping.
  if (pixelOffset < tableOffset || pixelOffset > length) {
    Refuse("its pixel data offset " + std::to_string(pixelOffset) + " is not after its headers");
  }
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
  // 4 words, so 16 bytes for 15 in use.
  std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
  // Run-length data are unpacked into rows of palette indices first (bottom row first, as the
  // data run); pixels the data skip keep index 0. GDI draws no top-down run-length picture.
  std::vector<std::uint8_t> unpacked;
  // After either branch `stride * height` bytes can be read: the unpacked buffer is made that
  // large, and an uncompressed member must hold that many, the padding of its last row included.
  if (runLength) {
    if (topDown) Refuse("a run-length compressed picture cannot be stored top-down");
    unpacked.assign(static_cast<std::size_t>(stride * static_cast<std::uint64_t>(height)), 0);
    DecodeRunLengthData(data + pixelOffset, length - pixelOffset, static_cast<int>(bitCount),
                        unpacked.data(), static_cast<std::int64_t>(stride),
                        static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
  } else if (stride * static_cast<std::uint64_t>(height) > length - pixelOffset) {
    Refuse("its pixel rows run past its end");
  }
  const std::uint8_t* rows = runLength ? unpacked.data() : data + pixelOffset;

  TSkinBitmapPixels result;
  result.Width = static_cast<std::int32_t>(width);
  result.Height = static_cast<std::int32_t>(height);
  result.Pixels.resize(static_cast<std::size_t>(width * height));
  for (std::int64_t row = 0; row < height; ++row) {
    const std::uint8_t* source = rows + stride * static_cast<std::uint64_t>(row);
    // Rows stored from the bottom are turned over here: with height 3, stored row 0 becomes row 2
    // of the result.
    const std::int64_t y = topDown ? row : height - 1 - row;
    std::uint32_t* target = result.Pixels.data() + y * width;
    for (std::int64_t x = 0; x < width; ++x) {
      std::uint32_t colour;
      switch (bitCount) {
        case 1:
        case 4:
        case 8: {
          // The leftmost pixel sits in the highest bits of its byte. At 4 bits and x = 3, `bit` is
          // 12, so byte 1 is shifted by 8 - 4 - 4 = 0 and its low half is the index.
          const std::uint64_t bit = static_cast<std::uint64_t>(x) * bitCount;
          const std::uint32_t index =
              (source[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
          // A palette may be shorter than the bit count allows, so each index is tested: with 16
          // colours at 8 bits, index 16 is refused.
          if (index >= palette.size()) {
            Refuse("a pixel refers to colour " + std::to_string(index) + " of a palette of " +
                   std::to_string(palette.size()));
          }
          colour = palette[index];
          break;
        }
        case 16: {
          const std::uint32_t pixel = U16(source + x * 2);
          colour = (red.Extract(pixel) << 16) | (green.Extract(pixel) << 8) | blue.Extract(pixel);
          break;
        }
        case 24:
          colour = (static_cast<std::uint32_t>(source[x * 3 + 2]) << 16) |
                   (static_cast<std::uint32_t>(source[x * 3 + 1]) << 8) | source[x * 3];
          break;
        // Only 32 bits per pixel is left for this case. Bits outside the three masks are dropped,
        // so the top byte of the result is 0.
        default: {
          const std::uint32_t pixel = U32(source + x * 4);
          colour = (red.Extract(pixel) << 16) | (green.Extract(pixel) << 8) | blue.Extract(pixel);
          break;
        }
      }
      target[x] = colour;
    }
  }
  return result;
}
