#include "records/window/gamble_screens.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../dx/manual_refresh_clock.h"
#include "controls/panels.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "dx/picture_collection.h"
#include "framework/forms.h"
#include "framework/random.h"
#include "game/common_data.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/player_profile.h"
#include "game/window/main_form.h"
#include "records/card_rules.h"
#include "records/gamble.h"
#include "records/roulette_rules.h"
#include "gtest_win.h"
#include "scratch_folder.h"
#include "started_game.h"

namespace {

// The main window made in a data folder of its own, the game started and the gamble ready.
class GambleScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = scratch_.Path();
    ResetGameGlobals();
    ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, folder_));
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    ShowAndGreet(form);
    ASSERT_NE(Gamble, nullptr);
    ASSERT_NE(form->GambleScreens(), nullptr);
    // The gamble's waits pass at once.
    Game.Ultrafast = 1;
    Game.Greetings = 0;
  }
  void TearDown() override {
    delete FormMainGame;
    Application->ProcessMessages();
    Application->ResetTerminated();
  }

  TDirectDrawSurface* Reels() { return form->ReelSurface(); }
  TGambleScreens& Screens() { return *form->GambleScreens(); }

  // A pixel of a picture's pattern, as its image list holds it.
  DWORD PicturePixel(TComponent* list, const std::string& name, int pattern, int x, int y) {
    auto* images = dynamic_cast<TCustomDXImageList*>(list);
    EXPECT_NE(images, nullptr);
    if (!images) return 0xFFFFFFFF;
    TPictureCollectionItem* item = images->Items()->Find(name);
    const RECT cell = item->PatternRects(pattern);
    return item->Surfaces(0)->Pixels(cell.left + x, cell.top + y);
  }
  // The reel surface's pixel as red, green and blue.
  RGBQUAD Colour(int x, int y) {
    const DWORD p = Reels()->Pixels(x, y);
    return RGBQUAD{static_cast<BYTE>(p & 0xFF), static_cast<BYTE>((p >> 8) & 0xFF), static_cast<BYTE>((p >> 16) & 0xFF),
                   0};
  }
  // The pixels of a rectangle for which `is` holds.
  template <class Test>
  int CountIn(int x1, int y1, int x2, int y2, Test is) {
    int count = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) count += is(Colour(x, y)) ? 1 : 0;
    return count;
  }

  TFormMainGame* form = nullptr;
  // The reel animation runs its frames without waiting for the display's refresh.
  TManualRefreshClock refresh_;
  ScratchFolder scratch_{"quintessa-gamble-screens"};  // the data folder, removed with its files afterwards
  std::string folder_;
  CurrentFolder current_{scratch_.Path()};  // the current folder while the test runs
};

bool Yellow(RGBQUAD c) { return c.rgbRed > 230 && c.rgbGreen > 230 && c.rgbBlue < 60; }
bool White(RGBQUAD c) { return c.rgbRed > 240 && c.rgbGreen > 240 && c.rgbBlue > 240; }
// The cards' cream face.
bool CardFace(RGBQUAD c) { return c.rgbRed > 230 && c.rgbGreen > 230 && c.rgbBlue > 210; }
bool Red(RGBQUAD c) { return c.rgbRed > 130 && c.rgbRed > c.rgbGreen + 100 && c.rgbBlue < 90; }
bool Gold(RGBQUAD c) { return c.rgbRed > 200 && c.rgbGreen > 140 && c.rgbBlue < 120; }
bool Blue(RGBQUAD c) { return c.rgbRed < 20 && c.rgbGreen < 20 && c.rgbBlue > 235; }

}  // namespace

TEST_F(GambleScreensTest, TheCardScreenShowsTheOffersTheChoicesAndTheHistory) {
  Game.SpinWin = 100;
  Game.CardHistory = "01230123012301";
  Gamble->ButtonDoubleUpClick();
  ASSERT_EQ(form->DXDraw1->SurfaceWidth(), 710);
  ASSERT_EQ(form->DXDraw1->SurfaceHeight(), 420);

  // Each choice button shows its own card, unscaled, at its place: suits on the right from
  // x 640, red and black on the left from x 10.
  const int choiceAt[6][2] = {{640, 280}, {640, 210}, {640, 140}, {640, 70}, {10, 210}, {10, 140}};
  for (int choice = 0; choice < 6; ++choice) {
    for (const POINT offset : {POINT{30, 35}, POINT{8, 12}, POINT{50, 60}}) {
      EXPECT_EQ(Reels()->Pixels(choiceAt[choice][0] + offset.x, choiceAt[choice][1] + offset.y),
                PicturePixel(form->DXReel1, "DRB", choice, offset.x, offset.y))
          << "choice " << choice << " at +" << offset.x << "," << offset.y;
    }
  }
  // The card back, twice its size, in the middle: red with a gold heart.
  EXPECT_TRUE(Gold(Colour(347, 182)));
  EXPECT_TRUE(Red(Colour(297, 122)));
  EXPECT_TRUE(Red(Colour(395, 240)));
  // The frame round the screen.
  EXPECT_TRUE(White(Colour(1, 200)));
  EXPECT_TRUE(White(Colour(708, 200)));
  EXPECT_FALSE(White(Colour(3, 200)));
  // The yellow title and the white offers.
  EXPECT_GT(CountIn(170, 4, 540, 45, Yellow), 300);
  EXPECT_EQ(CountIn(0, 110, 80, 140, Yellow), 0);
  EXPECT_GT(CountIn(90, 200, 150, 230, White), 40);
  EXPECT_GT(CountIn(460, 200, 520, 230, White), 40);
  // The series text, yellow at (10, 380), and the history row of half-size cards at y 367,
  // newest first, from x 145 unless the text would run under its first card; equal digits
  // show alike.
  int textRight = 0;
  for (int y = 375; y < 405; ++y)
    for (int x = 5; x < 330; ++x)
      if (Yellow(Colour(x, y))) textRight = std::max(textRight, x);
  EXPECT_GT(textRight, 100) << "GAMBLES WON: 0";
  int rowLeft = 5;
  while (rowLeft < 400 && !CardFace(Colour(rowLeft, 367 + 20))) ++rowLeft;
  EXPECT_GT(rowLeft, textRight + 1) << "the first card lies clear of the series text";
  EXPECT_GE(rowLeft, 145);
  EXPECT_LT(rowLeft, 145 + 60) << "the row stays under the card";
  auto historyCard = [&](int k) { return Reels()->Pixels(rowLeft + 30 * (k - 1) + 15, 367 + 20); };
  EXPECT_EQ(historyCard(1), historyCard(5));   // spades
  EXPECT_EQ(historyCard(3), historyCard(7));   // diamonds
  EXPECT_NE(historyCard(1), historyCard(3));
  EXPECT_TRUE(Red(Colour(rowLeft + 60 + 15, 367 + 20)));

  // The drawn card over the back, and the result text.
  TGambleGeometry geometry = MakeGambleGeometry(710, 420, 70);
  Screens().DrawCard(geometry, cards::kHearts);
  EXPECT_TRUE(Red(Colour(347, 200)));
  EXPECT_FALSE(Gold(Colour(347, 182)));
  Screens().DrawCardResult(geometry, true);
  EXPECT_GT(CountIn(155, 260, 555, 320, Yellow), 500);
}

// The word the feature's end left in the band over the reels goes when the player gambles the
// feature's win, on either screen.
TEST_F(GambleScreensTest, EitherGambleScreenTakesTheFeaturesLastWordAway) {
  const struct {
    const char* screen;
    void (TGamble::*open)();
  } cases[] = {{"cards", &TGamble::ButtonDoubleUpClick}, {"roulette", &TGamble::StartGamble}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    Game.SpinWin = 100;
    Game.GambledThisWin = 0;
    Hooks().SetFeatureLabel(" Feature Complete", true);
    ASSERT_TRUE(form->LabelFree->Visible());
    (Gamble->*c.open)();
    EXPECT_EQ(Game.GambledThisWin, 1) << "the screen opened";
    EXPECT_FALSE(form->LabelFree->Visible());
    Gamble->LeaveRouletteBoard();
  }
}

TEST_F(GambleScreensTest, TheRouletteBoardFillsTheWindowWithItsSpotsWheelChipAndMarker) {
  Game.SpinWin = 100;
  Gamble->StartGamble();
  ASSERT_EQ(form->DXDraw1->SurfaceWidth(), 800);
  ASSERT_EQ(form->DXDraw1->SurfaceHeight(), 600);
  EXPECT_EQ(form->DXDraw1->Align(), alClient);
  // The board's background, unscaled, from the design screen's image list.
  for (const POINT p : {POINT{100, 300}, POINT{383, 245}, POINT{745, 575}, POINT{20, 20}}) {
    EXPECT_EQ(Reels()->Pixels(p.x, p.y), PicturePixel(form->DXMenu, "RTBackNew", 0, p.x, p.y)) << p.x << "," << p.y;
  }
  // The win line and the hint in white.
  EXPECT_GT(CountIn(445, 58, 560, 78, White), 40);
  EXPECT_GT(CountIn(415, 95, 700, 112, White), 100);

  // A turn of the wheel, the chip on the first dozen and the marker of a red 12.
  Screens().DrawWheelPattern(3);
  EXPECT_EQ(Reels()->Pixels(2 + 147, 200 + 147), PicturePixel(form->DXMenu, "RTWheelnew", 3, 147, 147));
  EXPECT_EQ(Reels()->Pixels(2 + 60, 200 + 200), PicturePixel(form->DXMenu, "RTWheelnew", 3, 60, 200));
  Screens().DrawChip(Gamble->Spots[roulette::kFirstDozen]);
  EXPECT_EQ(Reels()->Pixels(425, 367), PicturePixel(form->DXMenu, "RChip", 0, 15, 15));
  Screens().DrawDrawnNumber(12);
  EXPECT_EQ(Reels()->Pixels(38 + 111, 221 + 30), PicturePixel(form->DXMenu, "RTNewRedblack", 0, 111, 30));
  Screens().DrawDrawnNumber(13);
  EXPECT_EQ(Reels()->Pixels(38 + 111, 221 + 30), PicturePixel(form->DXMenu, "RTNewRedblack", 1, 111, 30));
  EXPECT_GT(CountIn(105, 295, 200, 360, White), 200);

  // The result flashing: white round blue, then blue round white, on the 0.
  const TGambleRect zero = Gamble->Spots[roulette::kZero];
  Screens().DrawResultFlash(1, roulette::kZero, zero, Gamble->Spots[roulette::kFirstDozen]);
  EXPECT_TRUE(White(Colour(zero.X1 - 1, zero.Y1 - 1)));
  EXPECT_TRUE(Blue(Colour(zero.X1 + 3, zero.Y2 - 6)));
  Screens().DrawResultFlash(2, roulette::kZero, zero, Gamble->Spots[roulette::kFirstDozen]);
  EXPECT_TRUE(Blue(Colour(zero.X1 - 1, zero.Y1 - 1)));
  EXPECT_TRUE(White(Colour(zero.X1 + 3, zero.Y2 - 6)));
}

TEST_F(GambleScreensTest, APlayedNumberShowsInTheRecentRowsAndTheReelsComeBack) {
  Game.SpinWin = 100;
  Gamble->StartGamble();
  SetRandSeed(29);  // in ultrafast mode, the hint of the board with the chip, then Random(38): 35, the number 36
  Gamble->PlaceChip(36);
  EXPECT_EQ(Gamble->Drawn, 36);
  EXPECT_DOUBLE_EQ(Game.SpinWin, 3500);
  // The board has been left: the reel display is back at its place over the reels.
  EXPECT_EQ(form->DXDraw1->Align(), alNone);
  EXPECT_EQ(form->DXDraw1->SurfaceWidth(), 710);

  // Opened again on the next win, the recent rows show the red 36 drawn and bet at the first place.
  Game.GambledThisWin = 0;
  Gamble->StartGamble();
  EXPECT_EQ(Reels()->Pixels(180 + 1, 543 + 25), PicturePixel(form->DXMenu, "RTRedblackNEW", 0, 1, 25));
  EXPECT_EQ(Reels()->Pixels(180 + 1, 570 + 25), PicturePixel(form->DXMenu, "RTRedblackNEW", 0, 1, 25));
  // The second place is still empty: the background shows.
  EXPECT_EQ(Reels()->Pixels(210 + 1, 543 + 25), PicturePixel(form->DXMenu, "RTBackNew", 0, 210 + 1, 543 + 25));
}

TEST_F(GambleScreensTest, TheTextRoutinesWriteOnTheirSurfaces) {
  Reels()->Fill(0);
  Screens().DrawPlainText("WWW", "Arial", 20, 10, 10, 0x00FFFF, 0, true, false);
  EXPECT_GT(CountIn(10, 10, 70, 40, Yellow), 50);
  Reels()->Fill(0);
  Screens().DrawShadowText("WWW", "Arial", 20, 10, 10, 0xFFFFFF, 0xFF0000, true, false);
  EXPECT_GT(CountIn(10, 10, 70, 40, White), 50);
  EXPECT_GT(CountIn(10, 10, 72, 42, Blue), 10);  // the shadow shows right and below
  Reels()->Fill(0);
  Screens().DrawOutlinedText("WWW", "Arial", 20, 10, 10, 0xFFFFFF, 0xFF0000, true, false, Reels());
  EXPECT_GT(CountIn(8, 8, 72, 42, Blue), 30);
  TDirectDrawSurface* backdrop = form->DesignSurface();
  ASSERT_NE(backdrop, nullptr);
  backdrop->Fill(0);
  Screens().DrawBackdropText("WWW", "Arial", 20, 10, 10, 0x00FFFF, 0, true, false);
  int yellow = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 70; ++x) yellow += backdrop->Pixels(x, y) == backdrop->DeviceColor(0x00FFFF);
  EXPECT_GT(yellow, 50);
}

TEST_F(GambleScreensTest, ClosingTheWindowDuringARoulettePlayPaysTheWinOnceAndKeepsIt) {
  Game.SpinWin = 100;
  Game.Credits = 1000;
  Gamble->StartGamble();
  // The close arrives while the wheel turns, before a number is drawn: the win is the win.
  PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
  Gamble->PlaceChip(roulette::kRed);
  EXPECT_TRUE(ProgramClosing);
  EXPECT_DOUBLE_EQ(Game.Credits, 1100);
  EXPECT_EQ(Gamble->History.Drawn[1], 0);
  EXPECT_EQ(Game.QuietSpin, 0);
  Application->ProcessMessages();
  EXPECT_DOUBLE_EQ(Game.Credits, 1100);
  ResetGameGlobals();
  Game.DataDir = folder_;
  LoadPlayerProfile();
  EXPECT_DOUBLE_EQ(Game.Credits, 1100);
}

TEST_F(GambleScreensTest, APictureSlidesInOverTheDarkenedScreenAndTwoHalvesCloseIn) {
  TDirectDrawSurface* backdrop = form->DesignSurface();
  ASSERT_NE(backdrop, nullptr);
  const DWORD before = backdrop->Pixels(20, 20);
  auto brightness = [](DWORD p) { return (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF); };

  // Darkening is left out in ultrafast mode.
  Game.Ultrafast = 1;
  Screens().SlideInImageOverScreen("BonusHeartsFeature", 0, true, false, true, false);
  EXPECT_EQ(backdrop->Pixels(20, 20), before);

  Game.Ultrafast = 0;
  Screens().SlideInImageOverScreen("BonusHeartsFeature", 0, false, false, true, true);
  // The 520 x 260 picture ends centred, on the last step of 4 pixels: its top-left corner at
  // (140, 168).
  auto* images = dynamic_cast<TCustomDXImageList*>(form->DXMenu);
  ASSERT_NE(images, nullptr);
  TPictureCollectionItem* picture = images->Items()->Find("BonusHeartsFeature");
  EXPECT_EQ(backdrop->Pixels(140 + 260, 168 + 130), PicturePixel(form->DXMenu, "BonusHeartsFeature", 0, 260, 130));
  EXPECT_EQ(backdrop->Pixels(140 + 100, 168 + 200), PicturePixel(form->DXMenu, "BonusHeartsFeature", 0, 100, 200));
  EXPECT_EQ(picture->Width(), 520);
  // Around it the snapshot of the screen, dimmed.
  EXPECT_LT(brightness(backdrop->Pixels(20, 20)) * 2, brightness(before) + 3);

  // The top ten's backdrop: its two halves come in from the sides and meet in the middle.
  Screens().DrawImageSequence("HSBack", 4, 0, form->DXDraw);
  EXPECT_EQ(backdrop->Pixels(200, 300), PicturePixel(form->DXMenu, "HSBack", 0, 202, 300));
  EXPECT_EQ(backdrop->Pixels(600, 300), PicturePixel(form->DXMenu, "HSBack", 1, 200, 300));
}

TEST_F(GambleScreensTest, TheEndOfAFeatureGamblesItsWinWithTheStoredChoice) {
  Gamble->SetAutoDoubleupChoice(cards::kRed);
  Game.SpinWin = 100;
  SetRandSeed(1000);  // clubs: red loses
  Hooks().AutoGambleAfterWin();
  EXPECT_DOUBLE_EQ(Game.SpinWin, 0);
  Game.SpinWin = 100;
  SetRandSeed(1007);  // diamonds: red wins x 2, and the win cannot be doubled again
  Hooks().AutoGambleAfterWin();
  EXPECT_DOUBLE_EQ(Game.SpinWin, 200);
  EXPECT_EQ(Game.GambledThisWin, 1);
  EXPECT_FALSE(Gamble->TakesClicks());
}

namespace {

// A coarse picture of a surface: the mean colour of each 50-pixel square.
std::vector<int> Signature(TDirectDrawSurface* surface) {
  std::vector<int> means;
  if (!surface) return means;
  for (int top = 0; top + 50 <= surface->Height(); top += 50) {
    for (int left = 0; left + 50 <= surface->Width(); left += 50) {
      int sum = 0;
      for (int y = top; y < top + 50; y += 5)
        for (int x = left; x < left + 50; x += 5) {
          const DWORD p = surface->Pixels(x, y);
          sum += (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF);
        }
      means.push_back(sum / 100);
    }
  }
  return means;
}

int SquaresChanged(const std::vector<int>& a, const std::vector<int>& b) {
  if (a.size() != b.size() || a.empty()) return 1000;
  int changed = 0;
  for (size_t i = 0; i < a.size(); ++i) changed += std::abs(a[i] - b[i]) > 12;
  return changed;
}

}  // namespace

// The drawing surfaces lost and restored, or rebuilt when the game is activated again in full
// screen, while a gamble screen is up: that screen comes back as it was.
TEST_F(GambleScreensTest, TheGambleScreensComeBackAfterTheSurfacesAreLostOrRebuilt) {
  struct Case {
    const char* What;
    void (*Open)();
    void (*Leave)();
  };
  const Case cases[] = {
      {"card", [] { Gamble->ButtonDoubleUpClick(); }, [] { Game.SpinWin = 0; }},
      {"roulette", [] { Gamble->StartGamble(); }, [] { Gamble->LeaveRouletteBoard(); }},
  };
  for (const Case& c : cases) {
    Game.SpinWin = 100;
    c.Open();
    Application->ProcessMessages();
    ASSERT_TRUE(Gamble->TakesClicks()) << c.What;
    const std::vector<int> before = Signature(Reels());
    form->DXDraw1->Restore();
    form->DXDraw->Restore();
    Application->ProcessMessages();
    EXPECT_LE(SquaresChanged(Signature(Reels()), before), 2) << c.What << ", lost";
    if (!CommonData) CommonData = new TCommonData();
    CommonData->ForceFullScreen = 1;
    form->AppOnActivate(form);
    Application->ProcessMessages();
    CommonData->ForceFullScreen = 0;
    EXPECT_LE(SquaresChanged(Signature(Reels()), before), 2) << c.What << ", rebuilt";
    EXPECT_TRUE(Gamble->TakesClicks()) << c.What;
    c.Leave();
    Application->ProcessMessages();
  }
}
