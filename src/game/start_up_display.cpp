/*
 * Pure decisions about the display: the two arguments, the stored options and the screen size go
 * in, a filled record comes out, and no window or display mode is touched here. DecideWindowMode
 * settles Windowed first, because the stretch factors depend on it.
 */
#include "game/start_up_display.h"

bool IsWindowSwitch(const std::string& firstArgument) {
  return firstArgument == "/w" || firstArgument == "/W";
}

bool Wants32Bits(const std::string& firstArgument, const std::string& secondArgument) {
  return firstArgument == "/32" || secondArgument == "/32";
}

TDisplayChange DecideDisplayChange(const std::string& firstArgument, const std::string& secondArgument,
                                   bool forceFullScreen, std::int32_t screenWidth) {
  TDisplayChange change;
  change.Change = !IsWindowSwitch(firstArgument) && (forceFullScreen || screenWidth == 800);
  change.Depth = Wants32Bits(firstArgument, secondArgument) ? 32 : 16;
  return change;
}

TWindowMode DecideWindowMode(const std::string& firstArgument, std::int32_t runInWindow, bool forceFullScreen,
                             std::int32_t screenWidth, std::int32_t screenHeight) {
  TWindowMode mode;
  mode.MenuBar = WantsMenuBar(screenWidth);
  mode.WarnSmallScreen = screenHeight < 600;
  mode.ScreenAspect = screenHeight > 0 ? static_cast<double>(screenWidth) / screenHeight : 0;
  mode.RunInWindow = runInWindow;
  mode.ForceFullScreen = forceFullScreen ? 1 : 0;
  // A wide screen turns the window option on whatever the player stored: 1920 x 1080 gives about
  // 1.78 and passes, 1280 x 800 gives 1.6 and does not.
  if (mode.ScreenAspect > 1.65) mode.RunInWindow = 1;
  if (IsWindowSwitch(firstArgument)) {
    mode.RunInWindow = 1;
    mode.ForceFullScreen = 0;
    mode.Windowed = true;
  } else if (mode.ForceFullScreen == 0 && screenWidth != 800 && mode.RunInWindow == 1) {
    mode.Windowed = true;
  }
  // The stretch follows the window actually made: a window covering a display that is not 800
  // wide stretches the design screen over it.
  if (screenWidth != 800 && !mode.Windowed) {
    // A covered 1600 x 1200 screen gives 2.0 both ways; each axis has its own factor, so other
    // shapes distort.
    mode.ScaleX = screenWidth / 800.0;
    mode.ScaleY = screenHeight / 600.0;
  }
  // A width or height of 0 would leave a factor of 0 here.
  if (mode.ScaleX == 0) mode.ScaleX = 1.0;
  if (mode.ScaleY == 0) mode.ScaleY = 1.0;
  return mode;
}

bool WantsMenuBar(std::int32_t screenWidth) { return screenWidth >= 1024; }
