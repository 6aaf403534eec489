// The game state's values at start-up, in the two steps the main window's creation takes: the
// defaults before the game definition and the profile are read, and what follows once they are.
#pragma once

#include <string>

// The globals' start-up values (wild symbol 9, closing flag off, empty pay table) and the
// record's defaults (with an empty combination list), then the animation frame counts of
// "Scatter" and "Wildcard" from the reel image list (pattern count minus 1). Nothing else: the
// display mode start-up found and changed, and the row count, are kept.
void SetStartUpValues();

// After the game definition and the profile are loaded: every payline active with colour 0,
// random stop positions for the reels, the program's path, the pick-game timer at least 1, the
// reel step of 20 pixels, and the 5 x 3 shape laid out last.
void CompleteStartUpState(const std::string& programPath);
