#include "gtest_win.h"

#include "native/ogg_decoder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace {

const std::string kTone = std::string(NATIVE_FIXTURES) + "/tone.ogg";  // 0.5 s, 440 Hz, stereo, 22050 Hz
// The tone with a few bytes of its setup header moved (page checksum mended). Opened through
// libvorbisfile's seeking reader, its first read made libvorbis divide by zero, which stopped the
// program; read as a stream from its start it is a damaged stream.
// Two voice files chained, a few bytes of the second changed (page checksums mended): the
// passage from the first link into the second made libvorbis divide by zero.
const std::string kDividesInNextLink = std::string(NATIVE_FIXTURES) + "/divides_by_zero_in_next_link.ogg";
const std::string kDividesWhenSearched = std::string(NATIVE_FIXTURES) + "/divides_by_zero_when_searched.ogg";

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The Ogg page checksum (CRC-32, polynomial 0x04c11db7, not reflected, over the page with its
// checksum field as zeros), for fixtures changed in a test.
void MendPageChecksum(std::uint8_t* page, std::size_t size) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= static_cast<std::uint32_t>(i >= 22 && i < 26 ? 0 : page[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// Gives every page of `data` the serial number `serial`, so that a copy of a file chained after
// the file is a stream of its own.
void SetSerialNumber(std::uint8_t* data, std::size_t size, std::uint32_t serial) {
  for (std::size_t at = 0; at + 27 <= size;) {
    std::size_t length = 27 + data[at + 26];
    for (std::size_t i = 0; i < data[at + 26]; ++i) length += data[at + 27 + i];
    for (int i = 0; i < 4; ++i) data[at + 14 + i] = static_cast<std::uint8_t>(serial >> (8 * i));
    MendPageChecksum(data + at, length);
    at += length;
  }
}

long DecodeAll(native::OggDecoder& decoder, std::vector<std::int16_t>& samples) {
  char buffer[4096];
  long total = 0;
  for (;;) {
    long got = decoder.Read(buffer, sizeof buffer);
    if (got <= 0) return got < 0 ? got : total;
    const auto* p = reinterpret_cast<const std::int16_t*>(buffer);
    samples.insert(samples.end(), p, p + got / 2);
    total += got;
  }
}

}  // namespace

TEST(OggDecoder, DecodesAFileToPcm) {
  native::OggDecoder decoder;
  ASSERT_TRUE(decoder.Open(kTone)) << decoder.Error();
  EXPECT_EQ(decoder.Channels(), 2);
  EXPECT_EQ(decoder.SampleRate(), 22050);
  std::vector<std::int16_t> samples;
  EXPECT_EQ(DecodeAll(decoder, samples), 11025 * 2 * 2);
  // A sine is audible: the loudest sample is well above silence.
  int peak = 0;
  for (auto s : samples) peak = std::max(peak, std::abs(int(s)));
  EXPECT_GT(peak, 8000);
}

TEST(OggDecoder, DecodesFromMemoryAndRewinds) {
  auto bytes = ReadFile(kTone);
  ASSERT_FALSE(bytes.empty());
  native::OggDecoder decoder;
  ASSERT_TRUE(decoder.OpenMemory(bytes.data(), bytes.size())) << decoder.Error();
  std::vector<std::int16_t> first, second;
  DecodeAll(decoder, first);
  ASSERT_TRUE(decoder.Seek(0));
  DecodeAll(decoder, second);
  EXPECT_EQ(first, second);
}

TEST(OggDecoder, RejectsWhatIsNotOggVorbis) {
  native::OggDecoder decoder;
  EXPECT_FALSE(decoder.Open(std::string(NATIVE_FIXTURES) + "/missing.ogg"));
  const std::uint8_t junk[] = {'O', 'g', 'g', 'S', 0, 1, 2, 3, 4, 5};
  EXPECT_FALSE(decoder.OpenMemory(junk, sizeof junk));
  EXPECT_FALSE(decoder.Error().empty());
  EXPECT_FALSE(decoder.IsOpen());
  char buffer[16];
  EXPECT_EQ(decoder.Read(buffer, sizeof buffer), 0);
}

// The identification header names the sample rate as any 32-bit number; one no sound device
// plays (or one past what an int holds) is refused, the highest one a device plays is kept.
TEST(OggDecoder, RefusesASampleRateNoSoundDevicePlays) {
  const std::vector<std::uint8_t> tone = ReadFile(kTone);
  ASSERT_GT(tone.size(), 44u);
  // The first page holds the identification packet alone: 27 header bytes, one lacing value,
  // then 0x01 "vorbis", the version, the channel count and the rate.
  ASSERT_EQ(tone[26], 1);
  const std::size_t rateAt = 28 + 12;
  ASSERT_EQ(tone[rateAt] | tone[rateAt + 1] << 8 | tone[rateAt + 2] << 16, 22050);
  const struct {
    std::uint32_t rate;
    bool opens;
  } cases[] = {{200000, true}, {200001, false}, {0x7FFFFFFF, false}, {0xFFFFA9DD, false}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = tone;
    for (int i = 0; i < 4; ++i) bytes[rateAt + i] = static_cast<std::uint8_t>(c.rate >> (8 * i));
    MendPageChecksum(bytes.data(), 28 + bytes[27]);
    native::OggDecoder decoder;
    EXPECT_EQ(decoder.OpenMemory(bytes.data(), bytes.size()), c.opens) << c.rate;
    if (c.opens) {
      EXPECT_EQ(decoder.SampleRate(), static_cast<int>(c.rate));
    } else {
      EXPECT_FALSE(decoder.Error().empty()) << c.rate;
      EXPECT_FALSE(decoder.IsOpen()) << c.rate;
      EXPECT_EQ(decoder.SampleRate(), 0) << c.rate;
    }
  }
}

TEST(OggDecoder, RefusesEmptyData) {
  native::OggDecoder decoder;
  const std::uint8_t none[1] = {};
  EXPECT_FALSE(decoder.OpenMemory(none, 0));
  EXPECT_EQ(decoder.Error(), "no data");
  EXPECT_FALSE(decoder.Seek(0));
}

// A damaged music file ends as a damaged stream, each time round its loop, instead of stopping
// the program.
TEST(OggDecoder, AFileThatDividedByZeroEndsAsADamagedStream) {
  const auto bytes = ReadFile(kDividesWhenSearched);
  ASSERT_EQ(bytes.size(), 4718u);
  native::OggDecoder decoder;
  ASSERT_TRUE(decoder.OpenMemory(bytes.data(), bytes.size())) << decoder.Error();
  for (int round = 0; round < 2; ++round) {
    std::vector<std::int16_t> samples;
    EXPECT_EQ(DecodeAll(decoder, samples), -1) << "round " << round;
    EXPECT_TRUE(samples.empty());
    ASSERT_TRUE(decoder.Seek(0));
  }
}

// A looping stream goes back to the start at every end; the second time round, and every time
// after, plays exactly the first time's sound. A move into the sound plays the rest of it.
TEST(OggDecoder, RewindsAndMovesByOpeningAfresh) {
  auto bytes = ReadFile(kTone);
  native::OggDecoder decoder;
  ASSERT_TRUE(decoder.OpenMemory(bytes.data(), bytes.size())) << decoder.Error();
  bytes.assign(bytes.size(), 0);  // the decoder keeps its own copy
  std::vector<std::int16_t> first;
  ASSERT_EQ(DecodeAll(decoder, first), 11025 * 4);
  for (int round = 0; round < 3; ++round) {
    std::vector<std::int16_t> again;
    ASSERT_TRUE(decoder.Seek(0));
    DecodeAll(decoder, again);
    EXPECT_EQ(again, first) << "round " << round;
  }
  ASSERT_TRUE(decoder.Seek(10000));
  std::vector<std::int16_t> rest;
  DecodeAll(decoder, rest);
  EXPECT_EQ(rest, std::vector<std::int16_t>(first.begin() + 10000 * 2, first.end()));
  EXPECT_FALSE(decoder.Seek(11026));  // beyond the end
}

// Of a chained file only the first link plays, whatever the links after it hold: a second link
// of the same format is not played, and a broken one is never reached (the passage into it made
// libvorbis divide by zero; the seeking reader refused the whole file and leaked doing so).
TEST(OggDecoder, OnlyTheFirstLinkOfAChainedFilePlays) {
  const auto tone = ReadFile(kTone);
  std::vector<std::uint8_t> chained = tone;
  chained.insert(chained.end(), tone.begin(), tone.end());
  std::uint8_t* second = chained.data() + tone.size();
  SetSerialNumber(second, tone.size(), 0x5eed0002);
  std::vector<std::uint8_t> broken = chained;
  std::uint8_t* brokenSecond = broken.data() + tone.size();
  const auto sync = std::search(brokenSecond, broken.data() + broken.size(), std::begin("BCV"), std::end("BCV") - 1);
  ASSERT_NE(sync, broken.data() + broken.size());
  *sync = 'A';  // the first codebook of the second link loses its sync pattern
  SetSerialNumber(brokenSecond, tone.size(), 0x5eed0003);

  std::vector<std::int16_t> first;
  {
    native::OggDecoder decoder;
    ASSERT_TRUE(decoder.OpenMemory(tone.data(), tone.size())) << decoder.Error();
    DecodeAll(decoder, first);
  }
  for (const auto* file : {&chained, &broken}) {
    native::OggDecoder decoder;
    ASSERT_TRUE(decoder.OpenMemory(file->data(), file->size())) << decoder.Error();
    for (int round = 0; round < 2; ++round) {
      std::vector<std::int16_t> samples;
      EXPECT_EQ(DecodeAll(decoder, samples), 11025 * 4);
      EXPECT_EQ(samples, first);
      ASSERT_TRUE(decoder.Seek(0));
    }
  }
}

TEST(OggDecoder, AFileThatDividedByZeroInItsNextLinkPlaysItsFirstLink) {
  const auto bytes = ReadFile(kDividesInNextLink);
  ASSERT_EQ(bytes.size(), 14328u);
  native::OggDecoder decoder;
  ASSERT_TRUE(decoder.OpenMemory(bytes.data(), bytes.size())) << decoder.Error();
  EXPECT_EQ(decoder.Channels(), 1);
  for (int round = 0; round < 2; ++round) {
    std::vector<std::int16_t> samples;
    EXPECT_EQ(DecodeAll(decoder, samples), 22928) << "round " << round;
    ASSERT_TRUE(decoder.Seek(0));
  }
}

// A move is given in frames, and the decoder counts what it decodes up to the frame in bytes:
// frames whose bytes pass 2^63 overflow that count (2^62 frames of 4 bytes are 2^64, a count of
// none), and the sound, opened afresh for the move, would lose its place. Such a move is
// refused before the sound is opened again, and the sound goes on from where it stood.
TEST(OggDecoder, RefusesAMoveWhoseBytesPass2To63) {
  const auto bytes = ReadFile(kTone);
  std::vector<std::int16_t> whole;
  {
    native::OggDecoder decoder;
    ASSERT_TRUE(decoder.OpenMemory(bytes.data(), bytes.size())) << decoder.Error();
    DecodeAll(decoder, whole);
  }
  ASSERT_EQ(whole.size(), 11025u * 2);  // stereo: 4 bytes a frame
  const std::int64_t cases[] = {
      std::int64_t(1) << 61,                     // 2^63 bytes
      (std::int64_t(1) << 61) + 1,               // 2^63 + 4
      std::int64_t(1) << 62,                     // 2^64
      std::numeric_limits<std::int64_t>::max(),  // 2^65 - 4
  };
  for (const std::int64_t frame : cases) {
    SCOPED_TRACE(frame);
    native::OggDecoder decoder;
    ASSERT_TRUE(decoder.OpenMemory(bytes.data(), bytes.size())) << decoder.Error();
    char first[4000];
    ASSERT_EQ(decoder.Read(first, sizeof first), static_cast<long>(sizeof first));
    EXPECT_FALSE(decoder.Seek(frame));
    std::vector<std::int16_t> rest;
    DecodeAll(decoder, rest);
    EXPECT_EQ(rest, std::vector<std::int16_t>(whole.begin() + sizeof first / 2, whole.end()));
  }
}

TEST(OggDecoder, TruncatedStreamEndsCleanly) {
  auto bytes = ReadFile(kTone);
  bytes.resize(bytes.size() * 2 / 3);
  native::OggDecoder decoder;
  // A stream cut short may be refused at once (its end cannot be found) or decode what is there.
  if (!decoder.OpenMemory(bytes.data(), bytes.size())) {
    EXPECT_FALSE(decoder.Error().empty());
    return;
  }
  std::vector<std::int16_t> samples;
  DecodeAll(decoder, samples);
  EXPECT_LT(samples.size(), 11025u * 2);
}
