// The start menu of the bonus engine (`TVorlundGameInterfaceStruct`): five buttons on the 800 x 600
// design screen, one above the other, and whether the menu is up. While it is up a click on the
// backdrop is tested against it instead of the button panel, and Space or Enter starts no spin.
// What each button does is the main window's business (it owns the screens they open).
#pragma once

#include <cstdint>
#include <vector>

#include "game/button_panel.h"

// The buttons' actions.
enum class TStartMenuButton : std::int32_t {
  Play = 1,        // play: the reel display comes up
  Statistics = 2,  // the statistics window, page "Game Statistics"
  TopTen = 3,      // the local top ten
  Help = 5,        // the help screen
  Exit = 6,        // end the program
};

class TVorlundGameInterfaceStruct {
 public:
  static constexpr int kButtonCount = 7;  // records 0..6; 0 and 4 are never laid out
  static constexpr std::int32_t kLeft = 297;
  static constexpr std::int32_t kRight = 512;

  // 600 - the pattern height of "buttons" + 1 (511 with the stored picture).
  std::int32_t Top = 511;
  TPanelButton Buttons[kButtonCount];
  // The menu is shown; cleared at construction, by a click on the reel display, by every paid
  // spin and by the play button.
  std::uint8_t MenuUp = 0;

  // Lays the buttons out (`InitButtons`); `buttonsPatternHeight` is the pattern height of the
  // backdrop picture "buttons" (90 in the stored image list).
  explicit TVorlundGameInterfaceStruct(std::int32_t buttonsPatternHeight = 90);
  void InitButtons(std::int32_t buttonsPatternHeight);

  // Every laid-out button holding the design-screen point (x1 <= x <= x2, y1 <= y <= y2), in the
  // menu's order; each is pressed in turn.
  std::vector<TStartMenuButton> HitTest(std::int32_t x, std::int32_t y) const;
};
