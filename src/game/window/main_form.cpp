#include "game/window/main_form.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "controls/about_dialog.h"
#include "controls/panels.h"
#include "controls/sys_info.h"
#include "controls/system_procedures.h"
#include "dx/dx_sound.h"
#include "dx/dxdraw.h"
#include "dx/wave_collection.h"
#include "framework/dialogs.h"
#include "framework/extctrls.h"
#include "framework/filer.h"
#include "framework/guarded.h"
#include "framework/random.h"
#include "framework/scope_guards.h"
#include "framework/stdctrls.h"
#include "framework/timers.h"
#include "game/audio/sound_player.h"
#include "game/bonus_feature.h"
#include "game/command_line.h"
#include "game/common_data.h"
#include "game/game_definition.h"
#include "game/game_options.h"
#include "game/game_timers.h"
#include "game/hand_over.h"
#include "game/machine_shapes.h"
#include "game/main_caption.h"
#include "game/modal_waits.h"
#include "game/pay_table.h"
#include "game/payline_display.h"
#include "game/paylines.h"
#include "game/player_profile.h"
#include "game/spin_sequence.h"
#include "game/start_up_state.h"
#include "game/strip_rebuild.h"
#include "game/win_count_up.h"
#include "game/window/display_modes.h"
#include "game/window/main_form_high_scores.h"
#include "game/window/main_form_hooks.h"
#include "game/window/option_controls.h"
#include "game/window/screen_pictures.h"
#include "game/window/statistics_screens.h"
#include "records/gamble.h"
#include "records/jackpot_client.h"
#include "records/win_history.h"
#include "records/window/gamble_screens.h"
#include "records/computer_name.h"
#include "records/high_scores.h"
#include "records/jackpot_services.h"
#include "records/window/gamble_screens.h"
#include "records/window/jackpot_screen.h"
#include "skin/skin_data.h"

TFormMainGame* FormMainGame = nullptr;

namespace {

void ShowErrorBox(const std::string& text) { ShowMessageBox(text, Application->Title(), MB_OK | MB_ICONERROR); }
void ExitAtOnce(int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

std::string SecondArgument() { return CommandLineArgument(2); }

std::string ProgramFileName() {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

std::string CurrentFolder() {
  char folder[MAX_PATH] = {0};
  GetCurrentDirectoryA(MAX_PATH, folder);
  return folder;
}

}  // namespace

void (*StartUpErrorBox)(const std::string& text) = ShowErrorBox;
void (*HaltProgram)(int exitCode) = ExitAtOnce;
std::string (*SecondCommandLineArgument)() = SecondArgument;

void ReportStartStage(const std::string& stage) {
  const std::string line = "Start-up: " + stage + "\n";
  OutputDebugStringA(line.c_str());
}

TFormMainGame::TFormMainGame(TComponent* owner) : TDXForm(owner) {
  // The stored form names these; named here, they are part of the program.
  RegisterClasses({TLUXPanelFill::StaticClass()});
  DeclareField("DXDraw", DXDraw);
  DeclareField("DXDraw1", DXDraw1);
  DeclareField("DXMenu", DXMenu);
  DeclareField("DXReel1", DXReel1);
  DeclareField("DXSound1", DXSound1);
  DeclareField("Wavesounds", Wavesounds);
  DeclareField("TimerKV", TimerKV);
  DeclareField("TimerCount", TimerCount);
  DeclareField("LabelFree", LabelFree);
  DeclareField("LabelMultiplier", LabelMultiplier);
  DeclareField("LabelRespin", LabelRespin);
  DeclareField("ButtonClosePaytable", ButtonClosePaytable);
  DeclareField("Memo1", Memo1);
  DeclareField("SkinData1", SkinData1);
  DeclareField("Windowcontrol", Windowcontrol);
  DeclareField("DialogAbout", DialogAbout);
  DeclareHandler("FormClose", &TFormMainGame::FormClose);
  DeclareHandler("FormResize", &TFormMainGame::FormResize);
  DeclareHandler("FormKeyDown", &TFormMainGame::FormKeyDown);
  DeclareHandler("FormKeyPress", &TFormMainGame::FormKeyPress);
  DeclareHandler("DXDrawMouseDown", &TFormMainGame::DXDrawMouseDown);
  DeclareHandler("DXDraw1MouseDown", &TFormMainGame::DXDraw1MouseDown);
  DeclareHandler("DXDrawMouseMove", &TFormMainGame::DXDrawMouseMove);
  DeclareHandler("DXDraw1MouseMove", &TFormMainGame::DXDraw1MouseMove);
  DeclareHandler("DXDraw1RestoreSurface", &TFormMainGame::DXDraw1RestoreSurface);
  DeclareHandler("DXDrawRestoreSurface", &TFormMainGame::DXDrawRestoreSurface);
  DeclareHandler("TimerKVTimer", &TFormMainGame::TimerKVTimer);
  DeclareHandler("TimerCountTimer", &TFormMainGame::TimerCountTimer);
  DeclareHandler("ButtonClosePaytableClick", &TFormMainGame::ButtonClosePaytableClick);
  DeclareHandler("ShowPaylines4Click", &TFormMainGame::ShowPaylines4Click);
  DeclareHandler("ShowPaylines5Click", &TFormMainGame::ShowPaylines5Click);
  DeclareHandler("ShowPaylines6Click", &TFormMainGame::ShowPaylines6Click);
  DeclareHandler("MitemPaylines3Click", &TFormMainGame::MitemPaylines3Click);
  DeclareHandler("MitemPaylines2125Click", &TFormMainGame::MitemPaylines2125Click);
  DeclareHandler("MitemPaylines4Click", &TFormMainGame::MitemPaylines4Click);
  DeclareHandler("ShowAllPaylines1Click", &TFormMainGame::ShowAllPaylines1Click);
  DeclareHandler("ShowPaylines151Click", &TFormMainGame::ShowPaylines151Click);
  DeclareHandler("ShowPaylines6101Click", &TFormMainGame::ShowPaylines6101Click);
  DeclareHandler("ShowPaylines11151Click", &TFormMainGame::ShowPaylines11151Click);
  DeclareHandler("ShowPaylines16201Click", &TFormMainGame::ShowPaylines16201Click);
  DeclareHandler("MitemPaylines2630Click", &TFormMainGame::MitemPaylines2630Click);
  DeclareOptionParts();
  DeclareJackpotParts();
  FormMainGame = this;
  hooks_ = std::make_unique<Hooks>(*this);
  InstallGameHooks(hooks_.get());
  statisticsScreens_ = std::make_unique<TStatisticsScreens>(*this);
  laterScreens_ = statisticsScreens_.get();
  InstallConsoleHost(statisticsScreens_.get());
  highScoreScreens_ = std::make_unique<HighScoreScreens>(*this);
  InstallHighScoreWindow(highScoreScreens_.get());
  OnCreate = MethodOf(this, &TFormMainGame::FormCreate);
  RegisterSkinClasses();
  try {
    InitStoredForm("TFORMMAINGAME");
  } catch (...) {
    // A window that could not be built leaves nothing behind that points at it.
    InstallGameHooks(nullptr);
    InstallConsoleHost(nullptr);
    InstallHighScoreWindow(nullptr);
    FormMainGame = nullptr;
    throw;
  }
  // The score upload asks this window's system-information component for the computer name.
  if (Windowcontrol)
    SetComputerNameSource([this] { return Windowcontrol ? Windowcontrol->Computername() : GetComputerNameText(); });
}

TFormMainGame::~TFormMainGame() {
  // The window and its components go after this object: nothing they send on their way out
  // may reach its handlers.
  OnResize = nullptr;
  OnClose = nullptr;
  OnKeyDown = nullptr;
  OnKeyPress = nullptr;
  for (TDXDraw* draw : {DXDraw, DXDraw1}) {
    if (!draw) continue;
    draw->OnRestoreSurface = nullptr;
    draw->OnMouseDown = nullptr;
    draw->OnMouseMove = nullptr;
  }
  InstallGameHooks(nullptr);
  if (&ConsoleHost() == statisticsScreens_.get()) InstallConsoleHost(nullptr);
  InstallHighScoreWindow(nullptr);
  SetComputerNameSource(nullptr);
  // The jackpot client's worker is cancelled and joined while the window's controls still exist.
  Guarded("Ending the jackpot client", [&] { DestroyJackpotClient(); });
  if (GameOptions) GameOptions->SetControls(nullptr);
  InstallSideSettingsFile(nullptr);
  if (ownsGameOptions_) {
    delete GameOptions;
    GameOptions = nullptr;
  }
  // The game's timers run on this thread's queue: none may still be running when the program's
  // own teardown comes (stopping one then is a call into a system that has already gone).
  Guarded("Stopping the game's timers", [] {
    PayTimer.SetEnabled(false);
    FlashTimer.SetEnabled(false);
    WaitTimer.SetEnabled(false);
    AutoTimer.SetEnabled(false);
  });
  // The audio player plays on threads of its own and was made for this window: it ends with it,
  // before the program's own teardown.
  // The gamble draws through this window's screens.
  if (ownsGamble_) {
    delete Gamble;
    Gamble = nullptr;
  }
  if (ownsWinHistory_) {
    delete GameWH;
    GameWH = nullptr;
  }
  if (ownsAudioPlayer_) {
    delete AudioPlayer;
    AudioPlayer = nullptr;
  }
  if (ownsFeatureEngine_) {
    delete Wexmoor;
    Wexmoor = nullptr;
  }
  if (ownsHighScores_) {
    delete HighScores;
    HighScores = nullptr;
  }
  if (FormMainGame == this) FormMainGame = nullptr;
}

void TFormMainGame::DoCreate() {
  // The skin component first: every window and message box from here on wears the skin.
  ReadComponentResource(this, "TFORMMAINGAME_SKIN");
  ReadComponentResource(this, "TFORMMAINGAME_SOUNDS");
  ReadComponentResource(this, "TFORMMAINGAME_OPTIONS");
  ReadComponentResource(this, "TFORMMAINGAME_JACKPOT");
  LoadPictures();
  TDXForm::DoCreate();
}

// The pictures of the two image lists travel in a stored form of their own.
void TFormMainGame::LoadPictures() {
  ReadComponentResource(this, "TFORMMAINGAME_PICTURES");
}

TDisplaySettings TFormMainGame::GetCurrentScreenSettings() { return DisplayModes().Current(); }

LONG TFormMainGame::ChangeRes(std::int32_t width, std::int32_t height, std::int32_t refresh, std::int32_t depth) {
  return DisplayModes().Change(width, height, refresh, depth);
}

void TFormMainGame::RestoreDisplayMode() {
  if (!DisplayModeChanged) return;
  ChangeRes(SavedDisplayMode.Width, SavedDisplayMode.Height, SavedDisplayMode.RefreshRate,
            SavedDisplayMode.ColourDepth);
}

std::int32_t TFormMainGame::CalculateTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  if (now.wHour < 12) return 0;
  if (now.wHour < 18) return 1;
  return 2;
}

void TFormMainGame::FormCreate(TObject*) {
  // Each part needs what the parts before it set up: the display mode the settings record, the
  // window mode the profile, the drawing surfaces the window mode, and the options applied last
  // every object of the game.

  // Drivers, the settings record, the display mode as found.
  static GUID* const kEmulationOnly = reinterpret_cast<GUID*>(static_cast<std::uintptr_t>(2));
  if (DXDraw) DXDraw->SetDriver(kEmulationOnly);
  if (DXDraw1) DXDraw1->SetDriver(kEmulationOnly);
  gambleScreens_ = std::make_unique<TGambleScreens>(DXDraw, DXDraw1, DXMenu, DXReel1, LabelFree);
  if (!CommonData) CommonData = new TCommonData();
  const TDisplaySettings foundMode = GetCurrentScreenSettings();

  // The display switched to 800 x 600 when full screen is forced or the screen is 800 wide.
  const std::string first = FirstArgument();
  const TDisplayChange change =
      DecideDisplayChange(first, SecondCommandLineArgument(), CommonData->ForceFullScreen != 0, GameScreenWidth());
  if (change.Change) {
    if (ChangeRes(800, 600, change.Refresh, change.Depth) != DISP_CHANGE_SUCCESSFUL) ChangeRes(800, 600, 60, 16);
  }
  // Recorded at once: a close from here on puts the display back.
  SavedDisplayMode = foundMode;
  DisplayModeChanged = change.Change ? 1 : 0;

  // The menu bar on wide screens.
  AttachMenuBarAtStart();

  // Drawing set-up.
  Guarded("Drawing set-up (Rinit)", [&] { Rinit(); });

  // The screen check, the game's start-up values, the generator seeded once.
  const int screenWidth = GameScreenWidth();
  const int screenHeight = GameScreenHeight();
  if (screenHeight < 600)
    ShowMessageBox("This game requires a screen resolution of 800 x 600 or greater.", Application->Title(),
                   MB_OK | MB_ICONWARNING);
  SetStartUpValues();
  if (StartStopsHere()) return;
  ScreenAspect = screenHeight > 0 ? static_cast<double>(screenWidth) / screenHeight : 0;
  Randomize();
  Game.DataDir = CurrentFolder();

  // The game definition; without it the program ends here, before anything is written.
  ReportStartStage("reading the game definition");
  const bool definitionRead = Read_GameDef();
  Application->ProcessMessages();
  if (StartStopsHere()) return;
  if (!definitionRead) {
    StartUpErrorBox("A critical game file is damaged. Please reinstall this game.");
    startAborted_ = true;
    // The player is not left with the display the game chose for itself.
    RestoreDisplayMode();
    HaltProgram(1);
    return;
  }

  // The win history and the player's profile.
  Guarded("Making the win history", [&] {
    if (!GameWH) {
      GameWH = new TGameWH();
      ownsWinHistory_ = true;
    }
  });
  ReportStartStage("loading the profile");
  LoadPlayerProfile();
  profileLoaded_ = true;
  if (StartStopsHere()) return;

  // Window mode and the stretch of the design screen.
  windowMode_ = DecideWindowMode(first, Game.RunInWindow, CommonData->ForceFullScreen != 0, screenWidth, screenHeight);
  Game.RunInWindow = windowMode_.RunInWindow;
  CommonData->ForceFullScreen = static_cast<std::uint8_t>(windowMode_.ForceFullScreen);
  ScaleX = windowMode_.ScaleX;
  ScaleY = windowMode_.ScaleY;
  ApplyWindowMode();
  if (StartStopsHere()) return;

  // Strips, counters, lines and the drawing surfaces.
  RandomizeAllReels();
  Game.FlashCounter = 0;
  UpdateCredits(true);
  UpdatePayout(0);
  RandomizeReel(1);
  ActivateAllPayLines();
  Guarded("Setting up the drawing surfaces", [&] { InitDirectX(); });

  // The option controls, the options object and the owner menu.
  SetUpOptions();

  // Titles.
  Application->SetTitle("Zelmora \xAE: " + Game.GameName);
  UpdateMainCap();
  if (DialogAbout) {
    // The sentence names the reel count as it stands before the 5 x 3 machine is laid out: six,
    // the most the player can choose.
    DialogAbout->SetDescription(Game.GameName + " is a " + std::to_string(Game.ReelCount) +
                                "-reel video slot machine with wilds, scatters and a three-stage bonus feature.");
    DialogAbout->SetVersion("\tVersion: " + Game.Version.str());
    DialogAbout->SetAppname("Zelmora \xAE: " + Game.GameName);
  }

  // Timers off and the reels at random stops.
  PayTimer.SetEnabled(false);
  FlashTimer.SetEnabled(false);
  ResetReelStates();
  RandomizeReel(1);
  Application->ProcessMessages();
  if (StartStopsHere()) return;

  // The single objects of the game.
  ReportStartStage("making the game's objects");
  Guarded("Starting the gamble", [&] {
    if (!Gamble) {
      Gamble = new TGamble(gambleScreens_.get());
      ownsGamble_ = true;
    }
  });
  {
    const int panelPicture = screen_pictures::IndexOf(DXMenu, "buttons");
    const int pictureHeight = screen_pictures::Height(DXMenu, "buttons");
    buttonPanelHeight_ = panelPicture > 0 && pictureHeight > 0
                             ? static_cast<std::int32_t>(std::lround((pictureHeight - 5) * ScaleY))
                             : 0;
    buttonPanel_.LayoutButtons(600 - (pictureHeight > 0 ? pictureHeight : 90));
  }
  Game.ProgramPath = ProgramFileName();
  if (Game.FeatureTimer < 1) Game.FeatureTimer = 1;
  // The audio player is made after the first frame (StartAudioPlayer).
  Application->ProcessMessages();
  if (StartStopsHere()) return;
  Guarded("Starting the bonus feature's engine", [&] {
    if (!Wexmoor) {
      const int height = screen_pictures::Height(DXMenu, "buttons");
      Wexmoor = new TWexmoor(height > 0 ? height : 90);
      ownsFeatureEngine_ = true;
    }
  });
  Guarded("Making the high-score list", [&] {
    if (!HighScores) {
      HighScores = new THighScores();
      ownsHighScores_ = true;
    }
  });
  Guarded("Starting the jackpot client", [&] { CreateJackpotClient(); });

  // The picture switch: any of the first three arguments puts the player's own picture in
  // place of the "high score possible" badge.
  Guarded("Loading the badge picture", [&] { LoadPictureSwitch(); });

  // The pay table by the payout mode, the options, and the 5 x 3 machine.
  TPLReset();
  ReelStep = 20;
  ApplyOptionsAtStart();
  RegisterPaylineButtons();
  Make5Reel();
  ReportStartStage("main window made");
}

bool TFormMainGame::StartStopsHere() {
  // A close of the application window that came while this window was not yet the program's
  // main form could not reach it: it is carried out here.
  if (!closed_ && Application->CloseRequested()) Close();
  if (!closed_) return false;
  // The defaults taken after the close must not let a wait run on.
  ProgramClosing = 1;
  return true;
}

void TFormMainGame::ApplyWindowMode() {
  // The window and, on a screen that is not 800 wide, the stretched full screen: a sizeable
  // border with the three border icons (the caption shows the feature's odds), and never a
  // scroll bar, however small the player makes the window.
  const bool framed = windowMode_.Windowed || GameScreenWidth() != 800;
  // A new frame makes the window anew, which ends drawing components that had started on the
  // old one: they start again. (At start-up the window is still hidden and they have not
  // started: they start at its first show, on the window as framed here.)
  const bool designStarted = DXDraw && DXDraw->Initialized();
  const bool reelsStarted = DXDraw1 && DXDraw1->Initialized();
  if (framed) {
    SetAutoScroll(false);
    SetBorderStyle(bsSizeable);
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  } else {
    SetBorderStyle(bsNone);
  }
  if (designStarted && !DXDraw->Initialized()) Guarded("Starting the design screen again", [&] { DXDraw->Initialize(); });
  if (reelsStarted && !DXDraw1->Initialized()) Guarded("Starting the reel display again", [&] { DXDraw1->Initialize(); });
  const int screenWidth = GameScreenWidth();
  const int screenHeight = GameScreenHeight();
  if (windowMode_.Windowed) {
    SetWindowState(wsNormal);
    // The 805 x 655 window, or the whole screen where that is smaller (an 800 x 600 screen).
    const int width = std::min(805, screenWidth);
    const int height = std::min(655, screenHeight);
    PlaceWithinScreen(std::max(0, (screenWidth - width) / 2), std::max(0, (screenHeight - height) / 2), width,
                      height);
  } else {
    PlaceWithinScreen(0, 0, screenWidth, screenHeight);
  }
  Application->ProcessMessages();
}

void TFormMainGame::PlaceWithinScreen(int left, int top, int width, int height) {
  SetBounds(left, top, width, height);
  Application->ProcessMessages();
  KeepWindowOnScreen();
}

void TFormMainGame::KeepWindowOnScreen() {
  // The skin keeps the client area the native frame gave (its caption and borders are not the
  // native ones): the window may come out larger than asked. Where that takes it past the
  // screen's edge, it is made smaller by as much, so that no border ends up off screen.
  if (!HandleAllocated() || WindowState() != wsNormal) return;
  RECT made{};
  GetWindowRect(WindowHandle(), &made);
  const int overRight = made.right - std::max<int>(GameScreenWidth(), made.left + 1);
  const int overBottom = made.bottom - std::max<int>(GameScreenHeight(), made.top + 1);
  if (overRight <= 0 && overBottom <= 0) return;
  SetBounds(Left(), Top(), Width() - std::max(0, overRight), Height() - std::max(0, overBottom));
  Application->ProcessMessages();
}

void TFormMainGame::Rinit() {
  Guarded("Aligning the design screen", [&] {
    if (DXDraw) DXDraw->SetAlign(alClient);
  });
  SlideOptionsPanel(false);
  RowCount = 4;
  Guarded("Applying the colour tables", [&] {
    if (const RGBQUAD* table = screen_pictures::ColorTable(DXReel1)) {
      if (DXDraw1) {
        DXDraw1->SetColorTable(table);
        DXDraw1->UpdatePalette();
      }
    }
    if (const RGBQUAD* table = screen_pictures::ColorTable(DXMenu)) {
      if (DXDraw) {
        DXDraw->SetColorTable(table);
        DXDraw->UpdatePalette();
      }
    }
  });
}

void TFormMainGame::PlayGreeting() {
  // Shown, the window wears the skin's frame: it may have grown past the screen's edge.
  Guarded("Keeping the window on the screen", [&] { KeepWindowOnScreen(); });
  Guarded("Preparing the screen", [&] { PrepScreen(); });
  RandomizeAllReels();
  Application->ProcessMessages();
  // Closed meanwhile: the closing routine has run, and nothing is drawn for a game that ends.
  if (ProgramClosing) return;
  GameStarted = 1;
  if (DXDraw1) DXDraw1->SetAlign(alNone);
  Guarded("Drawing the first frame", [&] { InitScreen(true); });
  if (DXDraw1) {
    DXDraw1->BringToFront();
    DXDraw1->Show();
  }
  if (PanelControl) PanelControl->BringToFront();
  Guarded("Drawing the first frame", [&] { InitScreen(true); });
  UpdateCredits(true);
  if (Game.Greetings) (void)CalculateTime();  // no greeting is played
}

void TFormMainGame::StartAudioPlayer() {
  Guarded("Starting the audio player", [&] {
    if (!AudioPlayer) {
      AudioPlayer = new TSound(Handle());
      ownsAudioPlayer_ = true;
    }
  });
}

void TFormMainGame::EndProgram() { Close(); }

void TFormMainGame::SetLaterScreens(TLaterScreens* screens) {
  laterScreens_ = screens ? screens : statisticsScreens_.get();
}

void TFormMainGame::FormClose(TObject*, TCloseAction&) {
  if (closed_) return;
  closed_ = true;
  Guarded("Closing: setting the closing flag", [] { ProgramClosing = 1; });
  Guarded("Closing: stopping the pay and flash timers", [] {
    PayTimer.SetEnabled(false);
    FlashTimer.SetEnabled(false);
  });
  Guarded("Closing: clearing the spin and feature flags", [] {
    Game.SpinInProgress = 0;
    Game.FreeGamesLeft = 0;
    Game.FeatureActive = 0;
    Game.Autoplay = 0;
  });
  Guarded("Closing: stopping the wait and auto timers", [] {
    WaitTimer.SetEnabled(false);
    AutoTimer.SetEnabled(false);
  });
  Guarded("Closing: stopping the jackpot timers", [&] {
    if (TimerKV) TimerKV->SetEnabled(false);
    if (TimerCount) TimerCount->SetEnabled(false);
  });
  // Paid like any win (credits, session and lifetime results) and saved. A spin whose reels
  // were still turning finishes after this routine and pays its win the same way. Closed before
  // the player's profile was loaded, the game holds none of the player's values: nothing is
  // paid or saved, and the profile stays as last saved (a win saved pending is pending at the
  // next start).
  if (profileLoaded_) {
    Guarded("Closing: paying the pending win and saving the profile", [] { PayPendingWinAtExit(); });
  } else {
    OutputDebugStringA("Closing before the profile was loaded: nothing to pay or save\n");
  }
  Guarded("Closing: letting messages run", [] { Application->ProcessMessages(); });
  Guarded("Closing: stopping the music", [] { StopMusicNew(); });
  Guarded("Closing: restoring the display mode", [] { RestoreDisplayMode(); });
}

void TFormMainGame::AppOnActivate(TObject*) {
  // The mode this run started in decides, not the option as stored now: a change of the option
  // takes effect at the next start, and a run whose restart failed goes on in its own mode.
  if (!windowMode_.ForceFullScreen || ProgramClosing || GameScreenWidth() == 800) return;
  // The window was left in another display mode: back to 800 x 600.
  ScaleX = 1.0;
  ScaleY = 1.0;
  FlashTimer.SetEnabled(false);
  PayTimer.SetEnabled(false);
  // A display that refuses both modes still gets its drawing components rebuilt for the window
  // as it now is.
  if (ChangeRes(800, 600, 75, 16) != DISP_CHANGE_SUCCESSFUL) ChangeRes(800, 600, 60, 16);
  Guarded("Rebuilding the drawing surfaces", [&] {
    DXDraw->Finalize();
    DXDraw1->Finalize();
    PlaceWithinScreen(0, 0, GameScreenWidth(), GameScreenHeight());
    DXDraw->Initialize();
    DXDraw1->Initialize();
  });
  Guarded("Setting up the drawing surfaces", [&] { InitDirectX(); });
  Guarded("Preparing the screen", [&] { PrepScreen(); });
  Guarded("Drawing the reels", [&] { InitScreen(false); });
  Guarded("Redrawing the game screen", [&] { RedrawGameScreen(); });
  if (Gamble && Gamble->TakesClicks() && GameStarted) {
    Guarded("Redrawing the gamble screen", [&] {
      screen_pictures::Restore(DXReel1);
      Gamble->RedrawGambleScreen();
    });
  } else if (JackpotClient && GameStarted) {
    // The pick game's tiles or the cheque, when up, over the reels just drawn.
    Guarded("Redrawing the pick game or the cheque", [&] {
      screen_pictures::Restore(DXReel1);
      JackpotClient->RedrawPickGameOrCheque();
    });
  }
  Guarded("Flipping the reel display", [&] { InitFlip(); });
}

