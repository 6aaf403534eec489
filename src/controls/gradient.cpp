/*
 * Keeps a colour table, and if wanted a palette, in step with the gradient's properties. A setter
 * goes through Store to Change, which recalculates both before it passes the notification on. The
 * table and palette are derived data: Assign and the stored form carry just the properties, and
 * the results are rebuilt from them.
 */
#include "controls/gradient.h"

#include "framework/filer.h"

// Fills the table for the initial values, so Colors() is usable before the first change.
TLUXGradient::TLUXGradient() { CalculateGradient(); }

TLUXGradient::~TLUXGradient() {
  if (palette_) DeleteObject(palette_);
}

void TLUXGradient::DeclareProperties(TPropertyList& props) {
  props.Integer("ColorCount", &TLUXGradient::ColorCount, &TLUXGradient::SetColorCount).Default(16);
  props.Integer("Color", &TLUXGradient::Color, &TLUXGradient::SetColor)
      .Default(clBlue)
      .Idents(IdentToColor, ColorToIdent);
  props.Integer("EndColor", &TLUXGradient::EndColor, &TLUXGradient::SetEndColor)
      .Default(clBlack)
      .Idents(IdentToColor, ColorToIdent);
  props.Boolean("PaletteRealize", &TLUXGradient::PaletteRealize, &TLUXGradient::SetPaletteRealize).Default(0);
  props.Enum("Style", &TLUXGradient::Style, &TLUXGradient::SetStyle, LUXGradientStyleInfo).Default(gstVertical);
  props.Boolean("TwoColors", &TLUXGradient::TwoColors, &TLUXGradient::SetTwoColors).Default(1);
}

template <class T>
void TLUXGradient::Store(T& field, T value) {
  // An equal value returns early, which also keeps the present palette handle valid.
  if (field == value) return;
  field = value;
  Change();
}

void TLUXGradient::SetColorCount(int value) { Store(colorCount_, LUXColorCountRange.Clamp(value)); }
void TLUXGradient::SetColor(TColor value) { Store(color_, value); }
void TLUXGradient::SetEndColor(TColor value) { Store(endColor_, value); }
void TLUXGradient::SetPaletteRealize(bool value) { Store(paletteRealize_, value); }
void TLUXGradient::SetStyle(TLUXGradientStyle value) { Store(style_, value); }
void TLUXGradient::SetColorList(const TLUXColorList& value) { Store(colorList_, value); }
void TLUXGradient::SetTwoColors(bool value) { Store(twoColors_, value); }

void TLUXGradient::CalculateGradient() {
  // The object owns the palette, so a handle taken from Palette() is dead after the next
  // recalculation and must not be kept.
  if (palette_) {
    DeleteObject(palette_);
    palette_ = nullptr;
  }
  colors_.clear();
  if (twoColors_) {
    BuildGradientColors(color_, endColor_, colorCount_, true, colors_);
  } else if (colorList_.size() >= 2) {
    // Three list colours and a ColorCount of 16 give 5 per ramp: the first adds 5 colours, the
    // second 4, as the joint is already there, 9 in all. With more list colours than ColorCount
    // the quotient is 0 and the table stays empty.
    const int perSegment = colorCount_ / static_cast<int>(colorList_.size());
    BuildGradientColors(colorList_[0], colorList_[1], perSegment, true, colors_);
    for (size_t i = 1; i + 1 < colorList_.size(); ++i)
      BuildGradientColors(colorList_[i], colorList_[i + 1], perSegment, false, colors_);
  }
  // An empty table gives no palette, so palette_ can be null even with PaletteRealize on.
  if (paletteRealize_) palette_ = CreateGradientPalette(colors_);
}

void TLUXGradient::Change() {
  // Runs on each changed value, also inside an update. It must come first, or whoever is notified
  // would read the old colours.
  CalculateGradient();
  TLUXObject::Change();
}

void TLUXGradient::Assign(TPersistent* source) {
  if (auto* gradient = dynamic_cast<TLUXGradient*>(source)) {
    // Table and palette are not copied: sharing the handle would have two objects delete it.
    WithinLUXUpdate(*this, true, [&] {
      SetColorCount(gradient->colorCount_);
      SetColor(gradient->color_);
      SetEndColor(gradient->endColor_);
      SetPaletteRealize(gradient->paletteRealize_);
      SetStyle(gradient->style_);
      SetColorList(gradient->colorList_);
      SetTwoColors(gradient->twoColors_);
    });
    return;
  }
  TLUXObject::Assign(source);
}

void TLUXGradient::DefineProperties(TFiler* filer) {
  TLUXObject::DefineProperties(filer);
  // The reader and the writer must keep the same form: list start, one integer per colour, list
  // end.
  filer->DefineProperty(
      "ColorList",
      [this](TReader& reader) {
        WithinLUXUpdate(*this, true, [&] {
          reader.ReadListBegin();
          while (!reader.EndOfList()) colorList_.push_back(static_cast<TColor>(reader.ReadInteger()));
          reader.ReadListEnd();
        });
      },
      [this](TWriter& writer) {
        writer.WriteListBegin();
        // The TColor goes out unresolved, so a system colour is still a system colour after
        // loading.
        for (TColor color : colorList_) writer.WriteInteger(color);
        writer.WriteListEnd();
      },
      !colorList_.empty());
}
