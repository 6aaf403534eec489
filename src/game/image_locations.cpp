/*
 * Lays the reel window out as a grid numbered row by row, resetting every cell's marks on the way.
 */
#include "game/image_locations.h"

TImageLocations ImageLocations;

void TImageLocations::Init() {
  const int reels = Game.ReelCount >= 1 ? Game.ReelCount : 1;
  CellCount = Game.ReelCount * RowCount;
  if (CellCount < 0) CellCount = 0;
  if (CellCount > kMaxCells) CellCount = kMaxCells;
  for (int cell = 1; cell <= kMaxCells; ++cell) {
    TImageCell& location = Cells[cell];
    location = TImageCell();
    if (cell > CellCount) {
      location.FaceDown = 0;
      continue;
    }
    const int row = (cell - 1) / reels + 1;
    // With 5 reels, cell 8 falls in row 2 at X 286, Top 140.
    location.X = ((cell - 1) % reels) * 143;
    location.Top = (row - 1) * 140;
    location.Bottom = location.Top + 140;
  }
}
