/*
 * Checks which start menu buttons a point hits and how the menu is laid out. Menus are built
 * directly: a table of points goes through HitTest on a default one, and a second test reads the
 * fields set by the constructor and then by InitButtons.
 */
#include "game/start_menu.h"

#include <vector>

#include "gtest_win.h"

namespace {

using B = TStartMenuButton;

struct HitCase {
  std::int32_t x, y;
  // HitTest's whole result is compared with this list, so an empty one means that the point lies
  // on no button.
  std::vector<B> hits;
};

class StartMenuHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(StartMenuHitTest, APointPressesTheButtonsHoldingIt) {
  const HitCase& c = GetParam();
  const TVorlundGameInterfaceStruct menu;
  EXPECT_EQ(menu.HitTest(c.x, c.y), c.hits) << c.x << ", " << c.y;
}

INSTANTIATE_TEST_SUITE_P(
    Points, StartMenuHitTest,
    ::testing::Values(
        // Each button's corners count as inside.
        HitCase{297, 288, {B::Play}}, HitCase{512, 332, {B::Play}}, HitCase{400, 337, {B::Statistics}},
        HitCase{400, 381, {B::Statistics}}, HitCase{300, 435, {B::TopTen}}, HitCase{510, 479, {B::TopTen}},
        HitCase{400, 483, {B::Help}}, HitCase{400, 527, {B::Help}}, HitCase{400, 533, {B::Exit}},
        HitCase{512, 577, {B::Exit}},
        // Beside and between the buttons: nothing (no button 4 fills the gap at 382..434).
        HitCase{296, 300, {}}, HitCase{513, 300, {}}, HitCase{400, 287, {}}, HitCase{400, 334, {}},
        HitCase{400, 400, {}}, HitCase{400, 530, {}}, HitCase{400, 578, {}}, HitCase{0, 0, {}}));

TEST(StartMenu, IsLaidOutBelowTheButtonPictureAndStartsPutAway) {
  TVorlundGameInterfaceStruct menu(90);
  // Both expected tops fit 601 minus the argument: 601 - 90 = 511 here, and 601 - 100 = 501 once
  // InitButtons lays out the same object again.
  EXPECT_EQ(menu.Top, 511);
  EXPECT_EQ(menu.MenuUp, 0);
  EXPECT_EQ(menu.Buttons[0].Enabled, 0);
  EXPECT_EQ(menu.Buttons[4].Enabled, 0);
  for (int button : {1, 2, 3, 5, 6}) {
    EXPECT_EQ(menu.Buttons[button].Enabled, 1) << button;
    EXPECT_EQ(menu.Buttons[button].Y2 - menu.Buttons[button].Y1, 44) << button;
  }
  menu.InitButtons(100);
  EXPECT_EQ(menu.Top, 501);
}

}  // namespace
