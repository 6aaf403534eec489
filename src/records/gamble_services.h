// What the gamble asks of the program around it, in two small interfaces owned by the gamble:
//
// - `TGambleServices`: time, voice, the clock and the saves. By default these are the game's
//   own modal waits, audio player, clock, profile save and atomic file write; tests put
//   recorders in their place, so that a whole gamble runs without waiting for real time.
// - `TGambleScreen`: the drawing of the card screen and the roulette board on the reel
//   display, and the option and statistics controls that show the gamble's choices. The main
//   window fills it in; the unfilled screen draws nothing and answers with an empty surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/date_time.h"
#include "records/gamble_history.h"
#include "records/gamble_layout.h"

class TGambleServices {
 public:
  virtual ~TGambleServices() = default;
  virtual void Wait(std::uint32_t ms);
  virtual void ForceWait(std::uint32_t ms);
  // A voice file played once through the audio player ("voice\zero.ogg" ...).
  virtual void PlayVoice(const std::string& file);
  // The songs and stings stopped (`StopMusicNew`).
  virtual void StopMusic();
  virtual TDateTime Now();
  // The player profile saved at a checkpoint, drawing nothing from the generator (a failure is
  // reported by the profile itself).
  virtual void SaveProfile();
  // The history file written whole; false with `error` when it could not be.
  virtual bool WriteHistoryFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
};

// What the card screen shows.
struct TCardScreenView {
  TGambleGeometry Geometry;
  std::string SeriesText;      // "GAMBLES WON: " and the wins of the series
  std::string ColourOffer;     // twice the win, "%-.0n"
  std::string SuitOffer;       // four times the win
  const TCardButtons* Buttons = nullptr;
  std::string CardHistory;     // the game state's 14 digits, newest first
};

// What the roulette board shows besides its background.
struct TRouletteBoardView {
  TGambleGeometry Geometry;                 // the card frame sizes the recent rows follow
  const TGambleHistory* History = nullptr;  // its recent lists
  bool HighScorePossible = false;           // the win x 35 reaches both best wins
  std::string WinLine;                      // "120 ($2.40)"
  std::string HintLine;                     // empty while the wheel turns
};

class TGambleScreen {
 public:
  virtual ~TGambleScreen() = default;

  // ---- The reel display -------------------------------------------------------------------
  // The reel surface's size in pixels (0 x 0 without one).
  virtual void ReelSurfaceSize(std::int32_t& width, std::int32_t& height) { width = height = 0; }
  // The card picture "DRB" set to frames 60 pixels wide; its height.
  virtual std::int32_t CardFrameHeight() { return 0; }
  virtual void ClearReelSurface() {}

  // ---- The card screen --------------------------------------------------------------------
  // Texts, frame, the "?" and the card back, the offers and the six choice buttons.
  virtual void DrawCardScreen(const TCardScreenView& /*view*/) {}
  // The row of the last 14 cards drawn.
  virtual void DrawCardHistory(const TGambleGeometry& /*geometry*/, const std::string& /*history*/) {}
  // The drawn card, twice its frame's size, over the card back.
  virtual void DrawCard(const TGambleGeometry& /*geometry*/, std::int32_t /*card*/) {}
  // "GAMBLE WON!" or "GAMBLE LOST!".
  virtual void DrawCardResult(const TGambleGeometry& /*geometry*/, bool /*won*/) {}

  // ---- The roulette board -----------------------------------------------------------------
  // Whether the design screen's image list holds the wheel ("RtwheelNew" at an index of 1 or
  // more): without it there is no roulette.
  virtual bool HasRouletteWheel() { return false; }
  // The reel display made 800 x 600 and aligned to fill the window.
  virtual void ShowRouletteSurface() {}
  // The board's background, the recent results, the high-score pointer, the win line and the
  // hint.
  virtual void DrawRouletteBoard(const TRouletteBoardView& /*view*/) {}
  virtual void DrawChip(const TGambleRect& /*spot*/) {}
  virtual std::int32_t WheelPatternCount() { return 0; }
  virtual void DrawWheelPattern(std::int32_t /*pattern*/) {}
  // The drawn-number marker.
  virtual void DrawDrawnNumber(std::int32_t /*drawn*/) {}
  // One of the ten frames that flash the drawn spot (frame 1..10), with the chip on the bet and
  // the marker.
  virtual void DrawResultFlash(std::int32_t /*frame*/, std::int32_t /*drawn*/, const TGambleRect& /*drawnSpot*/,
                               const TGambleRect& /*betSpot*/) {}
  // The reel display back to its own place (no alignment) and cleared to black.
  virtual void LeaveRouletteSurface() {}

  // ---- Controls that show the gamble's choices ----------------------------------------------
  // The option panel's automatic choices: card choice -1..5, roulette list index, switch.
  virtual void ShowGambleSettings(std::int32_t /*cardChoice*/, std::int32_t /*rouletteChoice*/, bool /*rouletteOn*/) {}
  // The statistics window's roulette grid and charts filled from the history.
  virtual void RefreshRouletteStatistics(const TGambleHistory& /*history*/) {}
};

// No screen yet: nothing is drawn and the reel surface has no size.
class UnfilledGambleScreen final : public TGambleScreen {};
