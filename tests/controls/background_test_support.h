// A background provider for the tests of transparent controls: a patterned picture whose every
// point of a 256 x 256 area has a colour of its own, offered by a windowed parent or by a form's
// non-visual component.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "controls/library_interfaces.h"
#include "drawing_test_support.h"
#include "framework/controls.h"

namespace controls_test {

inline COLORREF PatternAt(int x, int y) { return RGB(x, y, 77); }

inline std::unique_ptr<TBitmap> Pattern(int width, int height) {
  auto bitmap = drawing_test::Bitmap24(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) drawing_test::SetPixel24(*bitmap, x, y, PatternAt(x, y));
  return bitmap;
}

// Base is TCustomControl (a parent that provides) or TComponent (a form's component).
template <class Base>
class TPatternProvider : public Base, public ILUXBackground {
 public:
  explicit TPatternProvider(TComponent* owner) : Base(owner), picture_(Pattern(256, 256)) {}
  TBitmap* BackBitmap() override { return picture_.get(); }
  bool BackMapped() override { return true; }
  bool BackDrawArea(TCanvas*, const RECT&, POINT) override { return false; }
  bool IsTransparent() override { return false; }
  POINT BackOffset(POINT point) override { return point; }
  HPALETTE BackPalette() override { return nullptr; }
  void BackUpdate() override {}
  TControl* BackControl(int index) override {
    if constexpr (std::is_base_of_v<TWinControl, Base>) return this->Controls(index);
    return nullptr;
  }
  int BackControlCount() override {
    if constexpr (std::is_base_of_v<TWinControl, Base>) return this->ControlCount();
    return 0;
  }

 private:
  std::unique_ptr<TBitmap> picture_;
};

using TPatternPanel = TPatternProvider<TCustomControl>;
using TFormBackground = TPatternProvider<TComponent>;

}  // namespace controls_test
