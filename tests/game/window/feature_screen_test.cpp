// The feature's backdrop and the pay-table screen as the main window draws them, probed pixel by
// pixel on the design screen's back surface; the feature's labels above the reels.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../../dx/manual_refresh_clock.h"
#include "controls/panels.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "framework/extctrls.h"
#include "framework/forms.h"
#include "game/bonus_feature.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/window/main_form.h"
#include "game/window/screen_pictures.h"
#include "gtest_win.h"
#include "scratch_folder.h"
#include "started_game.h"

namespace {

constexpr std::int32_t kCounterColour = 12713983;

class FeatureScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = scratch_.Path();
    ResetGameGlobals();
    ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, folder_));
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    ShowAndGreet(form);
  }
  void TearDown() override {
    delete FormMainGame;
    Application->ProcessMessages();
    Application->ResetTerminated();
  }

  // The pixel of a picture of the screen list at (x, y) of the picture, as the design screen
  // holds it: the picture drawn alone on the design screen and read back (the screen under
  // test is drawn afterwards).
  DWORD PicturePixel(const std::string& name, int x, int y) {
    TDirectDrawSurface* design = form->DesignSurface();
    design->Fill(0);
    screen_pictures::Draw(form->DXMenu, name, design, 0, 0, 0);
    return design->Pixels(x, y);
  }

  // Pixels of `colour` in the rectangle.
  int CountColour(TDirectDrawSurface* surface, const RECT& rect, std::int32_t colour) {
    const DWORD device = surface->DeviceColor(colour);
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) count += surface->Pixels(x, y) == device;
    return count;
  }

  // Whether `upper` lies above `lower` among their parent's windows.
  static bool Above(TWinControl* upper, TWinControl* lower) {
    for (HWND w = GetWindow(upper->Handle(), GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
      if (w == lower->Handle()) return true;
    return false;
  }

  TFormMainGame* form = nullptr;
  // The reel animation runs its frames without waiting for the display's refresh.
  TManualRefreshClock refresh_;
  ScratchFolder scratch_{"quintessa-feature-screen"};  // the data folder, removed with its files afterwards
  std::string folder_;
  CurrentFolder current_{scratch_.Path()};  // the current folder while the test runs
};

TEST_F(FeatureScreenTest, EachStageLaysItsOwnBackdropAndCounterOverTheGame) {
  ASSERT_NE(Wexmoor, nullptr);
  TDirectDrawSurface* design = form->DesignSurface();
  ASSERT_NE(design, nullptr);

  // Normal play: the shape tabs' overlay in the corner, the plain background at the right.
  const DWORD background = PicturePixel("GameBG", 700, 20);
  const DWORD backgroundCorner = PicturePixel("GameBG", 40, 12);
  form->DrawGameScreen(false, 0);
  EXPECT_EQ(design->Pixels(700, 20), background);
  EXPECT_NE(design->Pixels(40, 12), backgroundCorner) << "the HELP tab";

  // Stage 1: the Mega spins overlay at (650, 0) with its counter; no shape tabs.
  Game.FeatureActive = 1;
  Wexmoor->Stage1Active = 1;
  Wexmoor->MegaSpins = 7;
  const DWORD overlay = PicturePixel("Megaoverlay", 50, 20);
  form->DrawGameScreen(false, 0);
  EXPECT_EQ(design->Pixels(700, 20), overlay);
  EXPECT_NE(overlay, background);
  EXPECT_EQ(design->Pixels(40, 12), backgroundCorner) << "the shape tabs are away during a feature";
  EXPECT_GT(CountColour(design, RECT{722, 44, 745, 66}, kCounterColour), 10) << "the Mega spins counter";

  // Stage 2: its own background, and the Diamond spins counter.
  Wexmoor->Stage1Active = 0;
  Wexmoor->Stage2Active = 1;
  Wexmoor->DiamondSpins = 12;
  const DWORD stage2 = PicturePixel("GameBG-feature", 60, 30);
  form->DrawGameScreen(false, 0);
  EXPECT_EQ(design->Pixels(60, 30), stage2);
  EXPECT_NE(stage2, PicturePixel("GameBG", 60, 30));
  form->DrawGameScreen(false, 0);
  EXPECT_GT(CountColour(design, RECT{733, 44, 760, 66}, kCounterColour), 10) << "the Diamond spins counter";
  EXPECT_EQ(CountColour(design, RECT{733, 68, 760, 90}, kCounterColour), 0) << "none lower down, under the reels";

  // Stage 3: the Diamond background.
  Wexmoor->Stage2Active = 0;
  Wexmoor->Stage3Active = 1;
  const DWORD stage3 = PicturePixel("GameBG-feature2", 60, 30);
  form->DrawGameScreen(false, 0);
  EXPECT_EQ(design->Pixels(60, 30), stage3);
  EXPECT_NE(stage3, stage2);

  // The info bar in the counters' colour in every stage.
  EXPECT_GT(CountColour(design, RECT{236, 8, 330, 28}, kCounterColour), 10) << "the stake";
  Wexmoor->Stage3Active = 0;
  Game.FeatureActive = 0;
}

// The panel's window as it paints itself, on a bitmap.
std::unique_ptr<TBitmap> PaintedPanel(TWinControl& panel) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  bitmap->SetSize(panel.Width(), panel.Height());
  panel.Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(bitmap->Canvas()->Handle()), 0);
  panel.Perform(WM_PAINT, reinterpret_cast<WPARAM>(bitmap->Canvas()->Handle()), 0);
  GdiFlush();
  return bitmap;
}

TEST_F(FeatureScreenTest, TheFeatureLabelsAreFramedPanelsWithTheirCaptionAtTheRight) {
  TLUXPanelFill* multiplier = form->LabelMultiplier;
  TLUXPanelFill* free = form->LabelFree;
  ASSERT_NE(multiplier, nullptr);
  ASSERT_NE(free, nullptr);
  ASSERT_NE(form->LabelRespin, nullptr);
  EXPECT_FALSE(multiplier->Visible());
  EXPECT_FALSE(free->Visible());
  EXPECT_FALSE(form->LabelRespin->Visible());

  Hooks().SetMultiplierLabel(" x 14 ");
  Hooks().SetMultiplierLabelVisible(true);
  Hooks().SetFeatureLabel("12 Free Games Remaining", true);
  EXPECT_TRUE(multiplier->Visible());
  EXPECT_EQ(multiplier->Caption(), " x 14 ");
  EXPECT_EQ(multiplier->Left(), form->DXDraw1->Left());
  EXPECT_EQ(free->Top(), form->DXDraw1->Top() - free->Height() - 5);
  EXPECT_EQ(free->Caption(), "12 Free Games Remaining");

  for (TLUXPanelFill* label : {multiplier, free}) {
    auto picture = PaintedPanel(*label);
    const int width = label->Width(), height = label->Height();
    int yellow = 0, magenta = 0, yellowLeft = width, yellowRight = -1;
    for (int y = 2; y < height - 2; ++y)
      for (int x = 2; x < width - 2; ++x) {
        const TColor p = picture->Canvas()->Pixels(x, y);
        magenta += p == clFuchsia;
        if (GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) < 90) {
          ++yellow;
          yellowLeft = std::min(yellowLeft, x);
          yellowRight = std::max(yellowRight, x);
        }
      }
    EXPECT_GT(magenta, (width - 4) * (height - 4) / 3) << label->Name() << ": filled with its colour";
    EXPECT_GT(yellow, 20) << label->Name() << ": its caption in yellow";
    EXPECT_GT(yellowRight, width / 2) << label->Name() << ": towards the right";
    EXPECT_NE(picture->Canvas()->Pixels(0, height / 2), clFuchsia) << label->Name() << ": framed";
  }
}

TEST_F(FeatureScreenTest, TheFeatureLabelStaysCentredAsItsTextChangesAndTheRespinLabelWaitsHidden) {
  TLUXPanelFill* free = form->LabelFree;
  TLUXPanelFill* respin = form->LabelRespin;
  ASSERT_NE(free, nullptr);
  ASSERT_NE(respin, nullptr);
  Hooks().PlaceFeatureLabels();
  const int middle = form->ClientWidth() / 2;
  // Texts of every width the feature shows, from game to game and stage to stage.
  for (const char* text : {"14 Free Games Remaining", "9 Free Games Remaining", "1 Extra Games Won",
                           "27 Diamond Games Remaining", " Feature Complete"}) {
    Hooks().SetFeatureLabel(text, true);
    EXPECT_NEAR(free->Left() + free->Width() / 2, middle, 1) << text;
  }

  // Shown by hand, moved away: each free game puts it back above the reels' right end, hidden.
  respin->SetBounds(3, 300, respin->Width(), respin->Height());
  respin->Show();
  Hooks().PlaceRespinLabel();
  EXPECT_FALSE(respin->Visible());
  EXPECT_EQ(respin->Top(), form->DXDraw1->Top() - respin->Height() - 3);
  EXPECT_EQ(respin->Left() + respin->Width(), form->DXDraw1->Left() + form->DXDraw1->Width());
  respin->Show();
  Hooks().HideRespinLabel();
  EXPECT_FALSE(respin->Visible());
}

TEST_F(FeatureScreenTest, ThePayTableShowsTheAmountsAndAClickReturnsToTheGamePayingTheWin) {
  TDirectDrawSurface* design = form->DesignSurface();
  ASSERT_NE(design, nullptr);
  Game.Credits = 1000;
  Game.SpinWin = 600;
  Game.BetPerLine = 8;

  // The jackpot's message strip, up over the reels as the pay table opens.
  auto* messageStrip = dynamic_cast<TWinControl*>(form->FindComponent("PanelScroll"));
  ASSERT_NE(messageStrip, nullptr);
  messageStrip->Show();
  messageStrip->BringToFront();

  const DWORD title = PicturePixel("Paytable", 400, 35);
  const DWORD teddy = PicturePixel("Paytable", 60, 250);
  form->NewShowPayTable();
  EXPECT_EQ(Game.PayTableShown, 1);
  EXPECT_FALSE(form->DXDraw1->Visible());
  EXPECT_TRUE(Above(form->PanelControl, form->DXDraw)) << "the option panel over the pay table";
  EXPECT_TRUE(Above(form->DXDraw, messageStrip)) << "the message strip under the pay table";
  messageStrip->Hide();
  EXPECT_DOUBLE_EQ(Game.Credits, 1600) << "the pending win is paid, not dropped";
  EXPECT_DOUBLE_EQ(Game.SpinWin, 0);
  // The picture, and beside the wild the rows "5  $24.00", "4  $8.00", "3  $3.20" in white
  // outlined in black at (215, 117), (215, 133), (215, 149).
  EXPECT_EQ(design->Pixels(400, 35), title);
  EXPECT_EQ(design->Pixels(60, 250), teddy);
  for (int row = 0; row < 3; ++row) {
    const RECT text{215, 117 + 16 * row, 290, 131 + 16 * row};
    EXPECT_GT(CountColour(design, text, 0xFFFFFF), 15) << "row " << row;
    EXPECT_GT(CountColour(design, text, 0x000000), 15) << "row " << row;
  }

  // A click anywhere on the backdrop returns to the reels.
  Game.SpinWin = 40;  // a win arriving while the screen is up is not lost either
  form->DXDrawMouseDown(form->DXDraw, mbLeft, {}, 10, 10);
  EXPECT_EQ(Game.PayTableShown, 0);
  EXPECT_TRUE(form->DXDraw1->Visible());
  EXPECT_DOUBLE_EQ(Game.Credits, 1640);
  EXPECT_DOUBLE_EQ(Game.SpinWin, 0);
}

}  // namespace
