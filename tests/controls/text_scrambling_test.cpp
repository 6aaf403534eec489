#include "gtest_win.h"

#include <string>

#include "controls/text_scrambling.h"
#include "framework/format.h"

namespace {

std::string AllByteValues() {
  std::string text;
  for (int i = 0; i < 256; ++i) text += static_cast<char>(i);
  text += std::string("\0\0\xFF", 3);
  return text;
}

TEST(Scrambling, RoundTripsEveryByteWithEveryKey) {
  const std::string all = AllByteValues();
  for (uint16_t key : {0, 1, 31907, 0x8000, 0xFFFF}) {
    SCOPED_TRACE(key);
    const std::string scrambled = ScrambleString(all, key);
    EXPECT_EQ(scrambled.size(), all.size());
    EXPECT_NE(scrambled, all);
    EXPECT_EQ(UnscrambleString(scrambled, key), all);
    EXPECT_NE(UnscrambleString(scrambled, static_cast<uint16_t>(key + 1)), all) << "another key gives another text";
  }
  EXPECT_EQ(ScrambleString("", 31907), "");
  EXPECT_EQ(UnscrambleString("", 31907), "");
}

TEST(Scrambling, FeedsTheKeyWithTheScrambledByte) {
  // Key 0x1234: byte 0 is XORed with 0x12; the key becomes (0x1234 + out0) * 79486 + 44862.
  const std::string out = ScrambleString("AB", 0x1234);
  const auto out0 = static_cast<unsigned char>(out[0]);
  EXPECT_EQ(out0, 'A' ^ 0x12);
  const auto key = static_cast<uint16_t>((0x1234 + out0) * 79486u + 44862u);
  EXPECT_EQ(static_cast<unsigned char>(out[1]), 'B' ^ (key >> 8));
}

TEST(Armour, EncodesAsTheFormatSays) {
  struct Case {
    std::string Data;
    std::string Text;
  };
  const Case cases[] = {
      {"abc", "3:HF9S"},
      {"", "0:8200"},
      // Four bytes: two blanks of padding, two groups.
      {"abcd", "4:HF9SI20P"},
      {std::string("\0\xFF\x80", 3), "3:0?n0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ArmourEncode(c.Data), c.Text);
    EXPECT_EQ(ArmourDecode(c.Text), c.Data);
  }
}

TEST(Armour, RoundTripsEveryLength) {
  const std::string all = AllByteValues();
  for (size_t length = 0; length <= 10; ++length) {
    const std::string data = all.substr(250 - length, length);
    const std::string text = ArmourEncode(data);
    for (char c : text.substr(text.find(':') + 1)) {
      EXPECT_GE(c, '0');
      EXPECT_LE(c, 'o');
    }
    EXPECT_EQ(ArmourDecode(text), data) << text;
  }
  EXPECT_EQ(ArmourDecode(ArmourEncode(all)), all);
}

TEST(Armour, DamagedTextIsAnErrorNotGarbage) {
  const char* damaged[] = {
      "x:HF9S",      // the length is not a number
      ":HF9S",       // no length
      "HF9S",        // no ":" at all
      "-3:HF9S",     // a negative length
      "3:HF9",       // a partial group
      "3:HF9SH",     // a group and a bit
      "4:HF9S",      // a length longer than the groups hold
      "1:HF9SI20P",  // groups the length has no use for
      "3:HF9~",      // a character beyond "o"
      "3:HF/S",      // a character below "0"
      "0:",          // no group even for the empty text
  };
  for (const char* text : damaged) EXPECT_THROW(ArmourDecode(text), EConvertError) << text;
}

}  // namespace
