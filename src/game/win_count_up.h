// After a win: the info bar and credits, the count-up of the shown win towards the spin's win,
// the win music, and the feature label.
#pragma once

#include <cstdint>
#include <string>

// Credits at which the ceiling applies, and what the credits and the bank then receive.
constexpr double kCreditCeiling = 999999999999.0;
constexpr double kCreditsAfterCeiling = 100000000000.0;

// Applies the credit ceiling (the excess above the two amounts is dropped, the statistics labels
// refresh and the profile is saved); with `redraw`, the backdrop and info bar are drawn again
// with the shown win.
void UpdateCredits(bool redraw);
// The backdrop and info bar drawn with `win` as the shown win.
void UpdatePayout(double win);
// The feature label with `text`, shown or hidden.
void UpdateFeatureLabel(const std::string& text, bool visible);

// One step of the count-up: `ShownWin` moves towards `SpinWin` by a step that depends on the
// size of the win and never passes it; reaching it switches `PayTimer` off (and stops the music
// after a win above 1000). The step ends by drawing the shown win.
void VisualCountWin();
// `PayTimer`'s tick: the last tick while closing still makes its step; the first argument
// "/nowincounter" shows the whole win at once.
void PayTimerTimer();

// The music stream for `SpinWin`: 7 (the short sting) up to 500, 6 (the long sting) up to 1500,
// above that song 1, 2 or 3 by Random(3) + 1 (remembered in LastWinSong); 0 for no win.
std::int32_t ChooseWinMusic();
// Rewinds and plays the stream ChooseWinMusic picks.
void PlayMusicNew();
// The song (1..3) chosen by the last big win.
extern std::int32_t LastWinSong;
