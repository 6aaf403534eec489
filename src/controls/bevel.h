// TLUXBevel: the frame of a control, published as Bevel by labels, LED labels, fills and panels
// ("Bevel.Mode = bmStandard", "Bevel.StandardStyle = lsRaisedExt").
//
// Four modes: bmCustom (an outer and an inner bevel ring with a border ring of BorderWidth
// between them, or, with the bvShadow style, a shadowed frame), bmStandard (one of the border
// styles), bmEdge (an edge drawn by the system on the chosen sides) and bmWindows (the Windows
// client edge; nothing when the control's window draws its own). Every mode adds an inner ring of
// BorderInnerWidth in BorderColor.
//
// BevelExtend, the frame's width on each side, is computed by Change: a bevel reports 0 until its
// first change, so a freshly made bevel takes no room and paints nothing. The shadow is always
// both styles at once: setting either style to bvShadow sets the other to bvShadow too, and
// moving either away from bvShadow sets the other to bvNone.
#pragma once

#include <windows.h>

#include <cstdint>

#include "controls/graphics_types.h"
#include "controls/lux_roots.h"
#include "framework/graphics.h"

class TLUXBevel : public TLUXObject {
  DECLARE_CLASS(TLUXBevel, TLUXObject)
 public:
  TLUXBevel() = default;

  static void DeclareProperties(TPropertyList& props);

  TLUXBevelStyle StyleInner() const { return styleInner_; }
  void SetStyleInner(TLUXBevelStyle value) { SetStyle(styleInner_, styleOuter_, value); }
  TLUXBevelStyle StyleOuter() const { return styleOuter_; }
  void SetStyleOuter(TLUXBevelStyle value) { SetStyle(styleOuter_, styleInner_, value); }
  // 0..50.
  int WidthInner() const { return widthInner_; }
  void SetWidthInner(int value);
  int WidthOuter() const { return widthOuter_; }
  void SetWidthOuter(int value);
  // Colours by index: 0 BorderColor, 1 LightColor, 2 ShadowColor.
  TColor BevelColor(int index) const;
  void SetBevelColor(int index, TColor value);
  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor value) { SetBevelColor(0, value); }
  TColor LightColor() const { return lightColor_; }
  void SetLightColor(TColor value) { SetBevelColor(1, value); }
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor value) { SetBevelColor(2, value); }
  // 0..255.
  int BorderInnerWidth() const { return borderInnerWidth_; }
  void SetBorderInnerWidth(int value);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  TLUXFrameSides BorderSides() const { return borderSides_; }
  void SetBorderSides(TLUXFrameSides value);
  TLUXEdgeStyle EdgeStyle() const { return edgeStyle_; }
  void SetEdgeStyle(TLUXEdgeStyle value);
  TLUXBevelMode Mode() const { return mode_; }
  void SetMode(TLUXBevelMode value);
  // Notifies only while Mode is bmStandard.
  TLUXBorderStyle StandardStyle() const { return standardStyle_; }
  void SetStandardStyle(TLUXBorderStyle value);
  // Set by a windowed panel whose window draws its own client edge: bmWindows then takes no room.
  bool WindowEdge() const { return windowEdge_; }
  void SetWindowEdge(bool value);

  // The frame's width on each side, and on the right and bottom of a shadow (as of the last
  // change).
  int BevelExtend() const { return bevelExtend_; }
  int ShadowExtend() const { return shadowExtend_; }
  int GetBevelExtend() const;
  // The rectangle inside the frame.
  RECT BevelClientRect(const RECT& rect) const;
  // Paints the frame and returns the rectangle inside it. Transparent leaves alone what the
  // frame would only fill (the corner gaps of a shadow, the bands of an edge, the border rings).
  RECT PaintBevel(TCanvas* canvas, RECT rect, bool transparent);

  void Change() override;
  void Assign(TPersistent* source) override;

 private:
  void SetStyle(TLUXBevelStyle& field, TLUXBevelStyle& other, TLUXBevelStyle value);
  template <class T>
  void Store(T& field, T value);
  void BorderRing(TCanvas* canvas, RECT& rect, int width, bool transparent) const;

  TLUXBevelStyle styleInner_ = TLUXBevelStyle::bvNone;
  TLUXBevelStyle styleOuter_ = TLUXBevelStyle::bvNone;
  int widthInner_ = 1;
  int widthOuter_ = 1;
  TColor borderColor_ = clBtnFace;
  int borderInnerWidth_ = 0;
  int borderWidth_ = 0;
  TLUXFrameSides borderSides_{fsBottom, fsLeft, fsRight, fsTop};
  TLUXEdgeStyle edgeStyle_ = etEtched;
  int bevelExtend_ = 0;
  int shadowExtend_ = 0;
  TColor lightColor_ = clBtnHighlight;
  TLUXBevelMode mode_ = bmCustom;
  TColor shadowColor_ = clBtnShadow;
  TLUXBorderStyle standardStyle_ = lsSingleLowered;
  bool windowEdge_ = false;
};
