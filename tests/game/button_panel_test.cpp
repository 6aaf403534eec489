/*
 * Pins the path from player input to game action. A mouse position is scaled from window pixels to
 * surface pixels, then looked up among the panel's buttons or the shape tabs, where 0 stands for
 * no hit; key codes and typed characters go through two separate mappings to commands. A panel is
 * laid out with LayoutButtons before it is asked about a point. The tables favour edges and near
 * misses.
 */
#include "game/button_panel.h"

#include "gtest_win.h"

// The arguments are the point, the control's size, then the surface's: 375 * 710 / 750 = 355 and
// 215 * 420 / 430 = 210.
TEST(ControlToSurface, DividesByTheRatioAndRounds) {
  // A 750 x 430 reel display over a 710 x 420 surface.
  POINT p = ControlToSurface(375, 215, 750, 430, 710, 420);
  EXPECT_EQ(p.x, 355);
  EXPECT_EQ(p.y, 210);
  // The design screen stretched over a 1024 x 768 window: 1.28 window pixels per design pixel.
  p = ControlToSurface(1000, 700, 1024, 768, 800, 600);
  EXPECT_EQ(p.x, 781);  // 781.25
  // Rounding goes to the nearest pixel: cutting the fraction off would give 546.
  EXPECT_EQ(p.y, 547);  // 546.875
  p = ControlToSurface(10, 10, 0, 0, 800, 600);  // no size yet: unchanged
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 10);
}

struct HitCase {
  int X, Y;
  int Button;
};

class ButtonPanelHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(ButtonPanelHitTest, FindsTheButtonOfThePoint) {
  TGameInterfaceStruct panel;
  panel.LayoutButtons(600 - 90);
  EXPECT_EQ(panel.ButtonPanelHitTest(GetParam().X, GetParam().Y), GetParam().Button);
}

// Edge pixels belong to the button: x 105 hits button 1 and 104 misses, x 768 hits button 6 and
// 769 misses. At (40, 10) buttons 13 and 14 overlap, and the single answer is the lower number.
INSTANTIATE_TEST_SUITE_P(Layout, ButtonPanelHitTest,
                         ::testing::Values(HitCase{105, 547, 1}, HitCase{187, 573, 1}, HitCase{104, 547, 0},
                                           HitCase{300, 560, 2}, HitCase{700, 540, 6}, HitCase{768, 565, 6},
                                           HitCase{769, 565, 0}, HitCase{120, 514, 7}, HitCase{656, 540, 11},
                                           HitCase{50, 550, 12}, HitCase{40, 10, 13}, HitCase{40, 27, 14},
                                           HitCase{400, 5, 15}, HitCase{760, 47, 0}, HitCase{760, 60, 17}));

struct HitsCase {
  int X, Y;
  std::vector<std::int32_t> Buttons;
};

class ButtonPanelHits : public ::testing::TestWithParam<HitsCase> {};

// Buttons 13 (no action) and 14 (help) overlap at y 3..25: a click there presses both, so the
// help screen opens from anywhere on button 14.
TEST_P(ButtonPanelHits, EveryButtonHoldingThePointInOrder) {
  TGameInterfaceStruct panel;
  panel.LayoutButtons(510);
  EXPECT_EQ(panel.ButtonPanelHits(GetParam().X, GetParam().Y), GetParam().Buttons);
}

// (0, 3) and (82, 25) are corners of the overlap; y 2 leaves button 13 alone, y 26 leaves 14
// alone, and x 83 is past both.
INSTANTIATE_TEST_SUITE_P(Layout, ButtonPanelHits,
                         ::testing::Values(HitsCase{40, 10, {13, 14}}, HitsCase{0, 3, {13, 14}},
                                           HitsCase{82, 25, {13, 14}}, HitsCase{40, 2, {13}},
                                           HitsCase{40, 26, {14}}, HitsCase{83, 10, {}},
                                           HitsCase{700, 540, {6}}, HitsCase{760, 47, {}}));

TEST(ButtonPanel, DisabledButtonsAndSpinBlocking) {
  TGameInterfaceStruct panel;
  panel.LayoutButtons(510);
  // Buttons is indexed by button number; switched off, button 6 no longer answers at a point where
  // the tables above find it.
  panel.Buttons[6].Enabled = 0;
  EXPECT_EQ(panel.ButtonPanelHitTest(700, 540), 0);
  for (int b : {1, 3, 4, 6, 7, 8, 9, 10, 11}) EXPECT_TRUE(ButtonBlockedDuringSpin(b)) << b;
  for (int b : {2, 5, 12, 14, 15}) EXPECT_FALSE(ButtonBlockedDuringSpin(b)) << b;
  EXPECT_EQ(ButtonBetPerLine(7), 8);
  EXPECT_EQ(ButtonBetPerLine(11), 800);
  EXPECT_EQ(ButtonBetPerLine(6), 0);
}

struct KeyCase {
  WORD Key;
  TShiftState Shift;
  bool PayTable;
  std::vector<TKeyCommand> Commands;
};

class KeyDownTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDownTest, MapsKeysToCommands) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(KeyDownCommands(c.Key, c.Shift, c.PayTable), c.Commands);
}

// Modifiers are matched exactly: F9 needs Shift, and Alt+F4 with Shift added does nothing.
// Shift+F3 gives two commands, each with its own condition: Ctrl takes away the options panel, an
// open pay table takes away the fastbars toggle. The pay table also stops Space from spinning, but
// not Alt+F4 from ending the program.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTest,
    ::testing::Values(
        KeyCase{VK_SPACE, {}, false, {TKeyCommand::Spin}}, KeyCase{VK_RETURN, {}, false, {TKeyCommand::Spin}},
        KeyCase{VK_SPACE, {}, true, {}}, KeyCase{VK_F1, {}, false, {TKeyCommand::Help}},
        KeyCase{VK_F3, {ssShift}, false, {TKeyCommand::ShowOptionsPanel, TKeyCommand::ToggleFastbars}},
        KeyCase{VK_F3, {ssShift, ssCtrl}, false, {TKeyCommand::ToggleFastbars}},
        KeyCase{VK_F3, {ssShift}, true, {TKeyCommand::ShowOptionsPanel}},
        KeyCase{VK_F9, {ssShift}, false, {TKeyCommand::RepairSettings}}, KeyCase{VK_F9, {}, false, {}},
        KeyCase{VK_F5, {}, false, {TKeyCommand::SendBestScore}}, KeyCase{VK_F7, {}, false, {TKeyCommand::SkipFeature}},
        KeyCase{VK_F8, {}, false, {TKeyCommand::TopTen}}, KeyCase{VK_F10, {}, false, {TKeyCommand::FastCash}},
        KeyCase{VK_F11, {}, false, {TKeyCommand::ToggleUltrafast}},
        KeyCase{VK_F12, {}, false, {TKeyCommand::ToggleAutoplay}}, KeyCase{VK_PAUSE, {}, false, {TKeyCommand::Pause}},
        KeyCase{VK_ESCAPE, {}, false, {TKeyCommand::Minimise}}, KeyCase{VK_F4, {ssAlt}, true, {TKeyCommand::EndProgram}},
        KeyCase{VK_F4, {ssAlt, ssShift}, false, {}}, KeyCase{'Q', {}, false, {}},
        // Mouse buttons held do not change what a key means.
        KeyCase{VK_F9, {ssShift, ssLeft}, false, {TKeyCommand::RepairSettings}}));

// These are typed characters, not key codes. A space must give None here because KeyDownCommands
// already turns VK_SPACE into a spin, and one press should not act twice.
TEST(KeyPress, LettersInEitherCaseAndOthersPassOn) {
  EXPECT_EQ(KeyPressCommand('a'), TLetterCommand::Autoplay);
  EXPECT_EQ(KeyPressCommand('A'), TLetterCommand::Autoplay);
  EXPECT_EQ(KeyPressCommand('b'), TLetterCommand::Bank);
  EXPECT_EQ(KeyPressCommand('C'), TLetterCommand::RouletteStatistics);
  EXPECT_EQ(KeyPressCommand('h'), TLetterCommand::TopTen);
  EXPECT_EQ(KeyPressCommand('T'), TLetterCommand::TopTen);
  EXPECT_EQ(KeyPressCommand('o'), TLetterCommand::Statistics);
  EXPECT_EQ(KeyPressCommand('R'), TLetterCommand::Roulette);
  EXPECT_EQ(KeyPressCommand('u'), TLetterCommand::Ultrafast);
  EXPECT_EQ(KeyPressCommand('W'), TLetterCommand::WinCounter);
  EXPECT_EQ(KeyPressCommand('x'), TLetterCommand::None);
  EXPECT_EQ(KeyPressCommand(' '), TLetterCommand::None);
  EXPECT_EQ(KeyPressCommand('1'), TLetterCommand::None);
}

TEST(ShapeTabs, TheThreeButtonsBesideTheHelpButtonInTheTopBar) {
  struct Case {
    std::int32_t x, y, shape;
  };
  // The tabs repeat every 46 pixels, from x 88, 134 and 180, and each takes 43 columns (88 to 130
  // for shape 5) and rows 5 to 28. The gaps between them give 0.
  const Case cases[] = {
      {88, 5, 5},   {130, 28, 5}, {131, 20, 0}, {134, 5, 6},  {176, 28, 6}, {180, 17, 7}, {222, 28, 7},
      {223, 17, 0}, {87, 17, 0},  {100, 4, 0},  {100, 29, 0}, {160, 29, 0}, {200, 60, 0}, {10, 70, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ShapeTabAt(c.x, c.y), c.shape) << c.x << ", " << c.y;
  // Clear of the help button (its click area reaches x 82) and above the jackpot bar's band.
  for (std::int32_t shape = 5; shape <= 7; ++shape) {
    EXPECT_GT(ShapeTabRect(shape).left, 82) << shape;
    EXPECT_LE(ShapeTabRect(shape).bottom, 31) << shape;
  }
}
