/*
 * Holds a caption's text, font and effect, reports their changes to the owner and draws text with
 * them. Setters notify on a real change, while changes inside the font or effect arrive through
 * FontChanged, which keeps rotation and font type compatible. DrawCaption derives the flags,
 * places the rectangle if needed and calls the replaceable procedures, which are shared by all
 * captions.
 */
#include "controls/caption.h"

#include "controls/effect_text.h"
#include "controls/font_type.h"

TLUXEffectTextProcs& LUXEffectTextProcs() {
  // The lambda receives showAccelChar before wordWrap but passes them on in the opposite order.
  // Both are bool, so a mix-up would still compile.
  static TLUXEffectTextProcs procs{
      [](TCanvas*, TFont* font, const std::string& caption, TLUXFxCaption* effect, TLUXAlignment alignment,
         UINT drawTextFlags, bool showAccelChar, bool wordWrap, const RECT& rect) {
        return AlignTextRect(font, caption, effect, alignment, wordWrap, showAccelChar, 0, rect, drawTextFlags);
      },
      &DrawFxText};
  return procs;
}

TLUXCaption::TLUXCaption() : font_(std::make_unique<TFont>()), fontFX_(std::make_unique<TLUXFxCaption>()) {
  font_->OnChange = MethodOf(this, &TLUXCaption::FontChanged);
  fontFX_->OnChange = MethodOf(this, &TLUXCaption::FontChanged);
}

TLUXCaption::~TLUXCaption() {
  // The callbacks point at this object, so they are cleared before the font and effect are
  // destroyed.
  font_->OnChange = nullptr;
  fontFX_->OnChange = nullptr;
}

void TLUXCaption::DeclareProperties(TPropertyList& props) {
  props.Enum("Alignment", &TLUXCaption::Alignment, &TLUXCaption::SetAlignment, LUXAlignmentInfo).Default(agCenter);
  props.String("Caption", &TLUXCaption::Caption, &TLUXCaption::SetCaption);
  props.Object("Font", &TLUXCaption::Font, &TLUXCaption::SetFont);
  props.Object("FontFX", &TLUXCaption::FontFX, &TLUXCaption::SetFontFX);
  props.Boolean("MultiLine", &TLUXCaption::MultiLine, &TLUXCaption::SetMultiLine).Default(0);
}

void TLUXCaption::SetAlignment(TLUXAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Change();
}

void TLUXCaption::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  Change();
}

void TLUXCaption::SetFont(TFont* font) {
  if (font) font_->Assign(font);
}

void TLUXCaption::SetFontFX(TLUXFxCaption* effect) {
  if (effect) fontFX_->Assign(effect);
}

void TLUXCaption::SetMultiLine(bool value) {
  if (value == multiLine_) return;
  multiLine_ = value;
  Change();
}

void TLUXCaption::Assign(TPersistent* source) {
  // Any other kind of source is left to the base class.
  if (auto* caption = dynamic_cast<TLUXCaption*>(source)) {
    WithinLUXUpdate(*this, true, [&] {
      font_->Assign(caption->font_.get());
      fontFX_->Assign(caption->fontFX_.get());
      SetAlignment(caption->alignment_);
      SetCaption(caption->caption_);
      SetMultiLine(caption->multiLine_);
    });
    return;
  }
  TLUXObject::Assign(source);
}

void TLUXCaption::FontChanged(TObject* sender) {
  // The sender decides which side gives way: the part just changed is kept and the other adapted.
  // The nested notification finds the conflict already resolved, so the correction does not
  // repeat.
  if (fontFX_->Angle() != 0 && !FontIsTrueType(font_.get())) {
    if (sender == fontFX_.get())
      font_->SetName("Arial");  // notifies again, as a font change with a TrueType face
    else if (sender == font_.get())
      fontFX_->SetAngle(0);  // notifies again, as an effect change without rotation
  }
  DoChange(sender);
}

UINT TLUXCaption::CaptionDrawTextFlags(uint16_t flags) const {
  UINT textFlags = AlignmentDrawTextFlags(alignment_) | DT_WORDBREAK | DT_EXPANDTABS;
  if ((flags & LUXCaptionShowAccelChar) == 0) textFlags |= DT_NOPREFIX;
  // Rotated text is always a single line, even with multiLine_ set.
  if (fontFX_->Angle() > 0 || !multiLine_) textFlags |= DT_SINGLELINE;
  return textFlags;
}

void TLUXCaption::DrawCaption(TCanvas* canvas, const std::string& text, RECT textRect, uint16_t flags, TColor color,
                              uint32_t offset) {
  // Taken before textRect is placed, so the clip covers the caller's whole rectangle and not just
  // the measured text.
  RECT clip = textRect;
  // The casts to 16 signed bits keep negative moves: 0xFFFF0002 moves the clip by 2 in x and by -1
  // in y.
  if ((flags & LUXCaptionClip) != 0 && offset != 0)
    OffsetRect(&clip, static_cast<int16_t>(offset & 0xFFFF), static_cast<int16_t>(offset >> 16));
  const UINT textFlags = CaptionDrawTextFlags(flags);
  const bool rotated = fontFX_->Angle() != 0;
  // DrawText centres vertically or aligns to the bottom only for a single line, so multi-line text
  // from agCenterLeft on needs a measured rectangle. Rotated text needs one for every alignment
  // but agTopLeft.
  const bool placeText = rotated ? alignment_ != agTopLeft : multiLine_ && alignment_ >= agCenterLeft;
  const TLUXEffectTextProcs& procs = LUXEffectTextProcs();
  // An empty procedure is skipped: without this one the text keeps the caller's rectangle, and
  // without DrawFxText nothing is drawn.
  if (placeText && procs.AlignTextRect)
    textRect = procs.AlignTextRect(canvas, font_.get(), text, fontFX_.get(), alignment_, textFlags,
                                   (flags & LUXCaptionShowAccelChar) != 0, multiLine_, textRect);
  canvas->Brush()->SetColor(color);
  canvas->Brush()->SetStyle(bsClear);
  canvas->SetFont(font_.get());
  if (procs.DrawFxText)
    procs.DrawFxText(canvas, text, fontFX_.get(), (flags & LUXCaptionClip) != 0 ? &clip : nullptr,
                     static_cast<uint8_t>(flags), textFlags, textRect);
}
