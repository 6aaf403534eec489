#include "gtest_win.h"

#include "native/ogg_decoder.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

const std::string kTone = std::string(NATIVE_FIXTURES) + "/tone.ogg";  // 0.5 s, 440 Hz, stereo, 22050 Hz

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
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
  EXPECT_EQ(decoder.LengthFrames(), 11025);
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
