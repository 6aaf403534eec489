/*
 * Pulls the shared game state back within its limits after values were loaded. Settings are
 * clamped or given a default, while amounts are only checked for being finite, so negative or huge
 * finite ones pass unchanged.
 */
#include "game/value_ranges.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/game_state.h"
#include "game/win_count_up.h"

static_assert(kLargestPendingWin == kCreditCeiling, "a pending win is bounded by the credit ceiling");

namespace {

void ZeroIfNotFinite(double& amount) {
  if (!std::isfinite(amount)) amount = 0;
}

}  // namespace

double ValidAutoplayShutoff(double level) {
  // The finite test is needed because NaN <= 5000 is false and would slip through.
  if (!std::isfinite(level) || level <= 5000) return 10000000;
  return level;
}

void BringGameValuesIntoRange() {
  Game.BetPerLine = std::clamp(Game.BetPerLine, kMinBetPerLine, kMaxBetPerLine);
  // Not a plain clamp: 0 becomes the default 2 rather than 1, while 35 becomes 20.
  if (Game.ReelSpeed < kMinReelSpeed) Game.ReelSpeed = kDefaultReelSpeed;
  if (Game.ReelSpeed > kMaxReelSpeed) Game.ReelSpeed = kMaxReelSpeed;
  Game.FeatureTimer = std::clamp(Game.FeatureTimer, kMinFeatureTimer, kMaxFeatureTimer);
  Game.PayoutMode = std::clamp(Game.PayoutMode, kMinPayoutMode, kMaxPayoutMode);

  ZeroIfNotFinite(Game.Credits);
  ZeroIfNotFinite(Game.Bank);
  ZeroIfNotFinite(Game.TotalStaked);
  ZeroIfNotFinite(Game.LifetimeNet);
  ZeroIfNotFinite(Game.BestWin);
  ZeroIfNotFinite(Game.BestFeatureWin);
  Game.AutoplayShutoff = ValidAutoplayShutoff(Game.AutoplayShutoff);
}

void CountOneMore(std::int32_t& counter) {
  if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}
