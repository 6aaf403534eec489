/*
 * Reads and changes the display mode through the Windows API, behind a layer that can be swapped.
 * Callers reach it through `DisplayModes()`, and the width and height helpers do too, so an
 * installed replacement answers for them as well. `installed` is never null: it starts at the
 * system's layer and returns to it.
 */
#include "game/window/display_modes.h"

namespace {

TDisplayModeLayer systemModes;
TDisplayModeLayer* installed = &systemModes;

}  // namespace

TDisplaySettings TDisplayModeLayer::Current() {
  TDisplaySettings settings;
  HDC dc = GetDC(nullptr);
  settings.Width = GetDeviceCaps(dc, HORZRES);
  settings.Height = GetDeviceCaps(dc, VERTRES);
  settings.ColourDepth = GetDeviceCaps(dc, BITSPIXEL);
  settings.RefreshRate = GetDeviceCaps(dc, VREFRESH);
  ReleaseDC(nullptr, dc);
  return settings;
}

LONG TDisplayModeLayer::Change(std::int32_t width, std::int32_t height, std::int32_t refresh, std::int32_t depth) {
  DEVMODEA mode{};
  mode.dmSize = sizeof(mode);
  // Fills the record from mode 0 first; the four values asked for then overwrite its own.
  if (!EnumDisplaySettingsA(nullptr, 0, &mode)) return DISP_CHANGE_FAILED;
  mode.dmPelsWidth = static_cast<DWORD>(width);
  mode.dmPelsHeight = static_cast<DWORD>(height);
  mode.dmDisplayFrequency = static_cast<DWORD>(refresh);
  mode.dmBitsPerPel = static_cast<DWORD>(depth);
  // Windows takes from the record only the members flagged here.
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY | DM_BITSPERPEL;
  return ChangeDisplaySettingsA(&mode, 0);
}

SIZE TDisplayModeLayer::ScreenSize() {
  return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

TDisplayModeLayer& DisplayModes() { return *installed; }

void InstallDisplayModes(TDisplayModeLayer* layer) { installed = layer ? layer : &systemModes; }

std::int32_t GameScreenWidth() { return DisplayModes().ScreenSize().cx; }

std::int32_t GameScreenHeight() { return DisplayModes().ScreenSize().cy; }
