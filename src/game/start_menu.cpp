/*
 * Holds the click areas of the start menu's buttons and tells which of them a point falls in. One
 * table supplies both the rectangles and the order of the hit test. The constructor fills the
 * rectangles, so a new object can be asked at once.
 */
#include "game/start_menu.h"

namespace {

struct Row {
  TStartMenuButton Button;
  std::int32_t Y1, Y2;
};

// In the order the hit test walks them; each button is 44 pixels high.
constexpr Row kRows[] = {
    {TStartMenuButton::Play, 288, 332},     {TStartMenuButton::Statistics, 337, 381},
    {TStartMenuButton::TopTen, 435, 479},   {TStartMenuButton::Help, 483, 527},
    {TStartMenuButton::Exit, 533, 577},
};

}  // namespace

TVorlundGameInterfaceStruct::TVorlundGameInterfaceStruct(std::int32_t buttonsPatternHeight) {
  InitButtons(buttonsPatternHeight);
}

void TVorlundGameInterfaceStruct::InitButtons(std::int32_t buttonsPatternHeight) {
  // A pattern 150 high gives 451, the first of the last 150 rows when counting from 1 to 600.
  Top = 600 - buttonsPatternHeight + 1;
  for (TPanelButton& button : Buttons) button = TPanelButton{};
  for (const Row& row : kRows) {
    Buttons[static_cast<int>(row.Button)] = TPanelButton{kLeft, kRight, row.Y1, row.Y2, 1};
  }
}

std::vector<TStartMenuButton> TVorlundGameInterfaceStruct::HitTest(std::int32_t x, std::int32_t y) const {
  std::vector<TStartMenuButton> hits;
  for (const Row& row : kRows) {
    const TPanelButton& b = Buttons[static_cast<int>(row.Button)];
    // Both edges belong to the button: y = 332 still hits Play, while 333 to 336 hit nothing.
    if (b.Enabled && x >= b.X1 && x <= b.X2 && y >= b.Y1 && y <= b.Y2) hits.push_back(row.Button);
  }
  return hits;
}
