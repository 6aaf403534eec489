// The main window's input as the game defines it, in its own terms: keys, button numbers of the
// on-screen panel and the start menu, and points of the 800 x 600 design screen (turned into the
// backdrop's window pixels here, wherever the backdrop stands and however large it is shown).
#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../dx/manual_refresh_clock.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "framework/forms.h"
#include "game/bonus_feature.h"
#include "game/button_panel.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/machine_shapes.h"
#include "game/player_profile.h"
#include "game/window/later_screens.h"
#include "game/window/main_form.h"
#include "gtest_win.h"
#include "scratch_folder.h"
#include "started_game.h"

namespace {

// What the keys, buttons and the start menu open, recorded instead of shown.
class RecordedScreens : public TLaterScreens {
 public:
  std::vector<std::string> Statistics;
  int Skips = 0;
  void ShowStatistics(const std::string& page) override { Statistics.push_back(page); }
  void SkipFeature() override { ++Skips; }
};

// Centres of the panel's buttons on the design screen (the panel's top at 510).
struct PanelButton {
  int number;
  POINT centre;
};
const PanelButton kPanelButtons[] = {
    {2, {265, 560}},  {6, {730, 545}},  {7, {161, 527}},  {8, {274, 527}},
    {9, {386, 527}},  {10, {498, 527}}, {11, {615, 527}},
};
POINT PanelButtonCentre(int number) {
  for (const PanelButton& b : kPanelButtons)
    if (b.number == number) return b.centre;
  ADD_FAILURE() << "no centre for button " << number;
  return POINT{0, 0};
}

// The main window started in a data folder of its own, with the later screens recorded.
class MainFormInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, scratch_.Path()));
    form_ = StartMainWindow();
    ASSERT_NE(form_, nullptr);
    ASSERT_NE(Wexmoor, nullptr);
    form_->SetLaterScreens(&screens_);
    GameStarted = 1;
    Wexmoor->StartMenu.MenuUp = 0;
  }
  void TearDown() override {
    if (form_) form_->SetLaterScreens(nullptr);
    delete FormMainGame;
    Application->ProcessMessages();
    Application->ResetTerminated();
  }

  // A click on the backdrop at a point of the design screen.
  void ClickDesign(POINT design) {
    TDXDraw* backdrop = form_->DXDraw;
    const int x = static_cast<int>(std::lround(design.x * backdrop->Width() / double(backdrop->SurfaceWidth())));
    const int y = static_cast<int>(std::lround(design.y * backdrop->Height() / double(backdrop->SurfaceHeight())));
    form_->DXDrawMouseDown(backdrop, mbLeft, {}, x, y);
  }
  void PressKey(WORD key) { form_->FormKeyDown(form_, key, {}); }

  TFormMainGame* form_ = nullptr;
  RecordedScreens screens_;
  // The reel animation runs its frames without waiting for the display's refresh.
  TManualRefreshClock refresh_;
  ScratchFolder scratch_{"quintessa-input-test"};  // the data folder, removed with its files afterwards
  CurrentFolder current_{scratch_.Path()};         // the current folder while the test runs
};

}  // namespace

// F7 cuts a feature short to its last free game; with one game left or none it changes nothing,
// and while the pay table shows no key acts.
TEST_F(MainFormInputTest, F7LeavesOneFreeGameOfMoreAndAsksTheFeatureToSkip) {
  struct Case {
    std::int32_t left;
    bool payTableShown;
    std::int32_t leftAfter;
    int skips;
  } cases[] = {{9, false, 1, 1}, {2, false, 1, 1}, {1, false, 1, 0}, {0, false, 0, 0}, {9, true, 9, 0}};
  for (const Case& c : cases) {
    screens_.Skips = 0;
    Game.FreeGamesLeft = c.left;
    Game.PayTableShown = c.payTableShown ? 1 : 0;
    PressKey(VK_F7);
    EXPECT_EQ(Game.FreeGamesLeft, c.leftAfter) << c.left << (c.payTableShown ? " with the pay table" : "");
    EXPECT_EQ(screens_.Skips, c.skips) << c.left << (c.payTableShown ? " with the pay table" : "");
  }
  Game.PayTableShown = 0;
  Game.FreeGamesLeft = 0;
}

// While the start menu is up, a click on the backdrop goes to it and not to the button panel;
// its play button starts the game and brings the reels up. Over the help screen it takes no click.
TEST_F(MainFormInputTest, ABackdropClickGoesToTheStartMenuWhoseFirstButtonStartsPlay) {
  const POINT play{404, 310};
  const POINT bet80 = PanelButtonCentre(8);
  ASSERT_EQ(Game.BetPerLine, 8);

  // The menu down: the point of its play button is no button of the panel.
  GameStarted = 0;
  form_->DXDraw1->Hide();
  ClickDesign(play);
  EXPECT_EQ(GameStarted, 0);
  EXPECT_FALSE(form_->DXDraw1->Visible());

  // The menu up: the panel's buttons take no click, and over the help screen neither does the menu.
  Wexmoor->StartMenu.MenuUp = 1;
  ClickDesign(bet80);
  EXPECT_EQ(Game.BetPerLine, 8) << "the panel was tested under the start menu";
  EXPECT_EQ(Wexmoor->StartMenu.MenuUp, 1);
  Game.HelpShown = 1;
  ClickDesign(play);
  Game.HelpShown = 0;
  EXPECT_EQ(GameStarted, 0) << "the start menu took a click over the help screen";
  EXPECT_EQ(Wexmoor->StartMenu.MenuUp, 1);

  // Its play button: the game started, the menu put away, the reel display shown at its place.
  form_->DXDraw1->SetAlign(alClient);
  ClickDesign(play);
  EXPECT_EQ(GameStarted, 1);
  EXPECT_EQ(Wexmoor->StartMenu.MenuUp, 0);
  EXPECT_TRUE(form_->DXDraw1->Visible());
  EXPECT_EQ(form_->DXDraw1->Align(), alNone);
  EXPECT_TRUE(screens_.Statistics.empty());

  // With the menu put away the panel takes its clicks again.
  ClickDesign(bet80);
  EXPECT_EQ(Game.BetPerLine, 80);
}

// While the reels turn, the spin button and the bet buttons do nothing, while the statistics
// button still opens the statistics window; between spins each does its work.
TEST_F(MainFormInputTest, DuringASpinOnlyTheStatisticsButtonOfTheseActs) {
  struct Case {
    int button;
    std::int32_t betAfter;  // the bet per line once the button is clicked between spins
  };
  const Case bets[] = {{7, 8}, {8, 80}, {9, 160}, {10, 400}, {11, 800}};
  for (const bool spinning : {true, false}) {
    Game.BetPerLine = 8;
    Game.SpinWin = 300;
    Game.ShownWin = 120;
    screens_.Statistics.clear();
    Game.SpinInProgress = spinning ? 1 : 0;
    const std::int32_t played = Game.GamesPlayed;
    const double credits = Game.Credits;
    for (const Case& c : bets) {
      Game.BetPerLine = 1;  // no button's bet
      ClickDesign(PanelButtonCentre(c.button));
      EXPECT_EQ(Game.BetPerLine, spinning ? 1 : c.betAfter) << "button " << c.button << (spinning ? " during a spin" : "");
    }
    Game.BetPerLine = 8;
    if (spinning) {
      // The spin button: no new spin, nothing of one begun (the shown win stays short of the win).
      ClickDesign(PanelButtonCentre(6));
      EXPECT_EQ(Game.GamesPlayed, played);
      EXPECT_DOUBLE_EQ(Game.Credits, credits);
      EXPECT_DOUBLE_EQ(Game.ShownWin, 120) << "the spin button acted during a spin";
    }
    ClickDesign(PanelButtonCentre(2));
    EXPECT_EQ(screens_.Statistics, std::vector<std::string>{"Game Statistics"}) << (spinning ? "during a spin" : "");
    Game.SpinInProgress = 0;
    // The action itself holds back as well when a spin runs, whoever presses the button.
    if (spinning) {
      Game.SpinInProgress = 1;
      for (const int button : {6, 7, 8, 9, 10, 11}) form_->ButtonPanelAction(button);
      Game.SpinInProgress = 0;
      EXPECT_EQ(Game.BetPerLine, 8);
      EXPECT_EQ(Game.GamesPlayed, played);
      EXPECT_DOUBLE_EQ(Game.ShownWin, 120) << "a spin was begun during a spin";
    }
  }
}

// The tabs on the backdrop's left edge switch the machine's shape between spins and features; the
// six-by-three tab lays six by three out again even when it is already up, the other two only
// switch to a shape that is not up.
TEST_F(MainFormInputTest, TheShapeTabsSwitchAndTheSixByThreeTabEvenToItself) {
  enum Shape { FiveByThree = 5, SixByThree = 6, SixByFour = 7 };
  struct Case {
    Shape from, tab;
    bool spinning, feature;
    bool laidOut;  // the shape was laid out (anew): the shown win jumps to the win
    std::int32_t reels, rows;
  } cases[] = {
      {SixByThree, SixByThree, false, false, true, 6, 3},  {FiveByThree, FiveByThree, false, false, false, 5, 3},
      {SixByFour, SixByFour, false, false, false, 6, 4},   {SixByThree, SixByFour, false, false, true, 6, 4},
      {SixByFour, FiveByThree, false, false, true, 5, 3},  {FiveByThree, SixByThree, false, false, true, 6, 3},
      {FiveByThree, SixByThree, true, false, false, 5, 3}, {FiveByThree, SixByThree, false, true, false, 5, 3},
  };
  for (const Case& c : cases) {
    switch (c.from) {
      case FiveByThree: Make5Reel(); break;
      case SixByThree: Make6Reel(); break;
      case SixByFour: Make7Reel(); break;
    }
    Game.SpinWin = 700;
    Game.ShownWin = 20;
    Game.SpinInProgress = c.spinning ? 1 : 0;
    Game.FeatureActive = c.feature ? 1 : 0;
    // The middle of the tab where the backdrop draws it.
    const RECT tab = ShapeTabRect(c.tab);
    const POINT at{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    ClickDesign(at);
    Game.SpinInProgress = 0;
    Game.FeatureActive = 0;
    const std::string what = "from shape " + std::to_string(c.from) + " on tab " + std::to_string(c.tab) + " at (" +
                             std::to_string(at.x) + ", " + std::to_string(at.y) + ")" +
                             (c.spinning ? " during a spin" : "") + (c.feature ? " during a feature" : "");
    EXPECT_EQ(Game.ReelCount, c.reels) << what;
    EXPECT_EQ(RowCount, c.rows) << what;
    EXPECT_DOUBLE_EQ(Game.ShownWin, c.laidOut ? 700 : 20) << what;
  }
  Game.SpinWin = 0;
  Game.ShownWin = 0;
}

// The top bar shows which shape is in play: the tab of the shape just chosen is ringed in gold
// and lit, the other two are not.
TEST_F(MainFormInputTest, TheTopBarLightsTheTabOfTheShapeInPlay) {
  TDirectDrawSurface* design = form_->DesignSurface();
  ASSERT_NE(design, nullptr);
  // Pale gold just round a tab's edge (the ring), where an unlit tab has the bar's dark ground
  // and its own shadow.
  const auto ring = [&](std::int32_t shape) {
    const RECT tab = ShapeTabRect(shape);
    int count = 0;
    for (int y = tab.top - 2; y < tab.bottom + 2; ++y)
      for (int x = tab.left - 2; x < tab.right + 2; ++x) {
        if (x >= tab.left + 1 && x < tab.right - 1 && y >= tab.top + 1 && y < tab.bottom - 1) continue;
        const DWORD p = design->Pixels(x, y);
        const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
        count += red > 220 && green > 200 && blue < 200 ? 1 : 0;
      }
    return count;
  };
  for (const std::int32_t chosen : {6, 7, 5, 7}) {
    const RECT tab = ShapeTabRect(chosen);
    ClickDesign(POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    ASSERT_EQ(ShapeInPlay(), chosen);
    for (const std::int32_t other : {5, 6, 7}) {
      if (other == chosen) continue;
      EXPECT_GT(ring(chosen), 3 * ring(other) + 40) << "chosen " << chosen << ", beside " << other;
    }
  }
}
