// The jackpot client's polling, its meters and the service's message. The pick game is in
// pick_game.cpp.
#include "records/jackpot_client.h"

#include <windows.h>

#include <algorithm>
#include <exception>

#include "framework/format.h"
#include "framework/rounding.h"
#include "game/game_state.h"
#include "game/sound_effects.h"

TKV* JackpotClient = nullptr;

const char* const kJackpotLevelNames[kJackpotLevels] = {"MINOR", "MAJOR", "MAXI", "MEGA"};

namespace {

UnfilledJackpotScreen unfilledScreen;

// Polls before this many have completed run 2 seconds apart, whatever the service asks.
constexpr std::int32_t kEarlyPolls = 4;

// The message's background by its colour code 0..4, and white text on the last.
const TColor kMessageColours[] = {0xFFFFFF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0x0000FF};

void Debug(const std::string& text) { OutputDebugStringA(("Jackpot: " + text + "\n").c_str()); }

}  // namespace

TKV::TKV(TJackpotScreen* screen, TJackpotServices* services)
    : screen_(screen ? screen : &unfilledScreen), services_(services) {
  if (!services_) {
    ownServices_ = std::make_unique<TJackpotServices>();
    services_ = ownServices_.get();
  }
  screen_->SetPickInstruction(kPickInstruction);
  // Full screen on wide displays: larger meter segments, and the bar higher up.
  if (!screen_->RunsInWindow()) {
    const std::int32_t width = screen_->ScreenWidth();
    if (width > 1024) {
      screen_->SetMeterSegmentSize(11);
      screen_->MoveJackpotPanelUp(100);
    } else if (width == 1024) {
      screen_->SetMeterSegmentSize(9);
    }
  }
}

TKV::~TKV() {
  // The window may be going already: only the worker is seen to.
  if (worker_) {
    worker_->Cancel();
    worker_.reset();
  }
}

void TKV::StopPolling() {
  if (!worker_) return;
  worker_->Cancel();
  EndPoll();
}

void TKV::TimerKVTimer() {
  if (inTick_) return;
  inTick_ = true;
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{inTick_};

  CollectPoll();
  if (!Game.PlayJackpots) return;
  if (Polls < kEarlyPolls) Interval = kMinPollInterval;
  if (Polls >= 1) UpdateMeters();
  if (!enabled_) {
    screen_->SetJackpotTimerEnabled(false);
    return;
  }
  if (ProgramClosing) screen_->SetJackpotTimerEnabled(false);

  if (winWaiting_ && PickGameCanStart()) {
    winWaiting_ = false;
    won_ = true;
    Amount = waitingAmount_;
    Level = waitingLevel_;
    SetupJackpotGame(Level);
    return;
  }
  const std::uint64_t now = services_->Now();
  const double since = static_cast<double>(now >= pollStart_ ? now - pollStart_ : 0);
  if (since >= Interval && !polling_ && !Game.FeatureActive && !won_ && !winWaiting_) StartPoll();
}

void TKV::StartPoll() {
  pollStart_ = services_->Now();
  polling_ = true;
  screen_->ShowBusyLight(true);

  TPollQuery query;
  query.Host = services_->ServerHost();
  query.InstallationId = services_->InstallationId();
  query.ReelCount = Game.ReelCount;
  query.Version = Game.Version;
  query.Stake = Staked;
  query.GamesPlayed = Game.GamesPlayed;
  query.SecondId = services_->SecondInstallationId();
  TPollRequest request;
  request.Url = BuildPollUrl(query);
  request.StakeSent = Staked;
  request.ConnectTimeout = ConnectTimeout;
  request.TimeOut = TimeOut;
  request.MaxReplySize = MaxReplySize;

  inbox_ = std::make_shared<TPollInbox>();
  TJackpotServices* services = services_;
  try {
    worker_ = std::make_unique<KVUpdateThread>(
        request, [services](const TPollRequest& r, TNMHTTP& http) { return services->Poll(r, http); }, inbox_);
    worker_->Start();
  } catch (const std::exception& e) {
    Debug(std::string("the poll could not start: ") + e.what());
    worker_.reset();
    EndPoll();
  }
}

void TKV::CollectPoll() {
  if (!worker_) return;
  if (inbox_ && inbox_->Result) {
    // Applied between spins only: never between taking a stake and paying the spin.
    if (!services_->BetweenSpins()) return;
    const TPollResult result = *inbox_->Result;
    inbox_->Result.reset();
    EndPoll();
    ApplyPollResult(result);
    return;
  }
  // A worker that ended without handing a result over (cancelled, or the hand-over refused).
  if (worker_->Finished() && !worker_->HandedOver()) EndPoll();
}

void TKV::EndPoll() {
  worker_.reset();
  polling_ = false;
  screen_->ShowBusyLight(false);
}

void TKV::ApplyPollResult(const TPollResult& result) {
  if (result.Outcome == TPollResult::Cancelled) return;
  if (result.Outcome == TPollResult::Skipped) {
    // Another game on this machine polls: this one stays out, and its stake goes with it.
    MayPoll = false;
    screen_->ShowJackpotPanel(false);
    Staked = std::max(0.0, Staked - result.StakeSent);
    return;
  }
  MayPoll = true;
  if (Game.PlayJackpots) {
    if (Game.FeatureActive) {
      screen_->ShowJackpotPanel(false);
    } else if (!Game.PayTableShown) {
      screen_->ShowJackpotPanel(true);
    }
  }
  if (result.Outcome == TPollResult::Failed) {
    // Counted, but the stake stays: nothing confirmed that the service took it.
    ++Polls;
    return;
  }

  // The message the previous answer brought shows now.
  if (Message != PreviousMessage && !Message.empty() && !PreviousMessage.empty() && !screen_->ScrollingTextRunning())
    ShowServerMessage(Message);

  const TJackpotReply& reply = result.Reply;
  // A win read whole is taken even from an error page, which is otherwise dropped uncounted.
  if (reply.HasWin && Game.PlayJackpots && !pickActive_) {
    winWaiting_ = true;
    waitingAmount_ = reply.WinAmount;
    waitingLevel_ = reply.WinLevel;
  }
  if (!reply.Accepted()) return;
  if (reply.HasUpdate) {
    for (int level = 0; level < kJackpotLevels; ++level) Target[level] = reply.Targets[level];
    Interval = reply.Interval;
    PreviousMessage = Message;
    Message = reply.Message;
    Colour = reply.Colour;
  }
  ++Polls;
  Staked = std::max(0.0, Staked - result.StakeSent);
}

void TKV::StepJackpotMeter(std::int32_t level) {
  if (level < 0 || level >= kJackpotLevels) return;
  double& shown = Shown[level];
  shown += (Target[level] - shown) / kMeterSteps;
  if (shown >= Target[level]) shown = Target[level];
  // The first value served shows at once, and so does every value while a win is pending.
  if (!meterWritten_[level] || won_) shown = Target[level];
  screen_->SetMeterText(level, "$" + Format("%-.2f", {shown}));
  meterWritten_[level] = true;
}

void TKV::UpdateMeters() {
  for (int level = 0; level < kJackpotLevels; ++level) StepJackpotMeter(level);
}

void TKV::ShowServerMessage(const std::string& message) {
  const std::int64_t code = Round(Colour);
  const bool known = code >= 0 && code <= 4;
  const TColor colour = known ? kMessageColours[code] : kMessageColours[0];
  const TColor text = code == 4 ? 0xFFFFFF : 0x000000;
  screen_->ShowScrollingText(message, colour, text);
}

void TKV::PlayCashSound() {
  if (won_) PlaySoundByCheck("Cash", 0, Game.JackpotSounds != 0);
}

void TKV::SetJackpotService(bool on) {
  services_->SetJackpotService(on);
  JackpotServiceSwitched(Game.PlayJackpots != 0);
}

void TKV::JackpotServiceSwitched(bool on) {
  if (on) return;
  // Its pick game could never start with the service off, and a message that has not begun to
  // run would only start after the player has switched the service away.
  winWaiting_ = false;
  screen_->DropWaitingMessage();
  if (won_ && !pickActive_) {
    won_ = false;
    Amount = 0;
  }
}

void TKV::PanelCloseKVClick() {
  SetJackpotService(false);
  chequeShown_ = false;
  screen_->RedrawReels();
  screen_->ShowPickInstruction(false);
  services_->ProcessMessages();
}
