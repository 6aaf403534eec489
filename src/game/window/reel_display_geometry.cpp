#include "game/window/reel_display_geometry.h"

#include <cmath>

RECT ReelDisplayBounds(const TReelDisplayLayoutInput& in, bool& placed) {
  placed = true;
  if (in.ScreenWidth == 800 || in.Windowed) {
    const int width = 750;
    int height = in.ButtonPanelHeight > 0 ? 430 : 420;
    if (in.JackpotOption) height -= 10;
    const int top = in.BackdropHeight - height - in.ButtonPanelHeight - 10;
    const int left = (800 - width) / 2;
    return RECT{left, top, left + width, top + height};
  }
  if (!in.GameStarted) {
    placed = false;
    return RECT{0, 0, 0, 0};
  }
  const int width = static_cast<int>(std::lround(750 * in.ScaleX));
  // The backdrop's height, not the screen's: the framed window's caption takes its part of the
  // screen. And the 10-pixel gap above the button panel, stretched: right on the panel the
  // reels would start below the reel window's top and cover its bottom edge.
  const int height = in.BackdropHeight * 400 / 600 + 40;
  const int gap = static_cast<int>(std::lround(10 * in.ScaleY));
  const int top = in.BackdropHeight - height - in.ButtonPanelHeight - gap;
  const int left = in.ScreenWidth / 2 - width / 2 - 2;
  return RECT{left, top, left + width, top + height};
}

SIZE ReelSurfaceSize(std::int32_t reels, std::int32_t rows) {
  return SIZE{reels * 138 + (reels - 1) * 5, rows == 4 ? 4 * 140 : 420};
}
