#include "game/audio/stream_sound.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gtest_win.h"

namespace {

const std::string kFixtures = GAME_AUDIO_FIXTURES;
// Half a second of 22,050 Hz stereo: 44,100 bytes.
const std::string kTone = kFixtures + "/tone.ogg";
// One sample, and none at all, of 44,100 Hz mono (made by make_short_sounds.sh beside them).
const std::string kOneSample = kFixtures + "/one_sample.ogg";
const std::string kNoSound = kFixtures + "/no_sound.ogg";

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The whole sound of a file, decoded once straight through.
std::vector<std::uint8_t> SoundOf(const std::vector<std::uint8_t>& file) {
  native::OggDecoder decoder;
  EXPECT_TRUE(decoder.OpenMemory(file.data(), file.size())) << decoder.Error();
  std::vector<std::uint8_t> sound;
  std::uint8_t buffer[4096];
  for (long got; (got = decoder.Read(buffer, sizeof buffer)) > 0;) sound.insert(sound.end(), buffer, buffer + got);
  return sound;
}

// A looping stream plays its sound over and over, whatever its length beside the held size and
// the fill's; each fill opens the file afresh at most once (a sound of one sample was opened
// again at every sample, some 22,000 times for half a second). A loop of no sound ends at once,
// and a stream without loop plays its sound once, then silence.
TEST(StreamSoundTest, AFillOpensTheFileAtMostOnceAndLoopsTheSoundWhateverItsLength) {
  const struct {
    const char* what;
    const std::string& file;
    std::size_t heldBytes;
    std::size_t fillBytes;
    int fills;
    bool loop;
    bool held;  // played from memory after the first end
  } cases[] = {
      {"one sample, half a second of it", kOneSample, 44100, 44100, 3, true, true},
      {"one sample in odd pieces", kOneSample, 44100, 1234, 40, true, true},
      {"the tone, exactly the held size", kTone, 44100, 44100, 4, true, true},
      {"the tone, longer than the held size", kTone, 40000, 40000, 5, true, false},
      {"the tone in pieces shorter than it", kTone, 9996, 9996, 12, true, false},
      {"no sound", kNoSound, 44100, 44100, 2, true, false},
      {"one sample, no loop", kOneSample, 44100, 44100, 2, false, false},
      {"the tone, no loop", kTone, 44100, 30000, 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> file = ReadFile(c.file);
    ASSERT_FALSE(file.empty());
    const std::vector<std::uint8_t> once = SoundOf(file);
    TStreamSound sound;
    sound.SetHeldBytes(c.heldBytes);
    ASSERT_TRUE(sound.Open(file.data(), file.size()));
    std::vector<std::uint8_t> played;
    for (int fill = 0; fill < c.fills; ++fill) {
      std::vector<std::uint8_t> piece(c.fillBytes, 0xA5);
      const std::uint64_t openings = sound.Openings();
      const std::size_t got = sound.Fill(piece.data(), piece.size(), c.loop);
      EXPECT_LE(sound.Openings(), openings + 1) << "fill " << fill;
      // Sound first, then silence: the whole piece is written.
      played.insert(played.end(), piece.begin(), piece.begin() + got);
      EXPECT_EQ(std::vector<std::uint8_t>(piece.begin() + got, piece.end()),
                std::vector<std::uint8_t>(piece.size() - got, 0)) << "fill " << fill;
    }
    // What was played: the sound once, or repeated to fill every piece.
    std::vector<std::uint8_t> expected;
    const std::size_t total = c.fillBytes * static_cast<std::size_t>(c.fills);
    if (!c.loop || once.empty()) {
      expected = once;
    } else {
      while (expected.size() < total) expected.insert(expected.end(), once.begin(), once.end());
      expected.resize(total);
    }
    EXPECT_EQ(played.size(), expected.size());
    EXPECT_TRUE(played == expected) << "the sound, in order, each time round";
    EXPECT_EQ(sound.Ended(), !c.loop || once.empty());
    EXPECT_EQ(sound.Held(), c.held);
  }
}

// A move plays from its frame, whether the sound is held in memory or read from the file, even
// after the sound has ended; a move past the end is refused.
TEST(StreamSoundTest, AMovePlaysFromItsFrameHeldOrNot) {
  const std::vector<std::uint8_t> file = ReadFile(kTone);
  const std::vector<std::uint8_t> once = SoundOf(file);
  ASSERT_EQ(once.size(), 44100u);
  for (const std::size_t heldBytes : {std::size_t(44100), std::size_t(0)}) {
    SCOPED_TRACE(heldBytes ? "held" : "read from the file");
    TStreamSound sound;
    sound.SetHeldBytes(heldBytes);
    ASSERT_TRUE(sound.Open(file.data(), file.size()));
    std::vector<std::uint8_t> piece(50000);
    // Past the end once when looping (held from then on if it may be), then to the end.
    sound.Fill(piece.data(), piece.size(), true);
    EXPECT_EQ(sound.Held(), heldBytes > 0);
    EXPECT_EQ(sound.Fill(piece.data(), piece.size(), false), once.size() - (50000 - once.size()));
    ASSERT_TRUE(sound.Ended());

    ASSERT_TRUE(sound.SetPosition(10000));
    EXPECT_FALSE(sound.Ended());
    EXPECT_EQ(sound.Position(), 40000u);
    ASSERT_EQ(sound.Fill(piece.data(), 1000, false), 1000u);
    EXPECT_EQ(std::memcmp(piece.data(), once.data() + 40000, 1000), 0);
    EXPECT_EQ(sound.Position(), 41000u);

    EXPECT_TRUE(sound.SetPosition(11025)) << "the end itself";
    EXPECT_EQ(sound.Fill(piece.data(), 1000, false), 0u);
    EXPECT_FALSE(sound.SetPosition(11026));
  }
}

}  // namespace
