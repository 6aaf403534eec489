/*
 * Counts open TGameAction objects, so an inner one ending does not release handed-over work early.
 */
#include "game/hand_over.h"

#include "framework/threads.h"
#include "game/game_state.h"
#include "game/modal_waits.h"

namespace {

int actionDepth = 0;

}  // namespace

TGameAction::TGameAction() { ++actionDepth; }

TGameAction::~TGameAction() { --actionDepth; }

bool BetweenSpins() {
  return actionDepth == 0 && !Game.SpinInProgress && !Game.QuietSpin && !Game.FeatureActive &&
         ModalWaitDepth() == 0;
}

// The check comes first because CheckSynchronize itself runs the waiting work.
bool RunHandedOverWork() { return BetweenSpins() && CheckSynchronize(); }
