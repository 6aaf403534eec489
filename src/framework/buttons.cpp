// The speed button.
#include "framework/buttons.h"

#include <algorithm>

#include "framework/graphics.h"

// Draws a button without a window of its own and turns mouse and accelerator input into clicks.
// Mouse methods keep pressed_ and dragging_ while the left button is held, and MouseUp settles
// down_ before it calls Click. Buttons of one group share no object: UpdateExclusive sends
// CM_BUTTONPRESSED to the controls of the parent, and each button of the group that is down raises
// itself in WndProc. State changes end in Invalidate, and Paint picks frame, glyph image and text
// offset from the flags.
TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), glyph_(new TBitmap) {
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csSetCaption});
  SetBoundsFields(0, 0, 23, 22);
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

// The glyph is destroyed after this body has run, so its event must no longer reach the button.
TSpeedButton::~TSpeedButton() { glyph_->OnChange = nullptr; }

void TSpeedButton::DeclareProperties(TPropertyList& props) {
  props.Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp);
  props.Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex);
  props.Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown);
  props.Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat);
  props.Object("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
  props.Integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
}

// Copies the picture; the caller keeps its bitmap. Null empties the glyph.
void TSpeedButton::SetGlyph(TBitmap* glyph) {
  if (glyph != glyph_.get()) glyph_->Assign(glyph);
}

void TSpeedButton::SetNumGlyphs(int value) {
  // Kept from 1 to 4: 0 becomes 1 and 9 becomes 4. Paint divides by this number, so it must not be
  // 0.
  numGlyphs_ = std::max(1, std::min(4, value));
  Invalidate();
}

// A button without a group can't stay down. When another button of the group goes down, the
// CM_BUTTONPRESSED handler clears down_ directly, because the AllowAllUp check here would refuse
// it.
void TSpeedButton::SetDown(bool value) {
  if (groupIndex_ == 0) value = false;
  if (value == down_) return;
  if (down_ && !value && !allowAllUp_) return;  // the group keeps one button down
  down_ = value;
  if (value) UpdateExclusive();
  Invalidate();
}

void TSpeedButton::SetGroupIndex(int value) {
  if (groupIndex_ == value) return;
  groupIndex_ = value;
  UpdateExclusive();
}

void TSpeedButton::SetFlat(bool value) {
  flat_ = value;
  Invalidate();
}

void TSpeedButton::UpdateExclusive() {
  if (groupIndex_ == 0 || !Parent()) return;
  TWinControl* parent = Parent();
  // The sender gets the message too and recognises itself by the pointer in LParam.
  for (int i = 0; i < parent->ControlCount(); ++i)
    parent->Controls(i)->Perform(CM_BUTTONPRESSED, static_cast<WPARAM>(groupIndex_), reinterpret_cast<LPARAM>(this));
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  pressed_ = true;
  dragging_ = true;
  Invalidate();
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragging_) return;
  // While dragging, the button follows the pointer: it comes up outside and sinks again inside. At
  // width 23, x from 0 to 22 is inside.
  bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
  if (inside != pressed_) {
    pressed_ = inside;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  bool wasDragging = dragging_ && button == mbLeft;
  if (wasDragging) {
    dragging_ = false;
    bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
    pressed_ = false;
    if (inside && groupIndex_ != 0) {
      // A group button goes down; a button that is down comes up only when all may be up.
      if (down_ && allowAllUp_)
        SetDown(false);
      else
        SetDown(true);
    }
    Invalidate();
    // Called after the flags are settled, so a click handler sees the new Down state.
    if (inside) Click();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_BUTTONPRESSED:
      if (static_cast<int>(message.WParam) == groupIndex_ && reinterpret_cast<TSpeedButton*>(message.LParam) != this &&
          down_) {
        down_ = false;
        Invalidate();
      }
      return;
    case CM_MOUSEENTER:
      mouseIn_ = true;
      if (flat_) Invalidate();
      break;
    case CM_MOUSELEAVE:
      mouseIn_ = false;
      if (flat_) Invalidate();
      break;
    case CM_DIALOGCHAR:
      message.Result = 0;
      if (IsAccel(static_cast<char>(message.WParam), Caption()) && Enabled() && Visible() && Parent() &&
          Parent()->Showing()) {
        Click();
        message.Result = 1;
      }
      return;
    default:
      break;
  }
  TGraphicControl::WndProc(message);
}

void TSpeedButton::Paint() {
  TCanvas* canvas = Canvas();
  RECT r = ClientRect();
  bool sunk = pressed_ || down_;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(r);
  HDC dc = canvas->Handle();
  if (!flat_ || mouseIn_ || sunk) {
    UINT state = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (sunk ? DFCS_PUSHED : 0) | (flat_ ? DFCS_FLAT : 0);
    RECT frame = r;
    DrawFrameControl(dc, &frame, DFC_BUTTON, state);
  }
  int offset = sunk ? 1 : 0;
  int glyphWidth = 0;
  if (!glyph_->Empty()) {
    // A 64 pixel strip of 4 images gives 16 each, so index 2 is taken from x = 32 to 48.
    glyphWidth = glyph_->Width() / numGlyphs_;
    int index = !Enabled() ? 1 : pressed_ ? 2 : down_ ? 3 : 0;
    // A strip that lacks the wanted image shows the first one instead.
    if (index >= numGlyphs_) index = 0;
    std::string text = Caption();
    int textWidth = text.empty() ? 0 : canvas->TextWidth(text) + 4;
    // Glyph and text are centred as one block: width 100, glyph 16 and text 40 + 4 give x = 20,
    // and the text then runs from 40 to 84.
    int x = (Width() - glyphWidth - textWidth) / 2 + offset;
    int y = (Height() - glyph_->Height()) / 2 + offset;
    RECT dest{x, y, x + glyphWidth, y + glyph_->Height()};
    RECT source{index * glyphWidth, 0, (index + 1) * glyphWidth, glyph_->Height()};
    TransparentStretchBlt(dc, dest, glyph_->Canvas()->Handle(), source,
                          ColorToRGB(glyph_->Canvas()->Pixels(0, glyph_->Height() - 1)));
    // The offset is taken off here because OffsetRect below adds it to the whole text rectangle.
    r.left = x + glyphWidth + 4 - offset;
    r.right = r.left + textWidth;
  }
  std::string text = Caption();
  if (text.empty()) return;
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
  canvas->TextWidth(std::string());  // selects the font
  SetBkMode(dc, TRANSPARENT);
  OffsetRect(&r, offset, offset);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
