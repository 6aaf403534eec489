/*
 * Plays each sound function with its switch on and off and compares what was played, how long it
 * waited and at what frequency. The cases share one set of hooks and one test clock, so each round
 * clears the records or notes where they stood before it plays.
 */
#include "game/sound_effects.h"

#include "game/modal_waits.h"
#include "spin_test_support.h"

namespace {

using SoundEffectsTest = SpinTest;

TEST_F(SoundEffectsTest, EffectsFollowTheirSwitchAndWaitOnlyWhenAsked) {
  struct Case {
    const char* name;
    std::int32_t sounds, scatterSound;
    std::function<void()> play;
    std::vector<std::string> played;
    std::vector<std::uint32_t> waits;
    std::vector<std::pair<std::string, std::int32_t>> frequencies;
  };
  using Frequencies = std::vector<std::pair<std::string, std::int32_t>>;
  // PlaySoundByName follows Sounds and skips the wait when it is off. PlaySoundByCheck follows its
  // own argument, so it plays with Sounds at 0. The two pitch functions wait even when silent, one
  // following Sounds, the other ScatterSound.
  const Case cases[] = {
      {"byNameOn", 1, 0, [] { PlaySoundByName("Bell", 300); }, {"Bell"}, {300}, {}},
      {"byNameNoWait", 1, 0, [] { PlaySoundByName("Bell", 0); }, {"Bell"}, {}, {}},
      {"byNameOff", 0, 0, [] { PlaySoundByName("Bell", 300); }, {}, {}, {}},
      {"byCheckOn", 0, 0, [] { PlaySoundByCheck("Thud", 20, true); }, {"Thud"}, {20}, {}},
      {"byCheckOff", 1, 0, [] { PlaySoundByCheck("Thud", 20, false); }, {}, {}, {}},
      {"pitchOn", 1, 0, [] { PlaySoundPitch("Bounce", 40, 22050); }, {"Bounce"}, {40},
       Frequencies{{"Bounce", 22050}}},
      {"pitchOffStillWaits", 0, 0, [] { PlaySoundPitch("Bounce", 40, 22050); }, {}, {40}, {}},
      {"scatterPitchOn", 0, 1, [] { PlayScatterSoundPitch("Scatterin", 0, 30000); },
       {"Scatterin"}, {}, Frequencies{{"Scatterin", 30000}}},
      {"scatterPitchOff", 1, 0, [] { PlayScatterSoundPitch("Scatterin", 10, 30000); }, {}, {10},
       {}},
  };
  for (const Case& c : cases) {
    hooks.waves.clear();
    hooks.waveFrequencies.clear();
    // The list of waits grows over the whole test, so only entries after this count belong to the
    // case.
    const std::size_t waitsBefore = Waits().size();
    const std::uint64_t start = clock.Now();
    Game.Sounds = c.sounds;
    Game.ScatterSound = c.scatterSound;
    c.play();
    EXPECT_EQ(hooks.waves, c.played) << c.name;
    const std::vector<std::uint32_t> waits = Waits();
    EXPECT_EQ(std::vector<std::uint32_t>(waits.begin() + static_cast<std::ptrdiff_t>(waitsBefore), waits.end()), c.waits)
        << c.name;
    std::uint64_t waited = 0;
    for (std::uint32_t ms : c.waits) waited += ms;
    // The test clock moves by the waits alone, so the difference must match exactly.
    EXPECT_EQ(clock.Now() - start, waited) << c.name << ": each wait lasts its own length";
    EXPECT_EQ(hooks.waveFrequencies, c.frequencies) << c.name;
  }
}


}  // namespace
