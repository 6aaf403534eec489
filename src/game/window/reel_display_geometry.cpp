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
  // Measured on the backdrop, not the screen: the framed window's caption and menu bar take
  // their part of the screen, and the backdrop is stretched over what is left. The button panel
  // and the 10-pixel gap above it are stretched with it: right on the panel the reels would
  // start below the reel window's top and cover its bottom edge.
  const double backdropScale = in.BackdropHeight / 600.0;
  const double panel = in.ScaleY > 0 ? in.ButtonPanelHeight / in.ScaleY : in.ButtonPanelHeight;
  const int height = in.BackdropHeight * 400 / 600 + 40;
  const int top = in.BackdropHeight - height - static_cast<int>(std::lround((panel + 10) * backdropScale));
  const int left = in.ScreenWidth / 2 - width / 2 - 2;
  return RECT{left, top, left + width, top + height};
}

SIZE ReelSurfaceSize(std::int32_t reels, std::int32_t rows) {
  return SIZE{reels * 138 + (reels - 1) * 5, rows == 4 ? 4 * 140 : 420};
}
