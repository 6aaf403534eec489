// The ranges the game keeps its stored settings and amounts in: a value read from a file is
// checked against them, so that a damaged or edited file cannot put the game outside them.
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

// The largest pending win a profile can hold: any larger one cannot have come from play.
//
// What the rules pay: a line pays at most the six-reel table's six wilds, 200, doubled in payout
// mode 5 to 400, times the multiplier, times 5 for the wild, times the bet per line (at most
// 800); scatters at most 25 x 2 x the stake (20,000) outside a feature and n^5 x 10 x the
// multiplier (n at most 6) inside one; a heart's prize at most 9 stakes (180,000). A paid spin
// (multiplier 1) so pays at most 25 x 400 x 5 x 800 + 50 x 20,000 = 41,000,000, and a free game
// of the third stage (multiplier 9 + at most 24 wilds = 33) at most 25 x 400 x 33 x 5 x 800 +
// 7,776 x 10 x 33 = 1,322,566,080. But neither the feature nor the gamble has a last step: hearts
// and Quintessas award more games (and the second stage's multiplier grows by one with each
// Quintessa) without a limit, and a won card double-up may be doubled again, x 4 a suit, as long
// as it keeps winning (the roulette's x 35 comes once). The rules alone therefore bound no win.
// What bounds every win the game can pay is the credits it is paid into: a payment that takes
// them past 999,999,999,999 is cut by the credit ceiling to 100,000,000,000 in the credits and as
// much in the bank, the rest dropped. No win above the ceiling can ever be paid whole, so none
// larger is believed.
constexpr double kLargestPendingWin = 999999999999.0;

// An autoplay shut-off level of 5000 or below, or not a finite number, becomes 10,000,000.
double ValidAutoplayShutoff(double level);

// Brings the state's bet per line (1..800), reel speed (1..20; below 1 the default 2), pick-game
// timer (1..3600) and payout mode (1..5) into range, and every stored amount that is not a
// finite number (credits, bank, totals, best wins) to 0.
void BringGameValuesIntoRange();

// One more on a stored counter (games played, features triggered): at the largest value its
// field holds it stays there instead of turning negative.
void CountOneMore(std::int32_t& counter);
