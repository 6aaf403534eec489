#include "records/window/stats_form.h"

#include <windows.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../game/game_test_support.h"
#include "../../dx/manual_refresh_clock.h"
#include "dialog_answers.h"
#include "controls/check_box.h"
#include "dx/directdraw_surface.h"
#include "framework/chart.h"
#include "framework/comctrls.h"
#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/grids.h"
#include "framework/spin_button.h"
#include "framework/stdctrls.h"
#include "game/bonus_feature.h"
#include "game/common_data.h"
#include "game/game_options.h"
#include "game/game_state.h"
#include "game/player_profile.h"
#include "game/spin_sequence.h"
#include "game/window/main_form.h"
#include "records/gamble.h"
#include "records/high_scores.h"
#include "records/roulette_rules.h"
#include "records/statistics_texts.h"
#include "records/win_history.h"
#include "gtest_win.h"
#include "screen_capture.h"
#include "started_game.h"

namespace {

std::vector<std::string> playerMessages;
int RecordMessage(const std::string& text, UINT) {
  playerMessages.push_back(text);
  return IDOK;
}
DWORD IgnoreRestart(const std::string&) { return ERROR_SUCCESS; }

// The main window and the statistics window made as start-up makes them, in a data folder of
// their own, with the main window's message boxes recorded.
class StatsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = scratch_.Path();
    ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, folder_));
    ResetGameGlobals();
    delete CommonData;
    CommonData = nullptr;
    DeleteSettingsValue();
    playerMessages.clear();
    PlayerMessageBox = RecordMessage;
    RestartProgram = IgnoreRestart;
    Application->CreateForm(main_);
    ASSERT_NE(main_, nullptr);
    ShowAndGreet(main_);
    Application->CreateForm(stats_);
    ASSERT_NE(stats_, nullptr);
    // Made hidden: it shows when the player opens it.
    EXPECT_FALSE(stats_->Visible());
    ASSERT_EQ(FormGStats, stats_);
    ASSERT_NE(GameWH, nullptr);
    ASSERT_NE(Gamble, nullptr);
    // Spins pass without waits and never start the bonus feature.
    Game.Ultrafast = 1;
    Game.FeaturesDisallowed = 1;
    Game.Greetings = 0;
  }
  void TearDown() override {
    delete stats_;
    delete main_;
    Application->ProcessMessages();
    Application->ResetTerminated();
    delete CommonData;
    CommonData = nullptr;
    DeleteSettingsValue();
  }

  // A press of a button of the statistics window with its dialogs answered in turn; what they
  // showed comes back.
  std::vector<TDialogAnswer> Press(TButton* button, std::vector<TDialogAnswer> answers) {
    const std::size_t count = answers.size();
    DialogAnswers dialogs(std::move(answers));
    button->Click();
    Application->ProcessMessages();
    std::vector<TDialogAnswer> seen;
    for (std::size_t i = 0; i < count; ++i) seen.push_back(dialogs[i]);
    return seen;
  }
  void Key(char letter) {
    char key = letter;
    main_->FormKeyPress(main_, key);
    Application->ProcessMessages();
  }
  void Spin() {
    Prestartgame();
    Application->ProcessMessages();
  }

  ScratchFolder scratch_;  // the data folder, removed with its files afterwards
  // The reel animation runs its frames without waiting for the display's refresh.
  TManualRefreshClock refresh_;
  std::string folder_;
  CurrentFolder current_{scratch_.Path()};  // the current folder while the test runs
  TFormMainGame* main_ = nullptr;
  TFormGStats* stats_ = nullptr;
};

// A control's client origin in the form's client area.
POINT OriginIn(TControl* control, TForm* form) {
  const POINT c = control->ClientOrigin();
  const POINT f = form->ClientOrigin();
  return POINT{c.x - f.x, c.y - f.y};
}

// The pixels of a rectangle of the capture that have exactly `colour`.
int CountColour(TBitmap* shot, const RECT& r, TColor colour) {
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) count += ColorToRGB(shot->Canvas()->Pixels(x, y)) == ColorToRGB(colour);
  return count;
}

// The pixel of a chart's point (x value, y value) in the form's capture, on the last layout.
POINT ChartPoint(TChart* chart, TForm* form, double x, double y) {
  const POINT o = OriginIn(chart, form);
  return POINT{o.x + chart->BottomAxis()->CalcPosValue(x), o.y + chart->LeftAxis()->CalcPosValue(y)};
}

// Whether `colour` is within a pixel of the point (lines and markers are drawn on whole pixels).
bool ColourNear(TBitmap* shot, POINT p, TColor colour) {
  return CountColour(shot, RECT{p.x - 1, p.y - 1, p.x + 2, p.y + 2}, colour) > 0;
}

}  // namespace

TEST_F(StatsFormTest, OpensFromTheGameWithTheSessionsFiguresAndABankMoveReachesTheCredits) {
  Game.Credits = 100000;
  const std::int32_t games = Game.GamesPlayed;
  for (int i = 0; i < 3; ++i) Spin();
  ASSERT_EQ(Game.GamesPlayed, games + 3);
  EXPECT_FALSE(stats_->Visible());

  Key('o');
  ASSERT_TRUE(stats_->Visible());
  EXPECT_EQ(stats_->PageControlMain->ActivePage(), stats_->TabStats);
  EXPECT_EQ(stats_->Caption(), "Game options and statistics: " + Game.GameName + "   500097");
  EXPECT_EQ(stats_->Edit1->Text(), std::to_string(games + 3));
  EXPECT_EQ(stats_->Credbet->Text(), AmountText(static_cast<double>(Game.SessionStake), 0.02, true));
  EXPECT_EQ(stats_->AVReturn->Caption(), ReturnText(static_cast<double>(Game.SessionStake), Game.SessionNet));
  EXPECT_TRUE(stats_->TrackBarTPL2->Enabled());
  // Each spin recorded the run's return as it began: the chart ends with the three of them.
  ASSERT_EQ(stats_->Series1->Count(), 2000);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(stats_->Series1->YValue(2000 - k), GameWH->History.A[k]) << k;

  // A spin while the window shows draws its chart again.
  Spin();
  EXPECT_EQ(stats_->Series1->YValue(1999), GameWH->History.A[1]);
  EXPECT_EQ(stats_->Edit1->Text(), std::to_string(games + 4));

  // Borrowing 5,000 credits there shows on the game's credit meter.
  TDirectDrawSurface* backdrop = main_->DesignSurface();
  ASSERT_NE(backdrop, nullptr);
  auto meter = [&] {
    std::vector<DWORD> pixels;
    for (int y = 5; y < 30; ++y)
      for (int x = 560; x < 646; ++x) pixels.push_back(backdrop->Pixels(x, y));
    return pixels;
  };
  const std::vector<DWORD> before = meter();
  const double credits = Game.Credits, bank = Game.Bank;
  Press(stats_->B1, {{"5000"}});
  EXPECT_EQ(Game.Credits, credits + 5000);
  EXPECT_EQ(Game.Bank, bank - 5000);
  EXPECT_EQ(stats_->EditKitty->Text(), AmountText(Game.Credits, 0.02, true));
  EXPECT_NE(meter(), before) << "the credit meter was drawn anew";

  // Closed, it saves the profile with the move and the game goes on.
  stats_->ButtonClose->Click();
  Application->ProcessMessages();
  EXPECT_FALSE(stats_->Visible());
  ResetGameGlobals();
  Game.DataDir = folder_;
  LoadPlayerProfile();
  EXPECT_EQ(Game.Credits, credits + 5000);
}

TEST_F(StatsFormTest, EachWayInOpensItsPage) {
  struct Case {
    const char* way;
    std::function<void()> open;
    TTabSheet* TFormGStats::*page;
  } cases[] = {
      {"key O", [&] { Key('O'); }, &TFormGStats::TabStats},
      {"key C", [&] { Key('c'); }, &TFormGStats::TabRouletteChart},
      {"panel button 2", [&] { main_->ButtonPanelAction(2); }, &TFormGStats::TabStats},
      {"roulette statistics menu", [&] { main_->RouletteStatistics1Click(main_); }, &TFormGStats::Tabroulette},
      {"option panel button", [&] { main_->Button4Click(main_); }, &TFormGStats::TabStats},
  };
  for (const Case& c : cases) {
    stats_->Hide();
    stats_->PageControlMain->SetActivePage(stats_->TabShortcuts);
    c.open();
    EXPECT_TRUE(stats_->Visible()) << c.way;
    EXPECT_EQ(stats_->PageControlMain->ActivePage(), stats_->*c.page) << c.way;
  }
  // Opened the first time, the window stands in the middle of the screen.
  EXPECT_EQ(stats_->Left(), (Screen->Width() - stats_->Width()) / 2);
  EXPECT_EQ(stats_->Top(), (Screen->Height() - stats_->Height()) / 2);
  EXPECT_EQ(stats_->MemoHints->Lines()->Strings(0), "All keyboard shortcuts for " + Game.GameName);
  EXPECT_EQ(stats_->MemoHints->Lines()->Strings(1), "");
  EXPECT_EQ(stats_->MemoHints->Lines()->Strings(20), "ESCAPE : Minimize game to taskbar.");
}

TEST_F(StatsFormTest, EveryInputBoxTakesItsEntriesAndCancelChangesNothing) {
  Game.CreditValue = Currency::FromScaled(200);
  struct State {
    double credits, bank, level;
    std::int32_t timer;
    std::string name;
  };
  auto now = [] { return State{Game.Credits, Game.Bank, Game.AutoplayShutoff, Game.FeatureTimer, Game.PlayerName.str()}; };
  struct Case {
    const char* name;
    TButton* TFormGStats::*button;
    const char* typed;
    int key;
    State expected;        // from credits 50,000, bank 7,000, level 100,000, timer 10, "Ada"
    const char* message;   // the message box that follows, if any
  } cases[] = {
      {"borrow", &TFormGStats::B1, "5000", IDOK, {55000, 2000, 100000, 10, "Ada"}, nullptr},
      {"borrow cancelled", &TFormGStats::B1, "5000", IDCANCEL, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"borrow garbage", &TFormGStats::B1, "a fortune", IDOK, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"borrow negative", &TFormGStats::B1, "-5000", IDOK, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"borrow the most", &TFormGStats::B1, "20000000000", IDOK, {20000050000, -19999993000, 100000, 10, "Ada"}, nullptr},
      {"borrow too much", &TFormGStats::B1, "20000000001", IDOK, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"borrow infinite", &TFormGStats::B1, "1e400", IDOK, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"borrow not a number", &TFormGStats::B1, "nan", IDOK, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"bank", &TFormGStats::B2, "20000", IDOK, {30000, 27000, 100000, 10, "Ada"}, nullptr},
      {"bank everything", &TFormGStats::B2, "50000", IDOK, {0, 57000, 100000, 10, "Ada"}, nullptr},
      {"bank cancelled", &TFormGStats::B2, "20000", IDCANCEL, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"bank too much", &TFormGStats::B2, "50001", IDOK, {50000, 7000, 100000, 10, "Ada"},
       "You cannot bank more credits than you have."},
      {"bank huge", &TFormGStats::B2, "1e300", IDOK, {50000, 7000, 100000, 10, "Ada"},
       "You cannot bank more credits than you have."},
      {"bank garbage", &TFormGStats::B2, "all of it", IDOK, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"bank negative", &TFormGStats::B2, "-20000", IDOK, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"bank infinite", &TFormGStats::B2, "-inf", IDOK, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"rename", &TFormGStats::B4, "Grace", IDOK, {50000, 7000, 100000, 10, "Grace"}, nullptr},
      {"rename cancelled", &TFormGStats::B4, "Grace", IDCANCEL, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"rename obscene", &TFormGStats::B4, "Holy shit", IDOK, {-950000, 7000, 100000, 10, "Ada"},
       "Zelmora Registry Office fines you 1,000,000 credits for obscene language."},
      {"rename long", &TFormGStats::B4, "Augusta Ada King, Countess of Lovelace", IDOK,
       {50000, 7000, 100000, 10, "Augusta Ada King, Co"}, nullptr},
      {"timer", &TFormGStats::Button15, "25", IDOK, {50000, 7000, 100000, 25, "Ada"}, nullptr},
      {"timer cancelled", &TFormGStats::Button15, "25", IDCANCEL, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"timer zero", &TFormGStats::Button15, "0", IDOK, {50000, 7000, 100000, 1, "Ada"}, nullptr},
      {"timer negative", &TFormGStats::Button15, "-30", IDOK, {50000, 7000, 100000, 1, "Ada"}, nullptr},
      {"timer huge", &TFormGStats::Button15, "99999999999999", IDOK, {50000, 7000, 100000, 3600, "Ada"}, nullptr},
      {"timer garbage", &TFormGStats::Button15, "soon", IDOK, {40000, 7000, 100000, 10, "Ada"},
       "That is not a valid number, you are fined 10,000 credits for entering an invalid number."},
      {"timer not finite", &TFormGStats::Button15, "inf", IDOK, {40000, 7000, 100000, 10, "Ada"},
       "That is not a valid number, you are fined 10,000 credits for entering an invalid number."},
      {"shut-off", &TFormGStats::Button9, "250000", IDOK, {50000, 7000, 250000, 10, "Ada"}, nullptr},
      {"shut-off cancelled", &TFormGStats::Button9, "250000", IDCANCEL, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"shut-off garbage", &TFormGStats::Button9, "high", IDOK, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"shut-off negative", &TFormGStats::Button9, "-1", IDOK, {50000, 7000, 100000, 10, "Ada"}, nullptr},
      {"shut-off infinite", &TFormGStats::Button9, "1e999", IDOK, {50000, 7000, 100000, 10, "Ada"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game.Credits = 50000;
    Game.Bank = 7000;
    Game.AutoplayShutoff = 100000;
    Game.FeatureTimer = 10;
    Game.PlayerName = "Ada";
    CommonData->ShowWinsDollars = 0;
    std::vector<TDialogAnswer> answers{{c.typed, c.key}};
    if (c.message) answers.push_back({"", IDOK});
    const std::vector<TDialogAnswer> seen = Press(stats_->*c.button, answers);
    ASSERT_TRUE(seen[0].Answered);
    EXPECT_TRUE(seen[0].InputBox);
    if (c.message) {
      ASSERT_TRUE(seen[1].Answered);
      EXPECT_FALSE(seen[1].InputBox);
      EXPECT_EQ(seen[1].Text, c.message);
      EXPECT_EQ(seen[1].Caption, Application->Title());
    }
    const State s = now();
    EXPECT_EQ(s.credits, c.expected.credits);
    EXPECT_EQ(s.bank, c.expected.bank);
    EXPECT_EQ(s.level, c.expected.level);
    EXPECT_EQ(s.timer, c.expected.timer);
    EXPECT_EQ(s.name, c.expected.name);
  }
}

TEST_F(StatsFormTest, TheBoxesAskAsTheGameDoes) {
  Game.Credits = 25000;
  CommonData->ShowWinsDollars = 0;
  Game.AutoplayShutoff = 123456;
  struct Case {
    TButton* TFormGStats::*button;
    const char* captionStart;
    const char* prompt;
  } cases[] = {
      {&TFormGStats::B1, "Teller ", "How many credits would you like to borrow?"},
      {&TFormGStats::B2, "Teller ", "How many credits would you like to bank?"},
      {&TFormGStats::B4, "ZL Registry Office, Celibrant ", "Please enter your new name:"},
      {&TFormGStats::Button15, "Zelmora Timer", "Please enter your new countdown timer setting:"},
      {&TFormGStats::Button9, "Autoplay Shutoff:", ""},
  };
  for (const Case& c : cases) {
    const std::vector<TDialogAnswer> seen = Press(stats_->*c.button, {{"", IDCANCEL}});
    ASSERT_TRUE(seen[0].Answered) << c.prompt;
    EXPECT_EQ(seen[0].Caption.rfind(c.captionStart, 0), 0u) << seen[0].Caption;
    EXPECT_EQ(seen[0].Text, c.prompt);
  }
  // The tellers are numbered 1..87.
  for (int i = 0; i < 6; ++i) {
    const std::string caption = Press(stats_->B1, {{"", IDCANCEL}})[0].Caption;
    const int teller = std::stoi(caption.substr(7));
    EXPECT_GE(teller, 1);
    EXPECT_LE(teller, 87);
  }

  // Resetting the bank asks first.
  Game.Bank = 900;
  std::vector<TDialogAnswer> seen = Press(stats_->B3, {{"", IDCANCEL}});
  EXPECT_EQ(seen[0].Text, "Warning: this will reset your bank balance to zero, continue?");
  EXPECT_EQ(Game.Bank, 900);
  Press(stats_->B3, {{"", IDOK}});
  EXPECT_EQ(Game.Bank, 0);

  // In dollars the shut-off is asked and read in dollars; without a credit value it is left.
  CommonData->ShowWinsDollars = 1;
  Game.CreditValue = Currency::FromScaled(200);
  Game.AutoplayShutoff = 100000;
  seen = Press(stats_->Button9, {{"3000"}});
  EXPECT_EQ(Game.AutoplayShutoff, 150000);
  Game.CreditValue = Currency::FromScaled(0);
  seen = Press(stats_->Button9, {{"3000"}});
  EXPECT_EQ(Game.AutoplayShutoff, 150000);
  // "Set to current highscore" takes the best feature win.
  Game.CreditValue = Currency::FromScaled(200);
  Game.BestFeatureWin = 777777;
  stats_->Button13->Click();
  EXPECT_EQ(Game.AutoplayShutoff, 777777);
  EXPECT_EQ(stats_->EditAutoplaycutoff->Text(), "$15,555.54");
}

TEST_F(StatsFormTest, TheOptionBoxesCallTheirSettersAndAreShownAgainWithoutRunningTwice) {
  ASSERT_NE(GameOptions, nullptr);
  // Ultrafast play turns the win counter off each time the options are applied, and the console
  // applies them whenever it is activated; on the shared display another program's window may
  // take the activation and hand it back at any moment. The boxes start from ultrafast play off,
  // so that the win counter's box shows its own click (the ultrafast box's case turns it on and
  // off again).
  Game.Ultrafast = 0;
  main_->OpenBank("Game Options");
  struct Case {
    TLUXCheckBox* TFormGStats::*box;
    std::function<std::int32_t()> option;
    const char* mainBox;  // the main window's box of the same option
  } cases[] = {
      {&TFormGStats::CheckSoundsG, [] { return Game.Sounds; }, "CheckSounds"},
      {&TFormGStats::CheckMusicG, [] { return Game.Music; }, "CheckMusic"},
      {&TFormGStats::CheckFMusicG, [] { return Game.FeatureMusic; }, "CheckFMusic"},
      {&TFormGStats::CheckGreetingsG, [] { return Game.Greetings; }, "CheckGreetings"},
      {&TFormGStats::CheckSpinBeepG, [] { return Game.SpinBeep; }, "CheckSpinBeep"},
      {&TFormGStats::CheckScatterSoundG, [] { return Game.ScatterSound; }, "CheckScatterSound"},
      {&TFormGStats::CheckSoundMaxiG, [] { return Game.JackpotSounds; }, "CheckSoundMaxi"},
      {&TFormGStats::Check_WincounteronG, [] { return Game.WinCounter; }, "CheckWC"},
      {&TFormGStats::Check_UltrafastG, [] { return Game.Ultrafast; }, "CheckUF"},
      {&TFormGStats::CheckAPOffFeature, [] { return std::int32_t{CommonData->AutoplayOffAtFeature}; },
       "FMGCheckAPOffFeature"},
      {&TFormGStats::CheckAnimateSunDisk, [] { return std::int32_t{CommonData->AnimateSunDisk}; }, nullptr},
      // An inverting setter: a second run of the handler would undo the change.
      {&TFormGStats::CheckRunWindowG, [] { return Game.RunInWindow; }, "CheckRunWindow"},
  };
  for (const Case& c : cases) {
    TLUXCheckBox* box = stats_->*c.box;
    SCOPED_TRACE(box->Name());
    // The handler's runs are counted.
    int runs = 0;
    const TNotifyEvent handler = box->OnClick;
    box->OnClick = [&](TObject* sender) {
      ++runs;
      handler(sender);
    };
    for (int turn = 0; turn < 2; ++turn) {
      const bool wanted = !box->Checked();
      box->Click();  // a player's click
      Application->ProcessMessages();
      // Activated again, as happens whenever another window has had the activation, the
      // console applies every option anew: the change stands.
      for (int activation = 0; activation < 2; ++activation) {
        SCOPED_TRACE(activation ? "activated again" : "clicked");
        EXPECT_EQ(c.option(), wanted ? 1 : 0);
        EXPECT_EQ(box->Checked(), wanted);
        if (c.mainBox) {
          auto* twin = dynamic_cast<TLUXCheckBox*>(main_->FindComponent(c.mainBox));
          ASSERT_NE(twin, nullptr);
          EXPECT_EQ(twin->Checked(), wanted);
        }
        if (!activation) stats_->FormActivate(stats_);
      }
    }
    EXPECT_EQ(runs, 2);
    box->OnClick = handler;
  }

  // A change on the main window shows here, without running this window's handler.
  int runs = 0;
  const TNotifyEvent handler = stats_->CheckMusicG->OnClick;
  stats_->CheckMusicG->OnClick = [&](TObject*) { ++runs; };
  GameOptions->SetMusic(0, false);
  EXPECT_FALSE(stats_->CheckMusicG->Checked());
  GameOptions->SetMusic(1, false);
  EXPECT_TRUE(stats_->CheckMusicG->Checked());
  EXPECT_EQ(runs, 0);
  stats_->CheckMusicG->OnClick = handler;

  // The sound buttons, the payout slider and the timer's arrows.
  dynamic_cast<TButton*>(stats_->FindComponent("ButtonAllSoundsOff"))->Click();
  EXPECT_EQ(Game.Sounds + Game.Music + Game.FeatureMusic + Game.Greetings + Game.SpinBeep + Game.ScatterSound, 0);
  EXPECT_FALSE(stats_->CheckSpinBeepG->Checked());
  dynamic_cast<TButton*>(stats_->FindComponent("ButtonAllSoundsOn"))->Click();
  EXPECT_EQ(Game.Sounds + Game.Music + Game.FeatureMusic + Game.Greetings + Game.SpinBeep + Game.ScatterSound, 6);
  stats_->TrackBarTPL2->SetPosition(2);
  EXPECT_EQ(Game.PayoutMode, 2);
  auto* mainSlider = dynamic_cast<TTrackBar*>(main_->FindComponent("TrackBarTPL"));
  ASSERT_NE(mainSlider, nullptr);
  EXPECT_EQ(mainSlider->Position(), 2);
  GameOptions->SetPayoutMode(5, false);
  EXPECT_EQ(stats_->TrackBarTPL2->Position(), 5);
  Game.FeatureTimer = 10;
  stats_->SpinButton2->OnUpClick(stats_->SpinButton2);
  EXPECT_EQ(Game.FeatureTimer, 11);
  EXPECT_EQ(stats_->LabelFeatureTimerG->Caption(), "11 seconds.");
  stats_->SpinButton2->OnDownClick(stats_->SpinButton2);
  stats_->SpinButton2->OnDownClick(stats_->SpinButton2);
  EXPECT_EQ(Game.FeatureTimer, 9);

  // Advanced play goes to the feature engine and its settings file; the automatic shut-off to
  // the game state.
  ASSERT_NE(Wexmoor, nullptr);
  stats_->CheckAdvancedPlay->Click();
  EXPECT_EQ(Wexmoor->Settings.AdvancedPlay, stats_->CheckAdvancedPlay->Checked() ? 1 : 0);
  const bool cutoff = !stats_->Check_DoAutoCutoff->Checked();
  stats_->Check_DoAutoCutoff->Toggle();
  EXPECT_EQ(Game.AutoCutoff, cutoff ? 1 : 0);
}

TEST_F(StatsFormTest, EachPageShowsWhatItHolds) {
  // A history whose return climbs from 40 % to 160 % over the 2000 spins, with three features.
  for (int k = 1; k <= 2000; ++k) GameWH->History.A[k] = 160 - 0.06 * k;
  const int featureAt[3] = {1500, 900, 300};
  for (int k : featureAt) GameWH->History.B[k] = 150;
  // Roulette: the last plays drew 1, 2, 3 ... and the player hit 17 once; the counters differ.
  TGambleHistory& h = Gamble->History;
  for (int k = 1; k <= 50; ++k) {
    h.Drawn[k] = (k - 1) % 36 + 1;
    h.Spots[k] = roulette::kRed;
    h.Amounts[k] = 100 * k;
    h.FinalWins[k] = k % 2 ? 200 * k : 0;
    h.Dates[k] = "3/" + std::to_string(k % 28 + 1) + "/2023 8:00:00 PM";
  }
  h.Spots[17] = 17;
  for (int i = 1; i <= roulette::kCounterCount; ++i) h.Counters[i] = 3 * i;
  CommonData->ShowWinsDollars = 0;
  Game.RouletteChartDraws = 50;
  stats_->FormActivate(stats_);
  const bool wheel = ConsoleHost().HasRouletteWheel();
  EXPECT_TRUE(wheel) << "the game carries the roulette wheel";

  auto show = [&](const char* page) {
    main_->OpenBank(page);
    stats_->BringToFront();
    Application->ProcessMessages();
    RedrawWindow(stats_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Application->ProcessMessages();
    auto shot = CaptureClient(stats_->Handle());
    // Kept beside the test program for a look.
    shot->SaveToFile(current_.Previous() + "\\statistics_window_" + page + ".bmp");
    return shot;
  };

  {
    auto shot = show("Game Statistics");
    TChart* chart = stats_->Chart1;
    // The return line passes each spin's return; the features stand above it in blue.
    for (int k : {1999, 1200, 600, 10}) {
      EXPECT_TRUE(ColourNear(shot.get(), ChartPoint(chart, stats_, 2000 - k, GameWH->History.A[k]), clRed)) << k;
    }
    for (int k : featureAt)
      EXPECT_TRUE(ColourNear(shot.get(), ChartPoint(chart, stats_, 2000 - k, 150), clBlue)) << k;
    EXPECT_FALSE(ColourNear(shot.get(), ChartPoint(chart, stats_, 2000 - 1200, 150), clBlue));
    // The figures are written: the games played box holds ink.
    const POINT e = OriginIn(stats_->Edit1, stats_);
    EXPECT_GT(CountColour(shot.get(), RECT{e.x, e.y, e.x + 40, e.y + 14}, clBlack), 5);
  }
  {
    auto shot = show("Roulette Stats");
    // Each kind's bars: "Lost" red and "Won" green, each half way up its height.
    TChart* charts[5] = {stats_->ChartExact, stats_->ChartRB, stats_->ChartEO, stats_->Chart12s, stats_->Chart1to18};
    const int lost[5] = {3 * 15, 3 * 6, 3 * 3, 3 * 9, 3 * 12};
    const int won[5] = {3 * 14, 3 * 5, 3 * 2, 3 * 8, 3 * 11};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(ColorToRGB(shot->Canvas()->Pixels(ChartPoint(charts[i], stats_, 0, lost[i] / 2.0).x,
                                                  ChartPoint(charts[i], stats_, 0, lost[i] / 2.0).y)),
                ColorToRGB(clRed))
          << i;
      const POINT w = ChartPoint(charts[i], stats_, 1, won[i] / 2.0);
      EXPECT_EQ(ColorToRGB(shot->Canvas()->Pixels(w.x, w.y)), ColorToRGB(clGreen)) << i;
    }
    EXPECT_EQ(stats_->SGR->Cells(0, 0), "Date/time");
    EXPECT_EQ(stats_->SGR->Cells(2, 17), "17");
    EXPECT_EQ(stats_->SGR->Cells(2, 1), "Red/black");
    EXPECT_EQ(stats_->SGR->Cells(1, 3), "$6.00");
    const POINT g = OriginIn(stats_->SGR, stats_);
    const RECT cell = stats_->SGR->CellRect(0, 1);
    EXPECT_GT(CountColour(shot.get(), RECT{g.x + cell.left, g.y + cell.top, g.x + cell.right, g.y + cell.bottom},
                          ColorToRGB(clHighlightText)) +
                  CountColour(shot.get(), RECT{g.x + cell.left, g.y + cell.top, g.x + cell.right, g.y + cell.bottom},
                              clBlack),
              20)
        << "the date of the newest play is written";
  }
  {
    auto shot = show("Roulette Draws Chart");
    TChart* chart = stats_->ChartRoulette;
    EXPECT_EQ(chart->Title()->Text()->Strings(0), "Roulette number drawn: last 50 roulette plays");
    // The drawn numbers in blue, oldest first; the hit on 17 as a red star.
    for (int k : {50, 30, 2}) {
      EXPECT_TRUE(ColourNear(shot.get(), ChartPoint(chart, stats_, 50 - k, (k - 1) % 36 + 1), clBlue)) << k;
    }
    EXPECT_TRUE(ColourNear(shot.get(), ChartPoint(chart, stats_, 50 - 17, 17), clRed));
    EXPECT_EQ(chart->Series(2)->YValue(50 - 16), -50);
    EXPECT_TRUE(stats_->LineSeries2->Marks()->Visible());
    // A thousand plays: no marks.
    dynamic_cast<TButton*>(stats_->FindComponent("ButtonShow1000"))->Click();
    EXPECT_EQ(Game.RouletteChartDraws, 1000);
    EXPECT_EQ(stats_->LineSeries2->Count(), 1000);
    EXPECT_FALSE(stats_->LineSeries2->Marks()->Visible());
  }
  {
    auto shot = show("Keyboard Shortcuts");
    const POINT m = OriginIn(stats_->MemoHints, stats_);
    EXPECT_GT(CountColour(shot.get(), RECT{m.x, m.y, m.x + 300, m.y + 200}, clBlack), 500) << "the shortcuts are written";
  }
  {
    auto shot = show("Game Options");
    const POINT l = OriginIn(stats_->LabelFeatureTimerG, stats_);
    EXPECT_EQ(stats_->LabelFeatureTimerG->Caption(), std::to_string(Game.FeatureTimer) + " seconds.");
    EXPECT_GT(CountColour(shot.get(), RECT{l.x, l.y, l.x + 80, l.y + 14}, clBlack), 20);
  }
}

TEST_F(StatsFormTest, ClearingTheGraphEmptiesItAndTheHistoryFile) {
  Game.Credits = 100000;
  Spin();
  Spin();
  const std::string file = folder_ + "\\EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-ghs.txt";
  ASSERT_NE(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
  main_->OpenBank("Game Statistics");
  stats_->Button16->Click();
  EXPECT_EQ(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(stats_->Series1->YValue(1999), 0.0);
  stats_->Check3D->Toggle();
  EXPECT_EQ(stats_->Chart1->View3D(), stats_->Check3D->Checked());
}

TEST_F(StatsFormTest, TheScoreButtonSendsThroughTheGameAndTheLargestWinCarriesTheToken) {
  ASSERT_NE(HighScores, nullptr);
  main_->OpenBank("Game Statistics");
  EXPECT_EQ(stats_->EditLargestWin->Hint(), std::to_string(HighScores->TokenNumber()));
  // The upload itself belongs to the game: while a spin runs it asks the player to wait.
  Game.SpinInProgress = 1;
  stats_->ButtonSendScoresGMC->Click();
  Game.SpinInProgress = 0;
  EXPECT_EQ(playerMessages, std::vector<std::string>{"Please wait until game is finished before sending highscores."});
}

// Before the first roulette play the draws chart holds only the zeros of plays never made: it
// shows no boxed "0" over each of them; once a play is made, the drawn numbers are marked.
TEST_F(StatsFormTest, TheRouletteDrawsChartMarksNothingBeforeTheFirstPlay) {
  TGambleHistory& h = Gamble->History;
  for (int k = 1; k <= kRecordedPlays; ++k) h.Dates[k] = "";
  Game.RouletteChartDraws = 50;
  main_->OpenBank("Roulette Draws Chart");
  Application->ProcessMessages();
  EXPECT_EQ(stats_->LineSeries2->Count(), 50);
  EXPECT_FALSE(stats_->LineSeries2->Marks()->Visible()) << "no plays yet";
  h.Dates[1] = "3/4/2023 8:00:00 PM";
  h.Drawn[1] = 17;
  main_->OpenBank("Roulette Draws Chart");
  Application->ProcessMessages();
  EXPECT_TRUE(stats_->LineSeries2->Marks()->Visible()) << "one play made";
}
