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

// The band of the backdrop between the top bar's gold rule (down to design row 34) and the reel
// window's frame (from row 71): the bar stands in it, clear of the amounts' boxes above and of
// the frame below.
constexpr RECT kBarBand{0, 35, 800, 71};
// The bar's lowered bevel takes a line at each edge, and its picture's gold rim the next two.
constexpr int kBarBevel = 1;
constexpr int kBarRim = 2;
// A meter keeps a few dark rows below its digits, as high as the bar lets it.
constexpr int kMeterFoot = 5;

// The pick game's instruction on the design screen: under the reels, over the button panel's row
// of bet buttons (its top 510, the buttons down to 30 below it), centred under the reels and clear
// of EXIT (to x 90) and SPIN (from x 693) at its sides.
constexpr int kBetRowBottom = 510 + 30 + 1;
constexpr int kBannerLeft = 115, kBannerRight = 685;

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
  // In its one place however it was shown: by a start, a poll or the menu.
  if (visible) PlaceAboveReels();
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
  if (TControl* panel = Control("PanelKV")) FitBarHeight(panel->Height());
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

void TJackpotScreens::FitBarHeight(int height) {
  const int inside = std::max(1, height - 2 * kBarBevel);
  for (int level = 0; level < 4; ++level) {
    if (TLUXLEDLabel* meter = Meter(level)) {
      const int meterHeight = std::max(1, std::min(inside - 2 * kBarRim, meter->LED()->CellHeight() + kMeterFoot));
      meter->SetBounds(meter->Left(), kBarBevel + (inside - meterHeight) / 2, meter->Width(), meterHeight);
    }
    // The titles as high as the bar: their one or two lines (the name, and in the pick game the
    // count below it) centred on the meters.
    if (TControl* title = Control("LabelJ" + std::to_string(level + 1)))
      title->SetBounds(title->Left(), kBarBevel, title->Width(), inside);
  }
  // The close box at the top right, the busy light below it.
  if (TControl* close = Control("PanelCloseKV"))
    close->SetBounds(close->Left(), kBarBevel + kBarMargin, close->Width(), close->Height());
  if (TControl* light = Control("Panel1"))
    light->SetBounds(light->Left(), height - kBarBevel - kBarMargin - light->Height(), light->Width(), light->Height());
}

RECT TJackpotScreens::OnWindow(const RECT& design) const {
  if (!designScreen_ || designScreen_->Width() <= 0 || designScreen_->Height() <= 0) return design;
  const int left = designScreen_->Left(), top = designScreen_->Top();
  const int width = designScreen_->Width(), height = designScreen_->Height();
  // Rounded inwards, so that the rectangle never reaches into its neighbours on the backdrop.
  return RECT{left + (design.left * width + 799) / 800, top + (design.top * height + 599) / 600,
              left + design.right * width / 800, top + design.bottom * height / 600};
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

void TJackpotScreens::PlaceAboveReels() {
  auto* panel = dynamic_cast<TWinControl*>(Control("PanelKV"));
  if (!panel || !reelDisplay_) return;
  const RECT band = OnWindow(kBarBand);
  const int height = std::max<int>(2 * kBarBevel + 1, band.bottom - band.top);
  if (height != panel->Height()) FitBarHeight(height);
  // Centred over the reels: a bar widened for larger meters stays in line with them.
  panel->SetBounds(reelDisplay_->Left() + (reelDisplay_->Width() - panel->Width()) / 2, band.top, panel->Width(),
                   height);
  RaiseOverReels();
}

void TJackpotScreens::RaiseOverReels() {
  // Over the reel display and the backdrop, which are brought to the front when they are drawn
  // anew: a bar shown behind them would never be seen. A screen the player opened that fills the
  // window (the pay table, the roulette board) stays over them; they come back with the reels.
  const bool reelsFree = !ReelDisplayFree || ReelDisplayFree();
  TControl* bar = Control("PanelKV");
  if (bar && bar->Visible() && reelsFree) bar->BringToFront();
  TControl* strip = Control("PanelScroll");
  if (strip && strip->Visible() && MessageMayRun()) strip->BringToFront();
  RaiseOpened();
}

// ---- The service's message -----------------------------------------------------------------------

bool TJackpotScreens::ScrollingTextRunning() {
  // A message that waits for the reels counts as running: the next one waits behind it.
  TLUXScrollText* text = ScrollText();
  return (text && text->Scroll()) || waiting_.has_value();
}

void TJackpotScreens::ShowScrollingText(const std::string& message, TColor colour, TColor textColour) {
  if (!MessageMayRun()) {
    waiting_ = Message{message, colour, textColour};
    return;
  }
  waiting_.reset();
  RunMessage(message, colour, textColour);
}

void TJackpotScreens::RunMessage(const std::string& message, TColor colour, TColor textColour) {
  TControl* panel = Control("PanelScroll");
  TLUXScrollText* text = ScrollText();
  if (!panel || !text) return;
  if (!text->Scroll() && reelDisplay_) {
    panel->SetBounds(reelDisplay_->Left(), reelDisplay_->Top() + reelDisplay_->Height() - panel->Height(),
                     reelDisplay_->Width(), panel->Height());
    panel->Show();
    panel->BringToFront();
    RaiseOpened();
  }
  panel->SetColor(colour);
  text->SetColor(colour);
  text->Font()->SetColor(textColour);
  text->Lines()->BeginUpdate();
  text->Lines()->Clear();
  text->Lines()->Add(message);
  text->Lines()->EndUpdate();
  text->SetScroll(true);
  running_ = Message{message, colour, textColour};
}

void TJackpotScreens::KeepMessageOverReels() {
  // Every flip of the reel display comes here: nothing is looked up while nothing changes.
  if (MessageMayRun()) {
    if (waiting_) {
      const Message message = *waiting_;
      waiting_.reset();
      RunMessage(message.Text, message.Colour, message.TextColour);
    }
    return;
  }
  TLUXScrollText* text = ScrollText();
  if (text && text->Scroll()) {
    // Over the pick game, the cheque or a gamble the strip would hide what the player reads or
    // clicks: it steps aside, and its message runs again whole once the reels are back.
    waiting_ = running_;
    text->SetScroll(false);
    ScrollingTextStopped();
  }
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
    // 3 pixels below the reels, down over the button panel's row of bet buttons, which takes no
    // clicks while the tiles are picked: a banner across that row rather than a strip that half
    // hides its buttons; EXIT and SPIN beside it stay in sight.
    const int top = reelDisplay_->Top() + reelDisplay_->Height() + 3;
    const RECT row = OnWindow(RECT{kBannerLeft, 0, kBannerRight, kBetRowBottom});
    const int height = std::max(button->Height(), static_cast<int>(row.bottom) - top);
    button->SetBounds(row.left, top, row.right - row.left, height);
    button->Show();
    button->BringToFront();
    // The bar's titles count the tiles each level has shown: the game needs them in sight,
    // whatever hid the bar before (a feature, a refused poll).
    ShowJackpotPanel(true);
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
  KeepMessageOverReels();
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
