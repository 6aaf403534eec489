/*
 * Carries a painted button from property change to screen: setters store a value, drop the glyph
 * strip where its pictures depend on that value, and invalidate, or go through Repaint3D when the
 * size may change too. AdjustSize measures and Paint draws through the descendant's LayoutContent
 * and DrawContent. Both free the strip afterwards unless it is kept, so drawing code must be ready
 * to build it again. WndProc tracks the press and moves the focus before a press counts, with
 * focusGuard_ holding back commands meanwhile.
 */
#include "controls/button_control.h"

#include <algorithm>

#include "controls/lux_application.h"
#include "controls/theme_library.h"

namespace {

// Covers both streaming states, so a setter called while properties are read in neither measures
// nor repaints a half-read control.
bool Loading(const TComponent* c) {
  const TComponentState state = c->ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading);
}

}  // namespace

TLUXButtonControl::TLUXButtonControl(TComponent* owner)
    : TLUXCustomControl(owner),
      alignment_(std::make_unique<TLUXGlyphTextLayout>()),
      font3D_(std::make_unique<TLUX3DCaption>()) {
  // A quick second click is a second click, not a double-click; nothing is placed on it.
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csOpaque, csReplicatable, csSetCaption});
  SetParentColor(true);
  SetBounds(Left(), Top(), 105, 17);
  // Set before the handlers are connected: a notification here would reach Repaint3D while the
  // descendant that supplies LayoutContent does not exist yet.
  alignment_->SetSpacing(4);
  alignment_->OnChange = [this](TObject*) { Repaint3D(); };
  font3D_->OnChange = [this](TObject*) { Repaint3D(); };
}

TLUXButtonControl::~TLUXButtonControl() {
  // The handlers capture this, so they are detached before the members start to go.
  alignment_->OnChange = nullptr;
  font3D_->OnChange = nullptr;
  OnChange = nullptr;
}

// The common answer to a layout change. Invalidate is needed even after AdjustSize, which does
// nothing without AutoSize.
void TLUXButtonControl::Repaint3D() {
  if (Loading(this)) return;
  AdjustSize();
  Invalidate();
}

// ---- Properties -------------------------------------------------------------------------------

void TLUXButtonControl::SetDownGlyph(bool value) {
  if (value == downGlyph_) return;
  downGlyph_ = value;
  FreeStrip();
  Invalidate();
}

void TLUXButtonControl::SetUseBitmap(bool value) {
  if (value == useBitmap_) return;
  useBitmap_ = value;
  Invalidate();
}

void TLUXButtonControl::SetGlyphFlat(bool value) {
  if (value == glyphFlat_) return;
  glyphFlat_ = value;
  // With an image present the flat look does not affect the strip, so nothing is rebuilt or
  // repainted.
  if (ImageEmpty()) {
    FreeStrip();
    Invalidate();
  }
}

void TLUXButtonControl::SetFocusStyle(TLUXGlyphTextFocusStyle value) {
  if (value == focusStyle_) return;
  focusStyle_ = value;
  // Without the focus no repaint is needed: WM_SETFOCUS invalidates the control, and the new value
  // shows then.
  if (Focused()) Invalidate();
}

void TLUXButtonControl::SetFocusColor(TColor value) {
  if (value == focusColor_) return;
  focusColor_ = value;
  if (Focused()) Invalidate();
}

void TLUXButtonControl::SetUseFocusColor(bool value) {
  if (value == useFocusColor_) return;
  useFocusColor_ = value;
  if (Focused()) Invalidate();
}

void TLUXButtonControl::SetGlyphSize(uint8_t value) {
  if (value == glyphSize_) return;
  glyphSize_ = value;
  // The glyph's size feeds the layout, so this goes through Repaint3D and may resize the control.
  if (ImageEmpty()) {
    FreeStrip();
    Repaint3D();
  }
}

void TLUXButtonControl::SetGlyphTransparentColor(TColor value) {
  if (value == glyphTransparentColor_) return;
  glyphTransparentColor_ = value;
  FreeStrip();
  Invalidate();
}

void TLUXButtonControl::SetGlyphTransparent(bool value) {
  if (value == glyphTransparent_) return;
  glyphTransparent_ = value;
  Invalidate();
}

// ---- The strip --------------------------------------------------------------------------------

int TLUXButtonControl::CellCount() const {
  // A strip 78 wide with cells of 13 gives 6; one narrower than its cell still counts as 1. The
  // width test also prevents a division by zero.
  if (!strip_ || cellWidth_ <= 0) return 0;
  return std::max(1, strip_->Width() / cellWidth_);
}

void TLUXButtonControl::SetStrip(std::unique_ptr<TBitmap> strip, int cellWidth, int cellHeight) {
  strip_ = std::move(strip);
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
}

void TLUXButtonControl::FreeStrip() {
  strip_.reset();
  cellWidth_ = cellHeight_ = 0;
}

// The cell size stays 0 until BuildStandardStrip calls SetStrip, so with the base's empty version
// CellCount remains 0.
void TLUXButtonControl::BuildGlyphStrip() {
  FreeStrip();
  strip_ = std::make_unique<TBitmap>();
  BuildStandardStrip();
}

// ---- Painting ---------------------------------------------------------------------------------

void TLUXButtonControl::PaintGlyphBackground(TCanvas* canvas, const RECT& rect) {
  // When theme painting is chosen but fails, the solid fill below is used; the backdrop is not
  // tried.
  if (Transparent()) {
    if (UseThemeParentBackground() && ThemeBackgroundAllowed()) {
      RECT r = rect;
      const TLUXThemeLibrary& theme = ThemeLibrary();
      if (ThemeLibraryLoaded() && theme.DrawThemeParentBackground &&
          SUCCEEDED(theme.DrawThemeParentBackground(WindowHandle(), canvas->Handle(), &r)))
        return;
    } else if (BackDrawArea(canvas, rect, POINT{rect.left, rect.top})) {
      return;
    }
  }
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(CurrentColor());
  canvas->FillRect(rect);
}

void TLUXButtonControl::Paint() {
  if (ComponentState().Contains(csLoading)) return;
  if (useBitmap_) {
    TBitmap buffer;
    // A control of zero width or height still gets a 1 x 1 buffer.
    buffer.SetSize(std::max(1, Width()), std::max(1, Height()));
    PaintGlyphBackground(buffer.Canvas(), ClientRect());
    DrawContent(buffer.Canvas());
    Canvas()->Draw(0, 0, &buffer);
  } else {
    PaintBackground();
    DrawContent(Canvas());
  }
  if (freeAfterPaint_) FreeStrip();
}

void TLUXButtonControl::DrawFocusMark(TCanvas* canvas, const RECT& rect) {
  if (useFocusColor_) {
    canvas->Pen()->SetStyle(psDot);
    canvas->Pen()->SetColor(focusColor_);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(rect);
    // Later drawing on this canvas expects a solid pen; the brush stays clear.
    canvas->Pen()->SetStyle(psSolid);
    return;
  }
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(CurrentColor());
  SetTextColor(canvas->Handle(), RGB(0, 0, 0));
  canvas->DrawFocusRect(rect);
}

void TLUXButtonControl::RedrawGlyph() {
  // Until a layout has been stored the glyph's rectangle is empty, so the whole control is
  // invalidated instead.
  if (!HandleAllocated() || IsRectEmpty(&layout_.Glyph)) {
    Invalidate();
    return;
  }
  InvalidateRect(WindowHandle(), &layout_.Glyph, TRUE);
  UpdateWindow(WindowHandle());
}

// ---- Size -------------------------------------------------------------------------------------

void TLUXButtonControl::AdjustSize() {
  if (!AutoSize() || Loading(this) || sizing_) return;
  // Raised until after SetBounds, so a resize that leads back here returns at once.
  sizing_ = true;
  // Silenced because the temporary alignment below would otherwise run Repaint3D; both the normal
  // and the failing exit put handler and alignment back.
  TNotifyEvent saved = alignment_->OnChange;
  alignment_->OnChange = nullptr;
  const TLUXAlignment alignment = alignment_->Alignment();
  // The size is read from the union's right and bottom, which is the content's extent only from
  // the top-left corner: content 77 wide centred in 105 would end at 91.
  alignment_->SetAlignment(agTopLeft);
  TLUXGlyphTextRects measured;
  try {
    TBitmap scratch;
    scratch.SetSize(1, 1);
    scratch.Canvas()->Font()->Assign(Font());
    measured = LayoutContent(scratch.Canvas(), RECT{0, 0, std::max(Width(), 1), std::max(Height(), 1)},
                             LUXLayoutMeasure);
  } catch (...) {
    alignment_->SetAlignment(alignment);
    alignment_->OnChange = saved;
    sizing_ = false;
    throw;
  }
  alignment_->SetAlignment(alignment);
  alignment_->OnChange = saved;
  if (freeAfterPaint_) FreeStrip();
  // The control takes the extent of glyph and caption as laid out from its top-left corner.
  SetBounds(Left(), Top(), measured.Union.right, measured.Union.bottom);
  sizing_ = false;
}

// ---- Mouse and messages -----------------------------------------------------------------------

void TLUXButtonControl::MouseEnter() {
  TLUXCustomControl::MouseEnter();
  if (Flat() && !(Focused() && !IsThemed())) RedrawGlyph();
}

void TLUXButtonControl::MouseExit() {
  TLUXCustomControl::MouseExit();
  if (Flat() && !(Focused() && !IsThemed())) RedrawGlyph();
}

// A press on a control without the focus takes the focus first; a control that cannot take it
// drops the press.
bool TLUXButtonControl::PressWithoutFocus(TMessage&) {
  if (Focused() || ComponentState().Contains(csDesigning)) return true;
  // While this is raised WndProc swallows CN_COMMAND, so moving the focus cannot itself count as a
  // click.
  focusGuard_ = true;
  try {
    if (CanFocus()) SetFocus();
  } catch (...) {
    focusGuard_ = false;
    throw;
  }
  focusGuard_ = false;
  // Asked again because a focus handler may have moved the focus elsewhere.
  return Focused();
}

void TLUXButtonControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!PressWithoutFocus(message)) {
        message.Result = 0;
        return;
      }
      // Set before the inherited handling, so anything painted from inside it already sees the
      // pressed look.
      pressed_ = true;
      TLUXCustomControl::WndProc(message);
      if (IsThemed()) RedrawGlyph();
      return;
    case WM_LBUTTONUP:
      pressed_ = false;
      TLUXCustomControl::WndProc(message);
      if (IsThemed()) RedrawGlyph();
      return;
    case CN_COMMAND:
      if (focusGuard_) {
        message.Result = 0;
        return;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TLUXCustomControl::WndProc(message);
      Invalidate();
      return;
    case CM_ENABLEDCHANGED:
      TLUXCustomControl::WndProc(message);
      Invalidate();
      return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
      TLUXCustomControl::WndProc(message);
      // Runs before Repaint3D so that a descendant can update what depends on the caption before
      // it is measured.
      if (message.Msg == CM_TEXTCHANGED) CaptionChanged();
      Repaint3D();
      return;
    default:
      break;
  }
  TLUXCustomControl::WndProc(message);
}
