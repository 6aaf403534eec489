// The main window's caption (version, payout mode, best win, feature probability) and the
// payout summary written into the menu item `MenuPayout` at every spin.
#pragma once

#include <cstdint>
#include <string>

// The word for a feature probability figure (in percent, already rounded).
std::string FeatureProbabilityWord(std::int64_t percent);

// The caption text from the state of the game.
std::string MainCaptionText();
// Writes the caption to the main window.
void UpdateMainCap();

// The payout summary: return in percent (0 while nothing has been staked), session result in
// money, games since the last feature and games played.
std::string PayoutMenuCaption();
