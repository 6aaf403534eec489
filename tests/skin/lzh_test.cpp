#include "skin/lzh.h"

#include <cstdint>
#include <string>
#include <vector>

#include "gtest_win.h"
#include "lzh_encoder.h"
#include "skin/skin_reader.h"
#include "skin_test_support.h"

namespace {

Bytes Decode(std::uint32_t size, const Bytes& packed) {
  TLZH lzh;
  return lzh.LzhDecode(size, packed.data(), packed.size());
}

// A repeatable byte source for test data (no dependency on the program's generator).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  std::uint8_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(state_ >> 24);
  }

 private:
  std::uint32_t state_;
};

// Worked out by hand from the initial tree (leaf s under node 314 + s / 2, and so on up to the
// root 626; a node's bit is its lowest bit): symbol 0 is 110001100, the match symbol 256 (three
// bytes) is 10001100, and position 0 is the 3-bit prefix 000 then six zero bits.
TEST(LzhDecodeTest, HandWorkedVectorsFollowTheInitialTreeAndTheBlankRing) {
  // Symbol 0: 1100 0110 0 -> 0xC6, 0x00.
  EXPECT_EQ(Decode(1, {0xC6, 0x00}), Bytes{0x00});
  // Match of 3 at position 0: copies from ring position 4035 (a blank) onward, each copied byte
  // landing where the copy reads next: three blanks. 1000 1100 | 0000 0000 0 -> 0x8C 0x00 0x00.
  EXPECT_EQ(Decode(3, {0x8C, 0x00, 0x00}), ToBytes("   "));
  // After one symbol 0 its leaf (frequency 2) swaps with the last leaf still at 1, node 313,
  // and the nodes above it count up without further swaps: symbol 0 is then 11000101.
  // 110001100 11000101 -> 1100 0110 0110 0010 1 -> 0xC6 0x62 0x80.
  EXPECT_EQ(Decode(2, {0xC6, 0x62, 0x80}), (Bytes{0x00, 0x00}));
}

TEST(LzhDecodeTest, RoundTripsThroughThePackerOnVariedData) {
  Noise noise(12345);
  std::vector<Bytes> inputs;
  inputs.push_back({});
  inputs.push_back({0x41});
  inputs.push_back(Bytes(100000, 0x00));  // long runs: maximal matches
  inputs.push_back(Bytes(5000, ' '));     // matches into the blank ring from the first byte
  Bytes allValues;
  for (int round = 0; round < 3; ++round) {
    for (int v = 0; v < 256; ++v) allValues.push_back(static_cast<std::uint8_t>(v));
  }
  inputs.push_back(allValues);
  // Incompressible: more than 32,768 literal symbols, so the adaptive tree is rebuilt (when its
  // root frequency reaches 0x8000) several times.
  Bytes random(120000);
  for (auto& b : random) b = noise.Next();
  inputs.push_back(random);
  // Repeats just inside and just outside the ring's reach.
  Bytes distant(4096 + 4000);
  for (auto& b : distant) b = noise.Next();
  for (int i = 0; i < 200; ++i) distant.push_back(distant[distant.size() - 4096]);
  for (int i = 0; i < 200; ++i) distant.push_back(distant[distant.size() - 4097]);
  inputs.push_back(distant);
  // Text with many short and long matches.
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    text += "[Button" + std::to_string(i % 17) + "]\r\nAction=" + std::to_string(i % 5) + "\r\n";
  }
  inputs.push_back(ToBytes(text));

  for (const Bytes& input : inputs) {
    const Bytes packed = LzhEncode(input);
    EXPECT_EQ(Decode(static_cast<std::uint32_t>(input.size()), packed), input)
        << "input of " << input.size() << " bytes";
  }
}

TEST(LzhDecodeTest, StopsExactlyAtTheStatedSizeInsideAMatch) {
  const Bytes input(1000, 'x');
  const Bytes packed = LzhEncode(input);
  const Bytes out = Decode(130, packed);  // the matches are 60 bytes long: 130 ends inside one
  EXPECT_EQ(out, Bytes(130, 'x'));
}

TEST(LzhDecodeTest, RefusesAStreamThatEndsBeforeItsStatedSize) {
  Noise noise(7);
  Bytes input(20000);
  for (std::size_t i = 0; i < input.size(); ++i) input[i] = (i % 7 == 0) ? noise.Next() : 'a';
  const Bytes packed = LzhEncode(input);
  for (const std::size_t keep : {std::size_t{0}, std::size_t{1}, std::size_t{2}, packed.size() / 3,
                                 packed.size() - 2}) {
    const Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(keep));
    EXPECT_THROW(Decode(static_cast<std::uint32_t>(input.size()), cut), ElzhException)
        << "kept " << keep << " of " << packed.size() << " bytes";
  }
}

TEST(LzhDecodeTest, RefusesUnpackedSizesBeyondTheCapOrBeyondWhatTheBitsCanHold) {
  const Bytes packed = LzhEncode(Bytes(100, 'z'));
  EXPECT_THROW(Decode(0xFFFFFFFFu, packed), ElzhException);
  EXPECT_THROW(Decode(TLZH::MaxUnpackedSize + 1, Bytes(1 << 20, 0)), ElzhException);
  // A few bytes can never unpack to a megabyte, whatever they hold.
  EXPECT_THROW(Decode(1 << 20, Bytes{0xFF, 0xFF, 0xFF, 0xFF}), ElzhException);
}

TEST(LzhDecodeTest, ErrorsAreSkinFileErrorsWithAMessage) {
  try {
    Decode(50, Bytes{});
    FAIL() << "no error";
  } catch (const ESkinFileError& error) {
    EXPECT_NE(std::string(error.what()).find("ends before"), std::string::npos) << error.what();
  }
}

TEST(SkinFileTest, TheGamesPackedSkinUnpacksToAVersion20000Archive) {
  const Bytes file = ReadGameSkinFile();
  ASSERT_GT(file.size(), 4u) << "resources/skins/zelmora.skn is missing";
  const std::uint32_t stated = file[0] | (file[1] << 8) | (file[2] << 16) | (file[3] << 24);
  const Bytes archive = TSkinReader::SkinReaderUnpack(file.data(), file.size());
  ASSERT_EQ(archive.size(), stated);
  EXPECT_EQ(archive[0] | (archive[1] << 8) | (archive[2] << 16) | (archive[3] << 24), 20000);
  // Packing the same bytes again gives a stream that reads back identically.
  EXPECT_EQ(Decode(stated, LzhEncode(archive)), archive);
}

}  // namespace
