#include "records/window/jackpot_screen.h"

#include <windows.h>

#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "dx/picture_collection.h"
#include "framework/controls.h"
#include "framework/forms.h"
#include "framework/guarded.h"
#include "framework/timers.h"
#include "records/window/surface_text.h"

namespace {

// The cheque's amount, black outlined in white in its white box.
const TSurfaceFont kChequeFont{"Arial", 24, false, false};
constexpr TColor kChequeText = kTextBlack;
constexpr TColor kChequeOutline = kTextWhite;

// The bar and meter heights on an 800-pixel screen or in a window.
constexpr int kSmallPanelHeight = 45;
constexpr int kSmallMeterHeight = 33;

}  // namespace

TJackpotScreens::TJackpotScreens(TComponent* form, TDXDraw* designScreen, TDXDraw* reelDisplay,
                                 TComponent* reelPictures)
    : form_(form), designScreen_(designScreen), reelDisplay_(reelDisplay), reelPictures_(reelPictures) {
  messageTimer_ = std::make_unique<TTimer>(nullptr);
  messageTimer_->SetEnabled(false);
  messageTimer_->SetInterval(kMessageTime);
  messageTimer_->OnTimer = MethodOf(this, &TJackpotScreens::MessageTimerTick);
}

TJackpotScreens::~TJackpotScreens() {
  messageTimer_->SetEnabled(false);
  messageTimer_->OnTimer = nullptr;
}

TControl* TJackpotScreens::Control(const std::string& name) const {
  return form_ ? dynamic_cast<TControl*>(form_->FindComponent(name)) : nullptr;
}

TControl* TJackpotScreens::Meter(std::int32_t level) const {
  if (level < 0 || level > 3) return nullptr;
  return Control("Jackpot" + std::to_string(level + 1));
}

TDirectDrawSurface* TJackpotScreens::ReelSurface() const {
  return reelDisplay_ && reelDisplay_->CanDraw() ? reelDisplay_->Surface() : nullptr;
}

TPictureCollectionItem* TJackpotScreens::ReelPicture(const std::string& name) const {
  auto* images = dynamic_cast<TCustomDXImageList*>(reelPictures_);
  if (!images || images->Items()->IndexOf(name) < 0) return nullptr;
  return images->Items()->Find(name);
}

// ---- The jackpot bar -----------------------------------------------------------------------------

void TJackpotScreens::ShowJackpotPanel(bool visible) {
  if (TControl* panel = Control("PanelKV")) panel->SetVisible(visible);
}

bool TJackpotScreens::JackpotPanelVisible() {
  TControl* panel = Control("PanelKV");
  return panel && panel->Visible();
}

void TJackpotScreens::SetMeterText(std::int32_t level, const std::string& text) {
  if (level < 0 || level > 3) return;
  held_[level] = text;
  if (frozen_[level]) return;
  if (TControl* meter = Meter(level)) meter->SetCaption(text);
}

void TJackpotScreens::BeginMeterUpdate(std::int32_t level) {
  if (level >= 0 && level <= 3) frozen_[level] = true;
}

void TJackpotScreens::EndMeterUpdates() {
  for (int level = 0; level < 4; ++level) {
    if (!frozen_[level]) continue;
    frozen_[level] = false;
    if (TControl* meter = Meter(level)) meter->SetCaption(held_[level]);
  }
}

void TJackpotScreens::SetMeterSegmentSize(std::int32_t) {
  // The framework's labels have no segments; the LED label takes the size when it comes.
}

void TJackpotScreens::MoveJackpotPanelUp(std::int32_t pixels) {
  if (TControl* panel = Control("PanelKV")) panel->SetTop(panel->Top() - pixels);
}

void TJackpotScreens::SetLevelCaption(std::int32_t level, const std::string& caption) {
  if (level < 0 || level > 3) return;
  if (TControl* label = Control("LabelJ" + std::to_string(level + 1))) label->SetCaption(caption);
}

void TJackpotScreens::ShowBusyLight(bool visible) {
  if (TControl* light = Control("Panel1")) light->SetVisible(visible);
}

void TJackpotScreens::SetCloseBoxEnabled(bool enabled) {
  if (TControl* box = Control("PanelCloseKV")) box->SetEnabled(enabled);
}

void TJackpotScreens::SetJackpotTimerEnabled(bool enabled) {
  if (auto* timer = form_ ? dynamic_cast<TTimer*>(form_->FindComponent("TimerKV")) : nullptr) timer->SetEnabled(enabled);
}

void TJackpotScreens::SizeForSmallScreen() {
  if (TControl* panel = Control("PanelKV")) panel->SetHeight(kSmallPanelHeight);
  for (int level = 0; level < 4; ++level) {
    if (TControl* meter = Meter(level)) meter->SetHeight(kSmallMeterHeight);
  }
}

void TJackpotScreens::PlaceAboveReels() {
  TControl* panel = Control("PanelKV");
  if (!panel || !reelDisplay_) return;
  panel->SetTop(reelDisplay_->Top() - panel->Height() - 3);
}

// ---- The service's message -----------------------------------------------------------------------

bool TJackpotScreens::ScrollingTextRunning() { return scrolling_; }

void TJackpotScreens::ShowScrollingText(const std::string& message, TColor colour, TColor textColour) {
  TControl* panel = Control("PanelScroll");
  TControl* text = Control("LUXScrollText1");
  if (!panel || !text) return;
  if (!scrolling_ && reelDisplay_) {
    panel->SetBounds(reelDisplay_->Left(), reelDisplay_->Top() + reelDisplay_->Height() - panel->Height(),
                     reelDisplay_->Width(), panel->Height());
    panel->Show();
    panel->BringToFront();
  }
  panel->SetColor(colour);
  text->SetColor(colour);
  text->Font()->SetColor(textColour);
  text->SetCaption(message);
  scrolling_ = true;
  messageTimer_->SetEnabled(false);
  messageTimer_->SetEnabled(true);
}

void TJackpotScreens::MessageTimerTick(TObject*) {
  messageTimer_->SetEnabled(false);
  ScrollingTextStopped();
}

void TJackpotScreens::ScrollingTextStopped() {
  scrolling_ = false;
  if (TControl* panel = Control("PanelScroll")) panel->Hide();
}

// ---- The pick game ---------------------------------------------------------------------------------

void TJackpotScreens::SetPickInstruction(const std::string& caption) {
  if (TControl* button = Control("PanelKVB")) button->SetCaption(caption);
}

void TJackpotScreens::ShowPickInstruction(bool visible) {
  TControl* button = Control("PanelKVB");
  if (!button) return;
  if (visible && reelDisplay_) {
    button->SetBounds(reelDisplay_->Left(), reelDisplay_->Top() + reelDisplay_->Height() + 3, reelDisplay_->Width(),
                      button->Height());
    button->Show();
    button->BringToFront();
  } else {
    button->SetVisible(visible);
  }
}

void TJackpotScreens::ShowCountdown(const std::string& text) {
  TControl* label = Control("LabelCountdown");
  if (!label) return;
  if (reelDisplay_) {
    label->SetBounds(reelDisplay_->Left() + 10, reelDisplay_->Top() + reelDisplay_->Height() - label->Height() - 10, 60,
                     label->Height());
  }
  label->SetCaption(text);
  label->Show();
  label->BringToFront();
}

void TJackpotScreens::SetCountdownText(const std::string& text) {
  if (TControl* label = Control("LabelCountdown")) {
    label->SetCaption(text);
    label->Show();
  }
}

void TJackpotScreens::HideCountdown() {
  if (TControl* label = Control("LabelCountdown")) label->Hide();
}

void TJackpotScreens::SetCountdownTimerEnabled(bool enabled) {
  if (auto* timer = form_ ? dynamic_cast<TTimer*>(form_->FindComponent("TimerCount")) : nullptr)
    timer->SetEnabled(enabled);
}

void TJackpotScreens::SetReelInputEnabled(bool enabled) {
  if (reelDisplay_) reelDisplay_->SetEnabled(enabled);
}

void TJackpotScreens::SetBackdropInputEnabled(bool enabled) {
  if (designScreen_) designScreen_->SetEnabled(enabled);
}

// ---- Drawing on the reel display -------------------------------------------------------------------

std::int32_t TJackpotScreens::ReelPictureIndex(const std::string& name) {
  auto* images = dynamic_cast<TCustomDXImageList*>(reelPictures_);
  const int index = images ? images->Items()->IndexOf(name) : -1;
  return index > 0 ? index : 0;
}

std::int32_t TJackpotScreens::ReelPictureWidth(const std::string& name) {
  TPictureCollectionItem* picture = ReelPicture(name);
  return picture && picture->Picture() ? picture->Picture()->Width() : 0;
}

void TJackpotScreens::DrawReelPicture(const std::string& name, std::int32_t pattern, std::int32_t x, std::int32_t y) {
  Guarded("Drawing a jackpot tile", [&] {
    TPictureCollectionItem* picture = ReelPicture(name);
    TDirectDrawSurface* surface = ReelSurface();
    if (picture && surface) picture->Draw(surface, x, y, pattern);
  });
}

void TJackpotScreens::FlipReelDisplay() {
  Guarded("Flipping the reel display", [&] {
    if (reelDisplay_ && reelDisplay_->CanDraw()) reelDisplay_->Flip();
  });
}

void TJackpotScreens::DimReelDisplay(std::int32_t alpha) {
  Guarded("Dimming the reel display", [&] {
    if (TDirectDrawSurface* surface = ReelSurface()) surface->FillRectAlpha(surface->ClientRect(), 0, alpha);
  });
}

void TJackpotScreens::DrawCheque(const std::string& amount) {
  Guarded("Drawing the jackpot cheque", [&] {
    TDirectDrawSurface* surface = ReelSurface();
    if (!surface) return;
    surface->Fill(0);
    const RECT whole = surface->ClientRect();
    if (TPictureCollectionItem* cheque = ReelPicture("ZLCheque")) cheque->StretchDraw(surface, whole, 0);
    DrawSurfaceOutlinedText(surface, amount, kChequeFont, surface->Width() / 2 - 110, surface->Height() / 2 - 30,
                            kChequeText, kChequeOutline);
  });
}

std::int32_t TJackpotScreens::ScreenWidth() { return Screen ? Screen->Width() : 800; }
