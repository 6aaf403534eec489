#include "game/window/main_form.h"

#include <windows.h>

#include <string>
#include <vector>

#include "../../dx/manual_refresh_clock.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "framework/forms.h"
#include "framework/jpeg.h"
#include "framework/stdctrls.h"
#include "game/bonus_feature.h"
#include "game/common_data.h"
#include "game/game_definition.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/player_profile.h"
#include "game/window/screen_pictures.h"
#include "game/window/view_form.h"
#include "records/gamble.h"
#include "gtest_win.h"

namespace {

std::string lastErrorBox;
int haltCode = -1;

void RecordErrorBox(const std::string& text) { lastErrorBox = text; }

// A click on a window once the help screen waits for it, from a thread timer (the wait runs it).
HWND clickTarget = nullptr;
bool helpShownAtClick = false;
void CALLBACK ClickLater(HWND, UINT, UINT_PTR id, DWORD) {
  if (!Game.HelpShown) return;
  KillTimer(nullptr, id);
  helpShownAtClick = true;
  PostMessageA(clickTarget, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 300));
  PostMessageA(clickTarget, WM_LBUTTONUP, 0, MAKELPARAM(400, 300));
}
void RecordHalt(int code) { haltCode = code; }

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A data folder of its own as the current folder, the start-up globals put back, and the fatal
// start-up path caught instead of ending the test program.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "quintessa-app-test-" + std::to_string(GetCurrentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    CreateDirectoryA(folder_.c_str(), nullptr);
    GetCurrentDirectoryA(MAX_PATH, previous_);
    SetCurrentDirectoryA(folder_.c_str());
    ResetGameGlobals();
    lastErrorBox.clear();
    haltCode = -1;
    StartUpErrorBox = RecordErrorBox;
    HaltProgram = RecordHalt;
  }
  void TearDown() override {
    delete FormMainGame;
    Application->ProcessMessages();
    Application->ResetTerminated();
    SetCurrentDirectoryA(previous_);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder_ + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        DeleteFileA((folder_ + "\\" + found.cFileName).c_str());
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(folder_.c_str());
    RemoveDirectoryA((folder_ + "Z").c_str());
  }
  void CopyGameDefinition() {
    const std::string name = std::string(kDataFilePrefixForTests) + "-gres.txt";
    ASSERT_TRUE(CopyFileA((std::string(GAME_DATA_FOLDER) + "/" + name).c_str(), (folder_ + "\\" + name).c_str(), FALSE));
  }
  static constexpr const char* kDataFilePrefixForTests = "EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191";
  // The reel animation runs its frames without waiting for the display's refresh.
  TManualRefreshClock refresh_;
  std::string folder_;
  char previous_[MAX_PATH] = {0};
};

}  // namespace

TEST_F(MainFormTest, AMissingGameDefinitionEndsTheStartWithItsMessageAndWritesNothing) {
  TFormMainGame* form = nullptr;
  Application->CreateForm(form);
  EXPECT_EQ(lastErrorBox, "A critical game file is damaged. Please reinstall this game.");
  EXPECT_EQ(haltCode, 1);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->StartAborted());
  // Nothing after the definition ran: no profile loaded, no machine laid out.
  EXPECT_EQ(Game.ReelCount, 6);
  EXPECT_FALSE(FileExists(folder_ + "\\EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-g.txt"));
}

TEST_F(MainFormTest, ADamagedGameDefinitionEndsTheStartToo) {
  const std::string name = folder_ + "\\EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-gres.txt";
  HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, "short", 5, &written, nullptr);
  CloseHandle(file);
  TFormMainGame* form = nullptr;
  Application->CreateForm(form);
  EXPECT_TRUE(form->StartAborted());
  EXPECT_EQ(lastErrorBox, "A critical game file is damaged. Please reinstall this game.");
  EXPECT_FALSE(FileExists(folder_ + "\\EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-g.txt"));
}

TEST_F(MainFormTest, StartsComposesTheScreenAndShutsDownPayingThePendingWin) {
  CopyGameDefinition();
  TFormMainGame* form = nullptr;
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(FormMainGame, form);
  EXPECT_EQ(lastErrorBox, "");
  EXPECT_EQ(Game.ReelCount, 5);
  EXPECT_EQ(RowCount, 3);
  EXPECT_EQ(Game.GameId, 36);
  EXPECT_EQ(ReelStep, 20);
  EXPECT_EQ(WildSymbol, 9);
  // The button panel from the height of "buttons" (90) at its place.
  EXPECT_EQ(form->ButtonPanel().PanelTop, 510);

  form->Show();
  Application->ProcessMessages();
  form->PlayGreeting();
  Application->ProcessMessages();
  EXPECT_TRUE(GameStarted);
  ASSERT_NE(form->DXDraw1, nullptr);
  EXPECT_TRUE(form->DXDraw1->Visible());
  EXPECT_EQ(form->DXDraw1->SurfaceWidth(), 710);
  EXPECT_EQ(form->DXDraw1->SurfaceHeight(), 420);

  TDirectDrawSurface* reels = form->ReelSurface();
  ASSERT_NE(reels, nullptr);
  if (screen_pictures::Available()) {
    // Each cell shows its symbol's picture; the picture of the cell's symbol is what is there.
    for (int reel = 1; reel <= 5; ++reel) {
      const int x = (reel - 1) * 143 + 69;
      EXPECT_NE(reels->Pixels(x, 12), 0u) << "reel " << reel;
      EXPECT_NE(reels->Pixels(x, 140 + 12), 0u) << "reel " << reel;
    }
    TDirectDrawSurface* design = form->DesignSurface();
    ASSERT_NE(design, nullptr);
    EXPECT_NE(design->Pixels(400, 300), 0u);
  }

  // A rebuild of both drawing components (a drag of the window) redraws both screens.
  form->DXDraw->Finalize();
  form->DXDraw1->Finalize();
  form->DXDraw->Initialize();
  form->DXDraw1->Initialize();
  Application->ProcessMessages();
  reels = form->ReelSurface();
  ASSERT_NE(reels, nullptr);
  ASSERT_NE(form->DesignSurface(), nullptr);
  if (screen_pictures::Available()) {
    EXPECT_NE(reels->Pixels(69, 12), 0u);
    EXPECT_NE(form->DesignSurface()->Pixels(400, 300), 0u);
  }

  // Closing pays the pending win into the credits and saves it.
  Game.Credits = 1000;
  Game.SpinWin = 250;
  form->Close();
  Application->ProcessMessages();
  EXPECT_TRUE(ProgramClosing);
  EXPECT_DOUBLE_EQ(Game.Credits, 1250);
  ResetGameGlobals();
  Game.DataDir = folder_;
  LoadPlayerProfile();
  EXPECT_DOUBLE_EQ(Game.Credits, 1250);
}

TEST_F(MainFormTest, ClicksKeysAndTheSpinKeyDriveTheGame) {
  CopyGameDefinition();
  TFormMainGame* form = nullptr;
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  form->Show();
  Application->ProcessMessages();
  form->PlayGreeting();
  Application->ProcessMessages();
  TDXDraw* design = form->DXDraw;
  // Window pixels of a design-screen point on the stretched design screen.
  auto windowPoint = [&](int x, int y) {
    return POINT{static_cast<LONG>(x * design->Width() / 800.0), static_cast<LONG>(y * design->Height() / 600.0)};
  };

  // The "BET 80" button of the panel (233..315 x 514..540 in design pixels).
  POINT p = windowPoint(274, 527);
  form->DXDrawMouseDown(design, mbLeft, {}, p.x, p.y);
  EXPECT_EQ(Game.BetPerLine, 80);
  p = windowPoint(615, 517);  // "BET 800"
  form->DXDrawMouseDown(design, mbLeft, {}, p.x, p.y);
  EXPECT_EQ(Game.BetPerLine, 800);
  p = windowPoint(150, 517);  // "BET 8"
  form->DXDrawMouseDown(design, mbLeft, {}, p.x, p.y);
  EXPECT_EQ(Game.BetPerLine, 8);

  // The second shape tab: six reels by three rows, on a wider reel surface.
  p = windowPoint(20, 70);
  form->DXDrawMouseDown(design, mbLeft, {}, p.x, p.y);
  EXPECT_EQ(Game.ReelCount, 6);
  EXPECT_EQ(form->DXDraw1->SurfaceWidth(), 853);
  p = windowPoint(20, 45);
  form->DXDrawMouseDown(design, mbLeft, {}, p.x, p.y);
  EXPECT_EQ(Game.ReelCount, 5);
  EXPECT_EQ(form->DXDraw1->SurfaceWidth(), 710);

  // The help button (14) lies under the empty button 13: a click on both still opens help, which
  // puts its picture up and waits for a click on the backdrop (made here a moment later).
  clickTarget = design->Handle();
  helpShownAtClick = false;
  SetTimer(nullptr, 0, 100, ClickLater);
  p = windowPoint(40, 12);
  form->DXDrawMouseDown(design, mbLeft, {}, p.x, p.y);
  EXPECT_TRUE(helpShownAtClick);
  EXPECT_FALSE(Game.HelpShown);
  EXPECT_TRUE(form->DXDraw1->Visible());

  // While a click is awaited, the first click only ends the wait.
  form->DXClicked = false;
  p = windowPoint(274, 527);
  form->DXDrawMouseDown(design, mbLeft, {}, p.x, p.y);
  EXPECT_TRUE(form->DXClicked);
  EXPECT_EQ(Game.BetPerLine, 8);

  // B banks what lies above 500,000 credits; with less it does nothing.
  Game.Credits = 600000;
  Game.Bank = 0;
  char key = 'b';
  form->FormKeyPress(form, key);
  EXPECT_EQ(key, 0);
  EXPECT_DOUBLE_EQ(Game.Credits, 500000);
  EXPECT_DOUBLE_EQ(Game.Bank, 100000);
  Game.Credits = 300000;
  key = 'B';
  form->FormKeyPress(form, key);
  EXPECT_DOUBLE_EQ(Game.Credits, 300000);
  key = '5';
  form->FormKeyPress(form, key);
  EXPECT_EQ(key, '5');  // not a letter of the game: passed on

  // Any key shows the whole win at once.
  Game.SpinWin = 400;
  Game.ShownWin = 100;
  WORD other = 'Q';
  form->FormKeyDown(form, other, {});
  EXPECT_DOUBLE_EQ(Game.ShownWin, 400);
  Game.SpinWin = 0;
  Game.ShownWin = 0;

  // Space posted to the window spins once: the stake is taken and the game counted.
  Game.Credits = 10000;
  const std::int32_t played = Game.GamesPlayed;
  PostMessageA(form->Handle(), WM_KEYDOWN, VK_SPACE, 0x00390001);
  for (int i = 0; i < 200 && Game.GamesPlayed == played; ++i) {
    Application->ProcessMessages();
    Sleep(10);
  }
  EXPECT_EQ(Game.GamesPlayed, played + 1);
  EXPECT_FALSE(Game.SpinInProgress);
  EXPECT_DOUBLE_EQ(Game.Credits, 10000 - 25 * 8);

  // A click on the reel display goes to the gamble screen, unless a jackpot win is pending.
  ASSERT_NE(Gamble, nullptr);
  struct PendingJackpot : GameHooks {
    bool Won = true;
    bool JackpotWon() override { return Won; }
  } jackpot;
  GameHooks* formHooks = &Hooks();
  InstallGameHooks(&jackpot);
  Game.SpinWin = 100;
  Game.Ultrafast = 1;  // the gamble's waits pass at once
  Gamble->ButtonDoubleUpClick();
  ASSERT_TRUE(Gamble->TakesClicks());
  // The black card's button, in window pixels of the reel display.
  const TGambleRect& black = Gamble->CardButtons[4];
  const int x = (black.X1 + black.X2) / 2 * form->DXDraw1->Width() / form->DXDraw1->SurfaceWidth();
  const int y = (black.Y1 + black.Y2) / 2 * form->DXDraw1->Height() / form->DXDraw1->SurfaceHeight();
  ASSERT_NE(Wexmoor, nullptr);
  Wexmoor->StartMenu.MenuUp = 1;
  form->DXDraw1MouseDown(form->DXDraw1, mbLeft, {}, x, y);
  EXPECT_DOUBLE_EQ(Game.SpinWin, 100);
  EXPECT_EQ(Wexmoor->StartMenu.MenuUp, 0) << "a click on the reels puts the start menu away";
  jackpot.Won = false;
  Wexmoor->StartMenu.MenuUp = 1;
  form->DXDraw1MouseDown(form->DXDraw1, mbLeft, {}, x, y);
  EXPECT_NE(Game.SpinWin, 100);  // doubled or lost
  EXPECT_EQ(Wexmoor->StartMenu.MenuUp, 0);
  InstallGameHooks(formHooks);
  Game.Ultrafast = 0;
}

TEST(ViewForm, TheImageViewerClosesWithItsButton) {
  TFormView* view = new TFormView(Application);
  EXPECT_EQ(view->Caption(), "Zelmora Image Viewer");
  ASSERT_NE(view->Button3, nullptr);
  EXPECT_EQ(view->Button3->Caption(), "&Close");
  view->Show();
  Application->ProcessMessages();
  EXPECT_TRUE(view->Visible());
  view->Button3->OnClick(view->Button3);
  Application->ProcessMessages();
  EXPECT_FALSE(view->Visible());
  delete view;
}


TEST_F(MainFormTest, ThePictureSwitchFileReplacesTheBadgeAndAnUnreadableOneKeepsIt) {
  CopyGameDefinition();
  TFormMainGame* form = nullptr;
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  const int width = screen_pictures::Width(form->DXReel1, "ImageHSP");
  const int height = screen_pictures::Height(form->DXReel1, "ImageHSP");
  ASSERT_GT(width, 0);

  // Without the switch on the command line nothing changes.
  EXPECT_FALSE(form->LoadPictureSwitch());

  // A file that is not a JPEG raises and leaves the badge as it was.
  const std::string file = TFormMainGame::kPictureSwitchFile;
  HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(handle, "not a picture", 13, &written, nullptr);
  CloseHandle(handle);
  EXPECT_ANY_THROW(screen_pictures::LoadPictureFromFile(form->DXReel1, "ImageHSP", file));
  EXPECT_EQ(screen_pictures::Width(form->DXReel1, "ImageHSP"), width);
  EXPECT_EQ(screen_pictures::Height(form->DXReel1, "ImageHSP"), height);

  // A real JPEG of another size takes its place.
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(40, 20);
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  jpeg.SaveToFile(file);
  EXPECT_TRUE(screen_pictures::LoadPictureFromFile(form->DXReel1, "ImageHSP", file));
  EXPECT_EQ(screen_pictures::Width(form->DXReel1, "ImageHSP"), 40);
  EXPECT_EQ(screen_pictures::Height(form->DXReel1, "ImageHSP"), 20);
  // A name the list does not hold is not an error.
  EXPECT_FALSE(screen_pictures::LoadPictureFromFile(form->DXReel1, "NoSuchPicture", file));
}
