// Where the gamble's buttons and betting spots lie on the reel display, in surface pixels, and
// which of them a click hits. The card screen's six choice buttons follow the reel surface's
// size and the card picture's frame; the roulette board's spots are fixed on its 800 x 600
// surface.
#pragma once

#include <array>
#include <cstdint>

// A rectangle as the gamble keeps it: a point hits it when X1 <= x <= X2 and Y1 <= y <= Y2.
struct TGambleRect {
  std::int32_t X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;

  bool Contains(std::int32_t x, std::int32_t y) const { return X1 <= x && x <= X2 && Y1 <= y && y <= Y2; }
  bool operator==(const TGambleRect& other) const {
    return X1 == other.X1 && X2 == other.X2 && Y1 == other.Y1 && Y2 == other.Y2;
  }
};

// The screen geometry the gamble takes from the reel surface: its centre, the frame of one card
// picture, and its height and width.
struct TGambleGeometry {
  std::int32_t CentreX = 0;
  std::int32_t CentreY = 0;
  std::int32_t FrameWidth = 0;
  std::int32_t FrameHeight = 0;
  std::int32_t SurfaceHeight = 0;
  std::int32_t SurfaceWidth = 0;
};

// The card picture's frames are this wide.
constexpr std::int32_t kCardFrameWidth = 60;
// The geometry of a reel surface of `width` x `height` with card frames `frameHeight` high.
TGambleGeometry MakeGambleGeometry(std::int32_t width, std::int32_t height, std::int32_t frameHeight);

// The card buttons: 0..5 the six choices; the seventh is never laid out and never hit.
using TCardButtons = std::array<TGambleRect, 7>;
constexpr int kCardButtonsLaidOut = 6;
// Suits on the right (hearts at the top, spades at the bottom), red above black on the left.
void LayoutCardButtons(const TGambleGeometry& geometry, TCardButtons& buttons);
// The first of the choice buttons 0..5 holding the point, -1 for none.
std::int32_t CardButtonAt(const TCardButtons& buttons, std::int32_t x, std::int32_t y);

// The roulette spots, indexed by spot code 1..50; entry 0 is no spot and is never hit.
using TRouletteSpots = std::array<TGambleRect, 51>;
void LayoutRouletteSpots(TRouletteSpots& spots);
// The first spot 1..50 holding the point (the board's spots touch at their edges and the
// dozens overlap the rows on either side: the lower code wins), 0 for none.
std::int32_t SpotAt(const TRouletteSpots& spots, std::int32_t x, std::int32_t y);
// The corner of the board that leaves it without playing.
bool LeavesBoard(std::int32_t x, std::int32_t y);
// The top-left corner at which a picture `width` x `height` is centred on `rect`.
void CentreOn(const TGambleRect& rect, std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y);
