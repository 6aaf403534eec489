#include "game/sound_effects.h"

#include "game/modal_waits.h"
#include "spin_test_support.h"

namespace {

class SoundEffectsTest : public SpinTest {
 protected:
  void SetUp() override {
    SpinTest::SetUp();
    // A wait ends as soon as the game lets messages run, as if its timer had fired.
    hooks.onMessages = [this] {
      if (WaitTimer.Enabled()) {
        ++waits;
        WaitTimerTimer();
      }
    };
  }
  int waits = 0;
};

TEST_F(SoundEffectsTest, EffectsFollowTheirSwitchAndWaitOnlyWhenAsked) {
  struct Case {
    const char* name;
    std::int32_t sounds, scatterSound;
    std::function<void()> play;
    std::vector<std::string> played;
    int waits;
    std::vector<std::pair<std::string, std::int32_t>> frequencies;
  };
  using Frequencies = std::vector<std::pair<std::string, std::int32_t>>;
  const Case cases[] = {
      {"byNameOn", 1, 0, [] { PlaySoundByName("Bell", 300); }, {"Bell"}, 1, {}},
      {"byNameNoWait", 1, 0, [] { PlaySoundByName("Bell", 0); }, {"Bell"}, 0, {}},
      {"byNameOff", 0, 0, [] { PlaySoundByName("Bell", 300); }, {}, 0, {}},
      {"byCheckOn", 0, 0, [] { PlaySoundByCheck("Thud", 20, true); }, {"Thud"}, 1, {}},
      {"byCheckOff", 1, 0, [] { PlaySoundByCheck("Thud", 20, false); }, {}, 0, {}},
      {"pitchOn", 1, 0, [] { PlaySoundPitch("Bounce", 40, 22050); }, {"Bounce"}, 1,
       Frequencies{{"Bounce", 22050}}},
      {"pitchOffStillWaits", 0, 0, [] { PlaySoundPitch("Bounce", 40, 22050); }, {}, 1, {}},
      {"scatterPitchOn", 0, 1, [] { PlayScatterSoundPitch("Scatterin", 0, 30000); },
       {"Scatterin"}, 0, Frequencies{{"Scatterin", 30000}}},
      {"scatterPitchOff", 1, 0, [] { PlayScatterSoundPitch("Scatterin", 10, 30000); }, {}, 1,
       {}},
  };
  for (const Case& c : cases) {
    hooks.waves.clear();
    hooks.waveFrequencies.clear();
    waits = 0;
    Game.Sounds = c.sounds;
    Game.ScatterSound = c.scatterSound;
    c.play();
    EXPECT_EQ(hooks.waves, c.played) << c.name;
    EXPECT_EQ(waits, c.waits) << c.name;
    EXPECT_EQ(hooks.waveFrequencies, c.frequencies) << c.name;
  }
}

TEST_F(SoundEffectsTest, WaitsLetMessagesRunUntilTheirTimerOrTheClose) {
  // Ultrafast ends Wait after one round, never ForceWait.
  hooks.onMessages = nullptr;
  Game.Ultrafast = 1;
  const int before = hooks.messageRounds;
  Wait(60000);
  EXPECT_EQ(hooks.messageRounds, before + 1);
  EXPECT_FALSE(WaitTimer.Enabled());

  // A real timer ends a forced wait, even in ultrafast mode.
  ForceWait(30);
  EXPECT_FALSE(WaitTimer.Enabled());
  EXPECT_EQ(WaitTimer.Interval(), 30u);

  // Closing ends any wait.
  Game.Ultrafast = 0;
  hooks.onMessages = [] { ProgramClosing = 1; };
  ForceWait(60000);
  EXPECT_EQ(ProgramClosing, 1);
}

}  // namespace
