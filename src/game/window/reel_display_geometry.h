// Where the reel display sits over the design screen and how large its surface is.
#pragma once

#include <windows.h>

#include <cstdint>

struct TReelDisplayLayoutInput {
  int ScreenWidth = 800;
  int ScreenHeight = 600;
  bool Windowed = false;        // the 805 x 655 window
  bool GameStarted = false;
  int ButtonPanelHeight = 0;    // in window pixels, stretched by scale y (0: no panel picture)
  int BackdropWidth = 800;      // the design screen's control, in window pixels
  int BackdropHeight = 600;
  double ScaleX = 1.0;          // screen width / 800 when stretched, else 1
  double ScaleY = 1.0;          // screen height / 600 when stretched, else 1
};

// The reel display's bounds in window pixels; `placed` is false when the layout leaves them as
// they are (full screen before the game started).
// On an 800-pixel-wide screen and in the window, 750 design pixels wide and 430 high (420
// without the button panel) at left 25, its bottom 10 above the button panel, which sits on the
// backdrop's bottom edge: window pixels of the backdrop as it is stretched over the client area
// (the same numbers on an 800 x 600 backdrop). Stretched over a larger screen, 750 x (backdrop
// width / 800) wide and backdrop height x 400 / 600 + 40 high, centred on the backdrop (2 pixels
// to the left), its bottom above the button panel by the panel's and a 10-pixel gap's design
// heights stretched as the backdrop is: so it covers the backdrop's reel window as in the window,
// below the caption and menu bar of the framed full-screen window too.
// The jackpot bar changes none of this: it stands in the backdrop's band above the reel window,
// so the reels keep one place whether the jackpot is on or off.
RECT ReelDisplayBounds(const TReelDisplayLayoutInput& in, bool& placed);

// The reel surface: reels x 138 + (reels - 1) x 5 wide, 420 high for 3 rows, rows x 140 for 4.
SIZE ReelSurfaceSize(std::int32_t reels, std::int32_t rows);
