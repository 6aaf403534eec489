// Skinned check boxes and radio buttons: the glyph is a frame of the skin's check-box or
// radio-button strip (1 unchecked, 2 checked, 3 unchecked disabled, 4 checked disabled or
// indeterminate; 12-frame check-box and 8-frame radio strips hold more states and are remapped),
// the text beside it. The game's own check boxes (the library's TLUXCheckBox) come here through
// the window's ThirdPartyMap, and their state is read from their published "State" or "Checked".
// A skin without the strip leaves the box to its own painting.
//
// TSkinObjImage hands the skin's check-box frames to a control that draws its own glyphs (its
// published "CustomGlyphs", "transparentcolor" and "UseCustomGlyphs").
#pragma once

#include <windows.h>

#include "skin/skin_bitmap.h"
#include "skin/skin_control.h"

class TDataSkinButton;

class TSkinCheckBox : public TSkinControl {
  DECLARE_CLASS(TSkinCheckBox, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) override;
  bool BeforeMessage(TMessage& message) override;
  void AfterMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;

  // The strip frame for a box's state. `propertyFrame`: 0 when the control publishes neither
  // "State" nor "Checked", else the frame they give; `checkState` the last BM_SETCHECK's wParam
  // + 1 (0 none), used with `dataAware`.
  static int CheckFrame(UINT buttonState, int propertyFrame, bool dataAware, int checkState, bool disabled,
                        int frameCount);

  // 0 until a BM_SETCHECK arrives, then its wParam + 1.
  int CheckState = 0;

 private:
  bool HasImage() const;
};

class TSkinRadioButton : public TSkinControl {
  DECLARE_CLASS(TSkinRadioButton, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(TMessage& message) override;
  void AfterMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;

  static int RadioFrame(bool checked, bool disabled, int frameCount);

 private:
  bool HasImage() const;
};

// The nine glyph cells of a control that draws its own check glyphs, fw wide each: cells 0 and 3
// frame 1, 1 and 4 frame 2, 6 frame 3, 7 frame 4, and with a 5-frame strip cells 2, 5 and 8
// frame 5. Cells without a frame are magenta (transparent). Empty without a check-box image.
TSkinBitmap BuildCheckGlyphCells(const TDataSkinButton& buttons);

class TSkinObjImage : public TSkinControl {
  DECLARE_CLASS(TSkinObjImage, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) override;
  void RestoreColour() override;
  void Refresh() override;

  // 1 gives the control the check-box glyphs (set by the dispatcher before attaching).
  int GlyphMode = 0;

 private:
  void HandOverGlyphs();
};
