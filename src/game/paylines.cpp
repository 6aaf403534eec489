/*
 * Translates the row patterns of the shape in play into cell numbers and stores each as a payline,
 * together with a reversed copy kPlayedLineCount lines further on. The reel and row counts must be
 * set first: they choose the pattern table, and ReelCount also fixes the cell numbering. Entering
 * lines again replaces their cells but leaves Active and Colour as they were.
 */
#include "game/paylines.h"

namespace {

// Each line as the row (1 = top) it takes on reels 1, 2, 3 ...
constexpr std::int8_t kLines5x3[kPlayedLineCount][5] = {
    {1, 1, 1, 1, 1}, {1, 1, 2, 1, 1}, {3, 3, 3, 3, 3}, {3, 3, 2, 3, 3}, {2, 2, 2, 2, 2},
    {2, 3, 3, 3, 2}, {2, 1, 1, 1, 2}, {1, 2, 3, 2, 1}, {2, 2, 3, 2, 2}, {2, 2, 1, 2, 2},
    {3, 2, 2, 2, 3}, {1, 2, 1, 2, 1}, {1, 2, 2, 2, 1}, {3, 2, 3, 2, 3}, {1, 3, 1, 3, 1},
    {3, 1, 3, 1, 3}, {2, 1, 2, 1, 2}, {3, 2, 1, 2, 3}, {2, 1, 3, 1, 2}, {2, 3, 2, 3, 2},
    {1, 3, 3, 3, 3}, {3, 1, 1, 1, 3}, {3, 2, 1, 1, 1}, {1, 2, 3, 3, 3}, {2, 1, 3, 3, 3}};

constexpr std::int8_t kLines6x3[kPlayedLineCount][6] = {
    {1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3}, {2, 1, 1, 1, 1, 2},
    {2, 3, 3, 3, 3, 2}, {2, 1, 3, 1, 3, 2}, {2, 3, 1, 3, 1, 2}, {3, 1, 3, 1, 3, 1},
    {1, 3, 1, 3, 1, 3}, {3, 2, 2, 2, 2, 3}, {1, 2, 2, 2, 2, 1}, {1, 2, 1, 2, 1, 2},
    {3, 2, 3, 2, 3, 2}, {2, 1, 2, 1, 2, 1}, {2, 3, 2, 3, 2, 3}, {1, 1, 2, 1, 1, 2},
    {3, 3, 2, 3, 3, 2}, {3, 2, 1, 2, 3, 3}, {2, 1, 2, 3, 2, 1}, {1, 2, 3, 2, 1, 2},
    {1, 1, 1, 1, 1, 2}, {3, 3, 3, 3, 3, 2}, {2, 1, 1, 1, 1, 1}, {2, 3, 3, 3, 3, 3},
    {2, 2, 1, 1, 2, 2}};

constexpr std::int8_t kLines6x4[kPlayedLineCount][6] = {
    {1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3}, {4, 4, 4, 4, 4, 4},
    {1, 2, 2, 2, 2, 1}, {4, 3, 3, 3, 3, 4}, {1, 2, 1, 2, 1, 2}, {4, 3, 4, 3, 4, 3},
    {3, 4, 3, 4, 3, 4}, {2, 1, 2, 1, 2, 1}, {3, 2, 3, 2, 3, 2}, {2, 3, 2, 3, 2, 3},
    {4, 1, 4, 1, 4, 1}, {1, 4, 1, 4, 1, 4}, {2, 1, 1, 1, 1, 2}, {3, 4, 4, 4, 4, 3},
    {1, 3, 1, 3, 1, 3}, {4, 2, 4, 2, 4, 2}, {4, 3, 2, 2, 3, 4}, {1, 2, 3, 3, 2, 1},
    {3, 1, 3, 1, 3, 1}, {2, 4, 2, 4, 2, 4}, {1, 1, 2, 2, 1, 1}, {4, 4, 3, 3, 4, 4},
    {2, 2, 1, 1, 2, 2}};

// Reels is deduced from the width of the table, while CellNumber and the mirroring go by
// Game.ReelCount, so the two have to agree.
template <int Reels>
void EnterLines(const std::int8_t (&rows)[kPlayedLineCount][Reels]) {
  for (int line = 1; line <= kPlayedLineCount; ++line) {
    // Starts as all zeros, so reels beyond the shape keep cell 0.
    OneBased<std::int32_t, kMaxReels> cells;
    for (int reel = 1; reel <= Reels; ++reel) cells[reel] = CellNumber(reel, rows[line - 1][reel - 1]);
    EnterPayLine(line, cells);
  }
}

}  // namespace

std::int32_t CellNumber(std::int32_t reel, std::int32_t row) {
  // Row 2 on reel 3 of 5 is 1 x 5 + 3 = cell 8.
  return (row - 1) * Game.ReelCount + reel;
}

void EnterPayLine(std::int32_t line, const OneBased<std::int32_t, kMaxReels>& cells) {
  if (!Game.PayLines.Contains(line)) return;
  Game.PayLines[line].Cells = cells;
  // A line of the upper half is itself the place of a mirror and gets none of its own.
  if (line > kPlayedLineCount) return;

  // The mirror reverses only the reels in play, so that it stays a line of the same shape.
  const int reels = Game.ReelCount >= 1 && Game.ReelCount <= kMaxReels ? Game.ReelCount : 5;
  OneBased<std::int32_t, kMaxReels> mirrored;
  for (int reel = 1; reel <= reels; ++reel) mirrored[reel] = cells[reels + 1 - reel];
  Game.PayLines[line + kPlayedLineCount].Cells = mirrored;
}

void EnterShapePayLines() {
  if (Game.ReelCount <= 5) {
    EnterLines(kLines5x3);
  } else if (RowCount >= 4) {
    EnterLines(kLines6x4);
  } else {
    EnterLines(kLines6x3);
  }
}

// Covers the mirrored lines too, and clears the colours that RegisterPaylineButtons gives.
void ActivateAllPayLines() {
  for (TPayLine& line : Game.PayLines) {
    line.Active = 1;
    line.Colour = 0;
  }
}
