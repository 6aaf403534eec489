// Where the reel display sits over the design screen and how large its surface is.
#pragma once

#include <windows.h>

#include <cstdint>

struct TReelDisplayLayoutInput {
  int ScreenWidth = 800;
  int ScreenHeight = 600;
  bool Windowed = false;        // the 805 x 655 window
  bool GameStarted = false;
  int ButtonPanelHeight = 0;    // in window pixels (0: no panel picture)
  bool JackpotOption = false;   // the jackpot panel takes 10 pixels above the reels
  int DesignWidth = 800;        // the design screen's control, in window pixels
  int DesignHeight = 600;
  double ScaleY = 1.0;
};

// The reel display's bounds in window pixels; `placed` is false when the layout leaves them as
// they are (full screen before the game started).
RECT ReelDisplayBounds(const TReelDisplayLayoutInput& in, bool& placed);

// The reel surface: reels x 138 + (reels - 1) x 5 wide, 420 high for 3 rows, rows x 140 for 4.
SIZE ReelSurfaceSize(std::int32_t reels, std::int32_t rows);
