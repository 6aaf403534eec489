// The decisions start-up takes about the display from the command line, the settings and the
// screen: whether to switch the display to 800 x 600 (and at which colour depth), whether the
// main window is the sizeable 805 x 655 window or covers the screen with the design screen
// stretched over it, the stretch factors, the menu bar and the small-screen warning.
#pragma once

#include <cstdint>
#include <string>

// The window-mode switches of the first argument, and the colour switch of the first two.
bool IsWindowSwitch(const std::string& firstArgument);  // "/w" or "/W"
bool Wants32Bits(const std::string& firstArgument, const std::string& secondArgument);

struct TDisplayChange {
  bool Change = false;        // switch to 800 x 600
  std::int32_t Refresh = 75;  // first try; 60 Hz and 16 bits when that fails
  std::int32_t Depth = 16;
};

// Before anything else: the display is switched unless the first argument is a window switch,
// when full screen is forced or the screen is exactly 800 pixels wide.
TDisplayChange DecideDisplayChange(const std::string& firstArgument, const std::string& secondArgument,
                                   bool forceFullScreen, std::int32_t screenWidth);

// Screens at least 1024 pixels wide get the menu bar at start-up.
bool WantsMenuBar(std::int32_t screenWidth);

struct TWindowMode {
  std::int32_t RunInWindow = 0;
  std::int32_t ForceFullScreen = 0;
  bool Windowed = false;           // the sizeable 805 x 655 window
  double ScaleX = 1.0;             // design screen stretched over the display
  double ScaleY = 1.0;
  bool MenuBar = false;            // screens at least 1024 wide get the menu bar
  bool WarnSmallScreen = false;    // "This game requires a screen resolution of 800 x 600 or greater."
  double ScreenAspect = 0;
};

// After the profile is loaded, from the screen as it is now (after any switch). `runInWindow`
// is the player's stored option, `forceFullScreen` the settings record's.
TWindowMode DecideWindowMode(const std::string& firstArgument, std::int32_t runInWindow, bool forceFullScreen,
                             std::int32_t screenWidth, std::int32_t screenHeight);
