// Skinned tab controls: TSkinTab for tab and page controls and native tab windows (the tabs from
// the skin's "Tabs" strip, frame 2 for the focused tab, and the page frame from its Border
// image, both turned to the side the tabs are on), and TSkinTab31 for a framework tab set
// (known by its published "Tabs", "TabIndex", "FirstIndex", "StartMargin" and "EndMargin", its
// scroller a first owned component of class TScroller). A skin without the Tabs element leaves
// them to their own painting; the dispatcher does not give them a skin then.
#pragma once

#include <windows.h>

#include "skin/skin_bitmap.h"
#include "skin/skin_control.h"

class TSkinUpDown;

class TSkinTab : public TSkinControl {
  DECLARE_CLASS(TSkinTab, TSkinControl)
 public:
  using TSkinControl::TSkinControl;

  void AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) override;
  void AttachHWND(HWND window, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form) override;
  void Draw(HDC dc, const RECT& rect) override;
  void Refresh() override;

  // The side of the tabs from a tab control's style: 0 top, 1 bottom, 2 left, 3 right.
  static int OrientationOf(DWORD style);

  int Orientation = 0;
  // The Tabs image and its Border image turned for the orientation.
  TSkinBitmap TabImage;
  TSkinBitmap BorderImage;
  TSkinBitmap StripBitmap;
  // The skin of the control's scroll arrows, once they were found.
  TSkinUpDown* UpDown = nullptr;

 private:
  void PrepareImages();
  // Finds (and skins, the first time) the scroll arrows; true when they are shown.
  bool FindArrows();
};

class TSkinTab31 : public TSkinControl {
  DECLARE_CLASS(TSkinTab31, TSkinControl)
 public:
  using TSkinControl::TSkinControl;

  void AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) override;
  bool BeforeMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;
  void Refresh() override;

  // The Tabs image upside down.
  TSkinBitmap TabImage;
  TSkinUpDown* UpDown = nullptr;
  TWinControl* Scroller = nullptr;

 private:
  void PrepareImage();
  TSkinBitmap work_;
};
