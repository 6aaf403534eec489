/*
 * Publishes the layout attributes and changes them through setters that all end in Store, which
 * calls Change only when a value really differs. Assign reuses those setters inside one update, so
 * a copy follows the same rules as single changes. The button layout adds its arrow settings on
 * top and hands a source of another type down to the plain layout's Assign.
 */
#include "controls/glyph_text_layout.h"

// ---------------------------------------------------------------------------------------------
// TLUXGlyphTextLayout

void TLUXGlyphTextLayout::DeclareProperties(TPropertyList& props) {
  // The declared defaults must equal the field initialisers in the header. A value equal to its
  // default is not stored, so after loading it is whatever the constructor left.
  props.Enum("AlignText2Glyph", &TLUXGlyphTextLayout::AlignText2Glyph, &TLUXGlyphTextLayout::SetAlignText2Glyph,
             LUXTextArrangeInfo)
      .Default(taRight);
  props.Integer("OffsetX", &TLUXGlyphTextLayout::OffsetX, &TLUXGlyphTextLayout::SetOffsetX).Default(0);
  props.Integer("OffsetY", &TLUXGlyphTextLayout::OffsetY, &TLUXGlyphTextLayout::SetOffsetY).Default(0);
  props.Integer("Spacing", &TLUXGlyphTextLayout::Spacing, &TLUXGlyphTextLayout::SetSpacing).Default(2);
  props.Enum("Alignment", &TLUXGlyphTextLayout::Alignment, &TLUXGlyphTextLayout::SetAlignment, LUXAlignmentInfo)
      .NoDefault();
}

void TLUXGlyphTextLayout::SetAlignText2Glyph(TLUXTextArrange value) { Store(alignText2Glyph_, value); }
void TLUXGlyphTextLayout::SetOffsetX(int32_t value) { Store(offsetX_, value); }
void TLUXGlyphTextLayout::SetOffsetY(int32_t value) { Store(offsetY_, value); }
void TLUXGlyphTextLayout::SetSpacing(int32_t value) { Store(spacing_, value); }
void TLUXGlyphTextLayout::SetAlignment(TLUXAlignment value) { Store(alignment_, value); }

// Goes through the setters, not the fields, so equal values cause no notification. Both Assign
// methods share it, each supplying the update around it.
void TLUXGlyphTextLayout::CopyLayoutValues(const TLUXGlyphTextLayout& source) {
  SetAlignText2Glyph(source.alignText2Glyph_);
  SetOffsetX(source.offsetX_);
  SetOffsetY(source.offsetY_);
  SetSpacing(source.spacing_);
  SetAlignment(source.alignment_);
}

void TLUXGlyphTextLayout::Assign(TPersistent* source) {
  // A button layout passes this test too; only the five shared values are taken from it.
  if (auto* layout = dynamic_cast<TLUXGlyphTextLayout*>(source)) {
    WithinLUXUpdate(*this, true, [&] { CopyLayoutValues(*layout); });
    return;
  }
  // A source that is no layout, or null, is left to the inherited Assign.
  TLUXObject::Assign(source);
}

// ---------------------------------------------------------------------------------------------
// TLUXButtonLayout

TLUXButtonLayout::TLUXButtonLayout() { SetAlignment(agCenter); }

void TLUXButtonLayout::DeclareProperties(TPropertyList& props) {
  // Declared again because this class starts with another alignment. The default here and the
  // agCenter set in the constructor must change together, or an unstored Alignment would load as
  // something else.
  props.Enum("Alignment", &TLUXButtonLayout::Alignment, &TLUXButtonLayout::SetAlignment, LUXAlignmentInfo)
      .Default(agCenter);
  props.Boolean("Arrow", &TLUXButtonLayout::Arrow, &TLUXButtonLayout::SetArrow).Default(0);
  // The two conversion functions let the colour be stored by name as well as by number.
  props.Integer("ArrowColor", &TLUXButtonLayout::ArrowColor, &TLUXButtonLayout::SetArrowColor)
      .Default(clBlack)
      .Idents(IdentToColor, ColorToIdent);
  props.Integer("ArrowIndent", &TLUXButtonLayout::ArrowIndent, &TLUXButtonLayout::SetArrowIndent).Default(3);
  props.Enum("ArrowPosition", &TLUXButtonLayout::ArrowPosition, &TLUXButtonLayout::SetArrowPosition,
             LUXArrowPositionInfo)
      .Default(apRightText);
  props.Integer("ArrowSize", &TLUXButtonLayout::ArrowSize, &TLUXButtonLayout::SetArrowSize).Default(3);
}

void TLUXButtonLayout::SetArrow(bool value) { Store(arrow_, value); }
void TLUXButtonLayout::SetArrowColor(TColor value) { Store(arrowColor_, value); }
void TLUXButtonLayout::SetArrowIndent(int32_t value) { Store(arrowIndent_, value); }
void TLUXButtonLayout::SetArrowPosition(TLUXArrowPosition value) { Store(arrowPosition_, value); }
// Clamping comes before the narrowing cast: 258 becomes 10, while a cast first would wrap it to 2.
// Store needs both arguments of one type, hence the cast to the field's type.
void TLUXButtonLayout::SetArrowSize(int value) { Store(arrowSize_, static_cast<uint8_t>(LUXDDArrowSizeRange.Clamp(value))); }

void TLUXButtonLayout::Assign(TPersistent* source) {
  if (auto* layout = dynamic_cast<TLUXButtonLayout*>(source)) {
    WithinLUXUpdate(*this, true, [&] {
      // The shared values are copied here, not through the inherited Assign, so that they and the
      // arrow settings fall into the same update.
      CopyLayoutValues(*layout);
      SetArrow(layout->arrow_);
      SetArrowColor(layout->arrowColor_);
      SetArrowIndent(layout->arrowIndent_);
      SetArrowPosition(layout->arrowPosition_);
      SetArrowSize(layout->arrowSize_);
    });
    return;
  }
  // A plain layout ends up here: its five values are copied and the arrow settings stay as they
  // were.
  TLUXGlyphTextLayout::Assign(source);
}
