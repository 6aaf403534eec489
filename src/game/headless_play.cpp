#include "game/headless_play.h"

#include "game/game_state.h"

void THeadlessHooks::CHS() {
  if (Game.FeatureActive) Tally.FeatureScatterPay += Game.ScatterPay;
}

THeadlessPlay::THeadlessPlay()
    : previousHooks_(&::Hooks()), previousClock_(&::Clock()), previousProfile_(&ProfileStore()) {
  InstallGameHooks(&hooks_);
  InstallGameClock(&clock_);
  InstallProfileStore(&profile_);
}

THeadlessPlay::~THeadlessPlay() {
  InstallProfileStore(previousProfile_);
  InstallGameClock(previousClock_);
  InstallGameHooks(previousHooks_);
}
