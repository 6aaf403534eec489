#include "records/window/jackpot_screen.h"

#include <windows.h>

#include <algorithm>

#include "controls/effect_text.h"
#include "controls/labels.h"
#include "controls/led_label.h"
#include "controls/scroll_text.h"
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

// The room the bar leaves at its edges and beside its close box.
constexpr int kBarMargin = 2;
// The room between a meter and the next level's title.
constexpr int kTitleGap = 3;
// The room after a title's text, before its meter.
constexpr int kTitleMargin = 2;

// The bottom of the button panel's row of bet buttons on the design screen (its top 510 and the
// buttons down to 30 below it).
constexpr int kBetRowBottom = 510 + 30 + 1;

// The bar and meter heights on an 800-pixel screen or in a window.
constexpr int kSmallPanelHeight = 45;
constexpr int kSmallMeterHeight = 33;

}  // namespace

TJackpotScreens::TJackpotScreens(TComponent* form, TDXDraw* designScreen, TDXDraw* reelDisplay,
                                 TComponent* reelPictures)
    : form_(form), designScreen_(designScreen), reelDisplay_(reelDisplay), reelPictures_(reelPictures) {
  // The titles' widths follow their names in the bar's font, which the stored form does not.
  LayOutBar();
}

TJackpotScreens::~TJackpotScreens() = default;

TControl* TJackpotScreens::Control(const std::string& name) const {
  return form_ ? dynamic_cast<TControl*>(form_->FindComponent(name)) : nullptr;
}

TLUXLEDLabel* TJackpotScreens::Meter(std::int32_t level) const {
  if (level < 0 || level > 3) return nullptr;
  return dynamic_cast<TLUXLEDLabel*>(Control("Jackpot" + std::to_string(level + 1)));
}

TLUXScrollText* TJackpotScreens::ScrollText() const {
  return dynamic_cast<TLUXScrollText*>(Control("LUXScrollText1"));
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
  TControl* panel = Control("PanelKV");
  if (!panel) return;
  panel->SetVisible(visible);
  // Over the reel display and the backdrop, which are brought to the front when they are drawn
  // anew: a bar shown behind them would never be seen.
  if (visible) panel->BringToFront();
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
  if (level < 0 || level > 3 || frozen_[level]) return;
  frozen_[level] = true;
  if (TLUXLEDLabel* meter = Meter(level)) meter->LED()->BeginUpdate();
}

void TJackpotScreens::EndMeterUpdates() {
  for (int level = 0; level < 4; ++level) {
    if (!frozen_[level]) continue;
    frozen_[level] = false;
    if (TLUXLEDLabel* meter = Meter(level)) {
      meter->LED()->EndUpdate(true);
      meter->SetCaption(held_[level]);
    }
  }
}

void TJackpotScreens::SetMeterSegmentSize(std::int32_t size) {
  for (int level = 0; level < 4; ++level) {
    TLUXLEDLabel* meter = Meter(level);
    if (!meter) continue;
    // Each meter keeps room for as many characters as before.
    const int cells = std::max(1, (meter->Width() - 1) / std::max(1, meter->LED()->CellWidth()));
    meter->LED()->SetHorzsize(size);
    meter->LED()->SetVertsize(size);
    meter->SetWidth(cells * meter->LED()->CellWidth() + 1);
  }
  LayOutBar();
}

void TJackpotScreens::LayOutBar() {
  auto* panel = dynamic_cast<TWinControl*>(Control("PanelKV"));
  if (!panel) return;
  // Titles and meters side by side from the first title on, the close box and the busy light
  // after them, the bar as wide as it takes.
  TControl* first = Control("LabelJ1");
  int x = first ? first->Left() : kBarMargin;
  for (int level = 0; level < 4; ++level) {
    if (level > 0) x += kTitleGap;
    TControl* title = Control("LabelJ" + std::to_string(level + 1));
    // A title is as wide as its name: the meter beside it would cut off what runs past.
    if (auto* label = dynamic_cast<TLUXLabel*>(title)) label->SetWidth(TitleWidth(label));
    for (TControl* part : {title, static_cast<TControl*>(Meter(level))}) {
      if (!part) continue;
      part->SetLeft(x);
      x += part->Width();
    }
  }
  x += kBarMargin;
  int right = x;
  for (const char* name : {"PanelCloseKV", "Panel1"}) {
    if (TControl* part = Control(name)) {
      part->SetLeft(x);
      right = std::max(right, x + part->Width());
    }
  }
  panel->SetWidth(right + kBarMargin + 3);
}

int TJackpotScreens::TitleWidth(TLUXLabel* title) {
  // The level's name is the caption's first word; in the pick game the count follows it and
  // wraps below it, narrower than any name.
  const std::string& caption = title->Caption();
  const std::string name = caption.substr(0, caption.find(' '));
  return FxTextWidth(name, title->FontFX(), title->Font()) + kTitleMargin;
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
  // Centred over the reels: a bar widened for larger meters stays in line with them.
  panel->SetBounds(reelDisplay_->Left() + (reelDisplay_->Width() - panel->Width()) / 2,
                   reelDisplay_->Top() - panel->Height() - 3, panel->Width(), panel->Height());
}

// ---- The service's message -----------------------------------------------------------------------

bool TJackpotScreens::ScrollingTextRunning() {
  TLUXScrollText* text = ScrollText();
  return text && text->Scroll();
}

void TJackpotScreens::ShowScrollingText(const std::string& message, TColor colour, TColor textColour) {
  TControl* panel = Control("PanelScroll");
  TLUXScrollText* text = ScrollText();
  if (!panel || !text) return;
  if (!text->Scroll() && reelDisplay_) {
    panel->SetBounds(reelDisplay_->Left(), reelDisplay_->Top() + reelDisplay_->Height() - panel->Height(),
                     reelDisplay_->Width(), panel->Height());
    panel->Show();
    panel->BringToFront();
  }
  panel->SetColor(colour);
  text->SetColor(colour);
  text->Font()->SetColor(textColour);
  text->Lines()->BeginUpdate();
  text->Lines()->Clear();
  text->Lines()->Add(message);
  text->Lines()->EndUpdate();
  text->SetScroll(true);
}

void TJackpotScreens::ScrollingTextStopped() {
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
    // 3 pixels below the reels, down over the button panel's top row (the bet buttons), which
    // takes no clicks while the tiles are picked: a banner across the panel rather than a strip
    // that half hides its buttons.
    const int top = reelDisplay_->Top() + reelDisplay_->Height() + 3;
    int height = button->Height();
    if (designScreen_ && designScreen_->Height() > 0)
      height = std::max(height, designScreen_->Top() + kBetRowBottom * designScreen_->Height() / 600 - top);
    button->SetBounds(reelDisplay_->Left(), top, reelDisplay_->Width(), height);
    button->Show();
    button->BringToFront();
    // The bar's titles count the tiles each level has shown: the game needs them in sight,
    // whatever hid the bar before (a feature, a refused poll).
    ShowJackpotPanel(true);
    PlaceAboveReels();
    if (TControl* bar = Control("PanelKV")) bar->BringToFront();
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

std::int32_t TJackpotScreens::ScreenWidth() {
  if (ScreenWidthNow) return ScreenWidthNow();
  return Screen ? Screen->Width() : 800;
}
