// TLUXGradient: a gradient of colours, published as FillObject.Gradient.
//
// Its colour table is a ramp of ColorCount colours from Color to EndColor, or, with TwoColors
// off, ramps of ColorCount div n colours between each pair of the n colours of ColorList (each
// joint colour once; fewer than two list colours give an empty table). With PaletteRealize a
// logical palette of the table is kept too. Every change rebuilds both before notifying.
// ColorList is stored as the defined property "ColorList" (a list of integers), only when it
// holds colours.
#pragma once

#include <windows.h>

#include "controls/gradient_drawing.h"
#include "controls/graphics_types.h"
#include "controls/lux_roots.h"

class TLUXGradient : public TLUXObject {
  DECLARE_CLASS(TLUXGradient, TLUXObject)
 public:
  TLUXGradient();
  ~TLUXGradient() override;

  static void DeclareProperties(TPropertyList& props);

  // 2..236.
  int ColorCount() const { return colorCount_; }
  void SetColorCount(int value);
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TColor EndColor() const { return endColor_; }
  void SetEndColor(TColor value);
  bool PaletteRealize() const { return paletteRealize_; }
  void SetPaletteRealize(bool value);
  TLUXGradientStyle Style() const { return style_; }
  void SetStyle(TLUXGradientStyle value);
  const TLUXColorList& ColorList() const { return colorList_; }
  void SetColorList(const TLUXColorList& value);
  bool TwoColors() const { return twoColors_; }
  void SetTwoColors(bool value);

  // The computed colours and their palette (nullptr unless PaletteRealize).
  const TLUXColorList& Colors() const { return colors_; }
  HPALETTE Palette() const { return palette_; }
  void CalculateGradient();

  void Change() override;
  void Assign(TPersistent* source) override;
  void DefineProperties(TFiler* filer) override;

 private:
  template <class T>
  void Store(T& field, T value);

  int colorCount_ = 16;
  TColor color_ = clBlue;
  TLUXColorList colors_;
  TColor endColor_ = clBlack;
  bool paletteRealize_ = false;
  HPALETTE palette_ = nullptr;
  TLUXGradientStyle style_ = gstVertical;
  TLUXColorList colorList_;
  bool twoColors_ = true;
};
