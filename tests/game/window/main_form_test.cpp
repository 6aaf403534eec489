#include "game/window/main_form.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../dx/manual_refresh_clock.h"
#include "controls/panels.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "dx/picture_collection.h"
#include "framework/extctrls.h"
#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/jpeg.h"
#include "framework/stdctrls.h"
#include "game/bonus_feature.h"
#include "game/command_line.h"
#include "game/common_data.h"
#include "game/game_definition.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/player_profile.h"
#include "game/window/screen_pictures.h"
#include "game/window/display_modes.h"
#include "game/window/view_form.h"
#include "records/gamble.h"
#include "gtest_win.h"
#include "scratch_folder.h"
#include "screen_capture.h"
#include "started_game.h"
#include "undecodable_jpeg.h"
#include "skin/skin_data.h"
#include "skin/skin_manager.h"
#include "skin/skin_messages.h"
#include "skin/skinned_form.h"

namespace {

std::string lastErrorBox;
int haltCode = -1;

void RecordErrorBox(const std::string& text) { lastErrorBox = text; }

// Clicks on a window while the help screen shows, from a thread timer (the help's waits run it).
HWND clickTarget = nullptr;
bool helpShownAtClick = false;
TControl* featureLabel = nullptr;
bool featureLabelShownAtClick = false;
// Clicks for as long as the help shows: a click that comes while its picture still slides in
// is taken there, and the wait for a click only begins after the slide.
void CALLBACK ClickLater(HWND, UINT, UINT_PTR, DWORD) {
  if (!Game.HelpShown) return;
  helpShownAtClick = true;
  featureLabelShownAtClick = featureLabel && featureLabel->Visible();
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
    folder_ = scratch_.Path();
    ResetGameGlobals();
    lastErrorBox.clear();
    haltCode = -1;
    StartUpErrorBox = RecordErrorBox;
    HaltProgram = RecordHalt;
    SetFirstArgument("");
  }
  void TearDown() override {
    delete FormMainGame;
    InstallDisplayModes(nullptr);
    SetFirstArgument("");
    if (CommonData) CommonData->ForceFullScreen = 0;
    Application->ProcessMessages();
    SkinEngineFinalize();
    Application->ResetTerminated();
  }
  void CopyGameDefinition() {
    ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, folder_));
  }
  // The reel animation runs its frames without waiting for the display's refresh.
  TManualRefreshClock refresh_;
  ScratchFolder scratch_{"quintessa-app-test"};  // the data folder, removed with its files afterwards
  std::string folder_;
  CurrentFolder current_{scratch_.Path()};  // the current folder while the test runs
};

// A display that records the changes asked of it and answers as the test chooses; it never
// changes the test's real display.
struct ModeChange {
  std::int32_t width, height, refresh, depth;
  bool operator==(const ModeChange& o) const {
    return width == o.width && height == o.height && refresh == o.refresh && depth == o.depth;
  }
};

class FakeDisplayModes : public TDisplayModeLayer {
 public:
  TDisplaySettings found{1280, 1024, 32, 85};
  std::vector<LONG> answers;  // one per change in turn; success once they run out
  std::vector<ModeChange> changes;

  TDisplaySettings Current() override { return found; }
  LONG Change(std::int32_t width, std::int32_t height, std::int32_t refresh, std::int32_t depth) override {
    const LONG answer = changes.size() < answers.size() ? answers[changes.size()] : DISP_CHANGE_SUCCESSFUL;
    changes.push_back({width, height, refresh, depth});
    return answer;
  }
};

std::ostream& operator<<(std::ostream& out, const ModeChange& c) {
  return out << c.width << "x" << c.height << "@" << c.refresh << "/" << c.depth;
}

// The main window's style bits.
LONG StyleOf(TFormMainGame* form) { return GetWindowLongA(form->Handle(), GWL_STYLE); }

// The main window wears the game's skin, its menu bar included: the skin's frame (borders of 4,
// a caption of 28, the menu bar) stands around the client area that the native sizeable frame
// with a menu would have left inside the window's outer size `outer`. The skin draws the caption
// itself, so the native caption style is off.
void ExpectSkinnedFrameAround(TFormMainGame* form, SIZE outer) {
  const HWND window = form->Handle();
  for (int i = 0; i < 300 && !(SkinManager && SkinManager->ManagerFindForm(window) &&
                               SkinManager->ManagerFindForm(window)->Started);
       ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Application->ProcessMessages();
  }
  ASSERT_EQ(SendMessageA(window, WM_SKIN_QUERY, 0, 0), 1);
  RECT native{0, 0, 0, 0};
  AdjustWindowRectEx(&native, WS_OVERLAPPEDWINDOW, TRUE, 0);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, outer.cx - (native.right - native.left));
  EXPECT_EQ(client.bottom, outer.cy - (native.bottom - native.top));
  EXPECT_EQ(form->Width() - client.right, 4 + 4);
  EXPECT_EQ(form->Height() - client.bottom, 28 + GetSystemMetrics(SM_CYMENU) + 4);
  EXPECT_EQ(StyleOf(form) & WS_CAPTION, 0);
  EXPECT_EQ(GetMenu(window), nullptr) << "the menu is in the skinned bar";
}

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

  ShowAndGreet(form);
  EXPECT_TRUE(GameStarted);
  ASSERT_NE(form->DXDraw1, nullptr);
  EXPECT_TRUE(form->DXDraw1->Visible());
  EXPECT_EQ(form->DXDraw1->SurfaceWidth(), 710);
  EXPECT_EQ(form->DXDraw1->SurfaceHeight(), 420);

  TDirectDrawSurface* reels = form->ReelSurface();
  ASSERT_NE(reels, nullptr);
  // Each cell shows its symbol's picture; the picture of the cell's symbol is what is there.
  for (int reel = 1; reel <= 5; ++reel) {
    const int x = (reel - 1) * 143 + 69;
    EXPECT_NE(reels->Pixels(x, 12), 0u) << "reel " << reel;
    EXPECT_NE(reels->Pixels(x, 140 + 12), 0u) << "reel " << reel;
  }
  TDirectDrawSurface* design = form->DesignSurface();
  ASSERT_NE(design, nullptr);
  EXPECT_NE(design->Pixels(400, 300), 0u);

  // A rebuild of both drawing components (a drag of the window) redraws both screens.
  form->DXDraw->Finalize();
  form->DXDraw1->Finalize();
  form->DXDraw->Initialize();
  form->DXDraw1->Initialize();
  Application->ProcessMessages();
  reels = form->ReelSurface();
  ASSERT_NE(reels, nullptr);
  ASSERT_NE(form->DesignSurface(), nullptr);
  EXPECT_NE(reels->Pixels(69, 12), 0u);
  EXPECT_NE(form->DesignSurface()->Pixels(400, 300), 0u);

  // Closing pays the pending win into the credits, counts it, and saves it as paid.
  Game.Credits = 1000;
  Game.LifetimeNet = -50;
  Game.SpinWin = 250;
  form->Close();
  Application->ProcessMessages();
  EXPECT_TRUE(ProgramClosing);
  EXPECT_DOUBLE_EQ(Game.Credits, 1250);
  EXPECT_DOUBLE_EQ(Game.LifetimeNet, 200);
  EXPECT_DOUBLE_EQ(Game.SpinWin, 0);
  ResetGameGlobals();
  Game.DataDir = folder_;
  LoadPlayerProfile();
  EXPECT_DOUBLE_EQ(Game.Credits, 1250);
  EXPECT_DOUBLE_EQ(Game.LifetimeNet, 200);
  EXPECT_DOUBLE_EQ(Game.SpinWin, 0) << "nothing is pending to be paid again";
}

TEST_F(MainFormTest, TheDisplayModeChangedAtStartIsPutBackAtExit) {
  FakeDisplayModes display;
  InstallDisplayModes(&display);
  if (!CommonData) CommonData = new TCommonData();
  CommonData->ForceFullScreen = 1;
  const struct {
    const char* name;
    std::vector<LONG> answers;
    std::vector<ModeChange> atStart;
  } cases[] = {
      {"75 Hz taken", {}, {{800, 600, 75, 16}}},
      {"60 Hz after 75 Hz failed", {DISP_CHANGE_BADMODE}, {{800, 600, 75, 16}, {800, 600, 60, 16}}},
      {"both refused", {DISP_CHANGE_BADMODE, DISP_CHANGE_FAILED}, {{800, 600, 75, 16}, {800, 600, 60, 16}}},
  };
  for (const auto& c : cases) {
    CopyGameDefinition();
    ResetGameGlobals();
    display.changes.clear();
    display.answers = c.answers;
    CommonData->ForceFullScreen = 1;
    TFormMainGame* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr) << c.name;
    EXPECT_EQ(display.changes, c.atStart) << c.name;
    EXPECT_EQ(DisplayModeChanged, 1) << c.name;

    form->Close();
    Application->ProcessMessages();
    Application->ResetTerminated();
    std::vector<ModeChange> expected = c.atStart;
    expected.push_back({1280, 1024, 85, 32});  // the mode found, as it was found
    EXPECT_EQ(display.changes, expected) << c.name;
    delete form;
  }

  // A start that ends at a damaged game definition puts the display back before it ends.
  ResetGameGlobals();
  display.changes.clear();
  display.answers.clear();
  DeleteFileA((folder_ + "\\EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-gres.txt").c_str());
  {
    TFormMainGame* aborted = nullptr;
    Application->CreateForm(aborted);
    ASSERT_NE(aborted, nullptr);
    EXPECT_TRUE(aborted->StartAborted());
    EXPECT_EQ(display.changes, (std::vector<ModeChange>{{800, 600, 75, 16}, {1280, 1024, 85, 32}}));
    delete aborted;
  }
  CopyGameDefinition();

  // The window switch keeps the display as it is, and nothing is put back.
  ResetGameGlobals();
  display.changes.clear();
  SetFirstArgument("/w");
  CommonData->ForceFullScreen = 1;
  TFormMainGame* form = nullptr;
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(DisplayModeChanged, 0);
  form->Close();
  Application->ProcessMessages();
  EXPECT_TRUE(display.changes.empty());
}

TEST_F(MainFormTest, TheWindowIsFramedWithoutScrollBarsAndHoldsTheReelsAboveThePanel) {
  CopyGameDefinition();
  SetFirstArgument("/W");
  TFormMainGame* form = StartMainWindow();
  ASSERT_NE(form, nullptr);

  EXPECT_TRUE(form->WindowMode().Windowed);
  ExpectSkinnedFrameAround(form, SIZE{805, 655});
  const LONG style = StyleOf(form);
  EXPECT_EQ(style & WS_THICKFRAME, WS_THICKFRAME);
  EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  // The reel display: 750 x 430 design pixels at left 25, its bottom 10 above the panel of 85
  // on the backdrop's bottom edge, on the backdrop as it is stretched over the client area.
  const double fx = form->DXDraw->Width() / 800.0;
  const double fy = form->DXDraw->Height() / 600.0;
  const int backdropHeight = form->DXDraw->Height();
  EXPECT_EQ(form->DXDraw1->Left(), std::lround(25 * fx));
  EXPECT_EQ(form->DXDraw1->Width(), std::lround(750 * fx));
  EXPECT_EQ(form->DXDraw1->Height(), std::lround(430 * fy));
  EXPECT_EQ(form->DXDraw1->Top(), backdropHeight - std::lround((430 + 85 + 10) * fy));

  // No scroll bar, at its size or made smaller than the reels.
  for (const SIZE size : {SIZE{805, 655}, SIZE{500, 380}}) {
    form->SetBounds(form->Left(), form->Top(), size.cx, size.cy);
    Application->ProcessMessages();
    EXPECT_EQ(StyleOf(form) & (WS_HSCROLL | WS_VSCROLL), 0) << size.cx << " x " << size.cy;
    const double scale = form->DXDraw->Height() / 600.0;
    EXPECT_EQ(form->DXDraw1->Top() + form->DXDraw1->Height(), form->DXDraw->Height() - std::lround(95 * scale))
        << "anchored to the bottom";
  }
}

TEST_F(MainFormTest, StretchedOverTheScreenTheWindowShowsItsCaptionAndBorder) {
  CopyGameDefinition();
  // The test screen is 1,024 x 768: not 800 wide, not wide enough for window mode.
  ASSERT_NE(Screen->Width(), 800);
  TFormMainGame* form = StartMainWindow();
  ASSERT_NE(form, nullptr);

  EXPECT_FALSE(form->WindowMode().Windowed);
  EXPECT_EQ(form->Left(), 0);
  EXPECT_EQ(form->Top(), 0);
  // The caption (the skin's) shows the feature's odds. The skin's frame is taller than the
  // native one whose client area it keeps: the window was asked that much smaller, so that it
  // covers the screen exactly instead of reaching below it.
  RECT native{0, 0, 0, 0};
  AdjustWindowRectEx(&native, WS_OVERLAPPEDWINDOW, TRUE, 0);
  const int skinGrowth = (28 + GetSystemMetrics(SM_CYMENU) + 4) - (native.bottom - native.top);
  ExpectSkinnedFrameAround(form, SIZE{Screen->Width(), Screen->Height() - std::max(0, skinGrowth)});
  RECT window{};
  GetWindowRect(form->Handle(), &window);
  EXPECT_EQ(window.right, Screen->Width());
  EXPECT_EQ(window.bottom, Screen->Height()) << "the bottom border on the screen";
  const LONG style = StyleOf(form);
  EXPECT_EQ(style & WS_THICKFRAME, WS_THICKFRAME);
  EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0);
  char caption[256] = {0};
  GetWindowTextA(form->Handle(), caption, sizeof caption);
  EXPECT_NE(std::string(caption).find("Quintessa"), std::string::npos) << caption;

  // The reels inside the stretched backdrop's reel window (design y 75..505), within the
  // pixels the stretch and the layout's rounding leave.
  const double fy = form->DXDraw->Height() / 600.0;
  EXPECT_NEAR(form->DXDraw1->Top(), 75 * fy, 8);
  EXPECT_NEAR(form->DXDraw1->Top() + form->DXDraw1->Height(), 505 * fy, 8);
  EXPECT_LE(form->DXDraw1->Top() + form->DXDraw1->Height(), std::lround(505 * fy))
      << "the frame's bottom edge stays in sight";
  EXPECT_EQ(form->DXDraw1->Width(), std::lround(750 * form->DXDraw->Width() / 800.0));
}

TEST_F(MainFormTest, ActivationRebuildsTheDrawingEvenWhenTheDisplayRefusesBothModes) {
  CopyGameDefinition();
  FakeDisplayModes display;
  InstallDisplayModes(&display);
  TFormMainGame* form = StartMainWindow();
  ASSERT_NE(form, nullptr);

  int rebuilt = 0;
  form->DXDraw->OnInitialize = [&](TObject*) { ++rebuilt; };
  form->DXDraw1->OnInitialize = [&](TObject*) { ++rebuilt; };
  display.changes.clear();
  display.answers = {DISP_CHANGE_BADMODE, DISP_CHANGE_BADMODE};
  CommonData->ForceFullScreen = 1;
  form->AppOnActivate(form);
  EXPECT_EQ(display.changes,
            (std::vector<ModeChange>{{800, 600, 75, 16}, {800, 600, 60, 16}}));
  EXPECT_EQ(rebuilt, 2) << "both drawing components made again";
  EXPECT_EQ(form->Width(), Screen->Width());
  ASSERT_NE(form->ReelSurface(), nullptr);
  EXPECT_NE(form->ReelSurface()->Pixels(69, 12), 0u) << "and drawn";
  form->DXDraw->OnInitialize = nullptr;
  form->DXDraw1->OnInitialize = nullptr;
}

// Tests that read back what the screen shows of the window: they run alone, so that no other
// program's window lies over it.
class MainFormOnScreen : public MainFormTest {};

TEST_F(MainFormOnScreen, AWindowModeStartShowsTheBackdropInTheWindow) {
  CopyGameDefinition();
  SetFirstArgument("/w");
  // Built, shown and given its first frame in the program's own order.
  TFormMainGame* form = nullptr;
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  // Built, the window is still hidden, though the option panel's caption was shown meanwhile:
  // the drawing components wait for its first show, once it is the framed 805 x 655 window.
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  EXPECT_FALSE(form->DXDraw->Initialized());
  EXPECT_FALSE(form->DXDraw1->Initialized());
  ShowAndGreet(form);
  ExpectSkinnedFrameAround(form, SIZE{805, 655});

  // The backdrop picture as the game carries it, drawn by GDI alone.
  auto* menu = dynamic_cast<TCustomDXImageList*>(form->DXMenu);
  ASSERT_NE(menu, nullptr);
  TBitmap backdrop;
  backdrop.SetPixelFormat(pf24bit);
  backdrop.SetSize(800, 600);
  backdrop.Canvas()->Draw(0, 0, menu->Items()->Find("GameBG")->Picture()->Graphic());

  // What the window shows at points of the backdrop that nothing covers (the band between the
  // top bar and the reels, between the hearts of its pattern; each the middle of an even patch
  // of a dark red that black is far from), on the design screen stretched over the client area.
  TDXDraw* design = form->DXDraw;
  auto shot = CaptureClient(design->Handle());
  const POINT points[] = {{110, 40}, {250, 40}, {400, 40}, {590, 42}};
  for (const POINT& point : points) {
    const COLORREF expected = GetPixel(backdrop.Canvas()->Handle(), point.x, point.y);
    const COLORREF shown =
        GetPixel(shot->Canvas()->Handle(), point.x * design->Width() / 800, point.y * design->Height() / 600);
    const auto within = [](int a, int b) { return std::abs(a - b) <= 6; };
    const bool matches = within(GetRValue(shown), GetRValue(expected)) &&
                         within(GetGValue(shown), GetGValue(expected)) && within(GetBValue(shown), GetBValue(expected));
    EXPECT_TRUE(matches) << "at " << point.x << "," << point.y << ": shown " << std::hex << shown
                         << ", the backdrop has " << expected;
  }
}

TEST_F(MainFormTest, ClicksKeysAndTheSpinKeyDriveTheGame) {
  CopyGameDefinition();
  TFormMainGame* form = StartMainWindow();
  ASSERT_NE(form, nullptr);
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

  // The second shape button of the top bar: six reels by three rows, on a wider reel surface.
  p = windowPoint(155, 17);
  form->DXDrawMouseDown(design, mbLeft, {}, p.x, p.y);
  EXPECT_EQ(Game.ReelCount, 6);
  EXPECT_EQ(form->DXDraw1->SurfaceWidth(), 853);
  p = windowPoint(109, 17);
  form->DXDrawMouseDown(design, mbLeft, {}, p.x, p.y);
  EXPECT_EQ(Game.ReelCount, 5);
  EXPECT_EQ(form->DXDraw1->SurfaceWidth(), 710);

  // The help button (14) lies under the empty button 13: a click on both still opens help, which
  // puts its picture up and waits for a click on the backdrop (made here a moment later).
  // The feature label left up by a feature does not stand over the help picture.
  clickTarget = design->Handle();
  helpShownAtClick = false;
  featureLabel = form->LabelFree;
  ASSERT_NE(featureLabel, nullptr);
  featureLabel->Show();
  const UINT_PTR clicker = SetTimer(nullptr, 0, 100, ClickLater);
  p = windowPoint(40, 12);
  form->DXDrawMouseDown(design, mbLeft, {}, p.x, p.y);
  KillTimer(nullptr, clicker);
  EXPECT_TRUE(helpShownAtClick);
  EXPECT_FALSE(featureLabelShownAtClick) << "the feature label over the help picture";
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

TEST_F(MainFormTest, TheAutoplayButtonShowsAutoplaysStateAtOnce) {
  CopyGameDefinition();
  TFormMainGame* form = StartMainWindow();
  ASSERT_NE(form, nullptr);
  // The AUTOPLAY button of the panel (583..665 x 547..573 on the design screen).
  auto button = [&] {
    std::vector<std::uint32_t> pixels;
    TDirectDrawSurface* design = form->DesignSurface();
    for (int y = 549; y <= 571; y += 2)
      for (int x = 585; x <= 663; x += 3) pixels.push_back(design->Pixels(x, y));
    return pixels;
  };
  const std::vector<std::uint32_t> off = button();
  // A spin runs, so switching autoplay on starts no loop here; the key switches it.
  Game.SpinInProgress = 1;
  for (const char letter : {'a', 'A'}) {
    char key = letter;
    form->FormKeyPress(form, key);
    ASSERT_EQ(Game.Autoplay, letter == 'a' ? 1 : 0);
    if (Game.Autoplay) {
      EXPECT_NE(button(), off) << "shown running at once";
    } else {
      EXPECT_EQ(button(), off) << "shown off at once, not only at the next spin or bet";
    }
  }
  Game.SpinInProgress = 0;
}

TEST_F(MainFormTest, AClosePostedDuringASpinFinishesItAndPaysItOnce) {
  CopyGameDefinition();
  TFormMainGame* form = StartMainWindow();
  ASSERT_NE(form, nullptr);
  Game.Credits = 10000;
  Game.SpinWin = 0;
  const double lifetimeBefore = Game.LifetimeNet;
  const std::int32_t played = Game.GamesPlayed;

  // The close waits in the queue behind the key: the spin takes its stake, lets messages run,
  // and the window closes while the spin is under way.
  PostMessageA(form->Handle(), WM_KEYDOWN, VK_SPACE, 0x00390001);
  PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
  for (int i = 0; i < 200 && !(ProgramClosing && !Game.SpinInProgress && Game.GamesPlayed != played); ++i) {
    Application->ProcessMessages();
    Sleep(10);
  }
  ASSERT_TRUE(ProgramClosing);
  EXPECT_EQ(Game.GamesPlayed, played + 1) << "the spin counts";
  EXPECT_DOUBLE_EQ(Game.SpinWin, 0) << "its win is paid";
  EXPECT_DOUBLE_EQ(Game.Credits - 10000, Game.LifetimeNet - lifetimeBefore) << "only the stake and the win moved";
  const double credits = Game.Credits;
  ResetGameGlobals();
  Game.DataDir = folder_;
  LoadPlayerProfile();
  EXPECT_DOUBLE_EQ(Game.Credits, credits);
  EXPECT_DOUBLE_EQ(Game.SpinWin, 0);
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
  const std::int64_t limit = TFormMainGame::kBadgeMaxPixels;
  const std::uint64_t byteLimit = TFormMainGame::kBadgeMaxFileBytes;
  HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(handle, "not a picture", 13, &written, nullptr);
  CloseHandle(handle);
  EXPECT_ANY_THROW(screen_pictures::LoadPictureFromFile(form->DXReel1, "ImageHSP", file, limit, byteLimit));
  EXPECT_EQ(screen_pictures::Width(form->DXReel1, "ImageHSP"), width);
  EXPECT_EQ(screen_pictures::Height(form->DXReel1, "ImageHSP"), height);
  // So does a JPEG whose header reads but whose pixels do not decode.
  const std::vector<uint8_t> undecodable = JpegWhosePixelsDoNotDecode(30, 12);
  handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  WriteFile(handle, undecodable.data(), static_cast<DWORD>(undecodable.size()), &written, nullptr);
  CloseHandle(handle);
  EXPECT_ANY_THROW(screen_pictures::LoadPictureFromFile(form->DXReel1, "ImageHSP", file, limit, byteLimit));
  EXPECT_EQ(screen_pictures::Width(form->DXReel1, "ImageHSP"), width);
  EXPECT_EQ(screen_pictures::Height(form->DXReel1, "ImageHSP"), height);

  // A real JPEG of another size takes its place.
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(40, 20);
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  jpeg.SaveToFile(file);
  EXPECT_TRUE(screen_pictures::LoadPictureFromFile(form->DXReel1, "ImageHSP", file, limit, byteLimit));
  EXPECT_EQ(screen_pictures::Width(form->DXReel1, "ImageHSP"), 40);
  EXPECT_EQ(screen_pictures::Height(form->DXReel1, "ImageHSP"), 20);
  // A name the list does not hold is not an error.
  EXPECT_FALSE(screen_pictures::LoadPictureFromFile(form->DXReel1, "NoSuchPicture", file, limit, byteLimit));
}

TEST_F(MainFormTest, TheMainWindowWearsTheGamesSkin) {
  CopyGameDefinition();
  TFormMainGame* form = nullptr;
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  TSkinData* skin = form->SkinData1;
  ASSERT_NE(skin, nullptr);
  // As stored, with what loading does to it: the read-only texts answer their own values, the
  // menu items are not skinned one by one beside the skinned menu bar, and the class map is the
  // game's list.
  EXPECT_TRUE(skin->Active());
  EXPECT_FALSE(skin->SkinPending());
  EXPECT_EQ(skin->Skin().SkinName, "Zelmora Rose");
  EXPECT_EQ(skin->Version(), "3.11.05.14");
  EXPECT_EQ(skin->SkinStore(), "(none)");
  EXPECT_EQ(skin->SkinFormtype(), sfMainform);
  EXPECT_EQ(skin->DisableTag(), 99);
  TSkinControlTypes kinds = TSkinControlTypes::FromBits((1u << 20) - 1);
  kinds.Exclude(xcFastReport).Exclude(xcMenuItem);
  EXPECT_EQ(skin->SkinControls(), kinds);
  EXPECT_EQ(skin->ThirdPartyMap()->Count(), 84);
  std::string kind;
  EXPECT_TRUE(skin->ThirdPartyKind("TLUXCheckBox", kind));
  EXPECT_EQ(kind, "checkbox");
  EXPECT_FALSE(skin->ThirdPartyKind("TLUXButton", kind));
  // The system menu's glyphs, 16 pixels wide, from the program's own bitmap.
  EXPECT_EQ(ImageList_GetImageCount(skin->MenuGlyphs()), 4);
  ASSERT_NE(SkinManager, nullptr);
  EXPECT_EQ(SkinManager->MainSkin, skin);
  EXPECT_NE(SkinManager->HookHandle, nullptr);

  // Over the whole screen the window has no frame to dress; in a window it wears the skin's
  // frame: borders of 4, a caption of 28 (the window is shown here without its menu, whose bar
  // the other window tests see in the frame).
  form->SetMenu(nullptr);
  form->SetBorderStyle(bsSizeable);
  form->SetBounds(20, 20, 805, 655);
  form->Show();
  const HWND window = form->Handle();
  for (int i = 0; i < 300 && !(SkinManager->ManagerFindForm(window) && SkinManager->ManagerFindForm(window)->Started); ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Application->ProcessMessages();
  }
  EXPECT_EQ(SendMessageA(window, WM_SKIN_QUERY, 0, 0), 1);
  RECT outer{}, inner{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &inner);
  EXPECT_EQ((outer.right - outer.left) - inner.right, 4 + 4);
  EXPECT_EQ((outer.bottom - outer.top) - inner.bottom, 28 + 4);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);
}
