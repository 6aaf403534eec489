#include "game/window/reel_display_geometry.h"

#include <cmath>

RECT ReelDisplayBounds(const TReelDisplayLayoutInput& in, bool& placed) {
  placed = true;
  if (in.ScreenWidth == 800 || in.Windowed) {
    // The design sizes, laid on the backdrop as it is stretched over the client area: on an
    // 800 x 600 backdrop exactly these pixels; in a window or on a screen too small for an
    // 800 x 600 client area, the same share of the backdrop, so the reels stay over its reel
    // window instead of sliding over the info bar.
    const int designWidth = 750;
    const int designHeight = in.ButtonPanelHeight > 0 ? 430 : 420;
    const double fx = in.BackdropWidth / 800.0;
    const double fy = in.BackdropHeight / 600.0;
    const int width = static_cast<int>(std::lround(designWidth * fx));
    const int height = static_cast<int>(std::lround(designHeight * fy));
    const int top = in.BackdropHeight - static_cast<int>(std::lround((designHeight + in.ButtonPanelHeight + 10) * fy));
    const int left = static_cast<int>(std::lround((800 - designWidth) / 2 * fx));
    return RECT{left, top, left + width, top + height};
  }
  if (!in.GameStarted) {
    placed = false;
    return RECT{0, 0, 0, 0};
  }
  // Measured on the backdrop as well: the framed window's borders take their part of the
  // screen's width, and reels as wide as the screen would reach over the backdrop's strips at
  // the reel window's sides.
  const int width = static_cast<int>(std::lround(750 * in.BackdropWidth / 800.0));
  // Measured on the backdrop, not the screen: the framed window's caption and menu bar take
  // their part of the screen, and the backdrop is stretched over what is left. The button panel
  // and the 10-pixel gap above it are stretched with it: right on the panel the reels would
  // start below the reel window's top and cover its bottom edge.
  const double backdropScale = in.BackdropHeight / 600.0;
  const double panel = in.ScaleY > 0 ? in.ButtonPanelHeight / in.ScaleY : in.ButtonPanelHeight;
  const int height = in.BackdropHeight * 400 / 600 + 40;
  const int top = in.BackdropHeight - height - static_cast<int>(std::lround((panel + 10) * backdropScale));
  const int left = in.BackdropWidth / 2 - width / 2 - 2;
  return RECT{left, top, left + width, top + height};
}

SIZE ReelSurfaceSize(std::int32_t reels, std::int32_t rows) {
  return SIZE{reels * 138 + (reels - 1) * 5, rows == 4 ? 4 * 140 : 420};
}
