/*
 * Holds the game's global state and two ways to restart it: everything at once, or just the reels'
 * spin records. ResetGameGlobals repeats the initial values given at the definitions, so a new
 * default must go in both places.
 */
#include "game/game_state.h"

#include "framework/random.h"
#include "game/game_timers.h"
#include "game/image_locations.h"
#include "game/player_profile.h"

MainGameData Game;
OneBased<std::int32_t, kMaxCells> ReelGrid;
std::int32_t RowCount = 0;
OneBased<TReelStrip, kMaxReels> ReelStrips;
OneBased<TReelState, kMaxReels> ReelStates;
TSymbolPays SymbolPays;
std::int32_t WildSymbol = 9;
std::uint8_t ProgramClosing = 0;
std::uint8_t GameStarted = 0;
std::int32_t ReelStep = 20;
std::uint8_t DisplayModeChanged = 0;
TDisplaySettings SavedDisplayMode;
double ScaleX = 1.0;
double ScaleY = 1.0;
double ScreenAspect = 0;

void ResetGameGlobals() {
  Game = MainGameData();
  ReelGrid = {};
  RowCount = 0;
  ReelStrips = {};
  ReelStates = {};
  SymbolPays = {};
  WildSymbol = 9;
  ProgramClosing = 0;
  GameStarted = 0;
  ReelStep = 20;
  DisplayModeChanged = 0;
  SavedDisplayMode = {};
  ScaleX = 1.0;
  ScaleY = 1.0;
  ScreenAspect = 0;
  ImageLocations = TImageLocations();
  ResetProfileState();
  ResetMainTimers();
}

void ResetReelStates() {
  for (TReelState& state : ReelStates) {
    state = TReelState();
    // Draws for all 7 reels even when ReelCount is 5 or 6, so a reset uses the same number of
    // random draws in both shapes.
    state.StopPosition = Random(kStripLength);
    state.Spinning = 1;
  }
}
