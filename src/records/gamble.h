// The gamble (`TGamble`, the one global `Gamble`): a win of the reel game staked on the card
// double-up (guess the colour or the suit of a drawn card, x 2 or x 4, again and again) or on
// one spot of a roulette wheel with 0 and 00 (one play per win), either by the player or
// automatically at the end of a bonus feature with a stored choice. It keeps the gamble history
// and its file, and draws through the gamble screen.
//
// A gamble belongs to one win: the game state's `GambledThisWin` is set when a gamble opens and
// cleared by the next spin, which also pays what is left of the win into the credits.
//
// Only one gamble is under way at a time: while a play or an automatic gamble runs (its waits let
// keys and clicks through), every way into a gamble and every further play is refused. The
// automatic double-up marks its win gambled before it plays, like every other way in.
//
// The outcome of a play is settled the moment its card or number is drawn: `SpinWin` holds the
// won or lost amount from then on and the profile is saved at a checkpoint (which draws nothing
// from the generator), while the screen shows the result at its own pace. A roulette play's
// whole history (recent lists, per-play record, counters) reaches the history file in the one
// save that follows. A program that closes or is killed in the middle of a play therefore pays
// (once) exactly what the rules have made of the win by then: the win itself before the draw,
// the outcome after it; after the closing flag is seen the gamble touches no amount again.
#pragma once

#include <cstdint>
#include <string>

#include "records/gamble_history.h"
#include "records/gamble_layout.h"
#include "records/gamble_services.h"
#include "records/history_file.h"

class TGamble {
 public:
  static constexpr std::uint8_t kCardScreen = 4;
  static constexpr std::uint8_t kRouletteScreen = 16;

  // Clears the object and its screen tables, loads the history file and shows the stored
  // choices. `screen` and `services` are not owned; nullptr means the unfilled screen and the
  // game's own services.
  explicit TGamble(TGambleScreen* screen = nullptr, TGambleServices* services = nullptr);
  TGamble(const TGamble&) = delete;
  TGamble& operator=(const TGamble&) = delete;

  // ---- State (declared order of the game) --------------------------------------------------
  std::int32_t SeriesWins = 0;       // double-ups won since the card screen opened
  std::uint8_t GeometryStored = 0;   // the screen geometry has been taken
  std::uint8_t AcceptsInput = 0;     // clicks on the gamble screen are acted on
  std::uint8_t ScreenKind = 1;       // kCardScreen or kRouletteScreen
  TGambleHistory History;
  TGambleGeometry Geometry;
  std::int32_t Card = 0;             // suit drawn, 0..3 (-1 before a draw)
  std::int32_t Guess = 0;            // the player's choice, 0..5 (-2 before one)
  std::int32_t BetSpot = 0;          // roulette spot the chip lies on
  std::int32_t Drawn = 0;            // roulette code drawn
  std::int32_t SavedSurfaceWidth = 0;
  double AmountGambled = 0;          // the win staked on the roulette play
  double FinalWin = 0;               // the win after the roulette play
  std::uint8_t WheelBusy = 0;        // a roulette play is under way: no spot clicks, no hint
  std::int32_t Hint = 0;             // the number hint r; the board recommends r - 1
  TCardButtons CardButtons{};
  TRouletteSpots Spots{};

  // ---- History --------------------------------------------------------------------------------
  // Reads the history file when there is one. A file of the wrong size, or one holding values
  // out of their ranges, is renamed aside (never overwritten), the player told, and a fresh
  // history started: nothing of the damaged one is carried over. Then the option controls show
  // the stored choices.
  void LoadHistory();
  // Rewrites the history file. A failure is reported to the player once (until a save
  // succeeds again) and the gamble goes on; a damaged file that could not be set aside is
  // never overwritten.
  bool SaveHistory();
  // Entries 1..14 of both recent lists move down (entry 15 drops off); the new result is
  // entry 1; saved.
  void PushRecentResult(std::int32_t drawn, std::int32_t spot);
  // The play (amount gambled, final win, spot, drawn code, date and time) becomes entry 1 of
  // the per-play lists (entry 1000 drops off); saved; the statistics window refreshed.
  void RecordRoulettePlay();
  // The automatic choices, each saved: card choice -1..5; roulette list index and switch.
  void SetAutoDoubleupChoice(std::int32_t choice);
  void SetAutoRoulette(std::int32_t index, bool on);

  // ---- Opening a gamble -----------------------------------------------------------------------
  // Whether a gamble (a play, or an automatic gamble) is under way.
  bool UnderWay() const { return underWay_ > 0; }
  // The card double-up for the current win (the main window's double-up button): only when no
  // gamble is under way, the win has not been gambled, no feature runs and the win is above 0.
  void ButtonDoubleUpClick();
  // The roulette board for the current win, under the same conditions.
  void StartGamble();
  // At the end of a bonus feature: the stored automatic choice plays the win (not while another
  // gamble is under way).
  void AutoGambleAfterWin();
  void AutoRoulette();
  void AutoDoubleup();

  // ---- Plays ------------------------------------------------------------------------------------
  // A click on the reel display in surface pixels: a card button, a roulette spot or the
  // board's way out. Ignored unless TakesClicks, and spot clicks while the wheel turns.
  void GambleMouseDown(std::int32_t x, std::int32_t y);
  // Whether clicks on the reel display belong to the gamble: it accepts input and the win it
  // was opened for is still pending (a spin ends every gamble screen).
  bool TakesClicks() const;
  // One card play with guess 0..5; whether it won. Refused (false) while a gamble is under way.
  bool ChooseCard(std::int32_t guess);
  // One roulette play with the chip on `spot` (1..50). Refused while a gamble is under way.
  void PlaceChip(std::int32_t spot);
  // Leaves the roulette board without playing.
  void LeaveRouletteBoard();

  // ---- Screens ------------------------------------------------------------------------------------
  void ResetCardGamble();
  // Takes the screen geometry from the reel surface; with `clear`, stops the flashing and
  // clears the reel surface. Accepts input afterwards.
  void InitScreenGeometry(bool clear);
  void ShowCardGamble();
  void DrawCardHistory();
  // The new board with its spots and, unless the wheel turns, the number hint. Every drawing of
  // the new board computes the hint afresh (its draws from the game's generator); the value
  // stays in `Hint` for the automatic roulette's "Let game choose".
  void ShowNewRouletteBoard(bool enableInput, bool flip);
  // The board, screen and spots as they are, after the reel display was rebuilt (the window
  // was re-activated): the geometry is taken anew.
  void RedrawGambleScreen();
  // The wheel's turns, `ms` x the turn's number milliseconds after each frame. False when the
  // program closed meanwhile.
  bool SpinRouletteWheel(std::uint32_t ms);
  void DrawDrawnNumber(bool flip);
  // The result (already on the recent lists) flashed on the board. False when the program closed
  // meanwhile.
  bool ShowSpinResult();

  // The statistics window's roulette grid and bar charts filled from the history (a failure is
  // only written to the debug channel).
  void FillRouletteHistoryGrid();

  // The win line and hint texts of the board.
  std::string WinLineText(double win) const;

 private:
  // Holds `underWay_` for the length of a gamble.
  class TUnderWay {
   public:
    explicit TUnderWay(TGamble& gamble) : gamble_(gamble) { ++gamble_.underWay_; }
    ~TUnderWay() { --gamble_.underWay_; }
    TUnderWay(const TUnderWay&) = delete;
    TUnderWay& operator=(const TUnderWay&) = delete;

   private:
    TGamble& gamble_;
  };

  bool CanOpen() const;
  // The current play (amount, final win, spot, drawn code and `when`) made entry 1 of the
  // per-play lists; entry 1000 drops off.
  void ShiftInPlay(const TDateTime& when);
  bool PlayCard(std::int32_t guess);
  void PlayChip(std::int32_t spot);
  void TakeGeometry();
  void RedrawRouletteBoard(double win);
  void ComputeHint();
  TRouletteBoardView BoardView(double win, bool withHint) const;
  void SettleRoulettePlay();
  void CallOut();
  void PayRouletteResult();
  void LeaveGambleScreen();
  void ShowStoredChoices();

  std::int32_t underWay_ = 0;
  bool playWon_ = false;
  // While a drawn roulette play is being shown, the per-play drawn codes as they were before it.
  // The play is in the history from its draw on (so that the file has it at once), but the
  // board's redraws until it has been shown take their hints from the list without it, as the
  // history stood for the player until the result was paid.
  bool showingPlay_ = false;
  OneBased<std::int32_t, kRecordedPlays> drawnBeforePlay_;
  TGambleScreen& screen_;
  TGambleServices& services_;
  THistoryFile file_{"gamble history", kGambleHistorySize};
};

// The one gamble of the program, made at start-up; nullptr until then.
extern TGamble* Gamble;
