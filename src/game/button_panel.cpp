/*
 * Turns mouse points and keys into button numbers, shape numbers and commands, which the caller
 * carries out; apart from laying out the buttons, nothing here changes any state. The button
 * rectangles come from a fixed table and must be laid out for the current panel top before a point
 * is tested. Points and rectangles have to share one coordinate system, so a scaling function
 * converts control coordinates to those of the surface.
 */
#include "game/button_panel.h"

#include <cmath>

namespace {

// All four edges belong to the button, as the hit tests compare with <= on both sides.
struct Layout {
  std::int32_t X1, X2, Y1, Y2;
  bool BelowPanelTop;  // y relative to the panel top
};

// Buttons 1..17.
const Layout kLayout[TGameInterfaceStruct::kButtonCount] = {
    {105, 187, 37, 63, true},  {224, 306, 37, 63, true}, {343, 425, 37, 63, true}, {463, 545, 37, 63, true},
    {583, 665, 37, 63, true},  {693, 768, 15, 55, true}, {120, 202, 4, 30, true},  {233, 315, 4, 30, true},
    {345, 427, 4, 30, true},   {457, 539, 4, 30, true},  {574, 656, 4, 30, true},  {25, 90, 18, 63, true},
    {0, 82, 0, 25, false},     {0, 82, 3, 28, false},    {358, 440, 1, 27, false}, {752, 834, 0, 46, false},
    {752, 834, 49, 94, false},
};

}  // namespace

// Fills and enables all the buttons, so a later call also undoes any disabling. With a panel top
// of 600, button 1 spans y 637 to 663, while button 13 stays at 0 to 25. Slot 0 is blank, as
// buttons count from 1.
void TGameInterfaceStruct::LayoutButtons(std::int32_t panelTop) {
  PanelTop = panelTop;
  Buttons[0] = TPanelButton{};
  for (int k = 1; k <= kButtonCount; ++k) {
    const Layout& l = kLayout[k - 1];
    const std::int32_t offset = l.BelowPanelTop ? panelTop : 0;
    Buttons[k] = TPanelButton{l.X1, l.X2, l.Y1 + offset, l.Y2 + offset, 1};
  }
}

// The lowest number wins where buttons overlap, and 0 means none: with the panel lower down, the
// point 40, 10 gives 13.
std::int32_t TGameInterfaceStruct::ButtonPanelHitTest(std::int32_t x, std::int32_t y) const {
  for (int k = 1; k <= kButtonCount; ++k) {
    const TPanelButton& b = Buttons[k];
    if (b.Enabled && x >= b.X1 && x <= b.X2 && y >= b.Y1 && y <= b.Y2) return k;
  }
  return 0;
}

// The same test without stopping at the first hit, in rising order: the point 40, 10 gives 13 and
// 14.
std::vector<std::int32_t> TGameInterfaceStruct::ButtonPanelHits(std::int32_t x, std::int32_t y) const {
  std::vector<std::int32_t> hits;
  for (int k = 1; k <= kButtonCount; ++k) {
    const TPanelButton& b = Buttons[k];
    if (b.Enabled && x >= b.X1 && x <= b.X2 && y >= b.Y1 && y <= b.Y2) hits.push_back(k);
  }
  return hits;
}

bool ButtonBlockedDuringSpin(std::int32_t button) {
  return button == 1 || button == 3 || button == 4 || (button >= 6 && button <= 11);
}

// 0 means that the button sets no bet. The five that do are all blocked during a spin.
std::int32_t ButtonBetPerLine(std::int32_t button) {
  switch (button) {
    case 7: return 8;
    case 8: return 80;
    case 9: return 160;
    case 10: return 400;
    case 11: return 800;
    default: return 0;
  }
}

// In a control 500 wide showing a surface 1000 wide, x 100 becomes 200. An axis with a size of 0
// or less is left unscaled, which also avoids a division by zero.
POINT ControlToSurface(int x, int y, int controlWidth, int controlHeight, int surfaceWidth, int surfaceHeight) {
  POINT p{x, y};
  if (controlWidth > 0 && surfaceWidth > 0)
    p.x = static_cast<LONG>(std::lround(x / (static_cast<double>(controlWidth) / surfaceWidth)));
  if (controlHeight > 0 && surfaceHeight > 0)
    p.y = static_cast<LONG>(std::lround(y / (static_cast<double>(controlHeight) / surfaceHeight)));
  return p;
}

// One press can give several commands, in the order they are added: Shift+F3 without the pay table
// gives ShowOptionsPanel, then ToggleFastbars, because the switch ignores the shift keys.
std::vector<TKeyCommand> KeyDownCommands(WORD key, TShiftState shift, bool payTableShown) {
  std::vector<TKeyCommand> commands;
  // Keeps only the three keyboard keys, so other members of the set, such as a held mouse button,
  // do not spoil the "alone" tests.
  const TShiftState keyboardShift = shift * TShiftState{ssShift, ssAlt, ssCtrl};
  const bool shiftAlone = keyboardShift == TShiftState{ssShift};
  const bool altAlone = keyboardShift == TShiftState{ssAlt};
  if (key == VK_F3 && shiftAlone) commands.push_back(TKeyCommand::ShowOptionsPanel);
  if (key == VK_F9 && shiftAlone) commands.push_back(TKeyCommand::RepairSettings);
  if (!payTableShown) {
    switch (key) {
      case VK_F1: commands.push_back(TKeyCommand::Help); break;
      case VK_F3: commands.push_back(TKeyCommand::ToggleFastbars); break;
      case VK_F5: commands.push_back(TKeyCommand::SendBestScore); break;
      case VK_F7: commands.push_back(TKeyCommand::SkipFeature); break;
      case VK_F8: commands.push_back(TKeyCommand::TopTen); break;
      case VK_F10: commands.push_back(TKeyCommand::FastCash); break;
      case VK_F11: commands.push_back(TKeyCommand::ToggleUltrafast); break;
      case VK_F12: commands.push_back(TKeyCommand::ToggleAutoplay); break;
      case VK_SPACE:
      case VK_RETURN: commands.push_back(TKeyCommand::Spin); break;
      case VK_PAUSE: commands.push_back(TKeyCommand::Pause); break;
      case VK_ESCAPE: commands.push_back(TKeyCommand::Minimise); break;
      default: break;
    }
  }
  // Outside the pay table test, so Alt+F4 works with the table up as well.
  if (key == VK_F4 && altAlone) commands.push_back(TKeyCommand::EndProgram);
  return commands;
}

TLetterCommand KeyPressCommand(char key) {
  switch (key) {
    case 'A': case 'a': return TLetterCommand::Autoplay;
    case 'B': case 'b': return TLetterCommand::Bank;
    case 'C': case 'c': return TLetterCommand::RouletteStatistics;
    case 'H': case 'h': case 'T': case 't': return TLetterCommand::TopTen;
    case 'O': case 'o': return TLetterCommand::Statistics;
    case 'R': case 'r': return TLetterCommand::Roulette;
    case 'U': case 'u': return TLetterCommand::Ultrafast;
    case 'W': case 'w': return TLetterCommand::WinCounter;
    default: return TLetterCommand::None;
  }
}

// An unknown shape gets an empty rectangle, which no point can hit.
RECT ShapeTabRect(std::int32_t shape) {
  switch (shape) {
    case 5: return RECT{88, 5, 131, 29};
    case 6: return RECT{134, 5, 177, 29};
    case 7: return RECT{180, 5, 223, 29};
    default: return RECT{0, 0, 0, 0};
  }
}

// Right and bottom edges are outside, unlike those of the panel buttons: at y 10, x 130 gives
// shape 5, while 131 to 133 lie in the gap and give 0.
std::int32_t ShapeTabAt(std::int32_t x, std::int32_t y) {
  for (std::int32_t shape = 5; shape <= 7; ++shape) {
    const RECT tab = ShapeTabRect(shape);
    if (x >= tab.left && x < tab.right && y >= tab.top && y < tab.bottom) return shape;
  }
  return 0;
}
