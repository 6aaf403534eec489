// Shared by the tests of the spin, the reel animation and the win display: hooks that record the
// pictures drawn, the waves played and the captions written, and can act while the game lets
// messages run (as a key press or a close would).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/game_timers.h"
#include "game/modal_waits.h"
#include "game/spin_sequence.h"
#include "game_test_support.h"

struct DrawnPicture {
  std::int32_t index, pattern, x, y;
  bool operator==(const DrawnPicture& other) const {
    return index == other.index && pattern == other.pattern && x == other.x && y == other.y;
  }
};

inline std::ostream& operator<<(std::ostream& out, const DrawnPicture& picture) {
  return out << "{" << picture.index << ", " << picture.pattern << ", " << picture.x << ", "
             << picture.y << "}";
}

class SpinHooks : public RecordingHooks {
 public:
  std::vector<DrawnPicture> pictures;
  std::vector<std::string> waves;
  std::vector<std::size_t> picturesBeforeWave;  // pictures drawn before each wave played
  std::vector<std::pair<std::string, std::int32_t>> waveFrequencies;
  std::vector<std::string> tips;
  std::string caption;
  std::string payoutCaption;
  int messageRounds = 0;
  int scenes = 0;
  int designFlips = 0;
  bool minimised = false;
  int windowFlashes = 0;
  bool dollars = false;
  std::vector<std::string> information;
  // Runs on every round of messages instead of the thread's queue, when set.
  std::function<void()> onMessages;
  // Runs on every InitScreen, when set (the spin calls it just before the reels move).
  std::function<void()> onInitScreen;

  void ProcessMessages() override {
    ++messageRounds;
    if (onMessages) {
      onMessages();
    } else {
      GameHooks::ProcessMessages();
    }
  }
  void InitScreen(bool flip) override {
    RecordingHooks::InitScreen(flip);
    if (onInitScreen) onInitScreen();
  }
  void BeginReelScene() override { ++scenes; }
  void DrawReelPicture(std::int32_t index, std::int32_t pattern, std::int32_t x,
                       std::int32_t y) override {
    pictures.push_back({index, pattern, x, y});
  }
  void PlayWave(const std::string& name) override {
    waves.push_back(name);
    picturesBeforeWave.push_back(pictures.size());
  }
  void SetWaveFrequency(const std::string& name, std::int32_t frequency) override {
    waveFrequencies.emplace_back(name, frequency);
  }
  void DrawTip(const std::string& text, std::int32_t, std::int32_t) override {
    tips.push_back(text);
  }
  void FlipDesignScreen() override { ++designFlips; }
  void SetMainCaption(const std::string& text) override { caption = text; }
  void SetPayoutMenuCaption(const std::string& text) override { payoutCaption = text; }
  bool MainWindowMinimised() override { return minimised; }
  void FlashMainWindow() override { ++windowFlashes; }
  bool ShowWinsInDollars() override { return dollars; }
  void ShowInformation(const std::string& text) override { information.push_back(text); }
};

class SpinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallGameClock(&clock);
    ResetGameGlobals();
    InstallGameHooks(&hooks);
    SetRandSeed(20240601);
  }
  void TearDown() override {
    Wexmoor = nullptr;
    InstallGameHooks(nullptr);
    ResetMainTimers();
    InstallGameClock(nullptr);
  }

  // The lengths of the waits started so far, in order.
  std::vector<std::uint32_t> Waits() const { return clock.StartsOf("WaitTimer"); }

  TManualClock clock;
  SpinHooks hooks;
};

// What the main window's closing routine does to the game, in its order: the closing flag, the
// timers off, the spin, feature and autoplay flags cleared, the pending win paid and saved.
inline void CloseTheMainWindow() {
  ProgramClosing = 1;
  PayTimer.SetEnabled(false);
  FlashTimer.SetEnabled(false);
  Game.SpinInProgress = 0;
  Game.FreeGamesLeft = 0;
  Game.FeatureActive = 0;
  Game.Autoplay = 0;
  WaitTimer.SetEnabled(false);
  PayPendingWinAtExit();
}

// Every position of a reel's strip holds `symbol`.
inline void FillStrip(std::int32_t reel, std::int32_t symbol) {
  for (int position = 1; position <= kStripLength; ++position) ReelStrips[reel][position] = symbol;
}
