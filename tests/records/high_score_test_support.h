// Shared by the best-win, top-ten and upload tests: a window, game hooks and an audio player that
// record what the records asked of them (in one ordered list), a scratch data folder, a private
// registry key for the token block, and the game put back to its start-up state.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../game/game_test_support.h"
#include "framework/registry.h"
#include "game/common_data.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/music_player.h"
#include "gtest_win.h"
#include "records/high_score_window.h"
#include "records/high_scores.h"

// Where the tests keep their token block, away from the game's own key.
constexpr char kTestRecordsKey[] = "SOFTWARE\\QuintessaTests\\Records\\";

// Every call, in order, as "what:detail".
using TEventLog = std::vector<std::string>;

class RecordingHighScoreWindow : public THighScoreWindow {
 public:
  explicit RecordingHighScoreWindow(TEventLog& log) : log_(log) {}
  // The server's address ("http://127.0.0.1:port"); empty: no server known.
  std::string Server;

  void ShowBestScoreMenu(bool visible) override { log_.push_back(std::string("menu:") + (visible ? "1" : "0")); }
  void SetScoreSending(bool enabled) override { log_.push_back(std::string("sending:") + (enabled ? "1" : "0")); }
  void RefreshConsoleStatistics() override { log_.push_back("console"); }
  void ShowReplyText(const std::string& reply) override { log_.push_back("memo:" + reply); }
  void Inform(const std::string& text) override { log_.push_back("inform:" + text); }
  void ShowError(const std::string& text) override { log_.push_back("error:" + text); }
  void ShowPage(const std::string& address) override {
    log_.push_back("page:" + address);
    // What the page shows when it opens: the file as it is then.
    pageShown = ReadBytes(address);
  }
  std::string ServerUrl(const std::string& path) override { return Server.empty() ? "" : Server + path; }
  // The wait as the unfilled window waits, unless `cancelWhen` answers true at one of its rounds:
  // then the player cancels it there.
  bool WaitForServer(TServerWait& wait) override {
    log_.push_back("wait:begin");
    bool cancelled = false;
    if (!cancelWhen) {
      THighScoreWindow::WaitForServer(wait);
    } else {
      while (!wait.Done()) {
        wait.Pause(100);
        waitLimit = wait.Limit();
        if (!cancelled && cancelWhen()) {
          cancelled = true;
          wait.Cancel();
        }
      }
    }
    log_.push_back("wait:end");
    return !cancelled;
  }
  void BringBackdropToFront() override { log_.push_back("front"); }
  void OpenPictureFromMiddle(const std::string& name, int step) override {
    log_.push_back("open:" + name + "/" + std::to_string(step));
  }
  void DrawBackdropPicture(const std::string& name, int x, int y) override {
    log_.push_back("picture:" + name + "@" + std::to_string(x) + "," + std::to_string(y));
  }
  void DrawTopTenRow(int entry, const TTopTenRow& row) override {
    log_.push_back("row:" + std::to_string(entry) + ":" + row.Date + "|" + (row.Best ? "*" : "") + "|" + row.Amount);
  }
  void FlipBackdrop() override { log_.push_back("flip"); }

  std::vector<std::uint8_t> pageShown;
  std::function<bool()> cancelWhen;
  std::uint64_t waitLimit = 0;

 private:
  TEventLog& log_;
};

class RecordingRecordsHooks : public GameHooks {
 public:
  explicit RecordingRecordsHooks(TEventLog& log) : log_(log) {}
  void PlayWave(const std::string& name) override { log_.push_back("wave:" + name); }
  void SetMainCaption(const std::string&) override { log_.push_back("caption"); }
  void DrawGameScreen(bool, double win) override { log_.push_back("backdrop:" + std::to_string(win)); }
  void PrepScreen() override { log_.push_back("prep"); }
  void InitScreen(bool flip) override { log_.push_back(std::string("reels:") + (flip ? "1" : "0")); }
  void ShowReelDisplay() override { log_.push_back("reel display"); }
  void ShowFileProblem(const std::string& message) override { log_.push_back("problem:" + message); }

 private:
  TEventLog& log_;
};

class RecordingMusic : public TMusicPlayer {
 public:
  explicit RecordingMusic(TEventLog& log) : log_(log) {}
  void PlayFile(const std::string& fileName) override { log_.push_back("voice:" + fileName); }
  void Restart(int) override {}
  void StopAll() override {}
  void StartFeatureMusic() override {}
  void RewindFeatureMusic() override {}
  void StopFeatureMusic() override {}

 private:
  TEventLog& log_;
};

inline void DeleteTestRecordsKey() {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  registry.DeleteKey(kTestRecordsKey);
}

class HighScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ResetMainTimers();
    Game.DataDir = folder.Path();
    DeleteTestRecordsKey();
    InstallGameHooks(&hooks);
    InstallHighScoreWindow(&window);
    AudioPlayer = &music;
    if (!CommonData) CommonData = new TCommonData();
    CommonData->NewBestWinToUpload = 0;
  }
  void TearDown() override {
    delete HighScores;
    HighScores = nullptr;
    AudioPlayer = nullptr;
    InstallHighScoreWindow(nullptr);
    InstallGameHooks(nullptr);
    DeleteTestRecordsKey();
  }

  // Makes the one high-score object over the test key (after the profile's best wins are set).
  THighScores& MakeHighScores() {
    delete HighScores;
    HighScores = new THighScores(kTestRecordsKey);
    HighScores->Today = [] { return 45000.0; };
    return *HighScores;
  }

  // The events logged whose text starts with `prefix`.
  std::vector<std::string> EventsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& event : log)
      if (event.rfind(prefix, 0) == 0) found.push_back(event);
    return found;
  }
  bool Logged(const std::string& event) const {
    for (const std::string& e : log)
      if (e == event) return true;
    return false;
  }

  ScratchFolder folder;
  TEventLog log;
  RecordingHighScoreWindow window{log};
  RecordingRecordsHooks hooks{log};
  RecordingMusic music{log};
};

// The token block as the registry holds it under the test key (empty when there is none).
inline std::vector<std::uint8_t> StoredTokenBlock() {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (!registry.OpenKey(kTestRecordsKey, false) || !registry.ValueExists(kTokenValue)) return {};
  return registry.ReadBinary(kTokenValue);
}

inline void StoreTokenBlock(const std::vector<std::uint8_t>& bytes) {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKey(kTestRecordsKey, true));
  registry.WriteBinaryData(kTokenValue, bytes.data(), static_cast<int>(bytes.size()));
}
