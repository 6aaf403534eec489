// The three machine shapes: 5 reels x 3 rows, 6 x 3 and 6 x 4. Each switch lays out the cells,
// rebuilds the strips, enters the pay table and lines of the shape, redraws the reels and scales
// the pay table by the payout mode again.
#pragma once

void Make5Reel();
void Make6Reel();
// Lays out 6 x 4 (never seven reels).
void Make7Reel();

// The shape in play as the top bar's shape buttons number it: 5 (5 x 3), 6 (6 x 3) or 7 (6 x 4).
int ShapeInPlay();
