// Three-dimensional and rotated text effects, published by labels and buttons as Font3D
// (TLUX3DCaption) and by labels, buttons and captions as FontFX (TLUXFxCaption).
//
// Stored forms keep each property as a dotted name under the owner's property
// ("Font3D.LightColor = clYellow", "FontFX.Angle = 90"), only when it differs from its default;
// reading a form sets them through their setters, so the owner hears of every value read.
// Every setter compares first and notifies only on a change. Assign copies between
// BeginUpdate and EndUpdate and notifies once; it never copies Orientation.
#pragma once

#include <cstdint>

#include "controls/graphics_types.h"
#include "controls/lux_roots.h"
#include "framework/graphics.h"

class TLUX3DCaption : public TLUXObject {
  DECLARE_CLASS(TLUX3DCaption, TLUXObject)
 public:
  TLUX3DCaption() = default;

  // DisabledStyle, LightDepth, ShadowDepth, LightColor, ShadowColor, Style, Orientation,
  // Tracing.
  static void DeclareProperties(TPropertyList& props);

  TLUXDisabledStyle DisabledStyle() const { return disabledStyle_; }
  void SetDisabledStyle(TLUXDisabledStyle value);
  // Depths by index: 0 light, 1 shadow (0..255).
  uint8_t Depth(int index) const { return index == 0 ? lightDepth_ : shadowDepth_; }
  void SetDepth(int index, int value);
  uint8_t LightDepth() const { return lightDepth_; }
  void SetLightDepth(int value) { SetDepth(0, value); }
  uint8_t ShadowDepth() const { return shadowDepth_; }
  void SetShadowDepth(int value) { SetDepth(1, value); }
  // Colours by index: 0 light, 1 shadow.
  TColor EffectColor(int index) const { return index == 0 ? lightColor_ : shadowColor_; }
  void SetEffectColor(int index, TColor value);
  TColor LightColor() const { return lightColor_; }
  void SetLightColor(TColor value) { SetEffectColor(0, value); }
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor value) { SetEffectColor(1, value); }
  TLUXThreeDStyle Style() const { return style_; }
  void SetStyle(TLUXThreeDStyle value);
  TLUXThreeDOrientation Orientation() const { return orientation_; }
  void SetOrientation(TLUXThreeDOrientation value);
  // Extra pixels between characters.
  int32_t Tracing() const { return tracing_; }
  void SetTracing(int32_t value);

  void Assign(TPersistent* source) override;

 protected:
  // Copies every value but Orientation, without notifying.
  void Copy3DValues(const TLUX3DCaption& source);

 private:
  template <class T>
  void Store(T& field, T value);

  TLUXDisabledStyle disabledStyle_ = dsAuto;
  uint8_t lightDepth_ = 1;
  uint8_t shadowDepth_ = 1;
  TColor lightColor_ = clBtnHighlight;
  TColor shadowColor_ = clBtnShadow;
  TLUXThreeDStyle style_ = tdNone;
  TLUXThreeDOrientation orientation_ = toTopLeft;
  int32_t tracing_ = 0;
};

class TLUXFxCaption : public TLUX3DCaption {
  DECLARE_CLASS(TLUXFxCaption, TLUX3DCaption)
 public:
  TLUXFxCaption() = default;

  static void DeclareProperties(TPropertyList& props);  // adds Angle, PosX, PosY

  // Degrees, 0..359: 360 is stored as 0, and a value outside 0..360 (a damaged form) is taken
  // modulo 360.
  uint16_t Angle() const { return angle_; }
  void SetAngle(int value);
  // Positions by index: 0 PosX, 1 PosY (0..65535, where a rotated text starts).
  uint16_t Position(int index) const { return index == 0 ? posX_ : posY_; }
  void SetPositionValue(int index, int value);
  uint16_t PosX() const { return posX_; }
  void SetPosX(int value) { SetPositionValue(0, value); }
  uint16_t PosY() const { return posY_; }
  void SetPosY(int value) { SetPositionValue(1, value); }
  // Sets both positions without any notification.
  void SetPosition(int x, int y);

  void Assign(TPersistent* source) override;

 private:
  uint16_t angle_ = 0;
  uint16_t posX_ = 0;
  uint16_t posY_ = 0;
};
