// How a glyph and a text share a control (TLUXGlyphTextLayout), and the same for buttons with
// their drop-down arrow (TLUXButtonLayout). Stored and notified as every attribute object (see
// caption_effects.h).
//
// The layout's Alignment has no declared default and is always stored; a button layout starts
// centred and declares that as its default, so a centred button layout stores no Alignment.
#pragma once

#include <cstdint>

#include "controls/graphics_types.h"
#include "controls/lux_roots.h"
#include "framework/graphics.h"

class TLUXGlyphTextLayout : public TLUXObject {
  DECLARE_CLASS(TLUXGlyphTextLayout, TLUXObject)
 public:
  TLUXGlyphTextLayout() = default;

  // AlignText2Glyph, OffsetX, OffsetY, Spacing, Alignment.
  static void DeclareProperties(TPropertyList& props);

  // Where the text stands beside the glyph.
  TLUXTextArrange AlignText2Glyph() const { return alignText2Glyph_; }
  void SetAlignText2Glyph(TLUXTextArrange value);
  int32_t OffsetX() const { return offsetX_; }
  void SetOffsetX(int32_t value);
  int32_t OffsetY() const { return offsetY_; }
  void SetOffsetY(int32_t value);
  // Pixels between glyph and text.
  int32_t Spacing() const { return spacing_; }
  void SetSpacing(int32_t value);
  TLUXAlignment Alignment() const { return alignment_; }
  void SetAlignment(TLUXAlignment value);

  void Assign(TPersistent* source) override;

 protected:
  void CopyLayoutValues(const TLUXGlyphTextLayout& source);
  template <class T>
  void Store(T& field, T value) {
    if (field == value) return;
    field = value;
    Change();
  }

 private:
  TLUXTextArrange alignText2Glyph_ = taRight;
  int32_t offsetX_ = 0;
  int32_t offsetY_ = 0;
  int32_t spacing_ = 2;
  TLUXAlignment alignment_ = agTopLeft;
};

class TLUXButtonLayout : public TLUXGlyphTextLayout {
  DECLARE_CLASS(TLUXButtonLayout, TLUXGlyphTextLayout)
 public:
  TLUXButtonLayout();

  // Alignment again with agCenter as its default; Arrow, ArrowColor, ArrowIndent,
  // ArrowPosition, ArrowSize.
  static void DeclareProperties(TPropertyList& props);

  bool Arrow() const { return arrow_; }
  void SetArrow(bool value);
  TColor ArrowColor() const { return arrowColor_; }
  void SetArrowColor(TColor value);
  int32_t ArrowIndent() const { return arrowIndent_; }
  void SetArrowIndent(int32_t value);
  TLUXArrowPosition ArrowPosition() const { return arrowPosition_; }
  void SetArrowPosition(TLUXArrowPosition value);
  // 2..10; a value outside is brought to the nearer end.
  uint8_t ArrowSize() const { return arrowSize_; }
  void SetArrowSize(int value);

  void Assign(TPersistent* source) override;

 private:
  bool arrow_ = false;
  TColor arrowColor_ = clBlack;
  int32_t arrowIndent_ = 3;
  TLUXArrowPosition arrowPosition_ = apRightText;
  uint8_t arrowSize_ = 3;
};
