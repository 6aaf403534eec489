// The main window's option panel, menu bar and owner menu, the quick bank transfers, the help
// picture screen and screen captures. The options themselves live in the options object; the
// handlers here pass the controls' states to its setters.
#include <windows.h>

#include <algorithm>
#include <memory>

#include "controls/about_dialog.h"
#include "controls/check_box.h"
#include "controls/labels.h"
#include "controls/panels.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "framework/comctrls.h"
#include "framework/dialogs.h"
#include "framework/exceptions.h"
#include "framework/extctrls.h"
#include "framework/format.h"
#include "framework/graphics.h"
#include "framework/jpeg.h"
#include "framework/menus.h"
#include "framework/spin_button.h"
#include "framework/stdctrls.h"
#include "framework/timers.h"
#include "game/bank_transfers.h"
#include "game/command_line.h"
#include "game/common_data.h"
#include "game/bonus_feature.h"
#include "game/feature_settings.h"
#include "game/game_hooks.h"
#include "game/game_options.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/main_caption.h"
#include "game/owner_access.h"
#include "game/screen_shot_names.h"
#include "game/spin_sequence.h"
#include "game/start_up_display.h"
#include "game/window/help_form.h"
#include "records/gamble.h"
#include "game/window/display_modes.h"
#include "game/window/main_form.h"
#include "game/window/option_controls.h"
#include "game/window/restart_command.h"
#include "game/window/screen_pictures.h"
#include "records/score_upload.h"

namespace {

// The usual target of PlayerMessageBox: it adds the application's title, so callers pass only text
// and flags, and it returns the box's answer.
int ShowPlayerMessageBox(const std::string& text, UINT flags) {
  return ShowMessageBox(text, Application->Title(), flags);
}

// The program's own launcher opened again in the data folder, with the other arguments this run
// was given.
DWORD ShellRestart(const std::string& arguments) {
  // The new arguments may come with a leading space, as CheckRunWindowClick passes them; it is
  // trimmed off before they are joined with those of this run.
  const std::string line = RestartArguments(Trim(arguments), CommandLineArguments());
  return OpenProgram(Application->ExeName(), line, Game.DataDir);
}

// The checked state of the component that sent an event.
bool CheckedOf(TObject* sender) {
  // One handler can thus serve a check box and a menu item alike. A sender of any other class, or
  // none, counts as not checked.
  if (auto* box = dynamic_cast<TLUXCustomCheckBox*>(sender)) return box->Checked();
  if (auto* item = dynamic_cast<TMenuItem*>(sender)) return item->Checked();
  return false;
}

// The options object the window made (or found) when it was built.
TGameOptions& Options() { return *GameOptions; }

// The feature engine reads and writes the side settings file in the data folder.
TSideSettingsFileStore sideSettingsStore;

// The option panel's two positions.
constexpr int kPanelInLeft = 0, kPanelInTop = 45, kPanelInHeight = 496;
// The left position is also the mark by which KeepOptionPanelOnTop knows that the panel is put
// away, so both uses must keep the same value.
constexpr int kPanelOutLeft = -380, kPanelOutTop = 81, kPanelOutHeight = 50;

}  // namespace

// Message boxes and restarts are called through these two variables, so other code can put its own
// function in their place without touching the handlers. Neither may be null, since the callers do
// not test them.
int (*PlayerMessageBox)(const std::string& text, UINT flags) = ShowPlayerMessageBox;
DWORD (*RestartProgram)(const std::string& arguments) = ShellRestart;

// Ties the names used by the stored form to the fields and methods here, then makes the objects
// that the option handlers work with. The strings have to match the stored form letter for letter;
// the C++ names beside them are free to differ. This has to run before SetUpOptions, which uses
// optionControls_ and GameOptions without testing them.
void TFormMainGame::DeclareOptionParts() {
  // Classes the option panel's stored form names that no code here refers to otherwise: named,
  // they are part of the program.
  RegisterClasses({TSpinButton::StaticClass(), TLUXLabel::StaticClass(), TLUXCheckBox::StaticClass()});
  DeclareField("PanelControl", PanelControl);
  DeclareField("LUXLabelOptions", LUXLabelOptions);
  DeclareField("MainMenu1", MainMenu1);
  DeclareField("Menu51", Menu51);
  DeclareField("MitemUltrafast", MitemUltrafast);
  DeclareField("MitemWC", MitemWC);
  DeclareField("MitemPJ1", MitemPJ1);
  DeclareField("DisallowFeatures1", DisallowFeatures1);
  DeclareHandler("CheckSoundsClick", &TFormMainGame::CheckSoundsClick);
  DeclareHandler("CheckMusicClick", &TFormMainGame::CheckMusicClick);
  DeclareHandler("CheckFMusicClick", &TFormMainGame::CheckFMusicClick);
  DeclareHandler("CheckGreetingsClick", &TFormMainGame::CheckGreetingsClick);
  DeclareHandler("CheckSpinBeepClick", &TFormMainGame::CheckSpinBeepClick);
  DeclareHandler("CheckScatterSoundClick", &TFormMainGame::CheckScatterSoundClick);
  DeclareHandler("CheckSoundMaxiClick", &TFormMainGame::CheckSoundMaxiClick);
  DeclareHandler("CheckWCClick", &TFormMainGame::CheckWCClick);
  DeclareHandler("CheckUFClick", &TFormMainGame::CheckUFClick);
  DeclareHandler("CheckShowMenuClick", &TFormMainGame::CheckShowMenuClick);
  DeclareHandler("CheckForceFullScreenClick", &TFormMainGame::CheckForceFullScreenClick);
  DeclareHandler("FMGCheckAPOffFeatureClick", &TFormMainGame::FMGCheckAPOffFeatureClick);
  DeclareHandler("CheckShowMenuBarChange", &TFormMainGame::CheckShowMenuBarChange);
  DeclareHandler("CheckShowWinsDollarsClick", &TFormMainGame::CheckShowWinsDollarsClick);
  DeclareHandler("CheckRunWindowClick", &TFormMainGame::CheckRunWindowClick);
  DeclareHandler("CheckPJ1Change", &TFormMainGame::CheckPJ1Change);
  DeclareHandler("TrackBarRSChange", &TFormMainGame::TrackBarRSChange);
  DeclareHandler("TrackBarTPLChange", &TFormMainGame::TrackBarTPLChange);
  DeclareHandler("SpinButton1UpClick", &TFormMainGame::SpinButton1UpClick);
  DeclareHandler("SpinButton1DownClick", &TFormMainGame::SpinButton1DownClick);
  DeclareHandler("SpinButton2UpClick", &TFormMainGame::SpinButton2UpClick);
  DeclareHandler("SpinButton2DownClick", &TFormMainGame::SpinButton2DownClick);
  DeclareHandler("LabelFeatureTimerClick", &TFormMainGame::LabelFeatureTimerClick);
  DeclareHandler("Button3Click", &TFormMainGame::Button3Click);
  DeclareHandler("Button4Click", &TFormMainGame::Button4Click);
  DeclareHandler("Button5Click", &TFormMainGame::Button5Click);
  DeclareHandler("Button11Click", &TFormMainGame::Button11Click);
  DeclareHandler("Button12Click", &TFormMainGame::Button12Click);
  DeclareHandler("Button14Click", &TFormMainGame::Button14Click);
  DeclareHandler("ButtonSendHSClick", &TFormMainGame::ButtonSendHSClick);
  DeclareHandler("PanelControlClick", &TFormMainGame::PanelControlClick);
  DeclareHandler("Panel2Click", &TFormMainGame::Panel2Click);
  DeclareHandler("RDontClick", &TFormMainGame::RDontClick);
  DeclareHandler("ComboRouletteClick", &TFormMainGame::ComboRouletteClick);
  DeclareHandler("ComboRouletteChange", &TFormMainGame::ComboRouletteChange);
  DeclareHandler("Button6Click", &TFormMainGame::Button6Click);
  DeclareHandler("Button7Click", &TFormMainGame::Button7Click);
  DeclareHandler("Button8Click", &TFormMainGame::Button8Click);
  DeclareHandler("SpeedButton1Click", &TFormMainGame::SpeedButton1Click);
  DeclareHandler("Image1Click", &TFormMainGame::Image1Click);
  DeclareHandler("StartAutoplay1Click", &TFormMainGame::StartAutoplay1Click);
  DeclareHandler("PauseGame1Click", &TFormMainGame::PauseGame1Click);
  DeclareHandler("FastBankexcesscredits1Click", &TFormMainGame::FastBankexcesscredits1Click);
  DeclareHandler("Exit1Click", &TFormMainGame::Exit1Click);
  DeclareHandler("GameHistoryandSettings1Click", &TFormMainGame::GameHistoryandSettings1Click);
  DeclareHandler("TakeaScreenshot1Click", &TFormMainGame::TakeaScreenshot1Click);
  DeclareHandler("RouletteStatistics1Click", &TFormMainGame::RouletteStatistics1Click);
  DeclareHandler("Viewmytop10highscores1Click", &TFormMainGame::Viewmytop10highscores1Click);
  DeclareHandler("MitemUltrafastClick", &TFormMainGame::MitemUltrafastClick);
  DeclareHandler("MitemWCClick", &TFormMainGame::MitemWCClick);
  DeclareHandler("MitemFastbarsClick", &TFormMainGame::MitemFastbarsClick);
  DeclareHandler("MinimizeGameWindow1Click", &TFormMainGame::MinimizeGameWindow1Click);
  DeclareHandler("HideGameMenus1Click", &TFormMainGame::HideGameMenus1Click);
  DeclareHandler("MitemPJ1Click", &TFormMainGame::MitemPJ1Click);
  DeclareHandler("MitemSendmyhighscores1Click", &TFormMainGame::MitemSendmyhighscores1Click);
  DeclareHandler("ViewmyHighscores1Click", &TFormMainGame::ViewmyHighscores1Click);
  DeclareHandler("Help1Click", &TFormMainGame::Help1Click);
  DeclareHandler("AboutZelmora2Click", &TFormMainGame::AboutZelmora2Click);
  DeclareHandler("FastCash2Click", &TFormMainGame::FastCash2Click);
  DeclareHandler("MenuPayoutClick", &TFormMainGame::MenuPayoutClick);
  DeclareHandler("MenuHSAchieved1Click", &TFormMainGame::MenuHSAchieved1Click);
  DeclareHandler("DisallowFeatures1Click", &TFormMainGame::DisallowFeatures1Click);
  DeclareHandler("ShowLastWin1Click", &TFormMainGame::ShowLastWin1Click);
  DeclareHandler("ShowGameType1Click", &TFormMainGame::ShowGameType1Click);
  DeclareHandler("ShowFeatureType1Click", &TFormMainGame::ShowFeatureType1Click);
  DeclareHandler("ShowFeatureStatus1Click", &TFormMainGame::ShowFeatureStatus1Click);
  DeclareHandler("GenerateDrumvale2Click", &TFormMainGame::GenerateDrumvale2Click);
  optionControls_ = std::make_unique<TWindowOptionControls>(*this);
  InstallSideSettingsFile(&sideSettingsStore);
  // An options object that already exists is used as it is. The flag records that this window made
  // the object, which tells an owned one from a borrowed one.
  if (!GameOptions) {
    GameOptions = new TGameOptions();
    ownsGameOptions_ = true;
  }
}

// ---- Start-up ----------------------------------------------------------------------------------

void TFormMainGame::AttachMenuBarAtStart() {
  // The menu bar depends on the present screen width, so the display mode should be settled before
  // this is called.
  if (MainMenu1 && WantsMenuBar(GameScreenWidth())) SetMenu(MainMenu1);
}

// Brings the option controls to their starting state and then hands them to the options object. It
// relies on DeclareOptionParts having run. The stored settings are not applied here;
// ApplyOptionsAtStart does that.
void TFormMainGame::SetUpOptions() {
  TWindowOptionControls& controls = *optionControls_;
  // The roulette's choices only in a game that has its wheel.
  controls.ShowEnabled("GroupRoulette", screen_pictures::IndexOf(DXMenu, "Rtwheelnew") > 0);
  controls.ShowVisible("MenuInternet", true);
  controls.ShowVisible("GroupI", true);
  controls.ShowEnabled("TrackBarTPL", true);
  controls.ShowEnabled("TrackBarTPL2", true);
  // The item is looked up by name because it has no field. \xAE is the registered sign in the
  // Windows Western code page, and the ampersand makes the A the menu's access key.
  if (TComponent* about = FindComponent("AboutZelmora2"))
    static_cast<TMenuItem*>(about)->SetCaption("&About Zelmora \xAE [v." + Game.Version.str() + "]");
  // From here on the options object has the window's controls and can show its settings on them,
  // so this comes before ApplyOptionsAtStart.
  GameOptions->SetControls(optionControls_.get());
  // Visibility is set both ways, so without a fitting first argument the menu is hidden whatever
  // the stored form says.
  if (Menu51) Menu51->SetVisible(IsOwnerAccessCode(FirstArgument()));
}

void TFormMainGame::ApplyOptionsAtStart() {
  // The source is a function and not a snapshot: each call reads the gamble's history as it then
  // is. Before a gamble exists it gives default choices. It is set ahead of ApplyAllOptions so
  // that it is in place if the options ask for the choices while being applied.
  Options().SetGambleChoicesSource([] {
    if (!Gamble) return TGambleChoices{};
    const TGambleHistory& history = Gamble->History;
    return TGambleChoices{history.AutoCardChoice, history.AutoRouletteChoice, history.AutoRoulette == 1};
  });
  Options().ApplyAllOptions();
}

// Moves the panel in one step between its open place and its parked one; the width is kept. Parked
// at left -380, only what lies beyond its first 380 pixels stays in sight: a panel 400 wide would
// leave a strip of 20. The label shows only while the panel is parked.
void TFormMainGame::SlideOptionsPanel(bool in) {
  if (!PanelControl) return;
  if (in) {
    PanelControl->SetBounds(kPanelInLeft, kPanelInTop, PanelControl->Width(), kPanelInHeight);
    if (LUXLabelOptions) LUXLabelOptions->Hide();
  } else {
    if (LUXLabelOptions) LUXLabelOptions->Show();
    PanelControl->SetBounds(kPanelOutLeft, kPanelOutTop, PanelControl->Width(), kPanelOutHeight);
  }
}

void TFormMainGame::KeepOptionPanelOnTop() {
  // Any left position greater than -380 counts as open, not just the one SlideOptionsPanel sets:
  // the options key in FormKeyDown puts the panel at 0, 0, and that passes too. A parked panel is
  // left where it is in the stacking order.
  if (PanelControl && PanelControl->Visible() && PanelControl->Left() > kPanelOutLeft) PanelControl->BringToFront();
}

// ---- Option panel ------------------------------------------------------------------------------

void TFormMainGame::CheckSoundsClick(TObject* sender) { Options().SetSounds(CheckedOf(sender), false); }
// These handlers pass on the state the sender already shows. The menu commands further down
// instead pass the opposite of the item's state, so the two kinds of handler cannot be swapped.
void TFormMainGame::CheckMusicClick(TObject* sender) { Options().SetMusic(CheckedOf(sender), false); }
void TFormMainGame::CheckFMusicClick(TObject* sender) { Options().SetFeatureMusic(CheckedOf(sender), false); }
void TFormMainGame::CheckGreetingsClick(TObject* sender) { Options().SetGreetings(CheckedOf(sender), false); }
void TFormMainGame::CheckSpinBeepClick(TObject* sender) { Options().SetSpinBeep(CheckedOf(sender), false); }
void TFormMainGame::CheckScatterSoundClick(TObject* sender) { Options().SetScatterSound(CheckedOf(sender), false); }
void TFormMainGame::CheckSoundMaxiClick(TObject* sender) { Options().SetJackpotSounds(CheckedOf(sender), false); }
void TFormMainGame::CheckWCClick(TObject* sender) { Options().SetWinCounter(CheckedOf(sender), false); }
void TFormMainGame::CheckUFClick(TObject* sender) { Options().SetUltrafast(CheckedOf(sender), false); }
void TFormMainGame::CheckShowMenuClick(TObject* sender) { Options().SetShowMenu(CheckedOf(sender), false); }
void TFormMainGame::CheckForceFullScreenClick(TObject* sender) {
  Options().SetForceFullScreen(CheckedOf(sender), false);
}
void TFormMainGame::FMGCheckAPOffFeatureClick(TObject* sender) {
  Options().SetAutoplayOffAtFeature(CheckedOf(sender), false);
}
void TFormMainGame::CheckShowMenuBarChange(TObject* sender) { Options().SetShowMenuBar(CheckedOf(sender), false); }
void TFormMainGame::CheckPJ1Change(TObject* sender) { Options().SetJackpotService(CheckedOf(sender), false); }

void TFormMainGame::CheckShowWinsDollarsClick(TObject* sender) {
  Options().SetShowWinsDollars(CheckedOf(sender), false);
  // Comes after the setter, so that the caption is made with the new choice.
  UpdateMainCap();
}

void TFormMainGame::CheckRunWindowClick(TObject* sender) {
  // The choice is set before the restart, so that the new run can start with it.
  Options().SetRunInWindow(CheckedOf(sender), false);
  const DWORD failure = RestartProgram(" /runinwindow_change_setting");
  // This run closes only once the new one has been started; after a failure the player keeps the
  // running game.
  if (failure == ERROR_SUCCESS) {
    Close();
    return;
  }
  // This run goes on in the mode it started in; the choice stays stored and shown, as the
  // setter's note said, and takes effect at the next start.
  const bool inWindow = Game.RunInWindow != 0;
  // The joined text is a temporary that lives until the call returns, so the pointer from c_str
  // holds for the whole call.
  OutputDebugStringA(("Restart: \"" + Application->ExeName() + "\" could not be started (" + std::to_string(failure) +
                      ")\n").c_str());
  PlayerMessageBox(RestartFailedText(inWindow, failure), MB_OK | MB_ICONWARNING);
}

void TFormMainGame::TrackBarRSChange(TObject* sender) {
  // The position is read from the sender, so a slider of any name can use this handler; a sender
  // of another class changes nothing.
  if (auto* bar = dynamic_cast<TTrackBar*>(sender)) Options().SetReelSpeed(bar->Position(), false);
}

void TFormMainGame::TrackBarTPLChange(TObject* sender) {
  if (auto* bar = dynamic_cast<TTrackBar*>(sender)) Options().SetPayoutMode(bar->Position(), false);
}

namespace {

// The reel-speed slider moved by one within 1..20; the setter shows the new position on it.
void StepReelSpeed(TFormMainGame& form, int step) {
  auto* bar = dynamic_cast<TTrackBar*>(form.FindComponent("TrackBarRS"));
  // Without the slider the step starts from the speed the game is using.
  const int from = bar ? bar->Position() : Game.ReelSpeed;
  // The limits apply after the step: from 20 a step up gives 21 and is cut to 20, from 1 a step
  // down gives 0 and is raised to 1. The setter is called at the ends too, with an unchanged
  // value.
  Options().SetReelSpeed(std::max(1, std::min(20, from + step)), false);
}

}  // namespace

void TFormMainGame::SpinButton1UpClick(TObject*) { StepReelSpeed(*this, 1); }
void TFormMainGame::SpinButton1DownClick(TObject*) { StepReelSpeed(*this, -1); }
// Unlike the reel speed, the timer is not limited here; the stepped value goes to SetFeatureTimer
// as it is.
void TFormMainGame::SpinButton2UpClick(TObject*) { Options().SetFeatureTimer(Game.FeatureTimer + 1, false); }
void TFormMainGame::SpinButton2DownClick(TObject*) { Options().SetFeatureTimer(Game.FeatureTimer - 1, false); }
void TFormMainGame::LabelFeatureTimerClick(TObject*) { Options().SetFeatureTimer(1, false); }

void TFormMainGame::Button3Click(TObject*) { AutoRepair(); }
void TFormMainGame::Button4Click(TObject*) { laterScreens_->ShowStatistics("Game Statistics"); }
void TFormMainGame::Button5Click(TObject*) { ::Borrow10000CreditsfromZelmoraBank1Click(); }
void TFormMainGame::Button11Click(TObject*) { Options().SetAllSounds(0); }
void TFormMainGame::Button12Click(TObject*) { Options().SetAllSounds(1); }
void TFormMainGame::Button14Click(TObject* sender) { Help1Click(sender); }
void TFormMainGame::ButtonSendHSClick(TObject*) { SSW(); }

void TFormMainGame::PanelControlClick(TObject*) {
  // Raised first, so that the panel opens over the displays and not behind them.
  if (PanelControl) PanelControl->BringToFront();
  SlideOptionsPanel(true);
}

void TFormMainGame::Panel2Click(TObject*) { SlideOptionsPanel(false); }

void TFormMainGame::RDontClick(TObject* sender) {
  // The radio buttons share this handler and carry their choice in Tag. Only the checked one
  // counts, so an event from a button that is being cleared cannot overwrite the new choice.
  if (auto* button = dynamic_cast<TRadioButton*>(sender); button && button->Checked())
    if (Gamble) Gamble->SetAutoDoubleupChoice(button->Tag());
}

namespace {

// The two controls that together make up the automatic roulette setting. The pointers are borrowed
// from the form, and either is null when its component is missing or of another class.
struct RouletteControls {
  TComboBox* List;
  TLUXCheckBox* Box;
};

RouletteControls RouletteControlsOf(TFormMainGame& form) {
  return {dynamic_cast<TComboBox*>(form.FindComponent("ComboRoulette")),
          dynamic_cast<TLUXCheckBox*>(form.FindComponent("CheckRoulette"))};
}

}  // namespace

void TFormMainGame::ComboRouletteClick(TObject*) {
  const RouletteControls c = RouletteControlsOf(*this);
  // The spot and the on/off state go over as a pair, so if either control is missing nothing is
  // sent and the gamble keeps its setting.
  if (c.List && c.Box && Gamble) Gamble->SetAutoRoulette(c.List->ItemIndex(), c.Box->Checked());
}

void TFormMainGame::ComboRouletteChange(TObject* sender) {
  // Choosing a spot in the list turns automatic roulette on with it.
  const RouletteControls c = RouletteControlsOf(*this);
  // The box has to be ticked before the call below, which reads its state; the other way round the
  // old state would be passed on.
  if (c.Box) c.Box->SetChecked(true);
  ComboRouletteClick(sender);
}

void TFormMainGame::Button6Click(TObject* sender) {
  const RouletteControls c = RouletteControlsOf(*this);
  // Switches automatic roulette off but leaves the list alone, so the chosen spot is still passed
  // on and is there when the box is ticked again.
  if (c.Box) c.Box->SetChecked(false);
  ComboRouletteClick(sender);
}

void TFormMainGame::Button7Click(TObject*) { laterScreens_->ShowStatistics("Roulette Stats"); }
void TFormMainGame::Button8Click(TObject*) { laterScreens_->ShowStatistics("Roulette Draws Chart"); }
void TFormMainGame::SpeedButton1Click(TObject*) { laterScreens_->ShowStatistics("Roulette Stats"); }
void TFormMainGame::Image1Click(TObject*) { laterScreens_->ShowStatistics("Roulette Stats"); }

void TFormMainGame::AutoRepair() {
  // The message appears only if DeleteSettingsValue reports success; otherwise the command ends
  // without a word. Settings already loaded stay in use in this run, hence the request to restart.
  if (DeleteSettingsValue())
    PlayerMessageBox("Repair complete. Please restart this game for repairs to take effect.", MB_OK | MB_ICONINFORMATION);
}

// ---- Menu bar ----------------------------------------------------------------------------------

void TFormMainGame::StartAutoplay1Click(TObject*) { ::StartAutoplay1Click(); }
// Several commands here share their name with a free function, and the leading :: reaches that
// one. Dropping it would make the method call itself.
void TFormMainGame::PauseGame1Click(TObject*) { ::PauseGame1Click(); }
void TFormMainGame::FastBankexcesscredits1Click(TObject*) { ::FastBankexcesscredits1Click(); }
void TFormMainGame::Exit1Click(TObject*) { EndProgram(); }
void TFormMainGame::GameHistoryandSettings1Click(TObject*) { laterScreens_->ShowStatistics("Game Statistics"); }

void TFormMainGame::TakeaScreenshot1Click(TObject*) {
  // Lets waiting paint messages run first, so that the menu just used is gone from the window
  // before its image is copied.
  Application->ProcessMessages();
  TakeScreenShot(Game.SpinWin);
}

// The menu opens the roulette statistics without refilling them first (the page refills itself).
void TFormMainGame::RouletteStatistics1Click(TObject*) { OpenBank("Roulette Stats"); }

void TFormMainGame::MitemUltrafastClick(TObject*) {
  // The setter gets the opposite of what the item shows: a checked item passes false. Nothing is
  // changed on the item here. Without the item, the game's own flag is inverted instead.
  Options().SetUltrafast(MitemUltrafast ? !MitemUltrafast->Checked() : !Game.Ultrafast, false);
}

void TFormMainGame::MitemWCClick(TObject*) {
  Options().SetWinCounter(MitemWC ? !MitemWC->Checked() : !Game.WinCounter, false);
}

void TFormMainGame::MitemFastbarsClick(TObject*) {
  TCommonData& settings = Settings();
  // This switch bypasses the options object, so it has to be saved here by hand. Any value other
  // than 0 counts as on and becomes 0.
  settings.Fastbars = settings.Fastbars ? 0 : 1;
  settings.Save();
}

void TFormMainGame::MinimizeGameWindow1Click(TObject*) {
  if (HandleAllocated()) ShowWindow(WindowHandle(), SW_MINIMIZE);
}

// Only takes the menu off the window. MainMenu1 and its items live on, so code that reads or sets
// their checks keeps working.
void TFormMainGame::HideGameMenus1Click(TObject*) { SetMenu(nullptr); }

void TFormMainGame::MitemPJ1Click(TObject*) {
  Options().SetJackpotService(MitemPJ1 ? !MitemPJ1->Checked() : !Game.PlayJackpots, false);
}

void TFormMainGame::MitemSendmyhighscores1Click(TObject*) { SSW(); }
void TFormMainGame::ViewmyHighscores1Click(TObject*) { ::ViewmyHighscores1Click(); }
void TFormMainGame::AboutZelmora2Click(TObject*) {
  if (DialogAbout) DialogAbout->Execute();
}
void TFormMainGame::FastCash2Click(TObject*) { ::FastCash2Click(); }
void TFormMainGame::MenuPayoutClick(TObject*) { laterScreens_->ShowStatistics("Game Statistics"); }
void TFormMainGame::MenuHSAchieved1Click(TObject*) { SSW(); }

// ---- Owner menu --------------------------------------------------------------------------------

void TFormMainGame::DisallowFeatures1Click(TObject*) {
  if (!DisallowFeatures1) return;
  // The item is inverted first and the game's flag copied from it, so the two agree after each
  // click, even if they differed before.
  DisallowFeatures1->SetChecked(!DisallowFeatures1->Checked());
  Game.FeaturesDisallowed = DisallowFeatures1->Checked() ? 1 : 0;
}

void TFormMainGame::ShowLastWin1Click(TObject*) { PlayerMessageBox(FloatToStr(Game.SpinWin), MB_OK); }
void TFormMainGame::ShowGameType1Click(TObject*) { PlayerMessageBox(std::to_string(Game.GameId), MB_OK); }
void TFormMainGame::ShowFeatureType1Click(TObject*) { PlayerMessageBox(std::to_string(Game.FeatureType), MB_OK); }

void TFormMainGame::ShowFeatureStatus1Click(TObject*) {
  PlayerMessageBox(Game.FeatureActive ? "Feature is current" : "Feature is not current", MB_OK);
}


// ---- Help screen -------------------------------------------------------------------------------

void TFormMainGame::WaitforDXClick() {
  // False marks a wait as pending. DXDrawMouseDown sees it, sets it to true and returns, so the
  // click that ends the wait presses no button beneath it.
  DXClicked = false;
  while (!DXClicked && !ProgramClosing) {
    FlipDesignScreen();
    // Waits for input or the next frame instead of spinning.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 15, QS_ALLINPUT);
    // The click is delivered in here; without this call DXClicked would never change and the loop
    // would run on. Other events are handled here too, so game state can change during the wait.
    Application->ProcessMessages();
  }
}

// Shows the help picture and returns only when the player clicks or the program closes. The main
// drawing surface is put in front, the picture slid in and the wait run; afterwards the reel
// display and the game screen are built up again. HelpShown is set for the length of the wait.
void TFormMainGame::Help1Click(TObject*) {
  Game.HelpShown = 0;
  // The pay table, a spin and a feature have the screen to themselves, so help is refused while
  // any of them is on.
  if (Game.PayTableShown || Game.SpinInProgress || Game.FeatureActive) return;
  if (DXDraw) DXDraw->BringToFront();
  // The reel display is a control of its own above the main surface and would cover part of the
  // picture.
  if (DXDraw1) DXDraw1->Hide();
  Application->ProcessMessages();
  // Set ahead of the slide and the wait, because keys and timers are still served meanwhile: with
  // it set, the spin key starts nothing and ReelDisplayFree answers false.
  Game.HelpShown = 1;
  ::Hooks().SlideInImageOverScreen("Howtoplay", false, false, false, false);
  // Where the slide ends the picture stands whole; drawn once more, it shows also where nothing
  // slid.
  if (TDirectDrawSurface* surface = DesignSurface()) {
    screen_pictures::Draw(DXMenu, "Howtoplay", surface, 0, 0, 0);
    FlipDesignScreen();
  }
  // A win still counting up or flashing would otherwise go on drawing while the help picture is
  // up.
  FlashTimer.SetEnabled(false);
  PayTimer.SetEnabled(false);
  // The feature label (" Feature Complete" after a feature) stands over the backdrop: not over
  // the help picture.
  if (LabelFree) LabelFree->Hide();
  // A disabled control gets no mouse clicks, and the wait below needs one on this display.
  if (DXDraw) DXDraw->SetEnabled(true);
  WaitforDXClick();
  // Cleared before the redraw, so that code asking ReelDisplayFree no longer takes the screen for
  // the help picture's.
  Game.HelpShown = 0;
  // Read after the wait, since either may have changed during it. With the feature's start menu up
  // the reel display stays hidden, and a closing program needs no redraw.
  if (FeatureStartMenuUp() || ProgramClosing) return;
  if (DXDraw1) {
    DXDraw1->Show();
    DXDraw1->BringToFront();
  }
  Application->ProcessMessages();
  PrepScreen();
  InitScreen(true);
  // Raised after the reel display, which was itself just brought to the front and would cover the
  // panel.
  if (PanelControl) PanelControl->BringToFront();
  RedrawGameScreen();
}

// ---- Screen captures ---------------------------------------------------------------------------

std::string TFormMainGame::TakeScreenShot(double win) {
  // An empty result means that no picture was taken. A minimised window has no image worth
  // copying.
  if (!HandleAllocated() || IsIconic(WindowHandle())) return std::string();
  // No picture is taken while the form named FormGStats is visible. It is found among the screen's
  // forms by name, so renaming that form would end this check.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form->Name() == "FormGStats" && form->Visible()) return std::string();
  }
  RECT bounds;
  GetWindowRect(WindowHandle(), &bounds);
  // The right and bottom edges lie just outside the window, so the plain difference is its size:
  // 100 to 900 gives 800. Frame and title bar are included, which matches the window DC used
  // below.
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(width, height);
  // The window's own image, what the player sees of it, whatever lies over it on the screen.
  HDC source = GetWindowDC(WindowHandle());
  BitBlt(bitmap.Canvas()->Handle(), 0, 0, width, height, source, 0, 0, SRCCOPY);
  // Released right after the copy, ahead of the steps below that can throw, so an exception does
  // not leak the DC.
  ReleaseDC(WindowHandle(), source);
  // Written on the copy only, not on the window. The line stands 100 pixels above the lower edge,
  // at y 500 in a window 600 high.
  bitmap.Canvas()->TextOut(65, height - 100, ScreenShotLine(win));

  const std::string folder = ScreenShotFolderPath();
  // Creating the folder without looking for it first covers both cases in one call: a folder that
  // is already there is no error.
  if (!CreateDirectoryA(folder.c_str(), nullptr)) {
    // Read at once, before another system call can replace the code.
    const DWORD code = GetLastError();
    if (code != ERROR_ALREADY_EXISTS)
      throw EFCreateError("Cannot create the folder \"" + folder + "\": " + SysErrorMessage(code));
  }
  TJPEGImage jpeg;
  jpeg.SetCompressionQuality(kScreenShotQuality);
  jpeg.Assign(&bitmap);
  // The path is asked for once and kept, so the name returned is the one the file was saved under.
  const std::string path = ScreenShotPath();
  jpeg.SaveToFile(path);
  return path;
}

void TFormMainGame::VisitSite(const std::string& address) {
  if (Game.Autoplay) AutoPlay();  // switches it off
  // The explorer comes as a plain pointer that is owned here, and it is destroyed after the modal
  // call returns.
  std::unique_ptr<TFormHelp> explorer(TFormHelp::SiteExplorer(this, address));
  explorer->ShowModal();
}
