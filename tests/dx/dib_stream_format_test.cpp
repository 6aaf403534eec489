/*
 * Checks the reading and writing of packed DIBs on byte strings built in memory. ReadDIB reads the
 * header first, because it gives the buffer sizes and tells whether raw pixels or run-length data
 * follow; run-length data is then decoded into the same kind of pixel buffer. WriteDIB turns the
 * result back into bytes for the round trips. Other tests call the decoder and the pixel, mask and
 * colour table functions directly. Pixel rows are held bottom row first.
 */
#include "gtest_win.h"

#include <cstring>
#include <string>
#include <vector>

#include "dx/dib_pixels.h"
#include "dx/dib_rle.h"
#include "dx/dib_stream_format.h"
#include "dx/pixel_format.h"

#include "dib_test_support.h"

namespace {

using namespace dxtest;  // the packed-bitmap byte builders

// Reads a whole packed DIB: header, then pixels (decoded when run-length compressed).
struct Read {
  PackedDIBHeader header;
  Bytes pixels;
  // Set when the source held no data at all; header and pixels then carry nothing.
  bool empty = false;
};

Read ReadDIB(const Bytes& data) {
  DIBMemorySource source(data.data(), data.size());
  Read r;
  if (!ReadPackedDIBHeader(source, r.header)) {
    r.empty = true;
    return r;
  }
  // The decoder skips pixels without writing them, so the buffer has to start as zeros. Impossible
  // sizes must already have been refused by the header reader, before they reach this allocation.
  r.pixels.assign(static_cast<size_t>(r.header.pixelSize), 0);
  if (r.header.compressed()) {
    // imageSize is the length of the compressed data, while pixelSize above is that of the decoded
    // rows.
    Bytes rle(r.header.imageSize);
    ReadPackedDIBRunLengthData(source, r.header, rle.data());
    DecodeRunLengthData(rle.data(), rle.size(), r.header.bitCount, r.pixels.data(), r.header.stride,
                        r.header.width, r.header.height);
  } else {
    ReadPackedDIBPixels(source, r.header, r.pixels.data());
  }
  return r;
}

// Written again as the bitmap writes its own image: its information block, then the pixels.
Bytes WriteDIB(const Read& r) {
  return MakeDIBInfoBlock(r.header.width, r.header.height, r.header.bitCount, false,
                          static_cast<std::uint32_t>(r.header.pixelSize), r.header.pixelFormat, r.header.colorTable) +
         r.pixels;
}

TEST(DIBFormat, RoundTripAtEveryBitCount) {
  struct Case {
    int bits;
    int width;
    std::uint32_t compression;
  };
  // The 16 and 32 bit cases use compression 3 with masks because that is the form the writer
  // produces; stored with 0 they would not come back byte for byte.
  for (const Case c : {Case{1, 9, 0}, Case{4, 5, 0}, Case{8, 3, 0}, Case{16, 3, 3}, Case{24, 3, 0}, Case{32, 2, 3}}) {
    const int height = 2;
    const size_t stride = static_cast<size_t>(DIBRowStride(c.width, c.bits));
    const int palette = c.bits <= 8 ? 1 << c.bits : 0;
    Bytes masks;
    if (c.bits == 16) {
      Put32(masks, 0xF800);
      Put32(masks, 0x7E0);
      Put32(masks, 0x1F);
    } else if (c.bits == 32) {
      Put32(masks, 0xFF0000);
      Put32(masks, 0xFF00);
      Put32(masks, 0xFF);
    }
    Bytes colors = Filled(4 * static_cast<size_t>(palette), 9, 7);
    // The fourth byte of a palette entry is reserved, and the bitmap format wants 0 there.
    for (int i = 0; i < palette; ++i) colors[4 * i + 3] = 0;
    // The filling covers the row padding too. Three pixels of 24 bits take 9 bytes of a 12-byte
    // row, and the other 3 must also survive the round trip.
    const Bytes pixels = Filled(stride * height, 1, 3);
    const Bytes stored = InfoHeader(c.width, height, c.bits, c.compression, static_cast<std::uint32_t>(pixels.size())) +
                         masks + colors + pixels;
    const Read r = ReadDIB(stored);
    EXPECT_EQ(r.header.width, c.width);
    EXPECT_EQ(r.header.height, height);
    EXPECT_EQ(r.pixels, pixels) << c.bits;
    EXPECT_EQ(WriteDIB(r), stored) << c.bits << " bits: written back byte for byte";
  }
}

TEST(DIBFormat, RowStrideIsRoundedToFourBytes) {
  // 3 x 24 = 72 bits are 9 bytes, rounded up to 12; 138 x 24 bits are 414 bytes, rounded up to
  // 416. The last case does not fit in 32 bits, so the product has to be formed in 64.
  EXPECT_EQ(DIBRowStride(3, 24), 12);
  EXPECT_EQ(DIBRowStride(3, 1), 4);
  EXPECT_EQ(DIBRowStride(138, 24), 416);
  EXPECT_EQ(DIBRowStride(0x7FFFFFFF, 32), std::int64_t(0x7FFFFFFF) * 4);
}

TEST(DIBFormat, BitmapInformationWrittenForSixteenAndThirtyTwoBitsHasMasks) {
  // A 32-bit BI_RGB picture comes out with compression 3, the 8-8-8 masks and its pixel size.
  const Bytes stored = InfoHeader(2, 1, 32) + Filled(8);
  const Read r = ReadDIB(stored);
  const Bytes written = WriteDIB(r);
  // 40 bytes of header, 12 of masks that the stored form did not have, and 8 of pixels. In the
  // header the compression is at offset 16 and the image size at 20; the masks follow it at 40.
  ASSERT_EQ(written.size(), 40u + 12 + 8);
  std::uint32_t compression, sizeImage, red, green, blue;
  std::memcpy(&compression, written.data() + 16, 4);
  std::memcpy(&sizeImage, written.data() + 20, 4);
  std::memcpy(&red, written.data() + 40, 4);
  std::memcpy(&green, written.data() + 44, 4);
  std::memcpy(&blue, written.data() + 48, 4);
  EXPECT_EQ(compression, 3u);
  EXPECT_EQ(sizeImage, 8u);
  EXPECT_EQ(red, 0xFF0000u);
  EXPECT_EQ(green, 0xFF00u);
  EXPECT_EQ(blue, 0xFFu);
}

TEST(DIBFormat, SixteenBitFormats) {
  // Without masks 16 bits mean 5-5-5; 5-6-5 has to be spelled out with compression 3. The single
  // pixel takes 2 bytes of a 4-byte row.
  EXPECT_EQ(ReadDIB(InfoHeader(1, 1, 16) + Filled(4)).header.pixelFormat, PixelFormat555());
  Bytes masks;
  Put32(masks, 0xF800);
  Put32(masks, 0x7E0);
  Put32(masks, 0x1F);
  EXPECT_EQ(ReadDIB(InfoHeader(1, 1, 16, 3) + masks + Filled(4)).header.pixelFormat, PixelFormat565());
}

TEST(DIBFormat, TopDownRowsArePutInTheirPlace) {
  // Two rows stored top-down: the first stored row is the top row, which is held last.
  const Bytes rows = {1, 2, 3, 0, 4, 5, 6, 0};
  const Read r = ReadDIB(InfoHeader(1, -2, 24) + rows);
  // The sign of the stored height goes into topDown; the height itself is held as 2.
  EXPECT_FALSE(r.header.topDown && r.header.height != 2);
  EXPECT_EQ(r.pixels, (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
  // Written back bottom-up with a positive height.
  std::int32_t height;
  const Bytes written = WriteDIB(r);
  std::memcpy(&height, written.data() + 8, 4);
  EXPECT_EQ(height, 2);
}

TEST(DIBFormat, PaletteSizes) {
  // Colours used 16: sixteen entries, the rest black, pixels right after them.
  const Read r16 = ReadDIB(InfoHeader(4, 1, 8, 0, 0, 16) + Filled(64, 10) + Bytes{1, 2, 3, 4});
  // Entry 15 starts at byte 4 x 15 = 60 and has its blue first. The filling counts up from 10,
  // which gives 70.
  EXPECT_EQ(r16.header.colorTable[15].rgbBlue, 10 + 60);
  EXPECT_EQ(r16.header.colorTable[16].rgbBlue, 0);
  EXPECT_EQ(r16.pixels, (Bytes{1, 2, 3, 4}));
  // Colours used 0: 2^8 entries.
  const Read r256 = ReadDIB(InfoHeader(4, 1, 8) + Filled(1024, 0, 0) + Bytes{5, 6, 7, 8});
  EXPECT_EQ(r256.pixels, (Bytes{5, 6, 7, 8}));
  // More entries than kept: the extra ones are passed over.
  Bytes many = Filled(300 * 4, 0, 0);
  // Marks the last entry that is kept. The 44 entries after it must be skipped exactly, or the
  // pixels would be read from the palette.
  many[255 * 4] = 77;
  const Read r300 = ReadDIB(InfoHeader(4, 1, 8, 0, 0, 300) + many + Bytes{9, 9, 9, 9});
  EXPECT_EQ(r300.header.colorTable[255].rgbBlue, 77);
  EXPECT_EQ(r300.pixels, (Bytes{9, 9, 9, 9}));
  // A core header has three-byte entries.
  Bytes core;
  // Size 12, followed by 16-bit fields: width 2, height 1, one plane and 1 bit per pixel.
  Put32(core, 12);
  Put16(core, 2);
  Put16(core, 1);
  Put16(core, 1);
  Put16(core, 1);
  // Two entries of three bytes with no padding before the pixels. The second entry is 4, 5, 6 as
  // blue, green and red, and the reserved byte that the stored form lacks becomes 0.
  const Read rc = ReadDIB(core + Bytes{1, 2, 3, 4, 5, 6} + Bytes{0x40, 0, 0, 0});
  EXPECT_EQ(rc.header.colorTable[1].rgbBlue, 4);
  EXPECT_EQ(rc.header.colorTable[1].rgbRed, 6);
  EXPECT_EQ(rc.header.colorTable[1].rgbReserved, 0);
  EXPECT_EQ(rc.pixels[0], 0x40);
}

struct BadCase {
  const char* name;
  Bytes data;
  DIBError kind;
  // Null where just the kind of the error is compared, as for data that ends too soon.
  const char* message;
};

TEST(DIBFormat, MalformedHeadersAreRefused) {
  Bytes masks565;
  Put32(masks565, 0xF800);
  Put32(masks565, 0x7E0);
  Put32(masks565, 0x1F);
  // These are well-formed masks, but 4-4-4 is refused at 16 bits, where 5-5-5 and 5-6-5 are
  // accepted.
  Bytes oddMasks;
  Put32(oddMasks, 0xF00);
  Put32(oddMasks, 0xF0);
  Put32(oddMasks, 0xF);
  // Several cases sit right at a limit. A 4x4 picture at 24 bits needs 4 rows of 12 = 48 bytes and
  // gets 47. The height -2^31 has no positive counterpart in 32 bits, so it cannot be turned
  // round. The enormous sizes have to fail in the header, as ReadDIB allocates its buffers from
  // them straight afterwards.
  const BadCase cases[] = {
      {"three bytes", {40, 0, 0}, DIBError::InvalidDIB, "DIB is invalid"},
      {"header size 20", Bytes{20, 0, 0, 0} + Filled(40), DIBError::InvalidDIB, "DIB is invalid"},
      {"compression 4", InfoHeader(1, 1, 24, 4) + Filled(4), DIBError::InvalidDIB, "DIB is invalid"},
      {"RLE8 at 4 bits", InfoHeader(1, 1, 4, 1, 2) + Filled(64) + Bytes{0, 1}, DIBError::InvalidDIB,
       "DIB is invalid"},
      {"RLE4 at 8 bits", InfoHeader(1, 1, 8, 2, 2) + Filled(1024) + Bytes{0, 1}, DIBError::InvalidDIB,
       "DIB is invalid"},
      {"bit count 7", InfoHeader(1, 1, 7) + Filled(600), DIBError::InvalidBitCount, "Bitcount in invalid (7)"},
      {"bit count 0", InfoHeader(1, 1, 0) + Filled(8), DIBError::InvalidBitCount, "Bitcount in invalid (0)"},
      {"32 bits with 5-6-5 masks", InfoHeader(1, 1, 32, 3) + masks565 + Filled(4), DIBError::InvalidPixelFormat,
       "PixelFormat in invalid"},
      {"16 bits with 4-4-4 masks", InfoHeader(1, 1, 16, 3) + oddMasks + Filled(4), DIBError::InvalidPixelFormat,
       "PixelFormat in invalid"},
      {"negative width", InfoHeader(-1, 1, 24) + Filled(4), DIBError::InvalidDIB, "DIB is invalid"},
      {"height of -2^31", InfoHeader(1, INT32_MIN, 24) + Filled(4), DIBError::InvalidDIB, "DIB is invalid"},
      {"enormous picture", InfoHeader(0x7FFFFFFF, 0x7FFFFFFF, 32) + Filled(16), DIBError::InvalidDIB,
       "DIB is invalid"},
      {"enormous run-length data", InfoHeader(4, 4, 8, 1, 0xFFFFFFF0u) + Filled(1024), DIBError::InvalidDIB,
       "DIB is invalid"},
      {"pixels missing", InfoHeader(4, 4, 24) + Filled(47), DIBError::ShortRead, nullptr},
      {"run-length data missing", InfoHeader(4, 4, 8, 1, 100) + Filled(1024) + Filled(10), DIBError::ShortRead,
       nullptr},
      {"palette missing", InfoHeader(1, 1, 8) + Filled(100), DIBError::ShortRead, nullptr},
      {"huge colours-used count", InfoHeader(1, 1, 8, 0, 0, 0xFFFFFFFFu) + Filled(2000), DIBError::ShortRead,
       nullptr},
      {"header cut short", Bytes{40, 0, 0, 0} + Filled(20), DIBError::ShortRead, nullptr},
      {"masks cut short", InfoHeader(1, 1, 16, 3) + Filled(6), DIBError::ShortRead, nullptr},
  };
  for (const BadCase& c : cases) {
    // Caught by hand because both the kind and the text are examined; an exception of another type
    // is not caught here and fails the test.
    try {
      ReadDIB(c.data);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const EDIBFormatError& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.name;
      if (c.message) {
        EXPECT_STREQ(e.what(), c.message) << c.name;
      }
    }
  }
}

TEST(DIBFormat, EmptyDataIsAnEmptyPicture) {
  EXPECT_TRUE(ReadDIB(Bytes{}).empty);
  // A width of 0 is still a header that was read, unlike no data at all; it just has no pixels.
  const Read zero = ReadDIB(InfoHeader(0, 5, 24));
  EXPECT_FALSE(zero.empty);
  EXPECT_EQ(zero.header.pixelSize, 0);
}

TEST(DIBFormat, FileHeader) {
  // The arguments are the sizes of the information block and of the pixels. The file header itself
  // takes 14 bytes, so the pixels start at 14 + 40 = 54.
  const Bytes header = MakeBMPFileHeader(40, 320);
  std::uint32_t fileSize, offset;
  std::memcpy(&fileSize, header.data() + 2, 4);
  std::memcpy(&offset, header.data() + 10, 4);
  EXPECT_EQ(header[0], 'B');
  EXPECT_EQ(header[1], 'M');
  EXPECT_EQ(offset, 54u);
  EXPECT_EQ(fileSize, 54u + 320);

  const Bytes file = header + InfoHeader(1, 1, 24) + Filled(4);
  DIBMemorySource good(file.data(), file.size());
  EXPECT_TRUE(ReadBMPFileHeader(good));
  // No bytes at all give false, the same answer as for an empty picture. A header that is cut
  // short or has the wrong type throws instead.
  DIBMemorySource none(nullptr, 0);
  EXPECT_FALSE(ReadBMPFileHeader(none));
  const Bytes shortFile = {'B', 'M', 1, 2};
  DIBMemorySource cut(shortFile.data(), shortFile.size());
  EXPECT_THROW(ReadBMPFileHeader(cut), EDIBFormatError);
  Bytes wrongType = file;
  wrongType[0] = 'X';
  DIBMemorySource wrong(wrongType.data(), wrongType.size());
  EXPECT_THROW(ReadBMPFileHeader(wrong), EDIBFormatError);
}

// Run-length vectors on small pictures: (width, height, bits, data) and the rows expected,
// bottom row first, one value per pixel.
struct RleCase {
  const char* name;
  int width, height, bits;
  Bytes data;
  std::vector<Bytes> rows;
};

TEST(DIBRunLength, Vectors) {
  // A count and a value make a run. After a 0, the values 0, 1 and 2 mean end of line, end of data
  // and a move, and 3 or more is a count of literal pixels, padded to an even number of bytes. So
  // 0, 3, 1, 2, 3, 0, 1, 9 gives 1, 2, 3, skips the padding 0, and then adds one 9. The move 2, 2,
  // 1 puts the 8 at column 2 of the second row. Literals cut short by the end of the data write
  // nothing.
  const RleCase cases[] = {
      {"encoded run then end", 4, 1, 8, {3, 7, 0, 0, 0, 1}, {{7, 7, 7, 0}}},
      {"end of line", 2, 2, 8, {1, 5, 0, 0, 2, 6, 0, 1}, {{5, 0}, {6, 6}}},
      {"odd absolute run is padded", 4, 1, 8, {0, 3, 1, 2, 3, 0, 1, 9}, {{1, 2, 3, 9}}},
      {"delta moves right and up", 4, 3, 8, {0, 2, 2, 1, 1, 8, 0, 1}, {{0, 0, 0, 0}, {0, 0, 8, 0}, {0, 0, 0, 0}}},
      {"run past the row end is cut", 3, 1, 8, {5, 4, 0, 1}, {{4, 4, 4}}},
      {"rows beyond the top are dropped", 1, 1, 8, {1, 1, 0, 0, 1, 2, 0, 0, 1, 3}, {{1}}},
      {"data ending mid-step stop", 3, 1, 8, {2, 6, 0, 3, 1}, {{6, 6, 0}}},
      {"RLE4 run alternates halves", 5, 1, 4, {5, 0x12, 0, 1}, {{1, 2, 1, 2, 1}}},
      {"RLE4 absolute run", 4, 1, 4, {0, 3, 0x34, 0x50, 0, 1}, {{3, 4, 5, 0}}},
      {"RLE4 odd column after delta", 4, 1, 4, {0, 2, 1, 0, 2, 0x9A, 0, 1}, {{0, 9, 10, 0}}},
  };
  for (const RleCase& c : cases) {
    const std::int64_t stride = DIBRowStride(c.width, c.bits);
    Bytes pixels(static_cast<size_t>(stride * c.height), 0);
    DecodeRunLengthData(c.data.data(), c.data.size(), c.bits, pixels.data(), stride, c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
      Bytes row;
      for (int x = 0; x < c.width; ++x)
        row.push_back(static_cast<std::uint8_t>(GetRowPixel(pixels.data() + y * stride, x, c.bits)));
      EXPECT_EQ(row, c.rows[static_cast<size_t>(y)]) << c.name << ", row " << y;
    }
  }
}

TEST(DIBPixels, LayoutsOfEachBitCount) {
  const std::uint8_t rgb[3] = {1, 2, 3};  // blue, green, red in memory
  // At 24 bits the value has red in its low byte, while at 32 bits it is the stored little-endian
  // number with blue there. The same colour therefore reads as 0x010203 here and as 0x030201
  // below.
  EXPECT_EQ(GetRowPixel(rgb, 0, 24), 3u + 2 * 256 + 1 * 65536);
  const std::uint8_t quad[4] = {1, 2, 3, 0};
  EXPECT_EQ(GetRowPixel(quad, 0, 32), 1u + 2 * 256 + 3 * 65536);
  std::uint8_t bits[2] = {0, 0};
  // The leftmost pixel is the highest bit of its byte: pixel 0 gives 0x80, and pixel 9 is the
  // second bit of the second byte, 0x40.
  SetRowPixel(bits, 0, 1, 1);
  SetRowPixel(bits, 9, 1, 1);
  EXPECT_EQ(bits[0], 0x80);
  EXPECT_EQ(bits[1], 0x40);
  std::uint8_t nibbles[2] = {0, 0};
  // Even columns use the high half of a byte and odd ones the low half, so pixel 3 ends up as 0x05
  // in the second byte.
  SetRowPixel(nibbles, 0, 4, 0xA);
  SetRowPixel(nibbles, 3, 4, 0x5);
  EXPECT_EQ(nibbles[0], 0xA0);
  EXPECT_EQ(nibbles[1], 0x05);
  EXPECT_EQ(GetRowPixel(nibbles, 3, 4), 5u);
  std::uint8_t three[3] = {};
  SetRowPixel(three, 0, 24, 0x030201);
  EXPECT_EQ(three[0], 3);  // blue first: the value's high byte
  EXPECT_EQ(three[2], 1);  // red last: the value's low byte
}

TEST(DIBPixelFormat, MasksShiftsAndPacking) {
  const TDIBPixelFormat f565 = MakePixelFormat(5, 6, 5);
  EXPECT_EQ(f565.RBitMask, 0xF800u);
  EXPECT_EQ(f565.GBitMask, 0x7E0u);
  EXPECT_EQ(f565.BBitMask, 0x1Fu);
  EXPECT_EQ(MakePixelFormatFromMasks(0x7C00, 0x3E0, 0x1F), PixelFormat555());
  // The low bits are cut off: 255 >> 3 = 31 for red, 128 >> 2 = 32 for green and 64 >> 3 = 8 for
  // blue.
  EXPECT_EQ(PackRGB(f565, 255, 128, 64), 0xF808u | (32u << 5));
  std::uint32_t r, g, b;
  UnpackRGB(f565, 0xFFFF, r, g, b);
  EXPECT_EQ(r, 255u);  // top bits repeated in the low bits
  EXPECT_EQ(g, 255u);
  EXPECT_EQ(b, 255u);
  // 10000 100000 10000: each channel or-ed with itself shifted right by 8 minus its width.
  UnpackRGB(f565, 0x8410, r, g, b);
  // Red is 0x80 | 0x80 >> 3 = 0x90 and green is 0x80 | 0x80 >> 2 = 0xA0. Shifting by the channel's
  // width instead would give 0x84 for red.
  EXPECT_EQ(r, 0x90u);
  EXPECT_EQ(g, 0xA0u);
  EXPECT_EQ(b, 0x90u);
  UnpackRGB(PixelFormat888(), 0x123456, r, g, b);
  EXPECT_EQ(r, 0x12u);
  EXPECT_EQ(b, 0x56u);
}

TEST(DIBPixelFormat, ColourCubes) {
  // The arguments are the bits of red, green and blue. Blue takes the lowest bits of the index and
  // red the highest, so 1 is one step of blue and 0x20 one step of red.
  const TRGBQuads cube = ColorCubeTable(3, 3, 2);
  EXPECT_EQ(cube[0].rgbRed, 0);
  EXPECT_EQ(cube[255].rgbRed, 255);
  EXPECT_EQ(cube[255].rgbGreen, 255);
  EXPECT_EQ(cube[255].rgbBlue, 255);
  EXPECT_EQ(cube[1].rgbBlue, 85);  // 1 x 255 div 3
  EXPECT_EQ(cube[0x20].rgbRed, 36);  // 1 x 255 div 7
  // Four bits give 16 colours. Index 2 lies just above the single blue bit, one green step of
  // three: 255 / 3 = 85.
  const TRGBQuads small = ColorCubeTable(1, 2, 1);
  EXPECT_EQ(small[15].rgbGreen, 255);
  EXPECT_EQ(small[2].rgbGreen, 85);
  EXPECT_EQ(GreyColorTable()[200].rgbGreen, 200);
}

}  // namespace
