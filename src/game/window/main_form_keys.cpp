// The main window's keys, the clicks on its two drawing surfaces and the on-screen button panel.
#include <algorithm>
#include <cmath>

#include "controls/check_box.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "framework/dialogs.h"
#include "framework/extctrls.h"
#include "framework/stdctrls.h"
#include "game/bonus_feature.h"
#include "game/common_data.h"
#include "game/game_hooks.h"
#include "game/game_options.h"
#include "game/game_timers.h"
#include "game/machine_shapes.h"
#include "game/modal_waits.h"
#include "game/payline_display.h"
#include "game/player_profile.h"
#include "game/spin_sequence.h"
#include "game/win_count_up.h"
#include "game/window/main_form.h"
#include "game/window/option_controls.h"
#include "records/high_scores.h"
#include "game/window/screen_pictures.h"
#include "records/gamble.h"
#include "records/jackpot_client.h"

namespace {

bool SpinOrFeature() { return Game.SpinInProgress || Game.FeatureActive; }

// The roulette board takes the reel display over: it waits while a spin or a feature runs, and
// while a won jackpot is being picked.
bool ReelsTaken() { return SpinOrFeature() || ::Hooks().JackpotWon(); }

}  // namespace

void TFormMainGame::FormKeyDown(TObject*, WORD& key, TShiftState shift) {
  const std::vector<TKeyCommand> commands = KeyDownCommands(key, shift, Game.PayTableShown != 0);
  if (WindowState() == wsMinimized) {
    // The minimised window stays the active one where nothing else takes the activation (a
    // desktop without a window manager), and there it may even stay in sight: its keys still
    // come here. A key brings the game back instead of playing it unseen (a spin would take its
    // stake behind the player's back); Alt+F4 still ends it.
    key = 0;
    if (std::find(commands.begin(), commands.end(), TKeyCommand::EndProgram) != commands.end())
      EndProgram();
    else
      SetWindowState(wsNormal);
    return;
  }
  if (!Game.PayTableShown) {
    // Any key ends the count-up and the flashing: the whole win shows at once.
    PayTimer.SetEnabled(false);
    FlashTimer.SetEnabled(false);
    Game.ShownWin = Game.SpinWin;
  }
  key = 0;
  for (TKeyCommand command : commands) {
    switch (command) {
      case TKeyCommand::ShowOptionsPanel:
        if (PanelControl) {
          PanelControl->Show();
          PanelControl->BringToFront();
          PanelControl->SetLeft(0);
          PanelControl->SetTop(0);
        }
        break;
      case TKeyCommand::RepairSettings: AutoRepair(); break;
      case TKeyCommand::Help: Help1Click(this); break;
      case TKeyCommand::ToggleFastbars: MitemFastbarsClick(this); break;
      case TKeyCommand::SendBestScore: SSW(); break;
      case TKeyCommand::SkipFeature:
        if (SkipFreeGames()) laterScreens_->SkipFeature();
        break;
      case TKeyCommand::TopTen: Viewmytop10highscores1Click(this); break;
      case TKeyCommand::FastCash: FastCash2Click(this); break;
      case TKeyCommand::ToggleUltrafast: MitemUltrafastClick(this); break;
      case TKeyCommand::ToggleAutoplay: AutoPlay(); break;
      case TKeyCommand::Spin:
        Game.ShownWin = Game.SpinWin;
        if (!Game.FeatureActive && !Game.SpinInProgress && !Game.HelpShown && !FeatureStartMenuUp()) Prestartgame();
        break;
      case TKeyCommand::Pause: PauseGame1Click(this); break;
      case TKeyCommand::Minimise:
        if (HandleAllocated()) ShowWindow(WindowHandle(), SW_MINIMIZE);
        break;
      case TKeyCommand::EndProgram: EndProgram(); break;
    }
  }
}

void TFormMainGame::FormKeyPress(TObject*, char& key) {
  const TLetterCommand command = KeyPressCommand(key);
  if (command == TLetterCommand::None) return;
  key = 0;
  switch (command) {
    case TLetterCommand::Autoplay: AutoPlay(); break;
    case TLetterCommand::Bank:
      if (Game.Credits > kBankLoan) {
        Game.Bank += Game.Credits - kBankLoan;
        Game.Credits = kBankLoan;
        laterScreens_->RefreshConsoleStatistics();
        SPP();
        UpdateCredits(true);
      }
      break;
    case TLetterCommand::RouletteStatistics: laterScreens_->ShowStatistics("Roulette Draws Chart"); break;
    case TLetterCommand::TopTen: Viewmytop10highscores1Click(this); break;
    case TLetterCommand::Statistics: laterScreens_->ShowStatistics("Game Statistics"); break;
    case TLetterCommand::Roulette:
      if (GameStarted && !ReelsTaken() && Game.SpinWin > 0 && Gamble) Gamble->StartGamble();
      break;
    case TLetterCommand::Ultrafast: MitemUltrafastClick(this); break;
    case TLetterCommand::WinCounter: {
      // The check box is inverted and its state passed on, as a click on it would.
      auto* box = dynamic_cast<TLUXCheckBox*>(FindComponent("CheckWC"));
      const bool on = box ? !box->Checked() : !Game.WinCounter;
      if (box) box->SetChecked(on);
      if (GameOptions) GameOptions->SetWinCounter(on, false);
      break;
    }
    case TLetterCommand::None: break;
  }
}

void TFormMainGame::DXDrawMouseDown(TObject*, TMouseButton, TShiftState, int x, int y) {
  ::Hooks().SlideOptionsPanelOut();
  if (!DXClicked) {
    // A wait for a click is pending: this click only ends it.
    DXClicked = true;
    return;
  }
  if (Game.PayTableShown) {
    NewClosePayTable();
    return;
  }
  const POINT p = ControlToSurface(x, y, DXDraw->Width(), DXDraw->Height(), DXDraw->SurfaceWidth(),
                                   DXDraw->SurfaceHeight());
  if (TopTenShown()) {
    HighScores->CloseTop10();
  } else if (FeatureStartMenuUp()) {
    if (!Game.HelpShown) {
      for (const TStartMenuButton button : Wexmoor->StartMenu.HitTest(p.x, p.y)) {
        StartMenuButtonClick(static_cast<std::int32_t>(button), 50, true);
        if (ProgramClosing || !Wexmoor) return;
      }
    }
  } else {
    // Every button holding the point is pressed in turn; one that a running spin blocks ends
    // the test (and, with the spin running, the click).
    for (const std::int32_t button : buttonPanel_.ButtonPanelHits(p.x, p.y)) {
      if (Game.SpinInProgress && ButtonBlockedDuringSpin(button)) return;
      PressPanelButton(button);
      if (ProgramClosing) return;
    }
  }
  if (!Game.FeatureActive && !Game.SpinInProgress && !Game.PayTableShown && !TopTenShown() &&
      !Game.HelpShown && !FeatureStartMenuUp()) {
    if (const std::int32_t line = PaylineButtonAt(p.x, p.y)) HighlightPayline(line);
  }
  if (Game.SpinInProgress) return;
  if (!Game.FeatureActive) {
    const std::int32_t shape = ShapeTabAt(p.x, p.y);
    switch (shape) {
      case 5:
        if (Game.ReelCount != 5) Make5Reel();
        break;
      case 6: Make6Reel(); break;
      case 7:
        if (RowCount != 4) Make7Reel();
        break;
      default: break;
    }
    // The top bar shows the button of the shape now in play lit.
    if (shape != 0) DrawGameScreen(true, Game.ShownWin);
  }
}

void TFormMainGame::DXDraw1MouseDown(TObject*, TMouseButton, TShiftState, int x, int y) {
  const POINT p = ControlToSurface(x, y, DXDraw1->Width(), DXDraw1->Height(), DXDraw1->SurfaceWidth(),
                                   DXDraw1->SurfaceHeight());
  ::Hooks().SlideOptionsPanelOut();
  // A click on the reels puts the feature's start menu away.
  CloseFeatureStartMenu();
  // A pending jackpot win's pick game takes the click; the gamble does not see it.
  const bool jackpotPending = ::Hooks().JackpotWon();
  if (jackpotPending && JackpotClient && JackpotClient->Enabled() && !JackpotClient->AutoPick && !Game.FeatureActive)
    JackpotClient->JackpotMouseDown(p.x, p.y);
  if (!Game.FeatureActive && Gamble && Gamble->TakesClicks() && !jackpotPending) Gamble->GambleMouseDown(p.x, p.y);
}

void TFormMainGame::DXDrawMouseMove(TObject*, TShiftState, int, int) { Application->ProcessMessages(); }
void TFormMainGame::DXDraw1MouseMove(TObject*, TShiftState, int, int) { Application->ProcessMessages(); }

void TFormMainGame::PressPanelButton(std::int32_t button) {
  // The button shown pressed for 50 ms, then released.
  const int height = screen_pictures::Height(DXMenu, "buttons");
  if (TDirectDrawSurface* surface = DesignSurface()) {
    screen_pictures::Draw(DXMenu, "buttons", surface, 0, 600 - height, button);
    FlipDesignScreen();
  }
  ForceWait(50);
  if (TDirectDrawSurface* surface = DesignSurface()) {
    screen_pictures::Draw(DXMenu, "buttons", surface, 0, 600 - height, 0);
    FlipDesignScreen();
  }
  ButtonPanelAction(button);
  if (!Game.PayTableShown && !ProgramClosing) UpdateCredits(true);
}

void TFormMainGame::ButtonPanelAction(std::int32_t button) {
  const bool spinning = Game.SpinInProgress != 0;
  switch (button) {
    case 1:
      if (!spinning) NewShowPayTable();
      break;
    case 2: laterScreens_->ShowStatistics("Game Statistics"); break;
    case 3:
      if (GameStarted && !spinning && Gamble) Gamble->ButtonDoubleUpClick();
      break;
    case 4:
      if (GameStarted && !spinning && !Game.FeatureActive && Game.SpinWin > 0 && Gamble) Gamble->StartGamble();
      break;
    case 5: AutoPlay(); break;
    case 6:
      if (!spinning) Prestartgame();
      break;
    case 7: case 8: case 9: case 10: case 11:
      if (!Game.FeatureActive && !spinning) Game.BetPerLine = ButtonBetPerLine(button);
      break;
    case 12:
      WaitTimer.SetEnabled(false);
      EndProgram();
      break;
    case 14:
      if (!Game.FeatureActive && !spinning) Help1Click(this);
      break;
    case 15: SSW(); break;
    default: break;
  }
}
