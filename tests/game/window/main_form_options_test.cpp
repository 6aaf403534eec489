#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../dx/manual_refresh_clock.h"
#include "controls/about_dialog.h"
#include "controls/check_box.h"
#include "controls/labels.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "framework/comctrls.h"
#include "framework/exceptions.h"
#include "framework/extctrls.h"
#include "framework/forms.h"
#include "framework/jpeg.h"
#include "framework/menus.h"
#include "framework/stdctrls.h"
#include "framework/web_browser.h"
#include "game/bonus_feature.h"
#include "game/common_data.h"
#include "game/feature_settings.h"
#include "game/game_options.h"
#include "game/game_state.h"
#include "game/player_profile.h"
#include "game/screen_shot_names.h"
#include "game/game_server.h"
#include "game/window/help_form.h"
#include "records/gamble.h"
#include "game/window/main_form.h"
#include "game/window/option_controls.h"
#include "game/command_line.h"
#include "game/owner_access.h"
#include "scratch_folder.h"
#include "started_game.h"
#include "game/main_caption.h"
#include "game/spin_sequence.h"
#include "framework/buttons.h"
#include "framework/grids.h"
#include "records/window/stats_form.h"
#include "gtest_win.h"

namespace {

std::vector<std::string> messages;
int RecordMessage(const std::string& text, UINT) {
  messages.push_back(text);
  return IDOK;
}
std::vector<std::string> restarts;
DWORD RecordRestart(const std::string& arguments) {
  restarts.push_back(arguments);
  return ERROR_SUCCESS;
}
// A launcher that cannot start the program: the system's answer when the program's file is gone.
DWORD FailingRestart(const std::string& arguments) {
  restarts.push_back(arguments);
  return ERROR_FILE_NOT_FOUND;
}

// The main window made in a data folder of its own, with its message boxes and restarts
// recorded instead of shown.
class MainFormOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = scratch_.Path();
    ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, folder_));
    ResetGameGlobals();
    delete CommonData;
    CommonData = nullptr;
    DeleteSettingsValue();
    messages.clear();
    restarts.clear();
    PlayerMessageBox = RecordMessage;
    RestartProgram = RecordRestart;
  }
  void TearDown() override {
    delete stats_;
    stats_ = nullptr;
    delete form_;
    form_ = nullptr;
    Application->ProcessMessages();
    Application->ResetTerminated();
    delete CommonData;
    CommonData = nullptr;
    DeleteSettingsValue();
  }
  TFormMainGame& Start() {
    Application->CreateForm(form_);
    ShowAndGreet(form_);
    return *form_;
  }
  template <class T>
  T* Find(const char* name) {
    T* component = dynamic_cast<T*>(form_->FindComponent(name));
    EXPECT_NE(component, nullptr) << name;
    return component;
  }
  // A click on a check box as the player makes it: the box toggles and runs its handler.
  void Click(TLUXCheckBox* box) {
    box->Click();
    Application->ProcessMessages();
  }

  // The reel animation runs its frames without waiting for the display's refresh.
  TManualRefreshClock refresh_;
  ScratchFolder scratch_{"quintessa-options-test"};  // the data folder, removed with its files afterwards
  std::string folder_;
  CurrentFolder current_{scratch_.Path()};  // the current folder while the test runs
  TFormMainGame* form_ = nullptr;
  TFormGStats* stats_ = nullptr;  // made by the tests that open the statistics window
};

// A player's click with the left button in the middle of a control: a windowed control gets it
// itself, a windowless one through the window it lies on, which passes it to the control found
// at that point.
void ClickInTheMiddle(TControl* control) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  HWND target = windowed ? windowed->Handle() : control->Parent()->Handle();
  POINT at{control->Width() / 2, control->Height() / 2};
  if (!windowed) {
    at.x += control->Left();
    at.y += control->Top();
  }
  PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  Application->ProcessMessages();
}

}  // namespace

TEST_F(MainFormOptionsTest, ThePanelSlidesInAndOutWithItsCaptionShowingOnlyWhenOut) {
  TFormMainGame& form = Start();
  ASSERT_NE(form.PanelControl, nullptr);
  ASSERT_NE(form.LUXLabelOptions, nullptr);
  EXPECT_EQ(form.LUXLabelOptions->Parent(), form.PanelControl);
  // Out at start: only the caption's strip shows at the left edge.
  EXPECT_EQ(form.PanelControl->Left(), -380);
  EXPECT_EQ(form.PanelControl->Top(), 81);
  EXPECT_EQ(form.PanelControl->Height(), 50);
  EXPECT_TRUE(form.LUXLabelOptions->Visible());
  EXPECT_EQ(form.LUXLabelOptions->FontFX()->Angle(), 90) << "the caption reads upwards";
  EXPECT_GT(form.LUXLabelOptions->Height(), form.LUXLabelOptions->Width()) << "sized to the turned caption";
  EXPECT_LE(form.LUXLabelOptions->Height(), form.PanelControl->Height());
  EXPECT_GT(form.LUXLabelOptions->Left() + form.PanelControl->Left(), 0);
  EXPECT_LE(form.LUXLabelOptions->Left() + form.LUXLabelOptions->Width(), form.PanelControl->Width());

  // A click on the caption slides it in.
  form.LUXLabelOptions->OnClick(form.LUXLabelOptions);
  EXPECT_EQ(form.PanelControl->Left(), 0);
  EXPECT_EQ(form.PanelControl->Top(), 45);
  EXPECT_EQ(form.PanelControl->Height(), 496);
  EXPECT_FALSE(form.LUXLabelOptions->Visible());
  // Every option control lies inside the panel as it shows.
  for (const char* name : {"CheckSounds", "CheckRunWindow", "CheckShowMenuBar", "TrackBarRS", "TrackBarTPL", "Button3"}) {
    auto* control = Find<TControl>(name);
    ASSERT_NE(control, nullptr);
    RECT bounds = control->BoundsRect();
    for (TWinControl* p = control->Parent(); p && p != form.PanelControl; p = p->Parent())
      OffsetRect(&bounds, p->Left(), p->Top());
    EXPECT_GE(bounds.left, 0) << name;
    EXPECT_LE(bounds.bottom, 496) << name;
  }

  // "x" slides it out again, and so does a click on the backdrop.
  Find<TPanel>("Panel2")->OnClick(nullptr);
  EXPECT_EQ(form.PanelControl->Left(), -380);
  EXPECT_TRUE(form.LUXLabelOptions->Visible());
  form.PanelControlClick(nullptr);
  EXPECT_EQ(form.PanelControl->Left(), 0);
  form.DXDrawMouseDown(form.DXDraw, mbLeft, {}, 500, 300);
  EXPECT_EQ(form.PanelControl->Height(), 50);
}

TEST_F(MainFormOptionsTest, EveryControlOfThePanelsGroupsStandsInsideItsGroupWithoutCoveringAnother) {
  TFormMainGame& form = Start();
  form.PanelControlClick(nullptr);
  std::vector<TControl*> blocks;  // the groups and the buttons below them
  for (int i = 0; i < form.PanelControl->ControlCount(); ++i) {
    TControl* c = form.PanelControl->Controls(i);
    if (c->Visible() && c != form.LUXLabelOptions && c->Name() != "Panel2") blocks.push_back(c);
  }
  auto overlap = [](TControl* a, TControl* b) {
    RECT common;
    const RECT ra = a->BoundsRect(), rb = b->BoundsRect();
    return IntersectRect(&common, &ra, &rb) != FALSE;
  };
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(blocks[i]->Name());
    EXPECT_LE(blocks[i]->BoundsRect().bottom, form.PanelControl->Height());
    for (std::size_t j = i + 1; j < blocks.size(); ++j) EXPECT_FALSE(overlap(blocks[i], blocks[j])) << blocks[j]->Name();
    auto* group = dynamic_cast<TWinControl*>(blocks[i]);
    if (!group) continue;
    std::vector<TControl*> inside;
    for (int k = 0; k < group->ControlCount(); ++k)
      if (group->Controls(k)->Visible()) inside.push_back(group->Controls(k));
    for (std::size_t a = 0; a < inside.size(); ++a) {
      const RECT r = inside[a]->BoundsRect();
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= group->Width() && r.bottom <= group->Height())
          << inside[a]->Name() << " reaches out of its group";
      for (std::size_t b = a + 1; b < inside.size(); ++b)
        EXPECT_FALSE(overlap(inside[a], inside[b])) << inside[a]->Name() << " covers " << inside[b]->Name();
    }
  }
  for (const char* name : {"Button7", "Button8", "Image1", "SpeedButton1"})
    EXPECT_EQ(Find<TControl>(name)->Parent(), Find<TControl>("GroupRoulette")) << name;
}

TEST_F(MainFormOptionsTest, TheRouletteGroupOpensTheStatisticsWindowOnItsPagesWithTheGridRefilled) {
  TFormMainGame& form = Start();
  Application->CreateForm(stats_);
  ASSERT_EQ(FormGStats, stats_);
  ASSERT_NE(Gamble, nullptr);
  form.PanelControlClick(nullptr);
  TGambleHistory& history = Gamble->History;
  history.Drawn[1] = 9;
  history.Amounts[1] = 300;
  history.FinalWins[1] = 0;
  history.Dates[1] = "4/2/2024 9:15:00 PM";
  struct Case {
    const char* control;
    TTabSheet* TFormGStats::*page;
  } cases[] = {
      {"Button7", &TFormGStats::Tabroulette},
      {"Button8", &TFormGStats::TabRouletteChart},
      {"Image1", &TFormGStats::Tabroulette},
      {"SpeedButton1", &TFormGStats::Tabroulette},
  };
  int bet = 20;  // each click finds another bet in the newest play, so a grid left stale shows
  for (bool quiet : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.control) + (quiet ? " during a quiet spin" : ""));
      stats_->Hide();
      stats_->PageControlMain->SetActivePage(stats_->TabShortcuts);
      const std::string before = stats_->SGR->Cells(2, 1);
      history.Spots[1] = ++bet;
      Game.QuietSpin = quiet ? 1 : 0;
      ClickInTheMiddle(Find<TControl>(c.control));
      Game.QuietSpin = 0;
      EXPECT_TRUE(stats_->Visible());
      EXPECT_EQ(stats_->PageControlMain->ActivePage(), stats_->*c.page);
      // A quiet spin leaves the grid as it stood.
      EXPECT_EQ(stats_->SGR->Cells(2, 1), quiet ? before : std::to_string(bet));
    }
  }
  EXPECT_EQ(stats_->SGR->Cells(3, 1), "9");
}

TEST_F(MainFormOptionsTest, CheckBoxesChangeTheirOptionsAndTheOptionsSurviveARestart) {
  TFormMainGame& form = Start();
  auto* sounds = Find<TLUXCheckBox>("CheckSounds");
  auto* dollars = Find<TLUXCheckBox>("CheckShowWinsDollars");
  auto* menuBar = Find<TLUXCheckBox>("CheckShowMenuBar");
  auto* fullScreen = Find<TLUXCheckBox>("CheckForceFullScreen");
  auto* payout = Find<TTrackBar>("TrackBarTPL");
  ASSERT_TRUE(sounds && dollars && menuBar && fullScreen && payout);
  // At start the boxes show the stored options (their defaults here).
  EXPECT_TRUE(sounds->Checked());
  EXPECT_TRUE(dollars->Checked());
  EXPECT_FALSE(menuBar->Checked());
  EXPECT_TRUE(fullScreen->Checked());
  EXPECT_EQ(payout->Position(), 4);

  Click(sounds);
  Click(dollars);
  // The automatic gamble's choices go to the gamble.
  ASSERT_NE(Gamble, nullptr);
  auto* hearts = Find<TRadioButton>("RHearts");
  hearts->SetChecked(true);
  Application->ProcessMessages();
  EXPECT_EQ(Gamble->History.AutoCardChoice, 3);
  Click(menuBar);
  Click(fullScreen);
  payout->SetPosition(2);
  Application->ProcessMessages();
  EXPECT_EQ(Game.Sounds, 0);
  EXPECT_EQ(CommonData->ShowWinsDollars, 0);
  EXPECT_EQ(Game.ShowMenuBar, 1);
  EXPECT_EQ(CommonData->ForceFullScreen, 0);
  EXPECT_EQ(Game.RunInWindow, 1);
  EXPECT_TRUE(Find<TLUXCheckBox>("CheckRunWindow")->Checked());  // shown by the setter
  EXPECT_EQ(Game.PayoutMode, 2);
  // The two options that take effect at the next start said so, once each.
  EXPECT_EQ(messages, std::vector<std::string>{"This change will take effect when you next start the game."});

  // Closed and started again: every option comes back from its store.
  form.Close();
  Application->ProcessMessages();
  delete form_;
  form_ = nullptr;
  ResetGameGlobals();
  delete CommonData;
  CommonData = nullptr;
  TFormMainGame& again = Start();
  EXPECT_EQ(Game.Sounds, 0);
  EXPECT_FALSE(Find<TLUXCheckBox>("CheckSounds")->Checked());
  EXPECT_EQ(CommonData->ShowWinsDollars, 0);
  EXPECT_FALSE(Find<TLUXCheckBox>("CheckShowWinsDollars")->Checked());
  EXPECT_EQ(Game.ShowMenuBar, 1);
  EXPECT_TRUE(Find<TLUXCheckBox>("CheckShowMenuBar")->Checked());
  EXPECT_EQ(Game.PayoutMode, 2);
  EXPECT_EQ(Find<TTrackBar>("TrackBarTPL")->Position(), 2);
  EXPECT_EQ(CommonData->ForceFullScreen, 0);
  EXPECT_FALSE(Find<TLUXCheckBox>("CheckForceFullScreen")->Checked());
  EXPECT_TRUE(again.WindowMode().Windowed);
  EXPECT_TRUE(Find<TRadioButton>("RHearts")->Checked());
  EXPECT_FALSE(Find<TRadioButton>("RDont")->Checked());
}

// Which of a box's events fire, and what the option then holds: the setters show an option with a
// write of Checked (OnChange), while only the player's click reaches the option handler
// (OnClick). "Show amounts in dollars" inverts its option at every call not from storage, so a
// handler run by a setter's write would undo the change; "Show menu bar" listens to OnChange and
// passes the same value back once.
TEST_F(MainFormOptionsTest, OptionBoxesPassOnlyThePlayersClicksToTheirHandlers) {
  TFormMainGame& form = Start();
  (void)form;
  auto* dollars = Find<TLUXCheckBox>("CheckShowWinsDollars");
  auto* menuBar = Find<TLUXCheckBox>("CheckShowMenuBar");
  ASSERT_TRUE(dollars && menuBar);
  std::vector<std::string> events;
  for (TLUXCheckBox* box : {dollars, menuBar}) {
    const TNotifyEvent change = box->OnChange, click = box->OnClick;
    const std::string name = box->Name();
    box->OnChange = [&events, change, name](TObject* sender) {
      events.push_back(name + " change");
      change(sender);
    };
    box->OnClick = [&events, click, name](TObject* sender) {
      events.push_back(name + " click");
      click(sender);
    };
  }
  using Events = std::vector<std::string>;
  struct Case {
    const char* What;
    std::function<void()> Act;
    Events Expected;
    int Dollars;
    int MenuBar;
  };
  const Case cases[] = {
      {"stored dollars shown from storage",
       [] {
         CommonData->ShowWinsDollars = 0;
         GameOptions->SetShowWinsDollars(1, true);
       },
       {"CheckShowWinsDollars change"}, 0, 0},
      {"dollars set in code", [] { GameOptions->SetShowWinsDollars(0, false); }, {"CheckShowWinsDollars change"}, 1,
       0},
      {"the player's click", [&] { dollars->Click(); }, {"CheckShowWinsDollars change", "CheckShowWinsDollars click"},
       0, 0},
      {"menu bar set in code", [] { GameOptions->SetShowMenuBar(1, false); }, {"CheckShowMenuBar change"}, 0, 1},
      {"menu bar from storage, unchanged", [] { GameOptions->SetShowMenuBar(1, true); }, {}, 0, 1},
      {"menu bar clicked off", [&] { menuBar->Click(); }, {"CheckShowMenuBar change", "CheckShowMenuBar click"}, 0, 0},
  };
  for (const Case& c : cases) {
    events.clear();
    c.Act();
    Application->ProcessMessages();
    EXPECT_EQ(events, c.Expected) << c.What;
    EXPECT_EQ(CommonData->ShowWinsDollars, c.Dollars) << c.What;
    EXPECT_EQ(dollars->Checked(), c.Dollars != 0) << c.What;
    EXPECT_EQ(Game.ShowMenuBar, c.MenuBar) << c.What;
    EXPECT_EQ(menuBar->Checked(), c.MenuBar != 0) << c.What;
  }
}

TEST_F(MainFormOptionsTest, TheRunInWindowBoxRestartsTheProgram) {
  TFormMainGame& form = Start();
  Click(Find<TLUXCheckBox>("CheckRunWindow"));
  EXPECT_EQ(Game.RunInWindow, 1);
  EXPECT_EQ(CommonData->ForceFullScreen, 0);
  EXPECT_EQ(restarts, std::vector<std::string>{" /runinwindow_change_setting"});
  EXPECT_TRUE(ProgramClosing);
  (void)form;
}

// The run-in-window box clicked in either mode, when the program cannot be started again: the
// game goes on in the mode it runs in, with the player's new choice stored and shown for the
// next start, and says why in one box.
struct RestartFailureCase {
  const char* What;  // the mode the game runs in
  const char* FirstArgument;
  bool Windowed;
};
void PrintTo(const RestartFailureCase& c, std::ostream* out) { *out << c.What; }

class RestartFailureTest : public MainFormOptionsTest, public ::testing::WithParamInterface<RestartFailureCase> {
 protected:
  void TearDown() override {
    SetFirstArgument("");
    MainFormOptionsTest::TearDown();
  }
};

TEST_P(RestartFailureTest, TheGameStaysOpenInItsModeAndSaysWhy) {
  const RestartFailureCase& c = GetParam();
  SetFirstArgument(c.FirstArgument);
  TFormMainGame& form = Start();
  ASSERT_EQ(form.WindowMode().Windowed, c.Windowed);
  RECT before;
  GetWindowRect(form.Handle(), &before);
  RestartProgram = FailingRestart;

  auto* box = Find<TLUXCheckBox>("CheckRunWindow");
  Click(box);
  EXPECT_EQ(restarts, std::vector<std::string>{" /runinwindow_change_setting"});

  // Still open and running.
  EXPECT_FALSE(ProgramClosing);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  // The setter's note, then the one box that says why the game did not start again.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "This change will take effect when you next start the game.");
  const std::string chosen = c.Windowed ? "in full screen" : "in a window";
  EXPECT_EQ(messages[1].find("The game could not be started again " + chosen + ": " +
                             SysErrorMessage(ERROR_FILE_NOT_FOUND)),
            0u)
      << messages[1];
  EXPECT_NE(messages[1].find("will take effect when you next start the game."), std::string::npos) << messages[1];

  // The choice as the player left it: shown, held and stored alike.
  const bool inWindow = !c.Windowed;
  EXPECT_EQ(Game.RunInWindow, inWindow ? 1 : 0);
  EXPECT_EQ(box->Checked(), inWindow);
  EXPECT_EQ(Find<TLUXCheckBox>("CheckForceFullScreen")->Checked(), !inWindow);
  EXPECT_EQ(CommonData->ForceFullScreen, inWindow ? 0 : 1);
  EXPECT_EQ(TCommonData().ForceFullScreen, inWindow ? 0 : 1) << "the stored settings record";

  // In its mode, also when the player comes back to it from another program.
  const auto expectInItsMode = [&](const char* when) {
    RECT now;
    GetWindowRect(form.Handle(), &now);
    EXPECT_EQ(form.WindowMode().Windowed, c.Windowed) << when;
    EXPECT_TRUE(EqualRect(&now, &before)) << when << ": " << now.left << "," << now.top << " " << now.right << ","
                                          << now.bottom;
  };
  expectInItsMode("after the message");
  form.AppOnActivate(&form);
  Application->ProcessMessages();
  expectInItsMode("after the player came back to it");
}

INSTANTIATE_TEST_SUITE_P(BothModes, RestartFailureTest,
                         ::testing::Values(RestartFailureCase{"FullScreen", "", false},
                                           RestartFailureCase{"Window", "/w", true}),
                         [](const ::testing::TestParamInfo<RestartFailureCase>& info) { return info.param.What; });

TEST_F(MainFormOptionsTest, KeysAndMenuItemsGoThroughTheSetters) {
  TFormMainGame& form = Start();
  ASSERT_NE(form.MitemUltrafast, nullptr);
  // U and F11 switch ultrafast; its menu item and box follow, and the win counter goes off.
  char letter = 'u';
  form.FormKeyPress(&form, letter);
  EXPECT_EQ(Game.Ultrafast, 1);
  EXPECT_EQ(Game.WinCounter, 0);
  EXPECT_TRUE(form.MitemUltrafast->Checked());
  EXPECT_TRUE(Find<TLUXCheckBox>("CheckUF")->Checked());
  EXPECT_FALSE(form.MitemWC->Checked());
  WORD key = VK_F11;
  form.FormKeyDown(&form, key, {});
  EXPECT_EQ(Game.Ultrafast, 0);
  EXPECT_FALSE(form.MitemUltrafast->Checked());
  // W inverts the win-counter box and passes it on.
  letter = 'W';
  form.FormKeyPress(&form, letter);
  EXPECT_EQ(Game.WinCounter, 1);
  EXPECT_TRUE(Find<TLUXCheckBox>("CheckWC")->Checked());
  EXPECT_TRUE(form.MitemWC->Checked());
  form.MitemWC->Click();
  EXPECT_EQ(Game.WinCounter, 0);
  // F3 and the menu item switch the fast bars in the settings record.
  const std::uint8_t fastbars = CommonData->Fastbars;
  key = VK_F3;
  form.FormKeyDown(&form, key, {});
  EXPECT_NE(CommonData->Fastbars, fastbars);
  TCommonData stored;
  EXPECT_EQ(stored.Fastbars, CommonData->Fastbars);
  // F10 is fast cash.
  Game.Credits = 0;
  Game.Bank = 0;
  key = VK_F10;
  form.FormKeyDown(&form, key, {});
  EXPECT_DOUBLE_EQ(Game.Credits, 500000);
  EXPECT_DOUBLE_EQ(Game.Bank, -500000);
  // "&Bank Excess Credits" from the menu.
  Game.Credits = 3000000000.0;
  dynamic_cast<TMenuItem*>(form.FindComponent("FastBankexcesscredits1"))->Click();
  EXPECT_DOUBLE_EQ(Game.Credits, 20000);
  EXPECT_DOUBLE_EQ(Game.Bank, 3000000000.0 - 20000 - 500000);
  // The spin buttons move the reel speed within 1..20 and the slider shows it.
  Game.ReelSpeed = 19;
  GameOptions->SetReelSpeed(19, true);
  form.SpinButton1UpClick(nullptr);
  form.SpinButton1UpClick(nullptr);
  EXPECT_EQ(Game.ReelSpeed, 20);
  EXPECT_EQ(Find<TTrackBar>("TrackBarRS")->Position(), 20);
  EXPECT_EQ(Find<TLabel>("EditReelSpeed")->Caption(), "20");
  // The pick-game timer's label sets it to one second.
  Find<TLabel>("LabelFeatureTimer")->OnClick(nullptr);
  EXPECT_EQ(Game.FeatureTimer, 1);
  EXPECT_EQ(Find<TLabel>("LabelFeatureTimer")->Caption(), "1 seconds.");
}

// The Help menu's About item opens the window's about box, which start-up filled with the game's
// name, version and a sentence about it.
TEST_F(MainFormOptionsTest, TheAboutItemShowsTheGamesAboutBox) {
  TFormMainGame& form = Start();
  ASSERT_NE(form.DialogAbout, nullptr);
  TLUXAboutDlg& about = *form.DialogAbout;
  EXPECT_EQ(about.Appname(), "Zelmora \xAE: " + Game.GameName);
  EXPECT_EQ(about.Version(), "\tVersion: " + Game.Version.str());
  EXPECT_NE(about.Description().find(Game.GameName + " is a 6-reel video slot machine"), std::string::npos)
      << about.Description();
  EXPECT_EQ(about.IconStyle(), isStandard);
  EXPECT_EQ(about.Effect(), deExplode);
  std::string title, caption;
  int width = 0;
  // The game's own icon, the heart of its caption: red, with the background showing round it.
  ASSERT_FALSE(Application->Icon()->Empty()) << "the program carries its icon";
  int red = 0, face = 0;
  about.OnCustomize = [&](TObject* sender) {
    auto* box = static_cast<TCustomForm*>(sender);
    title = static_cast<TControl*>(box->FindComponent(about_box::kTitle))->Caption();
    caption = box->Caption();
    width = box->Width();
    auto* image = static_cast<TImage*>(box->FindComponent(about_box::kImage));
    TBitmap picture;
    picture.SetSize(32, 32);
    picture.Canvas()->Brush()->SetColor(clBtnFace);
    picture.Canvas()->FillRect(RECT{0, 0, 32, 32});
    DrawIconEx(picture.Canvas()->Handle(), 0, 0, Application->Icon()->Handle(), 32, 32, 0, nullptr, DI_NORMAL);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const COLORREF c = GetPixel(picture.Canvas()->Handle(), x, y);
        red += GetRValue(c) > 150 && GetGValue(c) < 110 && GetBValue(c) < 140;
        face += c == ColorToRGB(clBtnFace);
      }
    EXPECT_TRUE(image && image->Visible() && image->Picture()->Graphic()) << "the icon shows";
    PostMessageA(box->Handle(), WM_CLOSE, 0, 0);
  };
  auto* item = dynamic_cast<TMenuItem*>(form.FindComponent("AboutZelmora2"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Caption(), "&About Zelmora \xAE [v." + Game.Version.str() + "]");
  item->Click();
  EXPECT_EQ(title, about.Appname());
  EXPECT_EQ(caption, "Info " + Application->Title() + "...");
  EXPECT_EQ(width, 410);
  EXPECT_GT(red, 250) << "a red heart";
  EXPECT_GT(face, 200) << "drawn transparently";
  EXPECT_EQ(about.ShowingForm(), nullptr) << "the box is gone once closed";
}

TEST_F(MainFormOptionsTest, RepairDeletesTheSettingsValueFromTheButtonAndShiftF9) {
  TFormMainGame& form = Start();
  ASSERT_NE(CommonData, nullptr);
  Find<TButton>("Button3")->Click();
  EXPECT_EQ(messages, std::vector<std::string>{"Repair complete. Please restart this game for repairs to take effect."});
  // Already gone: nothing to repair, nothing said.
  WORD key = VK_F9;
  form.FormKeyDown(&form, key, TShiftState{ssShift});
  EXPECT_EQ(messages.size(), 1u);
  CommonData->Save();
  key = VK_F9;
  form.FormKeyDown(&form, key, TShiftState{ssShift});
  EXPECT_EQ(messages.size(), 2u);
}

// R is the roulette key and O the statistics key: typed on the game window they are the game's
// commands, never the option panel's "&Repair game" or "Sh&ow Roulette Chart".
TEST_F(MainFormOptionsTest, TheGamesLetterKeysDoNotPressThePanelsButtons) {
  TFormMainGame& form = Start();
  ASSERT_NE(CommonData, nullptr);
  CommonData->Save();
  PostMessageA(form.Handle(), WM_CHAR, 'r', 0x00130001);
  Application->ProcessMessages();
  EXPECT_TRUE(messages.empty()) << "the settings were repaired";
  Application->CreateForm(stats_);
  ASSERT_EQ(FormGStats, stats_);
  stats_->PageControlMain->SetActivePage(stats_->TabShortcuts);
  PostMessageA(form.Handle(), WM_CHAR, 'o', 0x00180001);
  Application->ProcessMessages();
  EXPECT_TRUE(stats_->Visible());
  EXPECT_EQ(stats_->PageControlMain->ActivePage(), stats_->TabStats);
  EXPECT_TRUE(messages.empty());
}

TEST_F(MainFormOptionsTest, TheMenuBarIsAttachedOnThisWideScreenAndTheOwnerMenuNeedsItsCode) {
  TFormMainGame& form = Start();
  // The test display is 1024 pixels wide.
  ASSERT_EQ(Screen->Width(), 1024);
  EXPECT_EQ(form.Menu(), form.MainMenu1);
  EXPECT_TRUE(dynamic_cast<TMenuItem*>(form.FindComponent("MenuInternet"))->Visible());
  EXPECT_EQ(dynamic_cast<TMenuItem*>(form.FindComponent("AboutZelmora2"))->Caption(),
            "&About Zelmora \xAE [v." + Game.Version.str() + "]");
  ASSERT_NE(form.Menu51, nullptr);
  EXPECT_FALSE(form.Menu51->Visible());
  // Every spin writes its payout summary into the "Bank" item.
  auto* payout = dynamic_cast<TMenuItem*>(form.FindComponent("MenuPayout"));
  EXPECT_EQ(payout->Caption(), "Bank");
  Game.Credits = 10000;
  Prestartgame();
  EXPECT_EQ(payout->Caption(), PayoutMenuCaption());
  EXPECT_NE(payout->Caption(), "Bank");
  dynamic_cast<TMenuItem*>(form.FindComponent("HideGameMenus1"))->Click();
  EXPECT_EQ(form.Menu(), nullptr);
  form.Close();
  Application->ProcessMessages();
  delete form_;
  form_ = nullptr;
  ResetGameGlobals();

  // Started with the owner's code: the owner menu shows, and its first item stops features.
  Game.GameId = 36;
  Game.GameName = "Quintessa Hearts";
  SetFirstArgument(OwnerAccessCode());
  TFormMainGame& owner = Start();
  SetFirstArgument("");
  EXPECT_TRUE(owner.Menu51->Visible());
  owner.DisallowFeatures1->Click();
  EXPECT_EQ(Game.FeaturesDisallowed, 1);
  EXPECT_TRUE(owner.DisallowFeatures1->Checked());
  owner.DisallowFeatures1->Click();
  EXPECT_EQ(Game.FeaturesDisallowed, 0);
  Game.SpinWin = 1234.5;
  dynamic_cast<TMenuItem*>(owner.FindComponent("ShowLastWin1"))->Click();
  dynamic_cast<TMenuItem*>(owner.FindComponent("ShowFeatureStatus1"))->Click();
  EXPECT_EQ(messages, (std::vector<std::string>{"1234.5", "Feature is not current"}));
}

TEST_F(MainFormOptionsTest, AScreenshotIsAJpegOfTheWindowInTheScreenshotsFolder) {
  TFormMainGame& form = Start();
  Game.GamesPlayed = 120;
  Game.FeatureActive = 1;
  Game.FreeGamesLeft = 4;
  // The folder is missing: it is made.
  const std::string path = form.TakeScreenShot(250);
  Game.FeatureActive = 0;
  EXPECT_EQ(path, folder_ + "\\Screenshots\\S_" + Game.GameName + "_120F4.jpg");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  TJPEGImage jpeg;
  jpeg.LoadFromFile(path);
  RECT bounds;
  GetWindowRect(form.Handle(), &bounds);
  EXPECT_EQ(jpeg.Width(), bounds.right - bounds.left);
  EXPECT_EQ(jpeg.Height(), bounds.bottom - bounds.top);
  // What the player sees, the game's own drawing: the reels are not black.
  TBitmap* pixels = jpeg.Bitmap();
  ASSERT_NE(pixels, nullptr);
  const COLORREF centre = GetPixel(pixels->Canvas()->Handle(), jpeg.Width() / 2, jpeg.Height() / 2);
  EXPECT_GT(GetRValue(centre) + GetGValue(centre) + GetBValue(centre), 60);

  // Another program's window over the game is not part of the game's picture.
  TForm cover(nullptr);
  cover.SetBorderStyle(bsNone);
  cover.SetFormStyle(fsStayOnTop);
  cover.SetColor(RGB(0, 255, 0));
  cover.SetBounds(bounds.left + 200, bounds.top + 200, 300, 300);
  cover.Show();
  Application->ProcessMessages();
  const std::string covered = form.TakeScreenShot(0);
  TJPEGImage second;
  second.LoadFromFile(covered);
  const COLORREF under = GetPixel(second.Bitmap()->Canvas()->Handle(), 350, 350);
  EXPECT_FALSE(GetGValue(under) > 200 && GetRValue(under) < 60 && GetBValue(under) < 60);
  cover.Hide();

  // Not while the window is minimised.
  ShowWindow(form.Handle(), SW_MINIMIZE);
  Application->ProcessMessages();
  EXPECT_EQ(form.TakeScreenShot(0), "");
  ShowWindow(form.Handle(), SW_RESTORE);
}

namespace {

std::vector<std::string> opened;
bool RecordOpen(const std::string& address) {
  opened.push_back(address);
  return true;
}

// Closes the browser window once it shows (its modal loop runs the thread timer).
bool explorerSeen = false;
void CALLBACK CloseExplorer(HWND, UINT, UINT_PTR id, DWORD) {
  HWND explorer = FindWindowA(nullptr, "Site Explorer");
  if (!explorer || !IsWindowVisible(explorer)) return;
  KillTimer(nullptr, id);
  explorerSeen = true;
  PostMessageA(explorer, WM_CLOSE, 0, 0);
}

}  // namespace

TEST_F(MainFormOptionsTest, TheBrowserWindowShowsTheGameServersPagesAndRefusesOtherAddresses) {
  TFormMainGame& form = Start();
  opened.clear();
  TWebBrowser::SetOpenProc(RecordOpen);
  std::unique_ptr<TFormHelp> explorer(TFormHelp::SiteExplorer(&form, "javascript:alert(1)"));
  EXPECT_EQ(explorer->Caption(), "Site Explorer");
  ASSERT_NE(explorer->WebBrowser1, nullptr);
  ASSERT_NE(explorer->Button1, nullptr);
  EXPECT_EQ(explorer->Button1->Caption(), "&Return to game");
  // Not a web address: shown as refused, never handed to the system browser.
  EXPECT_EQ(explorer->WebBrowser1->LocationURL(), "javascript:alert(1)");
  EXPECT_FALSE(explorer->WebBrowser1->OpenInBrowser());
  EXPECT_TRUE(opened.empty());

  // The menu's pages lie on the game's web server.
  const struct {
    void (TFormHelp::*command)(TObject*);
    const char* path;
  } pages[] = {
      {&TFormHelp::VisitHomePage1Click, "/"},
      {&TFormHelp::HighscoresHomePage1Click, "/highscores/highscores.php?"},
      {&TFormHelp::DrumvaleProgressivesHomePage1Click, "/drumvale/drumvale.php"},
      {&TFormHelp::ZelmoraChatForums1Click, "/webboard/ubbthreads/ubbthreads.php?Cat="},
      {&TFormHelp::ZelmoraDownloadsPage1Click, "/downloads.php?"},
  };
  for (const auto& page : pages) {
    (explorer.get()->*page.command)(nullptr);
    EXPECT_EQ(explorer->WebBrowser1->LocationURL(), GameServerUrl(page.path));
  }
  EXPECT_TRUE(explorer->WebBrowser1->OpenInBrowser());
  EXPECT_EQ(opened, std::vector<std::string>{GameServerUrl("/downloads.php?")});
  TWebBrowser::SetOpenProc(nullptr);
  explorer.reset();

  // Visiting a site stops autoplay and shows the window modally until it is closed.
  Game.Autoplay = 1;
  explorerSeen = false;
  SetTimer(nullptr, 0, 50, CloseExplorer);
  form.VisitSite(GameServerUrl("/"));
  EXPECT_TRUE(explorerSeen);
  EXPECT_EQ(Game.Autoplay, 0);
  EXPECT_EQ(FindWindowA(nullptr, "Site Explorer"), nullptr);  // freed when closed
}

// The payout level lives in the side file, read after the caption was first made and after the
// main window showed its options; the statistics window, built later still, shows it too.
TEST_F(MainFormOptionsTest, ThePayoutLevelChosenShowsInTheCaptionAndBothSlidersAfterARestart) {
  TFormMainGame& form = Start();
  Application->CreateForm(stats_);
  EXPECT_NE(form.Caption().find("(M4)"), std::string::npos) << form.Caption();
  Find<TTrackBar>("TrackBarTPL")->SetPosition(5);
  Application->ProcessMessages();
  ASSERT_EQ(Game.PayoutMode, 5);
  EXPECT_NE(form.Caption().find("(M5)"), std::string::npos) << "at once: " << form.Caption();
  EXPECT_EQ(stats_->TrackBarTPL2->Position(), 5);

  form.Close();
  Application->ProcessMessages();
  delete stats_;
  stats_ = nullptr;
  delete form_;
  form_ = nullptr;
  ResetGameGlobals();
  delete CommonData;
  CommonData = nullptr;
  TFormMainGame& again = Start();
  Application->CreateForm(stats_);
  Application->ProcessMessages();
  EXPECT_EQ(Game.PayoutMode, 5);
  EXPECT_NE(again.Caption().find("(M5)"), std::string::npos) << again.Caption();
  EXPECT_EQ(Find<TTrackBar>("TrackBarTPL")->Position(), 5);
  EXPECT_EQ(stats_->TrackBarTPL2->Position(), 5) << "before the statistics window was ever activated";
}

namespace {

// The dark pixels of a check box's caption (right of its glyph) as the box paints itself.
int CaptionInk(TLUXCheckBox* box) {
  TBitmap picture;
  picture.SetPixelFormat(pf24bit);
  picture.SetSize(box->Width(), box->Height());
  HDC dc = picture.Canvas()->Handle();
  SendMessageA(box->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  int ink = 0;
  for (int y = 0; y < box->Height(); ++y)
    for (int x = 16; x < box->Width(); ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 300 ? 1 : 0;
    }
  return ink;
}

}  // namespace

TEST_F(MainFormOptionsTest, EveryOptionBoxShowsItsWholeCaptionAtTheWidthItGivesItself) {
  TFormMainGame& form = Start();
  Application->CreateForm(stats_);
  form.PanelControlClick(nullptr);
  std::vector<std::string> seen;
  for (TForm* window : std::initializer_list<TForm*>{&form, stats_}) {
    for (int i = 0; i < window->ComponentCount(); ++i) {
      auto* box = dynamic_cast<TLUXCheckBox*>(window->Components(i));
      if (!box || box->Caption().empty() || !box->AutoSize()) continue;
      SCOPED_TRACE(box->Name() + " \"" + box->Caption() + "\"");
      seen.push_back(box->Name());
      const int own = CaptionInk(box);
      // The same caption with room to spare beside it.
      box->SetAutoSize(false);
      box->SetWidth(box->Width() + 40);
      const int roomy = CaptionInk(box);
      box->SetAutoSize(true);
      EXPECT_GT(own, 0);
      EXPECT_EQ(own, roomy) << "the caption's end is cut off";
    }
  }
  // The longest captions of either window are among them.
  for (const char* name : {"FMGCheckAPOffFeature", "CheckRoulette", "CheckAPOffFeature"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name;
}

// The option panel's tab at the left edge stands in a slot of the backdrop's reel frame, on the
// backdrop's dark ground: on every backdrop the frame's bright rim stays clear of it.
TEST_F(MainFormOptionsTest, TheOptionsTabStandsInASlotOfTheReelFrame) {
  TFormMainGame& form = Start();
  ASSERT_NE(Wexmoor, nullptr);
  TDXDraw* backdrop = form.DXDraw;
  TDirectDrawSurface* design = form.DesignSurface();
  ASSERT_NE(design, nullptr);
  // The tab's part of the window on the design screen.
  const RECT tab{0, form.PanelControl->Top(), form.PanelControl->Left() + form.PanelControl->Width(),
                 form.PanelControl->Top() + form.PanelControl->Height()};
  const auto onDesign = [&](int v, int offset, int size, int surface) { return (v - offset) * surface / size; };
  const RECT r{onDesign(tab.left, backdrop->Left(), backdrop->Width(), 800),
               onDesign(tab.top, backdrop->Top(), backdrop->Height(), 600),
               onDesign(tab.right, backdrop->Left(), backdrop->Width(), 800),
               onDesign(tab.bottom, backdrop->Top(), backdrop->Height(), 600)};
  ASSERT_GT(r.right, 15) << "the tab reaches over the frame's place";
  const struct {
    const char* backdrop;
    std::uint8_t TWexmoor::*stage;
  } cases[] = {{"GameBG", nullptr}, {"GameBG-feature", &TWexmoor::Stage2Active}, {"GameBG-feature2", &TWexmoor::Stage3Active}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.backdrop);
    Game.FeatureActive = c.stage ? 1 : 0;
    if (c.stage) Wexmoor->*c.stage = 1;
    form.DrawGameScreen(true, 0);
    int rim = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = std::max<int>(r.left, 0); x < r.right; ++x) {
        const DWORD p = design->Pixels(x, y);
        rim += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 450 ? 1 : 0;
      }
    EXPECT_LT(rim, 10) << "bright rim under the tab at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    if (c.stage) Wexmoor->*c.stage = 0;
    Game.FeatureActive = 0;
  }
}
