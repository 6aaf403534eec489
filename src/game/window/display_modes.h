// The display modes start-up, activation and shutdown work with: the mode found at start,
// changing it, and the screen's size the main window lays itself out on. A layer of its own, so that tests put a display in its place that records what
// was asked and answers as they choose (a test display cannot change modes, and a desktop's must
// not be changed by a test).
#pragma once

#include <windows.h>

#include <cstdint>

#include "game/game_state.h"

class TDisplayModeLayer {
 public:
  virtual ~TDisplayModeLayer() = default;
  // The current mode: width and height, bits per pixel and refresh rate, read from the
  // screen's device context.
  virtual TDisplaySettings Current();
  // Changes the display (the first enumerated mode record with these width, height, refresh rate
  // and bits per pixel; not stored in the registry). The system's result, 0 on success.
  virtual LONG Change(std::int32_t width, std::int32_t height, std::int32_t refresh, std::int32_t depth);
  // The primary screen's size in pixels, read afresh (after a change, the new mode's).
  virtual SIZE ScreenSize();
};

// The layer in use: the system's until another is installed.
TDisplayModeLayer& DisplayModes();
// Installs `layer` (not owned); nullptr puts the system's back.
void InstallDisplayModes(TDisplayModeLayer* layer);
// The screen's width and height as the layer in use reports them.
std::int32_t GameScreenWidth();
std::int32_t GameScreenHeight();
