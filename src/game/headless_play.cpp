#include "game/headless_play.h"

#include "game/game_state.h"

void THeadlessHooks::CHS() {
  // The check after a free game's evaluation (the spin still under way), not the one that ends
  // the feature.
  if (Game.FeatureActive && Game.SpinInProgress) Tally.FeatureScatterPay += Game.ScatterPay;
  if (BestWinCheck) BestWinCheck();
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
