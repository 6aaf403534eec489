// Shared by the jackpot client's tests: services on a clock that moves only when the client waits
// or the test says so, a screen that records what the client showed and drew, and a fixture that
// puts the game back to its start-up state with a 5 x 3 machine, the hand-over to this thread,
// and no poll stamp in the registry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/random.h"
#include "framework/registry.h"
#include "framework/threads.h"
#include "game/common_data.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/image_locations.h"
#include "gtest_win.h"
#include "records/jackpot_client.h"
#include "records/poll_stamp.h"
#include "scratch_folder.h"

// Hooks that keep the waves the game played.
class JackpotHooks : public GameHooks {
 public:
  std::vector<std::string> waves;
  // The reel animation lets the thread's messages run at each of its frames; a test whose
  // thread has none to serve (no window, no timer of the system) may leave the rounds out.
  bool runsMessages = true;
  void PlayWave(const std::string& name) override { waves.push_back(name); }
  void ProcessMessages() override {
    if (runsMessages) GameHooks::ProcessMessages();
  }
};

class FakeJackpotServices : public TJackpotServices {
 public:
  std::uint64_t now = 7000000;
  bool betweenSpins = true;
  std::string host = "127.0.0.1:9";
  std::vector<std::uint32_t> waits;
  std::vector<std::string> files;
  int musicStops = 0;
  int messageRounds = 0;
  std::vector<bool> ultrafastSwitches;
  // Runs at every round of messages, when set (a click arriving while the game waits).
  std::function<void()> onMessages;
  // The poll, on the worker thread; the real one when unset.
  std::function<TPollResult(const TPollRequest&, TNMHTTP&)> poll;

  std::uint64_t Now() override { return now; }
  void Wait(std::uint32_t ms) override {
    waits.push_back(ms);
    now += ms;
  }
  void ForceWait(std::uint32_t ms) override { Wait(ms); }
  void ProcessMessages() override {
    ++messageRounds;
    if (onMessages) onMessages();
  }
  bool BetweenSpins() override { return betweenSpins; }
  void PlayFile(const std::string& fileName) override { files.push_back(fileName); }
  void StopAllMusic() override { ++musicStops; }
  std::string ServerHost() override { return host; }
  std::string InstallationId() override { return "GRC-7A1"; }
  std::string SecondInstallationId() override { return "H-93E"; }
  void SetUltrafast(bool on) override {
    ultrafastSwitches.push_back(on);
    TJackpotServices::SetUltrafast(on);
  }
  TPollResult Poll(const TPollRequest& request, TNMHTTP& http) override {
    return poll ? poll(request, http) : TJackpotServices::Poll(request, http);
  }
};

class RecordingJackpotScreen : public TJackpotScreen {
 public:
  std::string meters[4];
  std::string captions[4] = {"MINOR", "MAJOR", "MAXI", "MEGA"};
  bool frozen[4] = {false, false, false, false};
  int meterThaws = 0;
  bool panel = false;
  bool busy = false;
  int busyShows = 0;
  bool closeBox = true;
  bool jackpotTimer = true;
  bool reelInput = true;
  bool backdropInput = true;
  bool instruction = false;
  std::string instructionCaption;
  bool countdownShown = false;
  std::string countdownText;
  bool countdownTimer = false;
  bool mayStart = true;
  std::vector<std::string> drawn;  // "name pattern (x, y)"
  int flips = 0;
  std::vector<std::int32_t> dims;
  std::vector<std::string> cheques;
  int redraws = 0;
  bool scrolling = false;
  struct Shown {
    std::string message;
    TColor colour, text;
  };
  std::vector<Shown> messages;
  std::int32_t screenWidth = 800;
  bool windowed = true;
  std::vector<std::int32_t> segmentSizes;
  std::vector<std::int32_t> panelMoves;

  void ShowJackpotPanel(bool visible) override { panel = visible; }
  bool JackpotPanelVisible() override { return panel; }
  void SetMeterText(std::int32_t level, const std::string& text) override { meters[level] = text; }
  void BeginMeterUpdate(std::int32_t level) override { frozen[level] = true; }
  void EndMeterUpdates() override {
    ++meterThaws;
    for (bool& f : frozen) f = false;
  }
  void SetMeterSegmentSize(std::int32_t size) override { segmentSizes.push_back(size); }
  void MoveJackpotPanelUp(std::int32_t pixels) override { panelMoves.push_back(pixels); }
  void SetLevelCaption(std::int32_t level, const std::string& caption) override { captions[level] = caption; }
  void ShowBusyLight(bool visible) override {
    busy = visible;
    if (visible) ++busyShows;
  }
  void SetCloseBoxEnabled(bool enabled) override { closeBox = enabled; }
  void SetJackpotTimerEnabled(bool enabled) override { jackpotTimer = enabled; }
  bool ScrollingTextRunning() override { return scrolling; }
  void ShowScrollingText(const std::string& message, TColor colour, TColor text) override {
    messages.push_back({message, colour, text});
  }
  void SetPickInstruction(const std::string& caption) override { instructionCaption = caption; }
  void ShowPickInstruction(bool visible) override { instruction = visible; }
  void ShowCountdown(const std::string& text) override {
    countdownShown = true;
    countdownText = text;
  }
  void SetCountdownText(const std::string& text) override { countdownText = text; }
  void HideCountdown() override { countdownShown = false; }
  void SetCountdownTimerEnabled(bool enabled) override { countdownTimer = enabled; }
  void SetReelInputEnabled(bool enabled) override { reelInput = enabled; }
  void SetBackdropInputEnabled(bool enabled) override { backdropInput = enabled; }
  bool PickGameMayStart() override { return mayStart; }
  std::int32_t ReelPictureIndex(const std::string& name) override { return name == "KVPeelback" ? 24 : 0; }
  std::int32_t ReelPictureWidth(const std::string& name) override { return name == "KVPeelback" ? 8 * 138 : 0; }
  void DrawReelPicture(const std::string& name, std::int32_t pattern, std::int32_t x, std::int32_t y) override {
    drawn.push_back(name + " " + std::to_string(pattern) + " (" + std::to_string(x) + ", " + std::to_string(y) + ")");
  }
  void FlipReelDisplay() override { ++flips; }
  void DimReelDisplay(std::int32_t alpha) override { dims.push_back(alpha); }
  void DrawCheque(const std::string& amount) override { cheques.push_back(amount); }
  void RedrawReels() override { ++redraws; }
  std::int32_t ScreenWidth() override { return screenWidth; }
  bool RunsInWindow() override { return windowed; }
};

// The poll stamp value removed (so that the next poll writes a fresh one of this game).
inline void DeletePollStamp() {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (registry.OpenKey(kSettingsKey, true)) registry.DeleteValue(kPollStampValue);
}


class JackpotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitThreadSynchronization();
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    Game.ReelCount = 5;
    RowCount = 3;
    ImageLocations.Init();
    Game.PlayJackpots = 1;
    SetRandSeed(20240817);
    InstallGameHooks(&hooks);
    DeletePollStamp();
    client = std::make_unique<TKV>(&screen, &services);
  }
  void TearDown() override {
    client.reset();
    InstallGameHooks(nullptr);
    ResetMainTimers();
    DeletePollStamp();
  }

  // Lets the worker's result reach the inbox and the client's ticks apply it; false when the poll
  // does not end within a minute of real time.
  bool FinishPoll() {
    for (int round = 0; round < 60000 && client->Polling(); ++round) {
      CheckSynchronize();
      client->TimerKVTimer();
      if (client->Polling()) Sleep(1);
    }
    return !client->Polling();
  }

  // A tick after `ms` milliseconds of the fake clock.
  void TickAfter(std::uint64_t ms) {
    services.now += ms;
    client->TimerKVTimer();
  }

  ScratchFolder folder{"quintessa-jackpot"};
  JackpotHooks hooks;
  FakeJackpotServices services;
  RecordingJackpotScreen screen;
  std::unique_ptr<TKV> client;
};

// A poll result: an answer received and read.
inline TPollResult Answer(const std::string& body) {
  TPollResult result;
  result.Outcome = TPollResult::Received;
  result.Reply = ParseJackpotReply(body);
  return result;
}
