#include "game/start_up_state.h"

#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/machine_shapes.h"
#include "game/paylines.h"

void SetStartUpValues() {
  // Only what the start-up defaults cover: the display mode found and changed before, and the
  // row count the drawing set-up chose, stay as they are.
  WildSymbol = 9;
  ProgramClosing = 0;
  SymbolPays = {};
  Game = MainGameData();
  GameHooks& hooks = Hooks();
  Game.ScatterFrames = hooks.ReelPicturePatternCount("Scatter") - 1;
  Game.WildFrames = hooks.ReelPicturePatternCount("Wildcard") - 1;
}

void CompleteStartUpState(const std::string& programPath) {
  ActivateAllPayLines();
  ResetReelStates();
  Game.ProgramPath = programPath;
  if (Game.FeatureTimer < 1) Game.FeatureTimer = 1;
  ReelStep = 20;
  Make5Reel();
}
