#include "game/start_up_state.h"

#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/machine_shapes.h"
#include "game/paylines.h"

void SetStartUpValues() {
  ResetGameGlobals();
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
