// The on-screen button panel along the bottom of the 800 x 600 design screen
// (`TGameInterfaceStruct`), and the mapping of keys and clicks to the game's actions.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/classes.h"

struct TPanelButton {
  std::int32_t X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  std::uint8_t Enabled = 0;
};

class TGameInterfaceStruct {
 public:
  static constexpr int kButtonCount = 17;  // buttons 1..17; record 0 stays empty
  std::int32_t PanelTop = 510;
  TPanelButton Buttons[kButtonCount + 1];

  // Lays buttons 1..17 out below `panelTop` (600 - the pattern height of "buttons").
  void LayoutButtons(std::int32_t panelTop);
  // The first enabled button (1..17) holding the design-screen point, 0 for none.
  std::int32_t ButtonPanelHitTest(std::int32_t x, std::int32_t y) const;
  // Every enabled button holding the point, in order: buttons 13 and 14 overlap, and a click
  // there presses both (13 does nothing, 14 opens the help screen).
  std::vector<std::int32_t> ButtonPanelHits(std::int32_t x, std::int32_t y) const;
};

// Buttons that do nothing while a spin runs (the hit test ends without action).
bool ButtonBlockedDuringSpin(std::int32_t button);
// The bet per line of buttons 7..11, 0 for other buttons.
std::int32_t ButtonBetPerLine(std::int32_t button);

// A point on a control converted to its drawing surface: x divided by (control width / surface
// width), y likewise, each rounded to the nearest integer.
POINT ControlToSurface(int x, int y, int controlWidth, int controlHeight, int surfaceWidth, int surfaceHeight);

// What keys ask for, in the order the main window carries them out.
enum class TKeyCommand {
  ShowOptionsPanel,  // Shift+F3
  RepairSettings,    // Shift+F9
  Help,              // F1
  ToggleFastbars,    // F3
  SendBestScore,     // F5
  SkipFeature,       // F7
  TopTen,            // F8
  FastCash,          // F10
  ToggleUltrafast,   // F11
  ToggleAutoplay,    // F12
  Spin,              // Space, Enter
  Pause,             // Pause
  Minimise,          // Esc
  EndProgram,        // Alt+F4
};
// Commands of a key down; `payTableShown` keeps the function keys and the spin out.
// Every key except while the pay table shows also ends the count-up and flashing (not listed).
std::vector<TKeyCommand> KeyDownCommands(WORD key, TShiftState shift, bool payTableShown);

enum class TLetterCommand { None, Autoplay, Bank, RouletteStatistics, TopTen, Statistics, Roulette, Ultrafast, WinCounter };
// The command of a typed letter (either case); None for other characters, which pass on.
TLetterCommand KeyPressCommand(char key);

// The machine-shape buttons in the top bar of the design screen, right of the help button: 5
// (5 x 3), 6 (6 x 3), 7 (6 x 4) or 0 for a point outside them. They stand above the band the
// jackpot bar takes and clear of the reel display in every mode.
std::int32_t ShapeTabAt(std::int32_t x, std::int32_t y);
// The tab of shape 5, 6 or 7 on the design screen (right and bottom exclusive); empty for others.
RECT ShapeTabRect(std::int32_t shape);
