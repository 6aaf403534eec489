/*
 * Runs the game's bank, options and statistics window, which is loaded from a stored form whose
 * controls and handlers are bound by name in DeclareParts. While it exists it is installed as the
 * statistics display: handlers change the shared Game state, the bank or the options, then ask
 * GameWH to refresh, and the finished texts and chart values are put on the controls by the
 * Show... methods near the end. Option boxes go through TGameOptions when that object exists.
 * Closing only hides the window, so OpenBank can bring the same object back, and calls that belong
 * to the main window go through the installed TConsoleHost.
 */
#include "records/window/stats_form.h"

#include <windows.h>

#include "controls/check_box.h"
#include "framework/chart.h"
#include "framework/dialogs.h"
#include "framework/filer.h"
#include "framework/format.h"
#include "framework/grids.h"
#include "framework/random.h"
#include "framework/spin_button.h"
#include "framework/stdctrls.h"
#include "game/bonus_feature.h"
#include "game/common_data.h"
#include "game/game_options.h"
#include "game/game_state.h"
#include "game/player_profile.h"
#include "game/sound_effects.h"
#include "game/win_count_up.h"
#include "records/console_rules.h"
#include "records/gamble.h"
#include "records/roulette_statistics.h"
#include "skin/skin_data.h"

// Set by the constructor and cleared by the destructor, or by the constructor itself when loading
// fails, so a null here means there is no usable window.
TFormGStats* FormGStats = nullptr;

namespace {

// Stands in until a host is installed and again after a null is installed, so ConsoleHost() can
// return a reference and its callers need no null check.
TConsoleHost unfilledHost;
TConsoleHost* host = &unfilledHost;

// Sets the framework's box with its click handler detached: the window shows a stored value
// without running the handler that would store it again.
void SetCheckedQuietly(TCheckBox* box, bool checked) {
  // A missing box is left alone, so callers may pass a field that was not bound.
  if (!box) return;
  TNotifyEvent saved = box->OnClick;
  box->OnClick = nullptr;
  // The handler is put back on both ways out. If SetChecked threw and it were not restored, the
  // box would stay on screen but ignore the player's clicks from then on.
  try {
    box->SetChecked(checked);
  } catch (...) {
    box->OnClick = saved;
    throw;
  }
  box->OnClick = saved;
}

// An option box's state as an option's value.
std::int32_t CheckedOf(TObject* sender) {
  // The cast accepts the control library's boxes only. Any other sender, or none, counts as
  // unchecked and gives 0, which is why Check_DoAutoCutoffClick reads its framework box directly.
  auto* box = dynamic_cast<TLUXCustomCheckBox*>(sender);
  return box && box->Checked() ? 1 : 0;
}

// Runs an option setter (not from storage) when the options object exists.
template <class F>
void WithOptions(F set) {
  // Before the options object is made, or after it is gone, the change is dropped without a
  // message.
  if (GameOptions) set(*GameOptions);
}

// The player's message boxes carry the game's title.
int PlayerBox(const std::string& text, UINT flags) { return ShowMessageBox(text, Application->Title(), flags); }

// With Random(87) giving 0 to 86, as the Delphi function of that name does, the teller's number
// runs from 1 to 87. Each call draws again, so two dialogs in a row can show different tellers.
std::string TellerCaption() { return "Teller " + IntToStr(Random(87) + 1); }

// Replaces the two bars of the chart's first series. A chart that is absent or has no series is
// skipped, and clearing first keeps repeated refreshes from piling up bars.
void SetBars(TChart* chart, const TRouletteBars& bars) {
  if (!chart || chart->SeriesCount() == 0) return;
  TChartSeries* series = chart->Series(0);
  series->Clear();
  series->Add(bars.Lost, "Lost", clRed);
  series->Add(bars.Won, "Won", clGreen);
}

// Whether the gamble's history holds a roulette play (a play has its date).
bool AnyRoulettePlayMade() {
  if (!Gamble) return false;
  // The dates are counted from 1 and kRecordedPlays is itself a valid index, hence the <=. One
  // filled date anywhere is enough, so the order in which plays are stored does not matter.
  for (int k = 1; k <= kRecordedPlays; ++k)
    if (!Gamble->History.Dates[k].str().empty()) return true;
  return false;
}

void SetTitle(TChart* chart, const std::string& title) {
  if (chart) chart->Title()->Text()->SetText(title);
}

// Lines of the shortcuts page in display order. Empty strings are spacers between the groups; the
// first one separates the list from the heading that FillShortcuts puts before it.
const char* const kShortcuts[] = {
    "",
    "A : Toggle autoplay on or off.",
    "B : Bank all credits from game credit meter to stored bank.",
    "C : Open the chart showing roulette draw history.",
    "H : Show top 10 highscores.",
    "O : Open the bank, options and statistics screen.",
    "R : Open roulette screen after a win.",
    "U : Toggle ultrafast play mode on or off.",
    "W : Toggle the wincounter on or off.",
    "",
    "F1 : Open help screen.",
    "F2 : Return to main menu screen.",
    "F3 : Toggle the sidebars left and right of screen on and off.",
    "F4 : Immediately halt a spin in progress.",
    "F5 : Send your highscore to online rankings.",
    "F7 : Terminate free games if active.",
    "",
    "PAUSE : Pause game in progress.",
    "SPACE or ENTER : Start a new spin.",
    "ESCAPE : Minimize game to taskbar.",
};

}  // namespace

TConsoleHost& ConsoleHost() { return *host; }
// Only the pointer is kept, so the caller still owns the host and has to install null, which
// brings back the default one, before destroying it.
void InstallConsoleHost(TConsoleHost* installed) { host = installed ? installed : &unfilledHost; }

TFormGStats::TFormGStats(TComponent* owner) : TForm(owner) {
  // Fields and handlers have to be declared before InitStoredForm reads the form, because the
  // stored data refers to them by name.
  DeclareParts();
  FormGStats = this;
  // FormCreate is attached in code and is not among the declared handlers. It has to be set before
  // the form is loaded, or the creation event would find no handler.
  OnCreate = MethodOf(this, &TFormGStats::FormCreate);
  RegisterSkinClasses();
  try {
    InitStoredForm("TFORMGSTATS");
  } catch (...) {
    // C++ does not run the destructor of an object whose constructor threw, so what the destructor
    // would undo is undone here. FormCreate may already have installed this window as the
    // statistics display, and leaving it there would keep a dangling reference. The comparison
    // leaves a display installed by someone else in place.
    if (&StatisticsDisplay() == this) InstallStatisticsDisplay(nullptr);
    FormGStats = nullptr;
    throw;
  }
}

TFormGStats::~TFormGStats() {
  // The base class is destroyed after this body. With the two events detached, nothing it does on
  // the way down can call handlers of a window whose own members are already gone.
  OnActivate = nullptr;
  OnClose = nullptr;
  if (&StatisticsDisplay() == this) InstallStatisticsDisplay(nullptr);
  if (FormGStats == this) FormGStats = nullptr;
}

void TFormGStats::DoCreate() {
  // The skin dresses this window as it loads.
  ReadComponentResource(this, "TFORMGSTATS_SKIN");
  // Comes after the skin is read, so whatever the base does at creation finds the window already
  // dressed.
  TForm::DoCreate();
}

// Ties each name used by the stored form to a member of this class. The strings are matched at run
// time and not by the compiler, so renaming a control in the form means changing its string here
// too. TLUXCheckBox is registered first so that the form can create boxes of that class.
void TFormGStats::DeclareParts() {
  RegisterClass(TLUXCheckBox::StaticClass());
  DeclareField("SkinData1", SkinData1);
  DeclareField("PageControlMain", PageControlMain);
  DeclareField("TabStats", TabStats);
  DeclareField("TabOptions", TabOptions);
  DeclareField("Tabroulette", Tabroulette);
  DeclareField("TabRouletteChart", TabRouletteChart);
  DeclareField("TabShortcuts", TabShortcuts);
  DeclareField("GroupStats", GroupStats);
  DeclareField("Labelruntime", Labelruntime);
  DeclareField("EditLastFeature", EditLastFeature);
  DeclareField("EditDoubleUpsWon", EditDoubleUpsWon);
  DeclareField("EditDoubleUpsLost", EditDoubleUpsLost);
  DeclareField("EditPlayerName", EditPlayerName);
  DeclareField("Edit1", Edit1);
  DeclareField("EditLargestWin", EditLargestWin);
  DeclareField("EditLargestFeatureWin", EditLargestFeatureWin);
  DeclareField("EditBankBalance", EditBankBalance);
  DeclareField("EditKitty", EditKitty);
  DeclareField("Credbet", Credbet);
  DeclareField("EditSessionWinLoss", EditSessionWinLoss);
  DeclareField("EditHistoryWinLoss", EditHistoryWinLoss);
  DeclareField("EditAutoplaycutoff", EditAutoplaycutoff);
  DeclareField("LabelHistoricalReturn", LabelHistoricalReturn);
  DeclareField("AVReturn", AVReturn);
  DeclareField("EditFeaturesAwarded", EditFeaturesAwarded);
  DeclareField("B1", B1);
  DeclareField("B2", B2);
  DeclareField("B3", B3);
  DeclareField("B4", B4);
  DeclareField("ButtonSendScoresGMC", ButtonSendScoresGMC);
  DeclareField("Chart1", Chart1);
  DeclareField("Series1", Series1);
  DeclareField("Series2", Series2);
  DeclareField("Check3D", Check3D);
  DeclareField("Button16", Button16);
  DeclareField("CheckSoundsG", CheckSoundsG);
  DeclareField("CheckMusicG", CheckMusicG);
  DeclareField("CheckFMusicG", CheckFMusicG);
  DeclareField("CheckGreetingsG", CheckGreetingsG);
  DeclareField("CheckSpinBeepG", CheckSpinBeepG);
  DeclareField("CheckScatterSoundG", CheckScatterSoundG);
  DeclareField("CheckSoundMaxiG", CheckSoundMaxiG);
  DeclareField("Check_UltrafastG", Check_UltrafastG);
  DeclareField("Check_WincounteronG", Check_WincounteronG);
  DeclareField("CheckAPOffFeature", CheckAPOffFeature);
  DeclareField("CheckAnimateSunDisk", CheckAnimateSunDisk);
  DeclareField("CheckAdvancedPlay", CheckAdvancedPlay);
  DeclareField("CheckRunWindowG", CheckRunWindowG);
  DeclareField("Check_DoAutoCutoff", Check_DoAutoCutoff);
  DeclareField("TrackBarTPL2", TrackBarTPL2);
  DeclareField("LabelFeatureTimerG", LabelFeatureTimerG);
  DeclareField("SpinButton2", SpinButton2);
  DeclareField("Button15", Button15);
  DeclareField("Button9", Button9);
  DeclareField("Button13", Button13);
  DeclareField("Fontcombo", Fontcombo);
  DeclareField("Button17", Button17);
  DeclareField("SGR", SGR);
  DeclareField("ChartExact", ChartExact);
  DeclareField("ChartRB", ChartRB);
  DeclareField("ChartEO", ChartEO);
  DeclareField("Chart12s", Chart12s);
  DeclareField("Chart1to18", Chart1to18);
  DeclareField("ChartRoulette", ChartRoulette);
  DeclareField("LineSeries2", LineSeries2);
  DeclareField("PointSeries1", PointSeries1);
  DeclareField("Series3", Series3);
  DeclareField("GroupBox8", GroupBox8);
  DeclareField("MemoHints", MemoHints);
  DeclareField("ButtonClose", ButtonClose);

  // Event handlers are bound by name in the same way. Some belong to controls with no field here,
  // such as the buttons behind ButtonShowDrawsClick, so those handlers work from the sender or
  // need no control at all.
  DeclareHandler("FormActivate", &TFormGStats::FormActivate);
  DeclareHandler("FormClose", &TFormGStats::FormClose);
  DeclareHandler("PageControlMainChange", &TFormGStats::PageControlMainChange);
  DeclareHandler("B1Click", &TFormGStats::B1Click);
  DeclareHandler("B2Click", &TFormGStats::B2Click);
  DeclareHandler("B3Click", &TFormGStats::B3Click);
  DeclareHandler("B4Click", &TFormGStats::B4Click);
  DeclareHandler("ButtonSendScoresGMCClick", &TFormGStats::ButtonSendScoresGMCClick);
  DeclareHandler("Check3DClick", &TFormGStats::Check3DClick);
  DeclareHandler("CheckSoundsGClick", &TFormGStats::CheckSoundsGClick);
  DeclareHandler("CheckMusicGClick", &TFormGStats::CheckMusicGClick);
  DeclareHandler("CheckFMusicGClick", &TFormGStats::CheckFMusicGClick);
  DeclareHandler("CheckGreetingsGClick", &TFormGStats::CheckGreetingsGClick);
  DeclareHandler("CheckSpinBeepGClick", &TFormGStats::CheckSpinBeepGClick);
  DeclareHandler("CheckScatterSoundGClick", &TFormGStats::CheckScatterSoundGClick);
  DeclareHandler("CheckSoundMaxiGClick", &TFormGStats::CheckSoundMaxiGClick);
  DeclareHandler("CheckRunWindowGClick", &TFormGStats::CheckRunWindowGClick);
  DeclareHandler("Check_UltrafastGClick", &TFormGStats::Check_UltrafastGClick);
  DeclareHandler("CheckAnimateSunDiskClick", &TFormGStats::CheckAnimateSunDiskClick);
  DeclareHandler("Check_WincounteronClick", &TFormGStats::Check_WincounteronClick);
  DeclareHandler("CheckAPOffFeatureChange", &TFormGStats::CheckAPOffFeatureChange);
  DeclareHandler("ButtonAllSoundsOffClick", &TFormGStats::ButtonAllSoundsOffClick);
  DeclareHandler("ButtonAllSoundsOnClick", &TFormGStats::ButtonAllSoundsOnClick);
  DeclareHandler("TrackBarTPL2Change", &TFormGStats::TrackBarTPL2Change);
  DeclareHandler("CheckAdvancedPlayClick", &TFormGStats::CheckAdvancedPlayClick);
  DeclareHandler("SpinButton2UpClick", &TFormGStats::SpinButton2UpClick);
  DeclareHandler("SpinButton2DownClick", &TFormGStats::SpinButton2DownClick);
  DeclareHandler("Button16Click", &TFormGStats::Button16Click);
  DeclareHandler("Button15Click", &TFormGStats::Button15Click);
  DeclareHandler("Button9Click", &TFormGStats::Button9Click);
  DeclareHandler("Button13Click", &TFormGStats::Button13Click);
  DeclareHandler("Check_DoAutoCutoffClick", &TFormGStats::Check_DoAutoCutoffClick);
  DeclareHandler("FontcomboDrawItem", &TFormGStats::FontcomboDrawItem);
  DeclareHandler("Button17Click", &TFormGStats::Button17Click);
  DeclareHandler("ButtonShowDrawsClick", &TFormGStats::ButtonShowDrawsClick);
  DeclareHandler("ButtonCloseClick", &TFormGStats::ButtonCloseClick);
}

// ---- Creation, opening and closing ------------------------------------------------------------

void TFormGStats::FormCreate(TObject*) {
  // Installed before the refresh on the next line, so that the statistics it produces have this
  // window to go to.
  InstallStatisticsDisplay(this);
  if (GameWH) GameWH->UpdateStatsDisplay();
  // Screens wider than 3:2 lose the choice of running in a window: 1920 by 1080 gives 1.78 and
  // disables the box, 1024 by 768 gives 1.33 and leaves it. The cast matters, since whole-number
  // division would turn 1.78 into 1, and the height test prevents a division by zero.
  if (Screen->Height() > 0 && static_cast<double>(Screen->Width()) / Screen->Height() > 1.5)
    CheckRunWindowG->SetEnabled(false);
  // Shown alone: Show would show its page and the window with it.
  ButtonSendScoresGMC->SetVisible(true);
  FillShortcuts();
  FillFonts();
  // The gamble was made before this window: its grid is filled now.
  if (Gamble) Gamble->FillRouletteHistoryGrid();
  // The options were shown on the main window before this one existed: its own option controls
  // show them from the start, not the values of the stored form.
  WithOptions([](TGameOptions& o) { o.ApplyAllOptions(); });
}

void TFormGStats::FillShortcuts() {
  // Set as one text: the memo's lines keep an empty line only between two others.
  std::string text = "All keyboard shortcuts for " + Game.GameName;
  for (const char* line : kShortcuts) text += std::string("\r\n") + line;
  MemoHints->Lines()->SetText(text);
}

void TFormGStats::FillFonts() {
  TStrings* items = Fontcombo->Items();
  // The list is emptied and refilled as one update, so the combo does not repaint for each font.
  // The selection is made after that, because clearing the items loses it; a font that is not
  // installed leaves nothing selected, which Button17Click handles.
  items->BeginUpdate();
  items->Clear();
  items->AddStrings(*Screen->Fonts());
  items->EndUpdate();
  // The game writes its texts in "Arial" until the player has chosen a font.
  Fontcombo->SetItemIndex(items->IndexOf(Game.GameFont.empty() ? std::string("Arial") : Game.GameFont));
}

void TFormGStats::FormActivate(TObject*) {
  // Applied on each activation, not just at creation, because options can also change on the main
  // window while this one is hidden or behind it.
  WithOptions([](TGameOptions& o) { o.ApplyAllOptions(); });
  // Asked anew each time as well, so the roulette group and the number chart follow the host's
  // current answer.
  const bool wheel = ConsoleHost().HasRouletteWheel();
  GroupBox8->SetVisible(wheel);
  ChartExact->SetVisible(wheel);
}

// The caption has to match exactly, and the first page that does is taken. Null tells OpenBank to
// leave the page that is already showing.
TTabSheet* TFormGStats::PageOfCaption(const std::string& caption) const {
  for (int i = 0; i < PageControlMain->PageCount(); ++i)
    if (PageControlMain->Pages(i)->Caption() == caption) return PageControlMain->Pages(i);
  return nullptr;
}

void TFormGStats::OpenBank(const std::string& page) {
  if (GameWH) GameWH->UpdateStatsDisplay();
  // Centred on the first opening only, so a place the player has since dragged the window to is
  // kept. A window 800 wide on a 1920 screen gets (1920 - 800) / 2 = 560 as its left edge.
  if (!centred_) {
    centred_ = true;
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
  }
  Show();
  BringToFront();
  SetWindowState(wsNormal);
  // The texts are refreshed before the window appears and the charts after it. The draws chart
  // uses the number of draws last chosen, which ButtonShowDrawsClick stores even when it does not
  // draw.
  if (GameWH) {
    GameWH->DrawWinHistoryCharts();
    GameWH->DrawRouletteDrawsChart(Game.RouletteChartDraws);
  }
  if (TTabSheet* sheet = PageOfCaption(page)) {
    PageControlMain->SetActivePage(sheet);
    // Filled here directly because the roulette page may already be the active one, and then no
    // page change occurs to fill it.
    if (sheet == Tabroulette) RefillRouletteGrid();
  }
  TrackBarTPL2->SetEnabled(true);
  if (Wexmoor) CheckAdvancedPlay->SetChecked(Wexmoor->Settings.AdvancedPlay != 0);
  // Set without its click handler, which would write the same value back to Game and call SPP() on
  // every opening.
  SetCheckedQuietly(Check_DoAutoCutoff, Game.AutoCutoff != 0);
}

void TFormGStats::FormClose(TObject*, TCloseAction& action) {
  // Hiding keeps the object, so FormGStats, the installed display and the remembered position all
  // stay valid for the next opening.
  action = caHide;
  UpdateCredits(false);
  SPP();
  ConsoleHost().LayOutMainWindow();
}

void TFormGStats::ButtonCloseClick(TObject*) { Close(); }

void TFormGStats::PageControlMainChange(TObject*) {
  if (PageControlMain->ActivePage() == Tabroulette) RefillRouletteGrid();
}

void TFormGStats::RefillRouletteGrid() {
  // Does nothing without a gamble or while Game.QuietSpin is set; the grid then keeps its contents
  // until the page is next chosen or opened.
  if (Gamble && !Game.QuietSpin) Gamble->FillRouletteHistoryGrid();
}

bool TFormGStats::DisplayVisible() { return Visible(); }

// ---- Bank and player --------------------------------------------------------------------------

void TFormGStats::AfterBankMove() {
  if (GameWH) GameWH->UpdateStatsDisplay();
  SPP();
  UpdateCredits(true);
}

void TFormGStats::B1Click(TObject*) {
  std::string entry = "0";
  // Cancelling leaves everything as it was. After OK the refresh runs even when the loan is
  // refused; only the sound depends on BorrowFromBank succeeding.
  if (!InputQuery(TellerCaption(), "How many credits would you like to borrow?", entry)) return;
  if (BorrowFromBank(entry)) PlaySoundByName("Cash", 0);
  AfterBankMove();
}

void TFormGStats::B2Click(TObject*) {
  std::string entry = BankEntryDefault();
  if (!InputQuery(TellerCaption(), "How many credits would you like to bank?", entry)) return;
  // Only a completed transfer refreshes the display. Asking for more than the credits held gets a
  // message, while an ignored entry closes the dialog with no word to the player.
  switch (BankCredits(entry)) {
    case TBankResult::Banked: AfterBankMove(); break;
    case TBankResult::MoreThanCredits: PlayerBox("You cannot bank more credits than you have.", MB_OK | MB_ICONERROR); break;
    case TBankResult::Ignored: break;
  }
}

void TFormGStats::B3Click(TObject*) {
  // Anything but OK, including closing the box, counts as a refusal and leaves the bank untouched.
  if (PlayerBox("Warning: this will reset your bank balance to zero, continue?", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
    return;
  ResetBank();
  SPP();
  if (GameWH) GameWH->UpdateStatsDisplay();
}

void TFormGStats::B4Click(TObject*) {
  std::string entry = "0";
  if (!InputQuery("ZL Registry Office, Celibrant " + IntToStr(Random(87) + 1), "Please enter your new name:", entry))
    return;
  // The second argument lets RenamePlayer reach the name kept in the common data, and is null when
  // there is none. A fine does not end the handler: the refresh, the save and SPP() below run
  // whatever the result.
  if (RenamePlayer(entry, CommonData ? &CommonData->StatsPlayerName : nullptr) == TRenameResult::Fined) {
    PlayerBox("Zelmora Registry Office fines you 1,000,000 credits for obscene language.", MB_OK | MB_ICONWARNING);
    UpdateCredits(true);
  }
  if (GameWH) GameWH->UpdateStatsDisplay();
  if (CommonData) CommonData->Save();
  SPP();
}

void TFormGStats::ButtonSendScoresGMCClick(TObject*) { ConsoleHost().SendBestScore(); }

void TFormGStats::Check3DClick(TObject*) { Chart1->SetView3D(Check3D->Checked()); }

void TFormGStats::Button16Click(TObject*) {
  if (GameWH) GameWH->ResetHistory();
}

// ---- Options --------------------------------------------------------------------------------------

void TFormGStats::CheckSoundsGClick(TObject* s) { WithOptions([&](TGameOptions& o) { o.SetSounds(CheckedOf(s), false); }); }
// The option handlers from here on share one path: the sender's state becomes 0 or 1 and goes to
// the matching setter. Because the state is read from the sender and not from a field, another box
// can be given the same handler.
void TFormGStats::CheckMusicGClick(TObject* s) { WithOptions([&](TGameOptions& o) { o.SetMusic(CheckedOf(s), false); }); }
void TFormGStats::CheckFMusicGClick(TObject* s) {
  WithOptions([&](TGameOptions& o) { o.SetFeatureMusic(CheckedOf(s), false); });
}
void TFormGStats::CheckGreetingsGClick(TObject* s) {
  WithOptions([&](TGameOptions& o) { o.SetGreetings(CheckedOf(s), false); });
}
void TFormGStats::CheckSpinBeepGClick(TObject* s) {
  WithOptions([&](TGameOptions& o) { o.SetSpinBeep(CheckedOf(s), false); });
}
void TFormGStats::CheckScatterSoundGClick(TObject* s) {
  WithOptions([&](TGameOptions& o) { o.SetScatterSound(CheckedOf(s), false); });
}
void TFormGStats::CheckSoundMaxiGClick(TObject* s) {
  WithOptions([&](TGameOptions& o) { o.SetJackpotSounds(CheckedOf(s), false); });
}
void TFormGStats::CheckRunWindowGClick(TObject* s) {
  WithOptions([&](TGameOptions& o) { o.SetRunInWindow(CheckedOf(s), false); });
}
void TFormGStats::Check_UltrafastGClick(TObject* s) {
  WithOptions([&](TGameOptions& o) { o.SetUltrafast(CheckedOf(s), false); });
}
void TFormGStats::CheckAnimateSunDiskClick(TObject* s) {
  WithOptions([&](TGameOptions& o) { o.SetAnimateSunDisk(CheckedOf(s), false); });
}
void TFormGStats::Check_WincounteronClick(TObject* s) {
  WithOptions([&](TGameOptions& o) { o.SetWinCounter(CheckedOf(s), false); });
}
void TFormGStats::CheckAPOffFeatureChange(TObject* s) {
  WithOptions([&](TGameOptions& o) { o.SetAutoplayOffAtFeature(CheckedOf(s), false); });
}
void TFormGStats::ButtonAllSoundsOffClick(TObject*) { WithOptions([](TGameOptions& o) { o.SetAllSounds(0); }); }
void TFormGStats::ButtonAllSoundsOnClick(TObject*) { WithOptions([](TGameOptions& o) { o.SetAllSounds(1); }); }

void TFormGStats::TrackBarTPL2Change(TObject*) {
  const int position = TrackBarTPL2->Position();
  WithOptions([&](TGameOptions& o) { o.SetPayoutMode(position, false); });
}

void TFormGStats::CheckAdvancedPlayClick(TObject* s) {
  // This option lives in Wexmoor's settings and not in TGameOptions, so it is stored as a byte and
  // its file is written at once. OpenBank reads the same byte back into the box.
  if (!Wexmoor) return;
  Wexmoor->Settings.AdvancedPlay = static_cast<std::uint8_t>(CheckedOf(s));
  Wexmoor->SaveSettingsFile();
}

void TFormGStats::SpinButton2UpClick(TObject*) {
  // Steps from the value in Game and not from the label, so 30 becomes 31 whatever is on screen.
  // No limit is applied here; any range has to be kept by SetFeatureTimer.
  WithOptions([](TGameOptions& o) { o.SetFeatureTimer(Game.FeatureTimer + 1, false); });
}
void TFormGStats::SpinButton2DownClick(TObject*) {
  WithOptions([](TGameOptions& o) { o.SetFeatureTimer(Game.FeatureTimer - 1, false); });
}

// ---- Timer, shut-off and font ------------------------------------------------------------------

void TFormGStats::Button15Click(TObject*) {
  std::string entry = "0";
  if (!InputQuery("Zelmora Timer", "Please enter your new countdown timer setting:", entry)) return;
  std::int32_t seconds = 0;
  // A readable entry is stored and the handler ends there. Only an entry confirmed with OK and
  // then rejected reaches the fine below; cancelling costs nothing.
  if (ReadTimerEntry(entry, seconds)) {
    WithOptions([&](TGameOptions& o) { o.SetFeatureTimer(seconds, false); });
    return;
  }
  PlayerBox("That is not a valid number, you are fined 10,000 credits for entering an invalid number.",
            MB_OK | MB_ICONWARNING);
  // The amount taken is kTimerEntryFine, while the message spells out 10,000 as text, so a change
  // to one has to be made in the other.
  Game.Credits -= kTimerEntryFine;
  AfterBankMove();
}

void TFormGStats::Button9Click(TObject*) {
  // The unit and the credit value are read once, before the dialog opens. The suggested entry and
  // the reading of the answer must use the same pair, or an entry the player merely confirms could
  // come back as a different level.
  const bool dollars = CommonData && CommonData->ShowWinsDollars;
  const double creditValue = Game.CreditValue.ToDouble();
  std::string entry = ShutoffEntryDefault(Game.AutoplayShutoff, dollars, creditValue);
  if (!InputQuery("Autoplay Shutoff:", "", entry)) return;
  double level = 0;
  // An entry that cannot be used leaves the present shutoff level unchanged, without a message.
  if (!ShutoffLevelFromEntry(entry, dollars, creditValue, level)) return;
  Game.AutoplayShutoff = level;
  if (GameWH) GameWH->UpdateStatsDisplay();
  SPP();
}

void TFormGStats::Button13Click(TObject*) {
  // Takes the best feature win so far as the shutoff level. It is a copy, so a better win later
  // does not move the level until the button is pressed again.
  Game.AutoplayShutoff = Game.BestFeatureWin;
  if (GameWH) GameWH->UpdateStatsDisplay();
  SPP();
}

void TFormGStats::Check_DoAutoCutoffClick(TObject*) {
  Game.AutoCutoff = Check_DoAutoCutoff->Checked() ? 1 : 0;
  SPP();
}

void TFormGStats::FontcomboDrawItem(TWinControl*, int index, RECT rect, TOwnerDrawState state) {
  TCanvas* canvas = Fontcombo->Canvas();
  const bool selected = state.Contains(odSelected);
  canvas->Brush()->SetColor(selected ? clHighlight : clWindow);
  // The background is painted before the index is checked, so an item area with no font behind it,
  // such as index -1 with nothing selected, is still cleared.
  canvas->FillRect(rect);
  if (index < 0 || index >= Fontcombo->Items()->Count()) return;
  const std::string name = Fontcombo->Items()->Strings(index);
  // Each name is written in its own font as a sample. The size is fixed at 10 so that the rows
  // look alike whatever font is set.
  canvas->Font()->SetName(name);
  canvas->Font()->SetSize(10);
  canvas->Font()->SetColor(selected ? clHighlightText : clWindowText);
  canvas->TextRect(rect, rect.left + 2, rect.top + 1, name);
}

void TFormGStats::Button17Click(TObject*) {
  const int index = Fontcombo->ItemIndex();
  // Nothing is selected when the stored font was not found in the list, and the game's font then
  // stays as it is.
  if (index < 0) return;
  // The name is cut to its first 100 characters; substr accepts a shorter name and returns it
  // whole.
  Game.GameFont = Fontcombo->Items()->Strings(index).substr(0, 100);
  SPP();
}

void TFormGStats::ButtonShowDrawsClick(TObject* sender) {
  auto* button = dynamic_cast<TComponent*>(sender);
  // One handler serves several buttons, and each carries its number of draws in its Tag: a Tag of
  // 50 asks for 50 draws. A sender with a zero or negative Tag is ignored.
  if (!button || button->Tag() <= 0) return;
  Game.RouletteChartDraws = button->Tag();
  // Drawn only while the window is showing. Otherwise the stored number is enough, since OpenBank
  // draws the chart with it.
  if (Visible() && GameWH) GameWH->DrawRouletteDrawsChart(Game.RouletteChartDraws);
}

// ---- What the win history hands over -------------------------------------------------------------

void TFormGStats::ShowStatistics(const TStatisticsTexts& t) {
  Labelruntime->SetCaption(t.Runtime);
  SetCaption(t.Caption);
  EditLastFeature->SetText(t.LastFeature);
  EditDoubleUpsWon->SetText(t.DoubleUpsWon);
  EditDoubleUpsLost->SetText(t.DoubleUpsLost);
  EditPlayerName->SetText(t.PlayerName);
  Edit1->SetText(t.GamesPlayed);
  GroupStats->SetCaption(t.GroupCaption);
  EditLargestWin->SetText(t.LargestWin);
  EditLargestWin->SetHint(t.LargestWinHint);
  // Hints are switched off when there is no text for one, and on again once a later refresh brings
  // it.
  EditLargestWin->SetShowHint(!t.LargestWinHint.empty());
  EditLargestFeatureWin->SetText(t.LargestFeatureWin);
  EditBankBalance->SetText(t.BankBalance);
  EditKitty->SetText(t.Credits);
  Credbet->SetText(t.SessionBet);
  EditSessionWinLoss->SetText(t.SessionWinLoss);
  EditHistoryWinLoss->SetText(t.HistoryWinLoss);
  EditAutoplaycutoff->SetText(t.AutoplayCutoff);
  LabelHistoricalReturn->SetCaption(t.HistoricalReturn);
  AVReturn->SetCaption(t.SessionReturn);
  EditFeaturesAwarded->SetText(t.FeaturesAwarded);
}

void TFormGStats::ShowWinHistory(const TWinHistoryChart& chart) {
  // Thousands of points: the chart is redrawn once, after them.
  WithinUpdate(*Series1, [&] {
    // The updates are nested so that both series are held back together and the chart is not drawn
    // with one new and one old. The line's values are placed by their order, while the points
    // bring their own X.
    WithinUpdate(*Series2, [&] {
      Series1->Clear();
      Series2->Clear();
      for (double value : chart.Line) Series1->Add(value);
      for (const TWinHistoryChart::Point& point : chart.Points) Series2->AddXY(point.X, point.Y);
    });
  });
  SetTitle(Chart1, "Game Win History Percentage: Last 2000 Spins");
  SetTitle(ChartExact, "NUMBER SELECTION");
  SetTitle(ChartRB, "RED/BLACK SELECTION");
  SetTitle(ChartEO, "EVEN/ODD SELECTION");
  SetTitle(Chart12s, "1st 2nd 3rd 12");
}

void TFormGStats::ShowRouletteDraws(const TRouletteDrawsChart& chart) {
  WithinUpdate(*LineSeries2, [&] {
    WithinUpdate(*PointSeries1, [&] {
      WithinUpdate(*Series3, [&] {
        // All three series are emptied before any is filled, so a shorter selection leaves no
        // points behind from a longer one.
        LineSeries2->Clear();
        PointSeries1->Clear();
        Series3->Clear();
        for (double value : chart.Drawn) LineSeries2->Add(value);
        for (double value : chart.Bets) PointSeries1->Add(value);
        for (double value : chart.Hits) Series3->Add(value);
      });
    });
  });
  SetTitle(ChartRoulette, chart.Title);
  // Before the first play the line only holds the zeros of plays never made: no boxed "0" above
  // each of them.
  LineSeries2->Marks()->SetVisible(chart.Marks && AnyRoulettePlayMade());
}

void TFormGStats::ShowRouletteStatistics(const TGambleHistory& history) {
  for (int col = 0; col < 5; ++col) SGR->SetCells(col, 0, kRouletteGridTitles[col]);
  const std::vector<TRouletteGridRow> rows = RouletteGridRows(history, Game.CreditValue.ToDouble());
  // Row 0 holds the titles, so grid row 1 shows rows[0]. The loop stops at the shorter of the two:
  // with a RowCount of 11 and 25 rows of data, grid rows 1 to 10 show rows[0] to rows[9]. Grid
  // rows past the data are not touched.
  const int last = SGR->RowCount() - 1;
  for (int row = 1; row <= last && row <= static_cast<int>(rows.size()); ++row)
    for (int col = 0; col < 5; ++col) SGR->SetCells(col, row, rows[static_cast<std::size_t>(row - 1)][col]);
  const std::array<TRouletteBars, 5> bars = RouletteBars(history);
  // Paired with the bars by position alone, so this order has to match the order in which
  // RouletteBars returns its five entries.
  TChart* const charts[5] = {ChartExact, ChartRB, ChartEO, Chart12s, Chart1to18};
  for (int k = 0; k < 5; ++k) SetBars(charts[k], bars[static_cast<std::size_t>(k)]);
}
