// Skinned bars and boxes: the status bar (panels framed from the "StatusBarEdges" element), the
// group box (a rounded frame in the skin's colours with the caption interrupting it), plain
// containers (TSkinBox: only their colour becomes the skin's button face), a dialog nested in a
// dialog (TSkinBoxH), size grips (TSkinSizer) and tab sheets (TSkinTabSheet: the button face with
// the sheet's windowless controls painted over it).
#pragma once

#include <windows.h>

#include "skin/skin_bitmap.h"
#include "skin/skin_control.h"

class TSkinStatusBar : public TSkinControl {
  DECLARE_CLASS(TSkinStatusBar, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void Draw(HDC dc, const RECT& rect) override;

  // The frame of a panel bevel: lowered 1, raised 2, none 3.
  static int BevelFrame(int bevel);

 private:
  // One panel in frame 1..3, with its text (psText) when `text` is given.
  void DrawPanel(HDC dc, const RECT& rect, int frame, const std::u16string* text, UINT alignment, bool enabled);
  TSkinBitmap work_;
};

class TSkinGroupBox : public TSkinControl {
  DECLARE_CLASS(TSkinGroupBox, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void Draw(HDC dc, const RECT& rect) override;
};

// Containers (panels, tool bars, frames, embedded forms): no painting and no hook; with recolour
// their Color is the skin's button face while skinned.
class TSkinBox : public TSkinControl {
  DECLARE_CLASS(TSkinBox, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) override;
  void RestoreColour() override;
};

// A dialog window inside a dialog: its background and static texts on the skin's button face.
class TSkinBoxH : public TSkinControl {
  DECLARE_CLASS(TSkinBoxH, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(TMessage& message) override;
};

// A size grip: filled with the button face after its own painting.
class TSkinSizer : public TSkinControl {
  DECLARE_CLASS(TSkinSizer, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void Draw(HDC dc, const RECT& rect) override;
};

class TSkinTabSheet : public TSkinControl {
  DECLARE_CLASS(TSkinTabSheet, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;
};
