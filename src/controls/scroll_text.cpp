/*
 * Moves lines of text through a control's area by turning a step counter into a position. A timer
 * calls Tick, which advances counter_ and draws through DrawFrameNow; both this and Paint first
 * set the area size and then call DrawFrame, which asks StartPoint where the text stands. The text
 * sizes StartPoint relies on come from MeasureText, so a change of font, lines or 3D caption has
 * to pass through RepaintRequestFrom. Setters that alter the path of the text stop a run before
 * they store their value, and the caller has to start it again.
 */
#include "controls/scroll_text.h"

#include <cmath>

#include "controls/bitmap_drawing.h"
#include "controls/client_timer.h"
#include "controls/effect_text.h"
#include "controls/hi_timer.h"
#include "framework/messages.h"
#include "framework/scope_guards.h"
#include "framework/stdctrls.h"

namespace {

// The initialiser is there for its side effect: it registers the class during static
// initialisation.
[[maybe_unused]] const bool registered = (RegisterClass(TLUXScrollText::StaticClass()), true);

constexpr char kBoldOn[] = "<b>";
constexpr char kBoldOff[] = "</b>";
// Runs are drawn on one line, "&" as it stands.
constexpr UINT kRunFlags = DT_SINGLELINE | DT_NOPREFIX;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

bool Horizontal(TLUXScrollDirection direction) { return direction == sdLeftToRight || direction == sdRightToLeft; }

TLUXScrollDirection Reversed(TLUXScrollDirection direction) {
  switch (direction) {
    case sdBottomToTop: return sdTopToBottom;
    case sdTopToBottom: return sdBottomToTop;
    case sdLeftToRight: return sdRightToLeft;
    default: return sdLeftToRight;
  }
}

}  // namespace

const TEnumInfo LUXScrollDirectionInfo{"TLUXScrollDirection",
                                       {"sdBottomToTop", "sdLeftToRight", "sdRightToLeft", "sdTopToBottom"}};
const TEnumInfo LUXScrollStyleInfo{"TLUXScrollStyle", {"ssLoop", "ssLoopReverse", "ssOnce"}};
const TEnumInfo LUXScrollModeInfo{"TLUXScrollMode", {"smMarquee", "smTicker"}};
const TEnumInfo LUXTimerModeInfo{"TLUXTimerMode", {"tmNormal", "tmGlobalTimer", "tmHiTimer", "tmThreaded"}};

// Cuts a line at its bold tags and drops the tags. The state comes in and goes out through bold,
// so a tag left open on one line holds for the next: "a<b>c" with bold false gives "a" plain and
// "c" bold, and leaves bold true. Tags match in lower case only.
std::vector<TLUXTextRun> SplitBoldRuns(const std::string& line, bool& bold) {
  std::vector<TLUXTextRun> runs;
  size_t at = 0;
  while (at < line.size()) {
    // Any number of tags at the head of the rest, in any order.
    for (;;) {
      // At the end of the line compare sees an empty rest, which equals neither tag, so the loop
      // ends without reading past the text.
      if (line.compare(at, 3, kBoldOn) == 0) {
        bold = true;
        at += 3;
      } else if (line.compare(at, 4, kBoldOff) == 0) {
        bold = false;
        at += 4;
      } else {
        break;
      }
    }
    if (at >= line.size()) break;
    const size_t on = line.find(kBoldOn, at), off = line.find(kBoldOff, at);
    // npos is the largest size_t, so the minimum is the nearer tag that was found, and npos only
    // when neither follows. No tag starts at this position, so a run is never empty and the outer
    // loop advances.
    const size_t end = std::min(on, off);
    runs.push_back(TLUXTextRun{line.substr(at, end == std::string::npos ? std::string::npos : end - at), bold});
    at = end == std::string::npos ? line.size() : end;
  }
  return runs;
}

// ---------------------------------------------------------------------------------------------
// Construction and properties

TLUXScrollText::TLUXScrollText(TComponent* owner)
    : TLUXGraphicControl(owner),
      background_(std::make_unique<TBitmap>()),
      font3D_(std::make_unique<TLUX3DCaption>()),
      lines_(std::make_unique<TStringList>()) {
  lines_->Add("TLUXScrollText");
  font3D_->OnChange = [this](TObject* sender) { RepaintRequestFrom(sender); };
  lines_->OnChange = [this](TObject* sender) { RepaintRequestFrom(sender); };
  SetBounds(Left(), Top(), 200, 20);
  SetTransparent(false);
  SetControlOpaque(this, true);
  CreateTimer();
  // The first line was added before the change handlers were attached, so its size has to be taken
  // here.
  MeasureText();
}

TLUXScrollText::~TLUXScrollText() {
  // Nothing is told of the stop of a control that goes, and a worker thread ends here.
  Destroying();
  Stop();
  FreeTimer();
  background_.reset();
  // Both handlers capture this control and would call into it while it is being torn down.
  font3D_->OnChange = nullptr;
  lines_->OnChange = nullptr;
}

void TLUXScrollText::DeclareProperties(TPropertyList& props) {
  DeclarePublishedEvents(props);
  props.Enum("Alignment", &TLUXScrollText::Alignment, &TLUXScrollText::SetAlignment, AlignmentEnumInfo)
      .Default(taCenter);
  props.Object("Bevel", &TLUXGraphicControl::Bevel, &TLUXGraphicControl::SetBevel);
  props.Enum("Direction", &TLUXScrollText::Direction, &TLUXScrollText::SetDirection, LUXScrollDirectionInfo)
      .Default(sdBottomToTop);
  props.Object("Font3D", &TLUXScrollText::Font3D, &TLUXScrollText::SetFont3D);
  props.Integer("Interval", &TLUXScrollText::Interval, &TLUXScrollText::SetInterval).Default(100);
  props.Object("Lines", &TLUXScrollText::Lines, &TLUXScrollText::SetLines);
  props.Boolean("MakeVisible", &TLUXScrollText::MakeVisible, &TLUXScrollText::SetMakeVisible).Default(1);
  // Scroll is a running state and not a setting, so it is not stored with the form.
  props.Boolean("Scroll", &TLUXScrollText::Scroll, &TLUXScrollText::SetScroll).NotStored();
  props.Enum("ScrollMode", &TLUXScrollText::ScrollMode, &TLUXScrollText::SetScrollMode, LUXScrollModeInfo)
      .Default(smMarquee);
  props.Enum("ScrollStyle", &TLUXScrollText::ScrollStyle, &TLUXScrollText::SetScrollStyle, LUXScrollStyleInfo)
      .Default(ssLoop);
  props.Integer("Steps", &TLUXScrollText::Steps, &TLUXScrollText::SetSteps).Default(100);
  props.Enum("ThreadPriority", &TLUXScrollText::ThreadPriority, &TLUXScrollText::SetThreadPriority,
             ThreadPriorityInfo)
      .Default(tpNormal);
  props.Enum("TimerMode", &TLUXScrollText::TimerMode, &TLUXScrollText::SetTimerMode, LUXTimerModeInfo)
      .Default(tmNormal);
  props.Boolean("Transparent", &TLUXScrollText::ScrollTransparent, &TLUXScrollText::SetScrollTransparent)
      .Default(0);
  props.Event("OnScroll", &TLUXScrollText::OnScroll);
  props.Event("OnStart", &TLUXScrollText::OnStart);
  props.Event("OnStop", &TLUXScrollText::OnStop);
}

TStrings* TLUXScrollText::Lines() const { return lines_.get(); }

void TLUXScrollText::SetLines(TStrings* value) {
  if (value) lines_->Assign(value);
}

void TLUXScrollText::SetFont3D(TLUX3DCaption* value) {
  if (value) font3D_->Assign(value);
}

void TLUXScrollText::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  // During a run the next tick draws with the new alignment anyway.
  if (!scroll_) RepaintRequest();
}

void TLUXScrollText::SetDirection(TLUXScrollDirection value) {
  if (value == direction_) return;
  // Stopping first sets the counter back, so the text does not jump to the matching point of
  // another path, and an OnStop handler still sees the old direction.
  Stop();
  direction_ = value;
}

void TLUXScrollText::SetScrollStyle(TLUXScrollStyle value) {
  if (value == scrollStyle_) return;
  Stop();
  scrollStyle_ = value;
}

void TLUXScrollText::SetScrollMode(TLUXScrollMode value) {
  if (value == scrollMode_) return;
  Stop();
  scrollMode_ = value;
}

void TLUXScrollText::SetSteps(int32_t value) {
  // StartPoint divides by steps_, so values below 1 are ignored.
  if (value < 1 || value == steps_) return;
  Stop();
  steps_ = value;
}

void TLUXScrollText::SetInterval(uint16_t value) {
  if (value == interval_) return;
  // The timer gets interval_ only when it is enabled, so a run is stopped and the new value counts
  // from the next start.
  if (!ComponentState().Contains(csLoading)) Stop();
  interval_ = value;
}

void TLUXScrollText::SetMakeVisible(bool value) { makeVisible_ = value; }

void TLUXScrollText::SetScroll(bool value) {
  if (value == scroll_) return;
  if (value) {
    // Start may decline, for example with no lines, and then Scroll stays false.
    Start(0);
  } else {
    Stop();
    if (ComponentState().Contains(csDesigning)) RepaintRequest();
  }
}

void TLUXScrollText::SetScrollTransparent(bool value) {
  if (value == transparentCopy_) return;
  transparentCopy_ = value;
  SetTransparent(value);
  Stop();
  if (value) {
    // The copy is not taken here but in the next Paint, which knows the size of the area.
    captureNeeded_ = true;
  } else {
    background_->SetSize(0, 0);
  }
  RepaintRequest();
}

void TLUXScrollText::SetTimerMode(TLUXTimerMode value) {
  if (value == timerMode_) return;
  if (ComponentState().Contains(csLoading)) {
    // Only the value is kept while the form loads; Loaded builds the timer that fits it.
    timerMode_ = value;
    return;
  }
  // The order matters: Stop has to reach the old timer before it is freed, and CreateTimer reads
  // the new timerMode_.
  Stop();
  FreeTimer();
  timerMode_ = value;
  CreateTimer();
}

// ---------------------------------------------------------------------------------------------
// Timers

void TLUXScrollText::CreateTimer() {
  // Only one of the two timer pointers is set for a mode; EnableTimer tests both.
  switch (timerMode_) {
    case tmNormal:
    case tmGlobalTimer:
      clientTimer_ = std::make_unique<TLUXTimer>(interval_, timerMode_ == tmGlobalTimer, false,
                                                 [this](TObject*) { Tick(); });
      break;
    case tmHiTimer:
    case tmThreaded:
      hiTimer_ = std::make_unique<TLUXHiTimer>(nullptr, interval_);
      hiTimer_->SetUseThread(timerMode_ == tmThreaded);
      // The worker hands every tick to the user-interface thread: it never draws itself.
      hiTimer_->SetSynchronize(true);
      hiTimer_->SetOnTimer([this](TObject*) { Tick(); });
      break;
  }
}

void TLUXScrollText::FreeTimer() {
  // A worker thread is stopped and joined here, and a tick it handed over is dropped.
  hiTimer_.reset();
  clientTimer_.reset();
}

void TLUXScrollText::EnableTimer(bool enabled) {
  if (clientTimer_) {
    // Interval and priority are handed over at each start, so the setters need not touch the
    // timer.
    if (enabled) clientTimer_->SetInterval(interval_);
    clientTimer_->SetEnabled(enabled);
  }
  if (hiTimer_) {
    if (enabled) {
      hiTimer_->SetInterval(interval_);
      hiTimer_->SetThreadPriority(threadPriority_);
    }
    hiTimer_->SetEnabled(enabled);
  }
}

// ---------------------------------------------------------------------------------------------
// The state machine

void TLUXScrollText::Start(int32_t firstStep) {
  if (ComponentState().Contains(csLoading) || lines_->Count() == 0) return;
  // A restart ends the current run first, so OnStop fires before the new OnStart.
  if (scroll_) Stop();
  if (!Visible()) {
    if (!makeVisible_) return;
    SetVisible(true);
  }
  scroll_ = true;
  // With 100 steps, 99 is accepted as a first step, while 100 and -1 both give 0.
  counter_ = firstStep >= 0 && firstStep < steps_ ? firstStep : 0;
  OnStart(this);
  DrawFrameNow();
  // A handler of OnStart or OnScroll may have stopped the run already; the timer must then stay
  // off.
  if (scroll_) EnableTimer(true);
}

void TLUXScrollText::Stop() {
  if (!scroll_) return;
  EnableTimer(false);
  // The state is cleared before OnStop fires, so the handler sees a stopped control and can start
  // it again.
  scroll_ = false;
  counter_ = 0;
  if (!ComponentState().Contains(csDestroying)) OnStop(this);
}

void TLUXScrollText::Tick() {
  if (!scroll_) return;
  ++counter_;
  DrawFrameNow();
  // The style acts only once the counter has passed steps_: with 100 steps, step 101 is still
  // drawn. If OnScroll stopped the run during the drawing, there is nothing left to wrap.
  if (counter_ <= steps_ || !scroll_) return;
  switch (scrollStyle_) {
    case ssLoop:
      counter_ = 0;
      break;
    case ssLoopReverse:
      // With 100 steps the counter goes from 101 to -1, which in the reversed direction is the
      // same point, so a repaint between ticks does not make the text jump. The next tick draws
      // step 0.
      counter_ = steps_ - counter_;
      // The field is set directly because SetDirection would stop the run.
      direction_ = Reversed(direction_);
      break;
    case ssOnce:
      Stop();
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Measuring and drawing

void TLUXScrollText::MeasureText() {
  if (ComponentState().Contains(csLoading)) return;
  lineHeight_ = FxLineHeight(font3D_.get(), Font());
  tickerText_.clear();
  // A marquee stacks its lines and is as wide as the widest; a ticker joins them into one. Three
  // lines of height 16 are 48 high as a marquee and 16 as a ticker.
  if (scrollMode_ == smMarquee) {
    textHeight_ = lines_->Count() * lineHeight_;
    textWidth_ = 0;
    for (int i = 0; i < lines_->Count(); ++i)
      textWidth_ = std::max(textWidth_, FxTextWidth(lines_->Strings(i), font3D_.get(), Font()));
  } else {
    // Each line is followed by a space, so "A" and "B" become "A B ".
    for (int i = 0; i < lines_->Count(); ++i) tickerText_ += lines_->Strings(i) + " ";
    textWidth_ = FxTextWidth(tickerText_, font3D_.get(), Font());
    textHeight_ = lineHeight_;
  }
}

POINT TLUXScrollText::StartPoint() const {
  // Horizontal movement centres the text vertically: height 16 in an area of 20 starts at 2. Text
  // taller than the area starts at the top.
  const int offset = areaHeight_ >= textHeight_ ? (areaHeight_ - textHeight_) / 2 : 0;
  const double p = static_cast<double>(counter_) / steps_;
  switch (direction_) {
    // The way is text plus area, so the text starts just outside one edge and ends just outside
    // the other. With text height 48, area height 20 and 100 steps, y is 20 at step 0, -14 at step
    // 50 and -48 at step 100.
    case sdBottomToTop: return POINT{0, RoundEven((textHeight_ + areaHeight_) * (1 - p)) - textHeight_};
    case sdTopToBottom: return POINT{0, RoundEven((textHeight_ + areaHeight_) * p) - textHeight_};
    case sdLeftToRight: return POINT{RoundEven((textWidth_ + areaWidth_) * p) - textWidth_, offset};
    default: return POINT{RoundEven((textWidth_ + areaWidth_) * (1 - p)) - textWidth_, offset};
  }
}

void TLUXScrollText::SelectWeight(TCanvas* canvas, bool bold) {
  // The style is taken afresh from the control's font, so italics and the like stay, but the tags
  // alone decide the weight: outside them even a bold font is drawn plain.
  TFontStyles style = Font()->Style();
  if (bold)
    style.Include(fsBold);
  else
    style.Exclude(fsBold);
  canvas->Font()->SetStyle(style);
}

// Adds up the runs in their own weights, because bold text is measured differently. It has to
// advance exactly as DrawRuns does, or aligned lines would be drawn off their place.
int TLUXScrollText::RunsWidth(TCanvas* canvas, const std::vector<TLUXTextRun>& runs, int left, const RECT& lineRect) {
  int x = left;
  for (const TLUXTextRun& run : runs) {
    SelectWeight(canvas, run.Bold);
    RECT measured{x, lineRect.top, x, lineRect.bottom};
    MeasureFxText(canvas->Font(), run.Text, font3D_.get(), 0, kRunFlags, false, false, measured);
    x = measured.right;
  }
  return x - left;
}

void TLUXScrollText::DrawRuns(TCanvas* canvas, const std::vector<TLUXTextRun>& runs, int left, const RECT& lineRect) {
  const uint8_t flags = Enabled() ? LUXTextEnabled : 0;
  int x = left;
  for (const TLUXTextRun& run : runs) {
    SelectWeight(canvas, run.Bold);
    canvas->Brush()->SetColor(Color());
    canvas->Font()->SetColor(Font()->Color());
    DrawFxText(canvas, run.Text, font3D_.get(), nullptr, flags, kRunFlags, RECT{x, lineRect.top, lineRect.right, lineRect.bottom});
    RECT measured{x, lineRect.top, x, lineRect.bottom};
    MeasureFxText(canvas->Font(), run.Text, font3D_.get(), 0, kRunFlags, false, false, measured);
    x = measured.right;
  }
}

void TLUXScrollText::DrawFrame(TCanvas* canvas) {
  if (areaWidth_ <= 0 || areaHeight_ <= 0 || !canvas) return;
  // The frame is built off screen and copied once, so neither the cleared background nor
  // half-drawn text shows.
  TBitmap frame;
  frame.SetPixelFormat(pf24bit);
  frame.SetSize(areaWidth_, areaHeight_);
  TCanvas* target = frame.Canvas();
  target->SetFont(Font());
  const RECT area{0, 0, areaWidth_, areaHeight_};
  if (transparentCopy_) {
    if (background_ && !background_->Empty()) target->Draw(0, 0, background_.get());
  } else {
    target->Brush()->SetStyle(bsSolid);
    target->Brush()->SetColor(Color());
    target->FillRect(area);
  }
  // Effects come before the text and so change only the background.
  BitmapEffect()->ApplyEffects(&frame);

  const POINT start = StartPoint();
  const bool horizontal = Horizontal(direction_);
  // Bold starts off in each frame and then carries from line to line.
  bool bold = false;
  if (scrollMode_ == smMarquee) {
    int y = start.y;
    for (int i = 0; i < lines_->Count(); ++i, y += lineHeight_) {
      // Sideways, the rectangle is as wide as the widest line and moves with the text, so lines
      // align to one another; up or down, they align to the area.
      const RECT line = horizontal ? RECT{start.x, y, start.x + textWidth_, y + lineHeight_}
                                   : RECT{0, y, areaWidth_, y + lineHeight_};
      // Lines outside the area are parsed all the same: the bold state carries on.
      const std::vector<TLUXTextRun> runs = SplitBoldRuns(lines_->Strings(i), bold);
      RECT visible;
      if (!IntersectRect(&visible, &line, &area)) continue;
      const int width = RunsWidth(target, runs, line.left, line);
      int left = line.left;
      if (alignment_ == taRightJustify) left = line.right - width;
      if (alignment_ == taCenter) left = line.left + (line.right - line.left - width) / 2;
      DrawRuns(target, runs, left, line);
    }
  } else {
    const RECT line = horizontal ? RECT{start.x, start.y, start.x + textWidth_, start.y + lineHeight_}
                                 : RECT{0, start.y, areaWidth_, start.y + lineHeight_};
    DrawRuns(target, SplitBoldRuns(tickerText_, bold), line.left, line);
  }
  // Fires for every frame, also for one from Paint without a run, while the finished picture is
  // not yet on the screen.
  OnScroll(this);

  const int border = Bevel()->BevelExtend();
  // GDI may still hold batched drawing calls; they have to be finished before the frame is copied.
  GdiFlush();
  canvas->StretchDraw(RECT{border, border, Width() - border, Height() - border}, &frame);
}

void TLUXScrollText::DrawFrameNow() {
  TWinControl* parent = Parent();
  // Painting() keeps a handler that runs during Paint, such as OnScroll, from drawing a second
  // frame inside the first.
  if (Painting() || !Visible() || !parent || !parent->HandleAllocated()) return;
  const RECT content = Bevel()->BevelClientRect(ClientRect());
  areaWidth_ = content.right - content.left;
  areaHeight_ = content.bottom - content.top;
  HWND window = nullptr;
  const HDC dc = GetDeviceContext(window);
  const TReleaseDC release(window, dc);
  if (!dc) return;
  PaintOnCanvas(Canvas(), dc, Font(), [this] { DrawFrame(Canvas()); });
}

void TLUXScrollText::Paint() {
  if (ComponentState().Contains(csLoading) || Painting()) return;
  const TPaintingScope painting(*this);
  const RECT content = Bevel()->PaintBevel(Canvas(), ClientRect(), false);
  areaWidth_ = content.right - content.left;
  areaHeight_ = content.bottom - content.top;
  if (captureNeeded_ && transparentCopy_) {
    if (UsesBackground()) {
      // The provider's picture under the text area.
      background_->SetPixelFormat(pf24bit);
      background_->SetSize(areaWidth_, areaHeight_);
      BackDrawArea(background_->Canvas(), RECT{0, 0, areaWidth_, areaHeight_}, POINT{content.left, content.top});
    } else if (TWinControl* parent = Parent(); parent && parent->HandleAllocated()) {
      RECT screen = content;
      // The rectangle goes from control to parent to screen coordinates: content at 2 in a control
      // at 10, in a parent whose client area begins at 300, is captured from 312.
      OffsetRect(&screen, Left(), Top());
      MapWindowPoints(parent->WindowHandle(), nullptr, reinterpret_cast<POINT*>(&screen), 2);
      CaptureScreenRect(background_.get(), screen);
    }
    captureNeeded_ = false;
  }
  DrawFrame(Canvas());
}

// ---------------------------------------------------------------------------------------------
// Notifications

void TLUXScrollText::RepaintRequest() {
  if (ComponentState().Contains(csLoading)) return;
  TLUXGraphicControl::RepaintRequest();
}

void TLUXScrollText::RepaintRequestFrom(TObject* sender) {
  if (ComponentState().Contains(csLoading)) return;
  // These three senders can change the text's size, and the sizes must be new before the next
  // frame; any other sender only repaints.
  if (sender == Font() || sender == font3D_.get() || sender == lines_.get()) MeasureText();
  RepaintRequest();
}

// The number of lines counts, not their text: one empty line is still painted.
bool TLUXScrollText::PaintsNothing() { return lines_->Count() == 0; }

void TLUXScrollText::BackUpdate() {
  if (ComponentState().Contains(csLoading)) return;
  // An opaque control without a background provider shows nothing of what lies behind it.
  if (!UsesBackground() && !transparentCopy_) return;
  captureNeeded_ = true;
  BitmapEffect()->ResetEffectCache();
  RepaintRequest();
}

void TLUXScrollText::BoundsChanged(uint8_t flags) {
  TLUXGraphicControl::BoundsChanged(flags);
  BitmapEffect()->ResetEffectCache();
  // The copy belongs to the old place and size of the control.
  if (transparentCopy_) captureNeeded_ = true;
}

void TLUXScrollText::Invalidate() {
  TLUXGraphicControl::Invalidate();
  // Ticks draw without Invalidate, so a run keeps using the copy it has.
  if (transparentCopy_) captureNeeded_ = true;
}

void TLUXScrollText::Loaded() {
  TLUXGraphicControl::Loaded();
  if (timerMode_ != tmNormal) {
    FreeTimer();
    CreateTimer();
  }
  // Measuring was skipped during loading and would be again if it came before the inherited
  // Loaded.
  MeasureText();
}

void TLUXScrollText::WndProc(TMessage& message) {
  if (message.Msg == CM_FONTCHANGED) {
    TLUXGraphicControl::WndProc(message);
    // Passing the font as sender is what makes the text be measured again; the inherited handling
    // comes first.
    RepaintRequestFrom(Font());
    return;
  }
  TLUXGraphicControl::WndProc(message);
}
