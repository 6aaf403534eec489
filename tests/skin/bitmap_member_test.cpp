#include "skin/bitmap_member.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gtest_win.h"
#include "skin_test_support.h"

namespace {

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
  Set32(b, 10, 14 + 40 + 4 * colours);
  Set32(b, 14, 40);
  Set32(b, 18, 2);
  Set32(b, 22, 1);
  Set16(b, 26, 1);
  Set16(b, 28, 8);
  Set32(b, 46, colours);
  for (std::uint32_t i = 0; i < colours; ++i) {
    b.push_back(static_cast<std::uint8_t>(i * 10));  // blue
    b.push_back(0);
    b.push_back(static_cast<std::uint8_t>(i));       // red
    b.push_back(0);
  }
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
  Set32(b, 10, static_cast<std::uint32_t>(b.size()));
  Set32(b, 14, 40);
  Set32(b, 18, 2);
  Set32(b, 22, 1);
  Set16(b, 26, 1);
  Set16(b, 28, 16);
  Set32(b, 30, 3);
  Set32(b, 54, 0xF800);
  Set32(b, 58, 0x07E0);
  Set32(b, 62, 0x001F);
  b.insert(b.end(), {0xFF, 0xFF, 0xE0, 0x07});
  EXPECT_EQ(Decode(b).Pixels, (std::vector<std::uint32_t>{0xFFFFFF, 0x00FF00}));
}

TEST(BitmapMemberTest, DamagedFilesAreRefused) {
  const Bytes good = MakeBmp24(2, 2, kFour);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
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
    Bytes file = good;
    c.damage(file);
    EXPECT_THROW(Decode(file), ESkinFileError) << c.what;
  }
  EXPECT_THROW(Decode(Make8Bit(3, 3, 0)), ESkinFileError) << "index beyond the palette";
  EXPECT_THROW(Decode(Make8Bit(257, 0, 0)), ESkinFileError) << "palette larger than 8 bits index";
  Bytes shortPalette = Make8Bit(3, 0, 0);
  Set32(shortPalette, 46, 200);
  EXPECT_THROW(Decode(shortPalette), ESkinFileError) << "palette past the end";
}

}  // namespace
