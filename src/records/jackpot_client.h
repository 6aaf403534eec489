// `TKV`, the client of the online progressive jackpot (global `JackpotClient`, made at start-up):
// it polls the jackpot service from a worker thread, climbs the four LED meters MINOR, MAJOR, MAXI
// and MEGA towards the values the service reports, shows the service's scrolling message, and,
// when the service reports a win for this player, runs the pick game on the reel display that ends
// with a cheque showing the won amount. The amount is shown only: the client adds nothing to the
// credits or the bank.
//
// Threads. Only `TimerKVTimer`, on the user-interface thread, starts a poll, at most one at a time
// (`polling`). The worker reads and writes the registry stamp and talks HTTP; it hands its result
// over (records/jackpot_poll.h), and the next tick that finds the game between spins applies it:
// an answer the client takes moves the meters, the interval, the message and the win, counts the
// poll and subtracts from the stake exactly the amount that poll sent (stakes added meanwhile
// stay for the next poll). A refused answer changes nothing, except that an error page that
// begins with a whole win still hands that win over (the poll is not counted). The worker never
// outlives the client: its HTTP client has time-outs, and the client cancels and joins it when
// it goes.
//
// A win that arrives waits until a tick finds the game between spins and the reel display free
// (no pay table, gamble or top ten on it); that tick makes it the pending win and starts its pick
// game. So a pending win never stands in the way of a spin or a screen without its pick game
// running, and switching the jackpot service off drops a win that still waits. Tiles take clicks
// only while a pick game is set up and not over.
//
// Time. The scheduling and the pick game's ticks run on the services' 64-bit monotonic clock;
// only the registry stamp keeps the 32-bit tick count as a float, as the other games read it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "records/jackpot_services.h"

constexpr std::int32_t kJackpotLevels = 4;
// The names of the levels, MINOR..MEGA.
extern const char* const kJackpotLevelNames[kJackpotLevels];
// A meter closes 1/110 of its gap to the served value per tick.
constexpr double kMeterSteps = 110.0;
// Revealed tiles of one level that end the pick game.
constexpr std::int32_t kTilesToWin = 6;
constexpr char kPickInstruction[] = "CHOOSE 6 OF THE SAME JACKPOT SYMBOLS TO WIN YOUR JACKPOT";

class TKV {
 public:
  // `screen` and `services` are not owned and must outlive the client; nullptr takes the
  // unfilled screen or the game's own services.
  explicit TKV(TJackpotScreen* screen = nullptr, TJackpotServices* services = nullptr);
  // Cancels and joins a poll in flight.
  ~TKV();
  TKV(const TKV&) = delete;
  TKV& operator=(const TKV&) = delete;

  // ---- Polling and the meters -------------------------------------------------------------------
  // `TimerKV`'s tick (every 90 ms): applies a finished poll, steps the meters, starts a won
  // jackpot's pick game, starts the next poll when it is due.
  void TimerKVTimer();
  // The spin's stake added to what the next poll sends.
  void AddStake(double stake) { Staked += stake; }
  void StepJackpotMeter(std::int32_t level);
  void UpdateMeters();
  void ShowServerMessage(const std::string& message);
  // Cancels a poll in flight and waits for its worker (shutdown).
  void StopPolling();

  // ---- The pick game ----------------------------------------------------------------------------
  void SetupJackpotGame(std::int32_t level);
  // The owner's command: a MAXI win and its pick game.
  void GenerateDrumvale();
  // A click on the reel display, in reel-surface pixels.
  void JackpotMouseDown(std::int32_t x, std::int32_t y);
  // `TimerCount`'s tick (every second).
  void TimerCountTimer();
  void AutoPickTiles();
  void RevealTile(std::int32_t cell);
  void DrawTiles();
  void EndPickGame();
  void ShowCheque();
  void ShowChequeAndResume();
  // The peel of one tile: the picture's patterns at the cell, `msPerFrame` apart, then the tile's
  // level.
  void AnimateSingleImage(std::int32_t cell, std::uint32_t msPerFrame, const std::string& picture);
  // "Cash" when a win is pending and the jackpot sounds are on (the reel stops call it).
  void PlayCashSound();
  // The pick game's tiles as they lie (covered, darkened, and those turned over), or the cheque
  // while it shows, drawn again over the reels and flipped: after the reel display's surfaces
  // were lost or rebuilt. False when neither is up.
  bool RedrawPickGameOrCheque();
  // The next spin's screen takes the cheque away.
  void ChequeTakenAway() { chequeShown_ = false; }
  bool ChequeShown() const { return chequeShown_; }

  // ---- The jackpot service switched -------------------------------------------------------------
  // Through the options, then as below.
  void SetJackpotService(bool on);
  // The option has changed: switched off, a win whose pick game has not started is dropped.
  void JackpotServiceSwitched(bool on);
  // The close box: the service off, the reels redrawn, the instruction hidden.
  void PanelCloseKVClick();

  // ---- State ----------------------------------------------------------------------------------------
  bool Enabled() const { return enabled_; }
  // A win is pending: its pick game runs (from its set-up to its cheque).
  bool Won() const { return won_; }
  // A win was served and waits for its pick game to start.
  bool WinWaiting() const { return winWaiting_; }
  // Whether a pick game is under way, from its set-up to its cheque.
  bool PickGameActive() const { return pickActive_; }
  // Whether the tiles are laid out and take clicks.
  bool TilesTakeClicks() const { return pickReady_ && !PickOver; }
  bool Polling() const { return polling_; }
  std::uint64_t PollStart() const { return pollStart_; }
  std::uint64_t EndTick() const { return endTick_; }
  std::uint64_t ChequeTick() const { return chequeTick_; }
  std::int32_t Countdown() const { return countdown_; }

  // The fields of the client, as the game names them.
  bool MayPoll = true;
  bool PickOver = false;
  bool AutoPick = false;
  double Shown[kJackpotLevels] = {0, 0, 0, 0};
  double Target[kJackpotLevels] = {0, 0, 0, 0};
  std::int32_t Polls = 0;
  double Amount = 0;        // dollars
  std::int32_t Level = 0;   // 0 MINOR .. 3 MEGA
  bool AutoplayWasOn = false;
  std::int32_t Revealed[kJackpotLevels] = {0, 0, 0, 0};
  double Staked = 0;        // credits staked since the last poll that was answered
  double Interval = kMinPollInterval;
  std::string Message;
  std::string PreviousMessage;
  double Colour = 0;
  bool UltrafastWasOn = false;

  // The HTTP client's limits for each poll.
  int ConnectTimeout = 5000;
  int TimeOut = 10000;
  int MaxReplySize = 64 * 1024;

  // A win set by hand (tests).
  void SetWon(bool won) { won_ = won; }

 private:
  void StartPoll();
  // A finished worker: its result applied when the game stands between spins, the worker freed.
  void CollectPoll();
  void ApplyPollResult(const TPollResult& result);
  void EndPoll();
  bool PickGameCanStart();
  std::int32_t TileCount() const;
  void SetLevelCaptions(bool withCounts);

  TJackpotScreen* screen_;
  TJackpotServices* services_;
  std::unique_ptr<TJackpotServices> ownServices_;
  std::unique_ptr<KVUpdateThread> worker_;
  std::shared_ptr<TPollInbox> inbox_;

  bool enabled_ = true;
  bool won_ = false;
  bool winWaiting_ = false;
  double waitingAmount_ = 0;
  std::int32_t waitingLevel_ = 0;
  bool polling_ = false;
  bool pickActive_ = false;  // from the set-up to the end of the pick game
  bool pickReady_ = false;   // the tiles are laid out and the countdown runs
  bool inTick_ = false;
  bool meterWritten_[kJackpotLevels] = {false, false, false, false};
  std::uint64_t pollStart_ = 0;
  std::uint64_t endTick_ = 0;
  std::uint64_t chequeTick_ = 0;
  bool chequeShown_ = false;  // from the cheque's drawing to the next spin's screen
  std::int32_t countdown_ = 0;  // `TimerCount`'s tag
};

// The one client, made by the main window at start-up; nullptr until then.
extern TKV* JackpotClient;
