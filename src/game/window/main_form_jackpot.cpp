// The main window's part of the jackpot client: the client made on this window's screen, its two
// timers and the close box, the reel display's clicks during the pick game, and the game hooks
// that reach the client.
#include <exception>

#include "controls/fill_control.h"
#include "controls/labels.h"
#include "controls/led_label.h"
#include "controls/push_button.h"
#include "controls/scroll_text.h"
#include "dx/dxdraw.h"
#include "framework/controls.h"
#include "framework/forms.h"
#include "framework/timers.h"
#include "game/bonus_feature.h"
#include "game/game_options.h"
#include "game/game_server.h"
#include "game/game_state.h"
#include "game/hand_over.h"
#include "game/window/display_modes.h"
#include "game/window/main_form.h"
#include "game/window/main_form_hooks.h"
#include "records/gamble.h"
#include "records/jackpot_client.h"
#include "records/window/jackpot_screen.h"

// The game's settings as the jackpot client reads and switches them: the server host setting,
// and ultrafast mode and the jackpot service through the options' setters (stored, shown in the
// window's controls, saved).
class TFormMainGame::JackpotServices final : public TJackpotServices {
 public:
  std::string ServerHost() override { return GameServerHost(); }
  void SetUltrafast(bool on) override {
    if (GameOptions) {
      GameOptions->SetUltrafast(on ? 1 : 0, false);
    } else {
      TJackpotServices::SetUltrafast(on);
    }
  }
  void SetJackpotService(bool on) override {
    if (GameOptions) {
      GameOptions->SetJackpotService(on ? 1 : 0, false);
    } else {
      TJackpotServices::SetJackpotService(on);
    }
  }
};

void TFormMainGame::DeclareJackpotParts() {
  // The jackpot controls' stored form names these; named here, they are part of the program.
  // The pick game's instruction is the library's push button.
  RegisterClasses({TLUXFill::StaticClass(), TLUXLabel::StaticClass(), TLUXLEDLabel::StaticClass(),
                   TLUXScrollText::StaticClass(), TLUXButton::StaticClass()});
  DeclareHandler("PanelCloseKVClick", &TFormMainGame::PanelCloseKVClick);
  DeclareHandler("LUXScrollText1Stop", &TFormMainGame::LUXScrollText1Stop);
}

void TFormMainGame::CreateJackpotClient() {
  jackpotScreens_ = std::make_unique<TJackpotScreens>(this, DXDraw, DXDraw1, DXReel1);
  jackpotScreens_->Windowed = windowMode_.Windowed;
  jackpotScreens_->ScreenWidthNow = [] { return GameScreenWidth(); };
  jackpotScreens_->ReelDisplayFree = [this] { return ReelDisplayFree(); };
  jackpotScreens_->ReelsInSight = [this] {
    return ReelDisplayFree() && !(JackpotClient && (JackpotClient->PickGameActive() || JackpotClient->ChequeShown()));
  };
  jackpotScreens_->RedrawReelWindow = [this] { InitScreen(true); };
  jackpotScreens_->RaiseOpenedPanels = [this] { KeepOptionPanelOnTop(); };
  jackpotServices_ = std::make_unique<JackpotServices>();
  // The message's light colour, as the feature engine gives it at its making (with the effect
  // style left plain it does not show).
  if (auto* message = dynamic_cast<TLUXScrollText*>(FindComponent("LUXScrollText1")))
    message->Font3D()->SetLightColor(65535);
  if (!JackpotClient) {
    JackpotClient = new TKV(jackpotScreens_.get(), jackpotServices_.get());
    ownsJackpotClient_ = true;
  }
}

void TFormMainGame::DestroyJackpotClient() {
  if (TimerKV) TimerKV->SetEnabled(false);
  if (TimerCount) TimerCount->SetEnabled(false);
  if (ownsJackpotClient_) {
    delete JackpotClient;
    JackpotClient = nullptr;
    ownsJackpotClient_ = false;
  }
}

bool TFormMainGame::ReelDisplayFree() {
  return !Game.PayTableShown && !Game.HelpShown && !(Gamble && Gamble->TakesClicks()) && !TopTenShown() &&
         !FeatureStartMenuUp();
}

// The jackpot timer's tick is the game's hand-over point: results the poll's worker handed over
// reach the game here, between spins; the client then applies them.
void TFormMainGame::TimerKVTimer(TObject*) {
  RunHandedOverWork();
  if (JackpotClient) JackpotClient->TimerKVTimer();
}

void TFormMainGame::TimerCountTimer(TObject*) {
  if (JackpotClient) {
    JackpotClient->TimerCountTimer();
  } else if (TimerCount) {
    TimerCount->SetEnabled(false);
  }
}

void TFormMainGame::PanelCloseKVClick(TObject*) {
  if (JackpotClient) JackpotClient->PanelCloseKVClick();
}

void TFormMainGame::LUXScrollText1Stop(TObject*) {
  if (jackpotScreens_) jackpotScreens_->ScrollingTextStopped();
}

void TFormMainGame::GenerateDrumvale2Click(TObject*) {
  if (JackpotClient) JackpotClient->GenerateDrumvale();
}

// ---- The game hooks of the jackpot ---------------------------------------------------------------

void TFormMainGame::Hooks::HideCountdownLabel() {
  if (TJackpotScreens* screens = form_.JackpotScreens()) screens->HideCountdown();
}

void TFormMainGame::Hooks::SendCountdownLabelToBack() {
  if (auto* label = dynamic_cast<TControl*>(form_.FindComponent("LabelCountdown"))) label->SendToBack();
}

void TFormMainGame::Hooks::UpdateJackpotMeters() {
  if (TJackpotScreens* screens = form_.JackpotScreens()) screens->EndMeterUpdates();
  if (JackpotClient) JackpotClient->ChequeTakenAway();
}

bool TFormMainGame::Hooks::JackpotClientEnabled() { return JackpotClient && JackpotClient->Enabled(); }

bool TFormMainGame::Hooks::JackpotWon() { return JackpotClient && JackpotClient->Won(); }

std::int32_t TFormMainGame::Hooks::JackpotWonLevel() { return JackpotClient ? JackpotClient->Level : 0; }

double TFormMainGame::Hooks::JackpotWonAmount() { return JackpotClient ? JackpotClient->Amount : 0; }

void TFormMainGame::Hooks::AddJackpotStake(double stake) {
  if (!JackpotClient) return;
  JackpotClient->AddStake(stake);
  if (form_.TimerKV) form_.TimerKV->SetEnabled(true);
}

void TFormMainGame::Hooks::HideJackpotPanel() {
  if (TJackpotScreens* screens = form_.JackpotScreens()) screens->ShowJackpotPanel(false);
}

bool TFormMainGame::Hooks::JackpotPanelVisible() {
  TJackpotScreens* screens = form_.JackpotScreens();
  return screens && screens->JackpotPanelVisible();
}

void TFormMainGame::Hooks::SetupJackpotGame(std::int32_t level, double) {
  if (JackpotClient) JackpotClient->SetupJackpotGame(level);
}

void TFormMainGame::Hooks::PlayJackpotCashSound() {
  if (JackpotClient) JackpotClient->PlayCashSound();
}

void TFormMainGame::Hooks::JackpotServiceSwitched(bool on) {
  if (JackpotClient) JackpotClient->JackpotServiceSwitched(on);
}
