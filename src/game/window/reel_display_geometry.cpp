#include "game/window/reel_display_geometry.h"

#include <cmath>

RECT ReelDisplayBounds(const TReelDisplayLayoutInput& in, bool& placed) {
  placed = true;
  if (in.ScreenWidth == 800 || in.Windowed) {
    // The reel window of the design screen in design pixels, then in the pixels of the design
    // screen's control (which the 800 x 600 screen is stretched over).
    const int width = 750;
    int height = in.ButtonPanelHeight > 0 ? 430 : 420;
    if (in.JackpotOption) height -= 10;
    const double scaleY = in.ScaleY > 0 ? in.ScaleY : 1.0;
    const int panel = in.ButtonPanelHeight > 0 ? static_cast<int>(std::lround(in.ButtonPanelHeight / scaleY)) : 0;
    const int top = 600 - height - panel - 10;
    const int left = (800 - width) / 2;
    const double fx = in.DesignWidth > 0 ? in.DesignWidth / 800.0 : 1.0;
    const double fy = in.DesignHeight > 0 ? in.DesignHeight / 600.0 : 1.0;
    const LONG x = std::lround(left * fx);
    const LONG y = std::lround(top * fy);
    return RECT{x, y, x + std::lround(width * fx), y + std::lround(height * fy)};
  }
  if (!in.GameStarted) {
    placed = false;
    return RECT{0, 0, 0, 0};
  }
  const double scaleX = in.ScreenWidth / 800.0;
  const int width = static_cast<int>(std::lround(750 * scaleX));
  const int height = in.ScreenHeight * 400 / 600 + 40;
  // Full screen, the display sits right on the button panel (no gap as in the window).
  const int top = in.DesignHeight - height - in.ButtonPanelHeight;
  const int left = in.ScreenWidth / 2 - width / 2 - 2;
  return RECT{left, top, left + width, top + height};
}

SIZE ReelSurfaceSize(std::int32_t reels, std::int32_t rows) {
  return SIZE{reels * 138 + (reels - 1) * 5, rows == 4 ? 4 * 140 : 420};
}
