// Shared by the gamble's headless tests: one log of everything the gamble asks of the program
// (sounds, waits, saves, drawing, labels), filled by recording hooks, services and screen, a
// scratch data folder as the game's data folder, and the game put back to its start-up state.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/random.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/player_profile.h"
#include "gtest_win.h"
#include "records/gamble.h"
#include "records/gamble_services.h"
#include "scratch_folder.h"

using Log = std::vector<std::string>;

// Each call becomes one line of text in a log that the services and screen recorders can share, so
// a test can compare the order of calls across all three. The log is held by reference and must
// outlive the recorder.
class RecordingGameHooks : public GameHooks {
 public:
  explicit RecordingGameHooks(Log& log) : log_(log) {}
  // The entry is logged before the callback runs, so whatever the callback logs comes after
  // "messages". The check is needed because calling an empty std::function throws.
  void ProcessMessages() override { log_.push_back("messages"); if (onMessages) onMessages(); }
  void SetFeatureLabel(const std::string& text, bool visible) override {
    log_.push_back("label " + text + (visible ? "" : " (hidden)"));
  }
  void SetFeatureLabelVisible(bool visible) override { log_.push_back(visible ? "label shown" : "label hidden"); }
  void SetReelDisplayEnabled(bool enabled) override { log_.push_back(enabled ? "reels on" : "reels off"); }
  void PrepScreen() override { log_.push_back("prep screen"); }
  void InitScreen(bool flip) override { log_.push_back(flip ? "init screen, flip" : "init screen"); }
  void FlipReelDisplay() override { log_.push_back("flip"); }
  void PlayWave(const std::string& name) override { log_.push_back("sound " + name); }
  void SetWaveFrequency(const std::string& name, std::int32_t frequency) override {
    log_.push_back("pitch " + name + " " + std::to_string(frequency));
  }
  void DrawGameScreen(bool, double shownWin) override {
    // The cast drops the fraction, so a shown win of 12.75 is logged as "info bar 12".
    log_.push_back("info bar " + std::to_string(static_cast<long long>(shownWin)));
  }
  void CHS() override { log_.push_back("best-win check"); }
  void ShowFileProblem(const std::string& message) override {
    // The log keeps only the position of the problem among the other calls; its text goes to
    // `problems`, at the same index as its occurrence.
    log_.push_back("problem");
    problems.push_back(message);
  }
  std::vector<std::string> problems;
  std::function<void()> onMessages;

 private:
  Log& log_;
};

// Waits return at once and the clock stands still, so tests run without delay. Saving is real:
// after logging, the profile and history calls go on to the code that does the work.
class RecordingServices : public TGambleServices {
 public:
  explicit RecordingServices(Log& log) : log_(log) {}
  void Wait(std::uint32_t ms) override {
    log_.push_back("wait " + std::to_string(ms));
    if (onWait) onWait(ms);
  }
  // Shares onWait with Wait, so the callback can't tell the two apart; only the log entry does.
  void ForceWait(std::uint32_t ms) override {
    log_.push_back("force wait " + std::to_string(ms));
    if (onWait) onWait(ms);
  }
  void PlayVoice(const std::string& file) override { log_.push_back("voice " + file); }
  void StopMusic() override { log_.push_back("stop music"); }
  TDateTime Now() override { return now; }
  void SaveProfile() override {
    log_.push_back("save profile");
    SaveProfileCheckpoint();
  }
  bool WriteHistoryFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) override {
    // Logged before the write, so the attempt shows even when the base class returns false.
    log_.push_back("save history");
    return TGambleServices::WriteHistoryFile(path, bytes, error);
  }
  // Counted in days, so adding 0.25 moves the clock on six hours. It changes only when a test
  // assigns it.
  TDateTime now = 45000.5;  // 15 March 2023, noon
  std::function<void(std::uint32_t)> onWait;

 private:
  Log& log_;
};

class RecordingScreen : public TGambleScreen {
 public:
  explicit RecordingScreen(Log& log) : log_(log) {}
  void ReelSurfaceSize(std::int32_t& w, std::int32_t& h) override {
    w = width;
    h = height;
  }
  std::int32_t CardFrameHeight() override { return 70; }
  void ClearReelSurface() override { log_.push_back("clear"); }
  void DrawCardScreen(const TCardScreenView& view) override {
    log_.push_back("card screen " + view.SeriesText + " " + view.ColourOffer + "/" + view.SuitOffer);
    // Keeps the latest view for checking the fields that the log entry leaves out; each call
    // replaces it.
    lastCardView = view;
  }
  void DrawCardHistory(const TGambleGeometry&, const std::string& history) override {
    log_.push_back("card history " + history);
  }
  void DrawCard(const TGambleGeometry&, std::int32_t card) override { log_.push_back("card " + std::to_string(card)); }
  void DrawCardResult(const TGambleGeometry&, bool won) override { log_.push_back(won ? "GAMBLE WON!" : "GAMBLE LOST!"); }
  bool HasRouletteWheel() override { return hasWheel; }
  void ShowRouletteSurface() override { log_.push_back("roulette surface"); }
  void DrawRouletteBoard(const TRouletteBoardView& view) override {
    // Empty parts vanish together with their separator: win line "A" with no hint but a possible
    // high score gives "board A | HSP".
    log_.push_back("board " + view.WinLine + (view.HintLine.empty() ? "" : " | " + view.HintLine) +
                   (view.HighScorePossible ? " | HSP" : ""));
  }
  // Only the left edge is logged, so spots that differ just in height give the same entry.
  void DrawChip(const TGambleRect& spot) override { log_.push_back("chip at " + std::to_string(spot.X1)); }
  std::int32_t WheelPatternCount() override { return 2; }
  void DrawWheelPattern(std::int32_t pattern) override { log_.push_back("wheel " + std::to_string(pattern)); }
  void DrawDrawnNumber(std::int32_t drawn) override { log_.push_back("drawn " + std::to_string(drawn)); }
  void DrawResultFlash(std::int32_t frame, std::int32_t, const TGambleRect&, const TGambleRect&) override {
    log_.push_back("flash " + std::to_string(frame));
  }
  void LeaveRouletteSurface() override { log_.push_back("leave board"); }
  void ShowGambleSettings(std::int32_t card, std::int32_t choice, bool on) override {
    log_.push_back("settings " + std::to_string(card) + " " + std::to_string(choice) + (on ? " on" : " off"));
  }
  void RefreshRouletteStatistics(const TGambleHistory&) override {
    // Logged before the throw, so a test of the failure can still see that the refresh was tried.
    log_.push_back("statistics");
    if (failStatistics) throw std::runtime_error("no console");
  }

  std::int32_t width = 710;
  std::int32_t height = 420;
  bool hasWheel = true;
  bool failStatistics = false;
  TCardScreenView lastCardView;

 private:
  Log& log_;
};


inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A file that can't be opened gives the same empty result as a file of zero length.
  if (file == INVALID_HANDLE_VALUE) return bytes;
  // Files longer than the buffer take several reads: 10000 bytes arrive as 8192 and 1808, then a
  // read of 0 bytes ends the loop.
  char buffer[8192];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  CloseHandle(file);
  return bytes;
}

inline void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  // A fatal assertion returns from this function only, which is why it must be void; the calling
  // test carries on unless it checks for the failure.
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  // CREATE_ALWAYS has already emptied any existing file, so an empty vector leaves a file of zero
  // length.
  if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// The game at its start-up state in a scratch data folder, with every call of the gamble into
// the program recorded in `log`.
class GambleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first so that it can't undo the data folder, hooks and seed set after it.
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    InstallGameHooks(&hooks);
    // A fixed seed makes the random draws repeat from run to run.
    SetRandSeed(1);
  }
  // The hooks are a member of the fixture, so the global pointer must be cleared before the
  // fixture is destroyed.
  void TearDown() override { InstallGameHooks(nullptr); }

  // The entries of the log that start with one of `prefixes`, in order.
  Log Only(std::initializer_list<const char*> prefixes) const {
    Log picked;
    for (const std::string& entry : log) {
      for (const char* prefix : prefixes) {
        // Matches at position 0 only: "wait " picks "wait 50" but not "force wait 50", while "card
        // " also picks "card screen" and "card history" entries.
        if (entry.rfind(prefix, 0) == 0) {
          picked.push_back(entry);
          // Stops at the first match, so an entry that fits two prefixes is listed once.
          break;
        }
      }
    }
    return picked;
  }

  ScratchFolder folder{"quintessa-records"};
  // Declared before the three recorders because they bind to it; members are destroyed in reverse
  // order, so it also outlives them.
  Log log;
  RecordingGameHooks hooks{log};
  RecordingServices services{log};
  RecordingScreen screen{log};
};
