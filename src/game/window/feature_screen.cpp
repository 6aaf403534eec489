// The main window's side of the bonus feature: the backdrop of the design screen with the stage
// overlays and counters, the feature and multiplier labels, the pictures, texts and shading the
// feature draws on the reel display, and the start menu's buttons.
#include <cmath>
#include <string>

#include "controls/panels.h"
#include "dx/directdraw_surface.h"
#include "dx/directdraw_surface_canvas.h"
#include "dx/dxdraw.h"
#include "framework/extctrls.h"
#include "framework/guarded.h"
#include "framework/scope_guards.h"
#include "game/bonus_feature.h"
#include "game/common_data.h"
#include "game/game_state.h"
#include "game/machine_shapes.h"
#include "game/modal_waits.h"
#include "game/win_count_up.h"
#include "game/window/main_form.h"
#include "game/window/main_form_hooks.h"
#include "game/window/screen_pictures.h"

namespace {

constexpr std::int32_t kInfoBarColour = 12713983;  // blue C1, green FF, red FF
// The amounts' row in the top bar, above the band the jackpot bar and the feature's labels take
// over the reels: nothing is ever laid over them.
constexpr std::int32_t kInfoBarY = 8;
// The stage counters stand in the field of their box at the top right (its rows 39..60 inside
// the field's border): their digits, 14 pixels high in the counters' font, centred there. Drawn
// 7 rows lower they crossed the field's lower border and the box's bottom. The Diamond spins
// counter shares the Mega spins counter's box: lower down it would run under the reel display.
constexpr std::int32_t kCounterY = 39;
constexpr std::int32_t kMegaCounterX = 725;
constexpr std::int32_t kDiamondCounterX = 733;
constexpr RECT kDesignScreen{0, 0, 800, 600};
// The feature's labels end this far above the reel display: clear of the reel window's gold edge,
// which lies just above the reels.
constexpr int kLabelGapAboveReels = 5;

// A label sized to its text (with a little margin), so that it covers no more of the backdrop
// than it must.
void SetLabelText(TLUXPanelFill* label, const std::string& text) {
  if (!label) return;
  label->SetCaption(text);
  if (!label->HandleAllocated()) return;
  SIZE size{};
  {
    const TReleaseDC dc(label->WindowHandle());
    const TSelectObject font(dc.Get(), label->Font()->Handle());
    GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  }
  if (size.cx > 0) label->SetWidth(size.cx + 12);
}

}  // namespace

void TFormMainGame::PaintGameScreen(bool flip, double win) {
  TDirectDrawSurface* surface = DesignSurface();
  if (!surface) return;
  const std::int32_t counterSize = Wexmoor ? Wexmoor->InfoBarTextSize : 15;
  DXDraw->BeginScene();
  Guarded("Drawing the backdrop", [&] { screen_pictures::StretchDraw(DXMenu, "GameBG", surface, kDesignScreen, 0); });
  switch (FeatureStage()) {
    case 1:
      Guarded("Drawing the Mega spins overlay", [&] { screen_pictures::Draw(DXMenu, "Megaoverlay", surface, 650, 0, 0); });
      DrawBackdropText(std::to_string(Wexmoor->MegaSpins), kMegaCounterX, kCounterY, counterSize, kInfoBarColour);
      break;
    case 2:
      Guarded("Drawing the feature backdrop", [&] { screen_pictures::StretchDraw(DXMenu, "GameBG-feature", surface, kDesignScreen, 0); });
      DrawBackdropText(std::to_string(Wexmoor->DiamondSpins), kDiamondCounterX, kCounterY, counterSize,
                       kInfoBarColour);
      break;
    case 3:
      Guarded("Drawing the feature backdrop", [&] { screen_pictures::StretchDraw(DXMenu, "GameBG-feature2", surface, kDesignScreen, 0); });
      break;
    default: break;
  }
  // The overlay's frames differ in the shape button they light: the one in play.
  if (!Game.FeatureActive)
    Guarded("Drawing the game-type overlay",
            [&] { screen_pictures::Draw(DXMenu, "Gametypeoverlay", surface, 0, 0, ShapeInPlay() - 5); });
  Guarded("Drawing the button panel", [&] { DrawButtonPanel(); });
  Guarded("Drawing the info bar", [&] {
    const TInfoBarTexts texts = InfoBarTexts(win, CommonData && CommonData->ShowWinsDollars);
    const std::int32_t size = counterSize - 3;
    DrawBackdropText(texts.Stake, Wexmoor ? Wexmoor->InfoBarBetX : 236, kInfoBarY, size, kInfoBarColour);
    DrawBackdropText(texts.Credits, Wexmoor ? Wexmoor->InfoBarCreditsX : 560, kInfoBarY, size, kInfoBarColour);
    DrawBackdropText(texts.Win, Wexmoor ? Wexmoor->InfoBarWinX : 454, kInfoBarY, size, kInfoBarColour);
  });
  if (CommonData && CommonData->NewBestWinToUpload)
    Guarded("Drawing the best-win badge", [&] { screen_pictures::Draw(DXReel1, "ImageHS", surface, 358, 2, 0); });
  DXDraw->EndScene();
  if (flip) FlipDesignScreen();
}

void TFormMainGame::PlaceFeatureLabelsOverReels() {
  if (!DXDraw1) return;
  if (LabelFree) LabelFree->SetTop(DXDraw1->Top() - LabelFree->Height() - kLabelGapAboveReels);
  if (LabelMultiplier) LabelMultiplier->SetLeft(DXDraw1->Left());
}

void TFormMainGame::Hooks::SetMultiplierLabel(const std::string& text) {
  SetLabelText(form_.LabelMultiplier, text);
  form_.PlaceFeatureLabelsOverReels();
}

void TFormMainGame::Hooks::SetMultiplierLabelVisible(bool visible) {
  if (!form_.LabelMultiplier) return;
  form_.LabelMultiplier->SetVisible(visible);
  if (visible) form_.LabelMultiplier->BringToFront();
  form_.KeepOptionPanelOnTop();
}

void TFormMainGame::Hooks::SetFeatureLabel(const std::string& text, bool visible) {
  if (!form_.LabelFree) return;
  SetLabelText(form_.LabelFree, text);
  form_.PlaceFeatureLabelsOverReels();
  // Sized to its new text, it is centred again: it stays in its place from game to game.
  CentreFeatureLabel();
  SetFeatureLabelVisible(visible);
}

void TFormMainGame::Hooks::CentreFeatureLabel() {
  if (form_.LabelFree) form_.LabelFree->SetLeft((form_.ClientWidth() - form_.LabelFree->Width()) / 2);
}

void TFormMainGame::Hooks::PlaceRespinLabel() {
  TControl* label = form_.LabelRespin;
  if (!label || !form_.DXDraw1) return;
  // At the reels' right end, clear of the multiplier at their left and the centred feature label.
  label->SetBounds(form_.DXDraw1->Left() + form_.DXDraw1->Width() - label->Width(),
                   form_.DXDraw1->Top() - label->Height() - 3, label->Width(), label->Height());
  label->Hide();
}

void TFormMainGame::Hooks::HideRespinLabel() {
  if (form_.LabelRespin) form_.LabelRespin->Hide();
}

void TFormMainGame::Hooks::SetFeatureLabelVisible(bool visible) {
  if (!form_.LabelFree) return;
  form_.LabelFree->SetVisible(visible);
  if (visible) form_.LabelFree->BringToFront();
  form_.KeepOptionPanelOnTop();
}

void TFormMainGame::Hooks::PlaceFeatureLabels() {
  CentreFeatureLabel();
  if (form_.LabelMultiplier && form_.DXDraw1)
    form_.LabelMultiplier->SetTop(form_.DXDraw1->Top() - form_.LabelMultiplier->Height() - kLabelGapAboveReels);
}

void TFormMainGame::Hooks::DrawReelPictureNamed(const std::string& name, std::int32_t pattern, std::int32_t x,
                                                std::int32_t y) {
  Guarded("Drawing a feature picture", [&] { screen_pictures::Draw(form_.DXReel1, name, form_.ReelSurface(), x, y, pattern); });
}

void TFormMainGame::Hooks::DimReelDisplay(std::int32_t alpha) {
  TDirectDrawSurface* surface = form_.ReelSurface();
  if (surface) surface->FillRectAlpha(surface->ClientRect(), 0, alpha);
}

void TFormMainGame::StartMenuButtonClick(std::int32_t button, std::uint32_t ms, bool flip) {
  // The menu has no pictures of its own: a press is shown by the pause alone.
  ForceWait(ms);
  if (flip) FlipDesignScreen();
  switch (static_cast<TStartMenuButton>(button)) {
    case TStartMenuButton::Play:
      GameStarted = 1;
      CloseFeatureStartMenu();
      Application->ProcessMessages();
      if (DXDraw1) {
        DXDraw1->SetAlign(alNone);
        DXDraw1->BringToFront();
      }
      PrepScreen();
      if (DXDraw1) DXDraw1->Show();
      InitScreen(true);
      UpdateCredits(true);
      ::Hooks().BringPanelsToFront();
      break;
    case TStartMenuButton::Statistics: laterScreens_->ShowStatistics("Game Statistics"); break;
    case TStartMenuButton::TopTen: Viewmytop10highscores1Click(this); break;
    case TStartMenuButton::Help: Help1Click(this); break;
    case TStartMenuButton::Exit: EndProgram(); break;
  }
}
