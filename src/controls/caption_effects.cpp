/*
 * Stores the settings of three-dimensional and rotated captions and signals a change only when a
 * stored value really differs. Setters first bring depths, angles and positions into range, then
 * compare, store and call Change. Assign copies through the same setters inside one update, so
 * copied values follow the same rules.
 */
#include "controls/caption_effects.h"

namespace {

constexpr TLUXRange ByteRange{0, 255};
constexpr TLUXRange WordRange{0, 65535};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLUX3DCaption

void TLUX3DCaption::DeclareProperties(TPropertyList& props) {
  props.Enum("DisabledStyle", &TLUX3DCaption::DisabledStyle, &TLUX3DCaption::SetDisabledStyle, LUXDisabledStyleInfo)
      .Default(dsAuto);
  props.Integer("LightDepth", &TLUX3DCaption::LightDepth, &TLUX3DCaption::SetLightDepth).Default(1);
  props.Integer("ShadowDepth", &TLUX3DCaption::ShadowDepth, &TLUX3DCaption::SetShadowDepth).Default(1);
  props.Integer("LightColor", &TLUX3DCaption::LightColor, &TLUX3DCaption::SetLightColor)
      .Default(clBtnHighlight)
      .Idents(IdentToColor, ColorToIdent);
  props.Integer("ShadowColor", &TLUX3DCaption::ShadowColor, &TLUX3DCaption::SetShadowColor)
      .Default(clBtnShadow)
      .Idents(IdentToColor, ColorToIdent);
  props.Enum("Style", &TLUX3DCaption::Style, &TLUX3DCaption::SetStyle, LUXThreeDStyleInfo).Default(tdNone);
  props.Enum("Orientation", &TLUX3DCaption::Orientation, &TLUX3DCaption::SetOrientation, LUXThreeDOrientationInfo)
      .Default(toTopLeft);
  props.Integer("Tracing", &TLUX3DCaption::Tracing, &TLUX3DCaption::SetTracing).Default(0);
}

template <class T>
void TLUX3DCaption::Store(T& field, T value) {
  if (field == value) return;
  field = value;
  Change();
}

void TLUX3DCaption::SetDisabledStyle(TLUXDisabledStyle value) { Store(disabledStyle_, value); }

void TLUX3DCaption::SetDepth(int index, int value) {
  // Clamped before the narrowing cast, which would otherwise turn 300 into 44 instead of 255.
  // Index 0 is the light side, any other index the shadow side.
  Store(index == 0 ? lightDepth_ : shadowDepth_, static_cast<uint8_t>(ByteRange.Clamp(value)));
}

void TLUX3DCaption::SetEffectColor(int index, TColor value) { Store(index == 0 ? lightColor_ : shadowColor_, value); }

void TLUX3DCaption::SetStyle(TLUXThreeDStyle value) { Store(style_, value); }

void TLUX3DCaption::SetOrientation(TLUXThreeDOrientation value) { Store(orientation_, value); }

// Stored as given, negative values included; no range is applied.
void TLUX3DCaption::SetTracing(int32_t value) { Store(tracing_, value); }

void TLUX3DCaption::Copy3DValues(const TLUX3DCaption& source) {
  SetDisabledStyle(source.disabledStyle_);
  SetLightDepth(source.lightDepth_);
  SetShadowDepth(source.shadowDepth_);
  SetLightColor(source.lightColor_);
  SetShadowColor(source.shadowColor_);
  SetStyle(source.style_);
  SetTracing(source.tracing_);
}

void TLUX3DCaption::Assign(TPersistent* source) {
  // An effect with rotation also matches here, but only its three-dimensional values are read.
  if (auto* caption = dynamic_cast<TLUX3DCaption*>(source)) {
    WithinLUXUpdate(*this, true, [&] { Copy3DValues(*caption); });
    return;
  }
  TLUXObject::Assign(source);
}

// ---------------------------------------------------------------------------------------------
// TLUXFxCaption

void TLUXFxCaption::DeclareProperties(TPropertyList& props) {
  // Only the properties this class adds are declared here.
  props.Integer("Angle", &TLUXFxCaption::Angle, &TLUXFxCaption::SetAngle).Default(0);
  props.Integer("PosX", &TLUXFxCaption::PosX, &TLUXFxCaption::SetPosX).Default(0);
  props.Integer("PosY", &TLUXFxCaption::PosY, &TLUXFxCaption::SetPosY).Default(0);
}

void TLUXFxCaption::SetAngle(int value) {
  // The remainder of a negative number is negative in C++, hence the added turn: -90 becomes 270,
  // 450 becomes 90 and 720 becomes 0. The result, 0 to 359, fits the 16-bit field.
  const int degrees = ((value % 360) + 360) % 360;
  if (degrees == angle_) return;
  angle_ = static_cast<uint16_t>(degrees);
  Change();
}

void TLUXFxCaption::SetPositionValue(int index, int value) {
  uint16_t& field = index == 0 ? posX_ : posY_;
  // Out-of-range positions stop at the ends: -5 is stored as 0 and 70000 as 65535, where a bare
  // cast would give 4464.
  const auto clamped = static_cast<uint16_t>(WordRange.Clamp(value));
  if (field == clamped) return;
  field = clamped;
  Change();
}

void TLUXFxCaption::SetPosition(int x, int y) {
  // BeginUpdate and EndUpdate must stay paired around the two setters, so that both coordinates
  // belong to one update.
  BeginUpdate();
  SetPosX(x);
  SetPosY(y);
  EndUpdate(false);
}

void TLUXFxCaption::Assign(TPersistent* source) {
  // A source without rotation fails this cast and goes to the base class, which copies the
  // three-dimensional values and leaves this object's angle and position alone.
  if (auto* caption = dynamic_cast<TLUXFxCaption*>(source)) {
    WithinLUXUpdate(*this, true, [&] {
      Copy3DValues(*caption);
      SetAngle(caption->angle_);
      SetPosX(caption->posX_);
      SetPosY(caption->posY_);
    });
    return;
  }
  TLUX3DCaption::Assign(source);
}
