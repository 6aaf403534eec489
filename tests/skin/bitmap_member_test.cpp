/*
 * Builds small bitmap files byte by byte and checks what the decoder makes of them: correct pixels
 * for sound files, ESkinFileError for damaged ones. Decoded pixels are expected as 0x00RRGGBB
 * values with the top row first, whatever order the file stores its rows in. Run-length and 16-bit
 * pictures are also drawn through GDI, so the decoder is held to the system's own result as well
 * as to hand-worked values. The last test puts a run-length picture in a skin archive and loads it
 * through the model.
 */
#include "skin/bitmap_member.h"

#include <windows.h>

#include <cstring>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gtest_win.h"
#include "skin/skin_model.h"
#include "skin/skin_parser.h"
#include "skin_test_support.h"

namespace {

// Writes the low byte first, as bitmap headers store numbers, and drops anything above 16 bits. It
// overwrites bytes that must already exist, so callers size the buffer first.
void Set16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
  Set16(b, at, v & 0xFFFF);
  Set16(b, at + 2, v >> 16);
}

TSkinBitmapPixels Decode(const Bytes& b) { return DecodeBitmapMember(b.data(), b.size()); }

// A 2 x 2 picture: red, green / blue, magenta (rows from the top).
const std::vector<std::uint32_t> kFour = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF};

TEST(BitmapMemberTest, Reads24BitFilesBottomUpAndTopDown) {
  Bytes file = MakeBmp24(2, 2, kFour);
  TSkinBitmapPixels pixels = Decode(file);
  ASSERT_EQ(pixels.Width, 2);
  ASSERT_EQ(pixels.Height, 2);
  EXPECT_EQ(pixels.Pixels, kFour);

  // The same rows stored top-down (negative height) must swap.
  Set32(file, 22, static_cast<std::uint32_t>(-2));
  pixels = Decode(file);
  EXPECT_EQ(pixels.Pixels, (std::vector<std::uint32_t>{0x0000FF, 0xFF00FF, 0xFF0000, 0x00FF00}));
}

// An 8-bit file with a palette of `colours` entries and the given indices (2 x 1 picture).
Bytes Make8Bit(std::uint32_t colours, std::uint8_t first, std::uint8_t second) {
  Bytes b(14 + 40);
  b[0] = 'B';
  b[1] = 'M';
  // The pixels start after both headers and the palette, at four bytes an entry: 3 colours give 54
  // + 12 = 66.
  Set32(b, 10, 14 + 40 + 4 * colours);
  Set32(b, 14, 40);
  Set32(b, 18, 2);
  Set32(b, 22, 1);
  Set16(b, 26, 1);
  Set16(b, 28, 8);
  Set32(b, 46, colours);
  // Entries are stored blue, green, red, reserved. Entry 2 has blue 20 and red 2, so it decodes as
  // 0x020014.
  for (std::uint32_t i = 0; i < colours; ++i) {
    b.push_back(static_cast<std::uint8_t>(i * 10));  // blue
    b.push_back(0);
    b.push_back(static_cast<std::uint8_t>(i));       // red
    b.push_back(0);
  }
  // Rows are padded to a multiple of four bytes, so two one-byte indices need two more.
  b.insert(b.end(), {first, second, 0, 0});
  return b;
}

TEST(BitmapMemberTest, ReadsPalettedAndBitFieldFiles) {
  EXPECT_EQ(Decode(Make8Bit(3, 2, 1)).Pixels,
            (std::vector<std::uint32_t>{0x020014, 0x01000A}));

  // 16 bits with 5-6-5 masks: one white pixel and one pure green.
  Bytes b(14 + 40 + 12);
  b[0] = 'B';
  b[1] = 'M';
  // The size at this point is 66, headers and masks only, which is where the pixels will start.
  // Taking it after the insert below would point past them.
  Set32(b, 10, static_cast<std::uint32_t>(b.size()));
  Set32(b, 14, 40);
  Set32(b, 18, 2);
  Set32(b, 22, 1);
  Set16(b, 26, 1);
  Set16(b, 28, 16);
  // Compression 3 means bit fields: the red, green and blue masks follow the 40-byte header, at
  // 54, 58 and 62.
  Set32(b, 30, 3);
  Set32(b, 54, 0xF800);
  Set32(b, 58, 0x07E0);
  Set32(b, 62, 0x001F);
  // Low byte first, these are 0xFFFF and 0x07E0. Two 16-bit pixels fill four bytes, so the row
  // needs no padding.
  b.insert(b.end(), {0xFF, 0xFF, 0xE0, 0x07});
  EXPECT_EQ(Decode(b).Pixels, (std::vector<std::uint32_t>{0xFFFFFF, 0x00FF00}));
}

TEST(BitmapMemberTest, DamagedFilesAreRefused) {
  const Bytes good = MakeBmp24(2, 2, kFour);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  // Each case spoils one property of a sound file. The huge size multiplies to 10,000,000,000
  // pixels, more than 32 bits hold, and a height of -2^31 has no positive 32-bit counterpart, so
  // both probe the size arithmetic as well as the range checks.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"no BM signature", [](Bytes& b) { b[0] = 'X'; }},
      {"unknown header size", [](Bytes& b) { Set32(b, 14, 41); }},
      {"header past the end", [](Bytes& b) { Set32(b, 14, 124); }},
      {"two planes", [](Bytes& b) { Set16(b, 26, 2); }},
      {"zero width", [](Bytes& b) { Set32(b, 18, 0); }},
      {"negative width", [](Bytes& b) { Set32(b, 18, static_cast<std::uint32_t>(-2)); }},
      {"huge size", [](Bytes& b) { Set32(b, 18, 100000); Set32(b, 22, 100000); }},
      {"height of -2^31", [](Bytes& b) { Set32(b, 22, 0x80000000u); }},
      {"rows past the end", [](Bytes& b) { Set32(b, 22, 3); }},
      {"pixel offset past the end", [](Bytes& b) { Set32(b, 10, 1000); }},
      {"pixel offset inside the header", [](Bytes& b) { Set32(b, 10, 20); }},
      {"bit count 7", [](Bytes& b) { Set16(b, 28, 7); }},
      {"run-length compression", [](Bytes& b) { Set32(b, 30, 1); }},
      {"truncated rows", [](Bytes& b) { b.resize(b.size() - 1); }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one kind of damage from hiding another.
    Bytes file = good;
    c.damage(file);
    EXPECT_THROW(Decode(file), ESkinFileError) << c.what;
  }
  // Three colours allow indices 0 to 2, so 3 is the first one out of range.
  EXPECT_THROW(Decode(Make8Bit(3, 3, 0)), ESkinFileError) << "index beyond the palette";
  // All 257 entries are really present, so the count alone is the reason to refuse.
  EXPECT_THROW(Decode(Make8Bit(257, 0, 0)), ESkinFileError) << "palette larger than 8 bits index";
  Bytes shortPalette = Make8Bit(3, 0, 0);
  // 200 entries would need 800 bytes after the headers, but the whole file has only 70.
  Set32(shortPalette, 46, 200);
  EXPECT_THROW(Decode(shortPalette), ESkinFileError) << "palette past the end";
}

}  // namespace

namespace {

// A bitmap file with an information header: `bits` of the given bit count and compression,
// `colours` palette entries (0x00RRGGBB), `masks` for bit fields, and the pixel data as given.
Bytes MakeBitmapFile(int width, int height, int bitCount, std::uint32_t compression,
                     const std::vector<std::uint32_t>& colours, const std::vector<std::uint32_t>& masks,
                     const Bytes& data) {
  Bytes b(14 + 40);
  b[0] = 'B';
  b[1] = 'M';
  // Masks come before the palette, and both push the pixels back: six colours and no masks give 54
  // + 24 = 78.
  const std::size_t offset = 14 + 40 + 4 * masks.size() + 4 * colours.size();
  Set32(b, 2, static_cast<std::uint32_t>(offset + data.size()));
  Set32(b, 10, static_cast<std::uint32_t>(offset));
  Set32(b, 14, 40);
  Set32(b, 18, static_cast<std::uint32_t>(width));
  Set32(b, 22, static_cast<std::uint32_t>(height));
  Set16(b, 26, 1);
  Set16(b, 28, static_cast<std::uint32_t>(bitCount));
  Set32(b, 30, compression);
  Set32(b, 34, static_cast<std::uint32_t>(data.size()));
  Set32(b, 46, static_cast<std::uint32_t>(colours.size()));
  for (std::uint32_t mask : masks) {
    // The buffer grows first because Set32 writes only into existing bytes.
    b.resize(b.size() + 4);
    Set32(b, b.size() - 4, mask);
  }
  for (std::uint32_t c : colours) b.insert(b.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16), 0});
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// The same file drawn by the system: its pixels as GDI puts them into a 32-bit picture.
std::vector<std::uint32_t> DecodedByGdi(const Bytes& file, int width, int height) {
  BITMAPINFO target{};
  target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  target.bmiHeader.biWidth = width;
  // A negative height makes the target top-down, so its memory has the same row order as the
  // decoder's output and the two compare directly.
  target.bmiHeader.biHeight = -height;
  target.bmiHeader.biPlanes = 1;
  target.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP picture = CreateDIBSection(dc, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::memset(bits, 0, static_cast<std::size_t>(width) * height * 4);
  // The last byte is widened to unsigned before its shift, since shifting it as an int could reach
  // the sign bit.
  std::uint32_t offset = file[10] | (file[11] << 8) | (file[12] << 16) | (static_cast<std::uint32_t>(file[13]) << 24);
  SetDIBits(dc, picture, 0, static_cast<UINT>(height), file.data() + offset,
            reinterpret_cast<const BITMAPINFO*>(file.data() + 14), DIB_RGB_COLORS);
  // GDI may batch drawing calls, so they must be finished before the picture's memory is read
  // directly.
  GdiFlush();
  std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                    static_cast<const std::uint32_t*>(bits) + width * height);
  // The fourth byte carries no colour and is cleared to match the decoder's 0x00RRGGBB form.
  for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
  // Deleting the picture frees the memory behind bits, so the pixels are copied out beforehand.
  DeleteObject(picture);
  DeleteDC(dc);
  return pixels;
}

const std::vector<std::uint32_t> kPalette = {0x102030, 0xA01020, 0x20B030, 0x3040C0, 0xD0E0F0, 0x605040,
                                             0x708090, 0xF0A0B0};

TEST(BitmapMemberTest, RunLengthMembersDecodeAsTheSystemDecodesThem) {
  // RLE8, 7 x 3: a run and a literal stretch, a whole-row run, a literal stretch with its pad
  // byte and a run, then the end of the picture.
  const Bytes rle8 = {4, 1, 0, 3, 2, 3, 4, 0, 0, 0,  // bottom row
                      7, 5, 0, 0,                    // middle row
                      0, 5, 1, 2, 3, 4, 5, 0, 2, 0, 0, 1};
  // In the stream a nonzero count repeats the next byte, 0 0 ends a row, 0 1 ends the picture, and
  // 0 with a count of 3 or more introduces that many literal indices, padded to an even number of
  // bytes. The bottom row is thus four 1s, then 2, 3, 4.
  const Bytes file8 = MakeBitmapFile(7, 3, 8, 1, {kPalette.begin(), kPalette.begin() + 6}, {}, rle8);
  const TSkinBitmapPixels pixels8 = Decode(file8);
  const std::vector<std::uint32_t> p = kPalette;
  EXPECT_EQ(pixels8.Pixels, (std::vector<std::uint32_t>{p[1], p[2], p[3], p[4], p[5], p[0], p[0],  //
                                                        p[5], p[5], p[5], p[5], p[5], p[5], p[5],  //
                                                        p[1], p[1], p[1], p[1], p[2], p[3], p[4]}));
  EXPECT_EQ(pixels8.Pixels, DecodedByGdi(file8, 7, 3));

  // RLE4, 5 x 2: a run alternating two indices, then a literal stretch of four and a run of one.
  const Bytes rle4 = {5, 0x12, 0, 0, 0, 4, 0x34, 0x56, 1, 0x70, 0, 1};
  // Each byte holds two indices, high half first: 5, 0x12 gives 1 2 1 2 1. The four literals fill
  // two bytes, already even, so no pad follows.
  const Bytes file4 = MakeBitmapFile(5, 2, 4, 2, kPalette, {}, rle4);
  const TSkinBitmapPixels pixels4 = Decode(file4);
  EXPECT_EQ(pixels4.Pixels, (std::vector<std::uint32_t>{p[3], p[4], p[5], p[6], p[7],  //
                                                        p[1], p[2], p[1], p[2], p[1]}));
  EXPECT_EQ(pixels4.Pixels, DecodedByGdi(file4, 5, 2));

  // Run-length data are checked like any other: an index past the palette is refused, and so is
  // a top-down run-length picture.
  Bytes badIndex = rle8;
  // Byte 1 is the index of the first run, and this file's palette ends at 5.
  badIndex[1] = 9;
  EXPECT_THROW(Decode(MakeBitmapFile(7, 3, 8, 1, {kPalette.begin(), kPalette.begin() + 6}, {}, badIndex)),
               ESkinFileError);
  Bytes topDown = file8;
  Set32(topDown, 22, static_cast<std::uint32_t>(-3));
  EXPECT_THROW(Decode(topDown), ESkinFileError);
}

TEST(BitmapMemberTest, SixteenBitMembersAreWidenedAsTheSystemWidensThem) {
  const int width = 64;
  Bytes data;
  for (int i = 0; i < width; ++i) {
    // The largest value is 63 * 1037 + 5 = 65336, so the samples spread over nearly the whole
    // 16-bit range without wrapping or repeating. At 128 bytes the row needs no padding.
    const std::uint32_t value = (static_cast<std::uint32_t>(i) * 1037u + 5u) & 0xFFFF;
    data.push_back(static_cast<std::uint8_t>(value));
    data.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  struct Case {
    const char* what;
    std::uint32_t compression;
    std::vector<std::uint32_t> masks;
  } const cases[] = {
      {"5-5-5", 0, {}},
      {"5-6-5 bit fields", 3, {0xF800, 0x07E0, 0x001F}},
      {"4-4-4 bit fields", 3, {0x0F00, 0x00F0, 0x000F}},
  };
  for (const Case& c : cases) {
    const Bytes file = MakeBitmapFile(width, 1, 16, c.compression, {}, c.masks, data);
    EXPECT_EQ(Decode(file).Pixels, DecodedByGdi(file, width, 1)) << c.what;
  }
  // The top bits repeated below: 5-bit 0b10001 becomes 0b10001100, not 0b10001000.
  const Bytes one = MakeBitmapFile(1, 1, 16, 0, {}, {}, {0x11, 0x00, 0x00, 0x00});
  // Blue is 17: shifted up by three it is 0x88, and its top bits, 17 >> 2 = 4, fill the gap to
  // make 0x8C.
  EXPECT_EQ(Decode(one).Pixels[0], 0x00008Cu);
}

TEST(BitmapMemberTest, ASkinWithARunLengthBorderLoads) {
  // Both rows are six pixels of index 1 followed by six of index 2, so the corners checked below
  // fall in different runs.
  const Bytes rle8 = {6, 1, 6, 2, 0, 0, 6, 1, 6, 2, 0, 1};
  const Bytes left = MakeBitmapFile(12, 2, 8, 1, {0x00FF00, 0x102030, 0x405060}, {}, rle8);
  const std::string ini = "[Personality]\nLeft=left.bmp\nLeftFrame=2\n";
  TSkinModel model;
  const Bytes file = MakeSkinFile({{"skin.ini", ToBytes(ini)}, {"left.bmp", left}});
  ASSERT_TRUE(LoadSkinModel(file.data(), file.size(), model));
  EXPECT_FALSE(model.SkinPending);
  ASSERT_EQ(model.Left->Image.Width(), 12);
  EXPECT_EQ(model.Left->Image.Pixel(0, 0), 0x102030u);
  EXPECT_EQ(model.Left->Image.Pixel(11, 1), 0x405060u);
}

}  // namespace
