// Shared by the reel game's tests: a fixture that puts the game back to its start-up state,
// hooks that record what the game asked of the window, window grids written as rows, and a
// scratch data folder.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/random.h"
#include "framework/registry.h"
#include "game/bonus_feature.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/image_locations.h"
#include "gtest_win.h"
#include "manual_clock.h"
#include "scratch_folder.h"

class RecordingHooks : public GameHooks {
 public:
  int chsCalls = 0;
  int prepScreens = 0;
  int reelContentDraws = 0;
  int reelFlips = 0;
  int initScreens = 0;
  std::vector<double> gameScreenDraws;  // the shown win of every backdrop and info-bar draw
  std::string multiplierLabel;
  std::vector<std::string> fileProblems;

  void DrawGameScreen(bool, double shownWin) override { gameScreenDraws.push_back(shownWin); }
  void SetMultiplierLabel(const std::string& text) override { multiplierLabel = text; }
  void PrepScreen() override { ++prepScreens; }
  void DrawReelContents() override { ++reelContentDraws; }
  void FlipReelDisplay() override { ++reelFlips; }
  void InitScreen(bool) override { ++initScreens; }
  void CHS() override { ++chsCalls; }
  void ShowFileProblem(const std::string& message) override { fileProblems.push_back(message); }
  std::int32_t ReelPicturePatternCount(const char* name) override {
    const std::string picture = name;
    return picture == "Scatter" ? 8 : picture == "Wildcard" ? 5 : 1;
  }
};

// The game's timers and waits run on a manual clock (manual_clock.h) in every test of the logic.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallGameClock(&clock);
    ResetGameGlobals();
    InstallGameHooks(&hooks);
    SetRandSeed(20240601);
    Wexmoor = &feature;
  }
  void TearDown() override {
    Wexmoor = nullptr;
    InstallGameHooks(nullptr);
    ResetMainTimers();
    InstallGameClock(nullptr);
  }

  // Runs the feature engine's stage `stage` (0: none).
  void SetFeatureStage(std::int32_t stage) {
    feature.Stage1Active = stage == 1;
    feature.Stage2Active = stage == 2;
    feature.Stage3Active = stage == 3;
  }

  TManualClock clock;
  RecordingHooks hooks;
  TWexmoor feature;
};

// Writes the visible window row by row (each row lists reels 1..ReelCount).
inline void SetWindow(const std::vector<std::vector<std::int32_t>>& rows) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t reel = 0; reel < rows[row].size(); ++reel) {
      ReelGrid[static_cast<int>(row * Game.ReelCount + reel + 1)] = rows[row][reel];
    }
  }
}


inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  CloseHandle(file);
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

inline bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Writes a value of any type under `key` of HKEY_LOCAL_MACHINE, as another program might leave it.
inline void StoreRegistryValue(const std::string& key, const std::string& name, DWORD type,
                               const std::vector<std::uint8_t>& bytes) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(key, true)) << key;
  ASSERT_EQ(RegSetValueExA(registry.CurrentKey(), name.c_str(), 0, type, bytes.empty() ? nullptr : bytes.data(),
                           static_cast<DWORD>(bytes.size())),
            ERROR_SUCCESS)
      << name;
}

// A registry key of the test's own under HKEY_LOCAL_MACHINE: empty at the start, open in
// `Registry`, deleted at the end.
class ScratchRegistryKey {
 public:
  explicit ScratchRegistryKey(std::string key) : key_(std::move(key)) {
    TRegistry().DeleteKey(key_);
    Registry.OpenKey(key_, true);
  }
  ~ScratchRegistryKey() {
    Registry.CloseKey();
    TRegistry().DeleteKey(key_);
  }
  ScratchRegistryKey(const ScratchRegistryKey&) = delete;
  ScratchRegistryKey& operator=(const ScratchRegistryKey&) = delete;

  void Store(const std::string& name, DWORD type, const std::vector<std::uint8_t>& bytes) {
    StoreRegistryValue(key_, name, type, bytes);
  }

  TRegistry Registry;

 private:
  std::string key_;
};
