// What the payline display and the pay-table screen show, without drawing: the colour and the
// polyline of each payline over the reel surface, the 25 payline buttons beside the reel window,
// the line ranges of the "&Pays" menu, and the pay blocks of the pay-table screen (each count of
// a kind with its money value for the current bet per line and payout mode).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/one_based.h"

// The pen colour of line 1..50 (framework colour values, blue-green-red); 0 outside.
std::int32_t PayLineColour(std::int32_t line);

// The polyline of `line` on the reel surface: one point per reel in play, x 70 on the first reel
// and (k - 1) x 138 + 5k - 1 + 70 on reel k, y 70, 212, 354 or 496 by the row of the line's cell.
std::vector<POINT> PayLinePoints(std::int32_t line);

// The last line the reel window shows: 20 with three rows, 30 with four.
std::int32_t LastShownPayLine();

// A payline button on the backdrop: the numbered tab in the strip beside the reel window (lines
// 1..13 on the left, 14..25 on the right), from its left x and top y. The reel display covers
// the design screen from x 25 to 775 in every mode (from 23.4 to 773.4 stretched over 1024), so
// a button reaching into it could not be clicked: each is 24 pixels wide, its inside (edges
// excluded) on the strip alone, and 25 high.
struct TPaylineButton {
  std::int32_t X = 0, Y = 0;
};
constexpr std::int32_t kPaylineButtonWidth = 24;
constexpr std::int32_t kPaylineButtonHeight = 25;
constexpr std::int32_t kLeftPaylineButtonX = -1;
constexpr std::int32_t kRightPaylineButtonX = 776;
extern OneBased<TPaylineButton, 25> PaylineButtons;

// Lays out the 25 payline buttons and gives every line 1..50 its drawing colour.
void RegisterPaylineButtons();
// The line 1..25 whose button holds the design-screen point strictly inside (both edges
// excluded), 0 for none.
std::int32_t PaylineButtonAt(std::int32_t x, std::int32_t y);

// The cells line `line` uses (reels 1..ReelCount), for the button's highlight.
std::vector<std::int32_t> PayLineCells(std::int32_t line);

// One row of a pay block: "k  $amount" at its place on the backdrop.
struct TPayBlockRow {
  std::int32_t Count = 0;
  std::string Text;
  std::int32_t X = 0, Y = 0;
};
// The rows of the pay block of `symbol` placed at (x, y): for counts from the reel count down to
// 2 whose (scaled) pay is above 0, the count, two blanks and |pay x bet per line x credit value|
// formatted "%-.2m", at (x - 3, y + 59 - (count - 2) x 16).
std::vector<TPayBlockRow> PayBlockRows(std::int32_t x, std::int32_t y, std::int32_t symbol);

// Where the pay blocks stand: on the pay-table screen as it opens, and as redrawn after a change
// of the payout mode.
struct TPayBlockPlace {
  std::int32_t Symbol, X, Y;
};
const std::vector<TPayBlockPlace>& PayTableBlocks();
const std::vector<TPayBlockPlace>& PayTableAmountBlocks();
