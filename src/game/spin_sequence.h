// The road of one spin: the player's request, settling the previous win, taking the stake (and
// borrowing from the bank when it reaches the credits), the reel animation, the payment, and
// the profile saved. Also autoplay and the bank borrow the spin uses. Everything runs on the
// user-interface thread; the long steps let messages run, and `ProgramClosing` ends them.
#pragma once

#include <cstdint>
#include <string>

#include "game/reel_animation.h"

// Credits the bank lends when the stake reaches the credits.
constexpr double kBankLoan = 500000;

// Entry of every paid spin (keys, the spin button, autoplay): tidies the screen, settles the
// shown win, and starts the spin when no feature, spin, quiet spin or won jackpot stands in the
// way.
void Prestartgame();
// One paid spin.
void StartGame();
// Travel distances for `turns` turns of the spinning reels (reel 1 first, each later reel
// further), then the spin. False when the program closed during it (see InitiateGame).
bool StandardSpin(const TReelFlags& spin, std::int32_t turns);
// Travel distances that stop the reels from right to left (the jackpot pick game).
bool BackwardSpin(const TReelFlags& spin);
// The spin itself: tips, the animation, the scatter pay, the line evaluation, the feature
// trigger and the save. False when the program closed while it ran: the spin was then finished
// without animation, evaluated, saved with its win pending, and that win paid as at exit.
bool InitiateGame(const TReelFlags& spin, bool noEvaluation,
                  const OneBased<std::int32_t, kMaxReels>& travel);

// The return of the session so far in percent, (staked + net) / staked x 100; 0 while nothing
// has been staked.
double SessionPayoutPercent();

// The spin flags of a paid spin: reels 1..5, and 6 with six reels.
TReelFlags PaidSpinReels();

// The spin tip drawn for a draw of Random(150), with its x position; nullptr for draws that
// draw none.
const char* SpinTip(std::int32_t draw, std::int32_t& x);

// Pays the pending spin win into the credits with the counters a paid win moves (session and
// lifetime results); the spin win and the shown win become 0, so no win is paid twice, and the
// win's gambled mark goes with it (the next win may be gambled).
void PayPendingWin();
// The closing routine's payment: the pending win paid as above, then the profile saved.
void PayPendingWinAtExit();

// Borrows from the bank: the "Cash" sound, then 500,000 credits from the bank (which may go
// negative), the profile saved and the credits redrawn.
void Borrow1000CreditsfromZelmoraBank1Click();

// Autoplay on or off; switching it on runs the autoplay loop until it is switched off again.
// Either way the button panel shows the new state at once.
void AutoPlay();
// The backdrop redrawn with the shown win, so that the AUTOPLAY button shows whether autoplay
// runs; not while the pay table, the help screen or the start menu covers the backdrop.
void ShowAutoplayState();
void StartAutoplay1Click();
void ButtonAutoSpinClick();
// At the end of a feature, with the settings' "autoplay off after feature": autoplay off and
// `AutoTimer` started.
void AutoplayOffAfterFeature(bool settingOn);
// While the main window is minimised, flashes its taskbar button; stops once it is not.
void AutoTimerTimer();

// Pauses the game: an information box that returns when the player closes it.
void PauseGame1Click();
