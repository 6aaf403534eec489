// The documented ranges of the stored settings and amounts, applied to values read from files
// so that a damaged or edited file cannot put the game outside them.
#pragma once

#include <cstdint>

constexpr std::int32_t kMinBetPerLine = 1;
constexpr std::int32_t kMaxBetPerLine = 800;
constexpr std::int32_t kMinReelSpeed = 1;
constexpr std::int32_t kMaxReelSpeed = 20;
constexpr std::int32_t kDefaultReelSpeed = 2;
constexpr std::int32_t kMinFeatureTimer = 1;
constexpr std::int32_t kMaxFeatureTimer = 3600;
constexpr std::int32_t kMinPayoutMode = 1;
constexpr std::int32_t kMaxPayoutMode = 5;

// An autoplay shut-off level of 5000 or below, or not a finite number, becomes 10,000,000.
double ValidAutoplayShutoff(double level);

// Brings the state's bet per line (1..800), reel speed (1..20; below 1 the default 2), pick-game
// timer (1..3600) and payout mode (1..5) into range, and every stored amount that is not a
// finite number (credits, bank, totals, best wins) to 0.
void BringGameValuesIntoRange();

// One more on a stored counter (games played, features triggered): at the largest value its
// field holds it stays there instead of turning negative.
void CountOneMore(std::int32_t& counter);
