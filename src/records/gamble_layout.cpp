/*
 * Computes the rectangles of the card buttons and roulette spots and finds which one a point hits.
 * The layout functions fill an array indexed by choice or spot code, and the hit tests scan it
 * upwards, so the lowest code wins where rectangles meet. Lay out an array before testing points
 * against it.
 */
#include "records/gamble_layout.h"

TGambleGeometry MakeGambleGeometry(std::int32_t width, std::int32_t height, std::int32_t frameHeight) {
  TGambleGeometry geometry;
  geometry.CentreX = width / 2;
  geometry.CentreY = height / 2;
  geometry.FrameWidth = kCardFrameWidth;
  geometry.FrameHeight = frameHeight;
  geometry.SurfaceHeight = height;
  geometry.SurfaceWidth = width;
  return geometry;
}

void LayoutCardButtons(const TGambleGeometry& g, TCardButtons& buttons) {
  buttons = TCardButtons{};
  auto place = [&](std::int32_t choice, std::int32_t x, std::int32_t y) {
    buttons[static_cast<std::size_t>(choice)] = TGambleRect{x, x + g.FrameWidth, y, y + g.FrameHeight};
  };
  // The four suits form a column centred on CentreY: suit 3 starts two frames above it and suit 0
  // one frame below. Neighbours share an edge row, which goes to the lower suit.
  for (std::int32_t suit = 3; suit >= 0; --suit) {
    place(suit, g.SurfaceWidth - g.FrameWidth - 10, g.CentreY - g.FrameHeight * (suit - 1));
  }
  for (std::int32_t colour = 5; colour >= 4; --colour) place(colour, 10, g.CentreY - g.FrameHeight * (colour - 4));
}

std::int32_t CardButtonAt(const TCardButtons& buttons, std::int32_t x, std::int32_t y) {
  // Stops before the seventh rectangle, whose zeros would otherwise hold the point (0, 0).
  for (int choice = 0; choice < kCardButtonsLaidOut; ++choice) {
    if (buttons[static_cast<std::size_t>(choice)].Contains(x, y)) return choice;
  }
  return -1;
}

void LayoutRouletteSpots(TRouletteSpots& spots) {
  spots = TRouletteSpots{};
  for (std::int32_t n = 1; n <= 36; ++n) {
    // Three numbers share a column, multiples of three in the top row: 4 gives column 1, row 2 and
    // so x 398..424, y 310..351, while 3 gives column 0, row 0.
    const std::int32_t column = n / 3 - (n % 3 == 0 ? 1 : 0);
    const std::int32_t row = n % 3 == 0 ? 0 : n % 3 == 2 ? 1 : 2;
    const std::int32_t x1 = 370 + 28 * column;
    const std::int32_t y1 = 224 + 43 * row;
    spots[static_cast<std::size_t>(n)] = TGambleRect{x1, x1 + 26, y1, y1 + 41};
  }
  for (std::int32_t code = 37; code <= 39; ++code) {
    const std::int32_t x1 = 368 + 112 * (code - 37);
    spots[static_cast<std::size_t>(code)] = TGambleRect{x1, x1 + 114, 347, 388};
  }
  for (std::int32_t code = 40; code <= 45; ++code) {
    const std::int32_t x1 = 368 + 56 * (code - 40);
    spots[static_cast<std::size_t>(code)] = TGambleRect{x1, x1 + 58, 382, 423};
  }
  spots[46] = TGambleRect{330, 368, 288, 351};
  // Codes 48, 49 and 50 stand beside the top, bottom and middle rows, not in order down the board.
  spots[47] = TGambleRect{330, 368, 221, 287};
  spots[48] = TGambleRect{706, 732, 224, 265};
  spots[49] = TGambleRect{706, 732, 310, 351};
  spots[50] = TGambleRect{706, 732, 267, 308};
}

std::int32_t SpotAt(const TRouletteSpots& spots, std::int32_t x, std::int32_t y) {
  // Starts at 1 because the zero rectangle of entry 0 holds (0, 0). The point (400, 350) lies in
  // both 4 and 37 and gives 4.
  for (std::int32_t code = 1; code < static_cast<std::int32_t>(spots.size()); ++code) {
    if (spots[static_cast<std::size_t>(code)].Contains(x, y)) return code;
  }
  return 0;
}

bool LeavesBoard(std::int32_t x, std::int32_t y) { return x >= 690 && y >= 551; }

void CentreOn(const TGambleRect& rect, std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y) {
  // Integer halves: a picture 20 wide on x 370..396 starts at 383 - 10 = 373. A picture larger
  // than the rectangle starts outside it.
  x = (rect.X1 + rect.X2) / 2 - width / 2;
  y = (rect.Y1 + rect.Y2) / 2 - height / 2;
}
