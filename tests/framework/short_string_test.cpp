/*
 * Checks text fields made of one length byte followed by a fixed number of character bytes, so a
 * field takes capacity + 1 bytes. Reading, writing and clamping obey the same two limits: the
 * capacity, and the 255 that a length byte can express. Buffers are filled with 0xAA before
 * writing, which exposes missing padding as well as writes past the end.
 */
#include "framework/short_string.h"

#include <vector>

#include "gtest_win.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ShortString, ReadClampsTheStoredLengthToTheCapacity) {
  struct Case {
    Bytes field;  // exactly capacity + 1 bytes
    std::size_t capacity;
    std::string expected;
  };
  // The length used is the smaller of the stored byte and the capacity: a stored 9 with capacity 3
  // gives 3 characters.
  const Case cases[] = {
      {{3, 'a', 'b', 'c', 0, 0}, 5, "abc"},
      {{0, 'x', 'y'}, 2, ""},
      {{5, 'a', 'b', 'c', 'd', 'e'}, 5, "abcde"},
      // Damaged length bytes never read beyond the field.
      {{9, 'a', 'b', 'c'}, 3, "abc"},
      {{255, 'q'}, 1, "q"},
      {{200}, 0, ""},
      // Windows-1252 bytes pass through unchanged, and so do zero bytes inside the length.
      {{3, 0xE4, 0x00, 0x80}, 3, std::string("\xE4\x00\x80", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadShortString(c.field.data(), c.capacity), c.expected) << "capacity " << c.capacity;
  }
}

TEST(ShortString, WriteCutsToTheCapacityAndZeroesThePadding) {
  struct Case {
    std::string text;
    std::size_t capacity;
    Bytes field;
  };
  const Case cases[] = {
      {"Hi", 4, {2, 'H', 'i', 0, 0}},
      {"Hello", 3, {3, 'H', 'e', 'l'}},
      {"", 2, {0, 0, 0}},
      {"abc", 3, {3, 'a', 'b', 'c'}},
      {"x", 0, {0}},
  };
  for (const Case& c : cases) {
    // Stale bytes in the field and a guard byte after it.
    Bytes buffer(c.capacity + 2, 0xAA);
    WriteShortString(buffer.data(), c.capacity, c.text);
    // The last byte is the guard and is left out here. For "Hi" with capacity 4 the buffer has 6
    // bytes, and the first 5 must be 2, H, i, 0, 0.
    EXPECT_EQ(Bytes(buffer.begin(), buffer.end() - 1), c.field) << c.text;
    EXPECT_EQ(buffer.back(), 0xAA) << "wrote past the field for " << c.text;
  }
}

TEST(ShortString, CapacityAboveTheLengthByteHoldsAtMost255Characters) {
  const std::string text(300, 'z');
  // One length byte, 300 character bytes and one guard byte. The text fills 1 to 255, and 256 to
  // 300 must be zeroed.
  Bytes buffer(302, 0xAA);
  WriteShortString(buffer.data(), 300, text);
  EXPECT_EQ(buffer[0], 255);
  EXPECT_EQ(buffer[255], 'z');
  EXPECT_EQ(buffer[256], 0);
  EXPECT_EQ(buffer[300], 0);
  EXPECT_EQ(buffer[301], 0xAA);
  EXPECT_EQ(ReadShortString(buffer.data(), 300), std::string(255, 'z'));
}

TEST(ShortString, ClampCutsToTheCapacity) {
  EXPECT_EQ(ClampShortString("abcdef", 3), "abc");
  EXPECT_EQ(ClampShortString("ab", 3), "ab");
  EXPECT_EQ(ClampShortString("ab", 0), "");
  EXPECT_EQ(ClampShortString(std::string(400, 'k'), 1000), std::string(255, 'k'));
}

}  // namespace
