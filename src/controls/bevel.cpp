/*
 * Works out how much room a control's frame takes and paints it. Setters store a value and call
 * Change only when it differs; Change recomputes the two cached extents and then passes the notice
 * on to the base class. BevelClientRect and PaintBevel use those cached values, so code that
 * writes a field directly must call Change afterwards, as Assign does. Painting goes from the
 * outside in and ends with the inner border ring.
 */
#include "controls/bevel.h"

#include "controls/bevel_drawing.h"

namespace {

bool IsFrameStyle(TLUXBevelStyle style) {
  return style == TLUXBevelStyle::bvFrameLowered || style == TLUXBevelStyle::bvFrameRaised;
}

// The system's edge kinds, by TLUXEdgeStyle.
UINT EdgeKind(TLUXEdgeStyle style) {
  // The order must follow TLUXEdgeStyle, as the style's value is the index.
  static const UINT kinds[] = {BDR_RAISEDINNER, BDR_RAISEDOUTER, BDR_SUNKENINNER, BDR_SUNKENOUTER,
                               EDGE_BUMP,       EDGE_ETCHED,     EDGE_RAISED,     EDGE_SUNKEN};
  // As an unsigned number a negative value becomes very large, so the one comparison below catches
  // values on both sides of the table, and they draw as an etched edge.
  const auto index = static_cast<unsigned>(style);
  return index < 8 ? kinds[index] : EDGE_ETCHED;
}

}  // namespace

// The defaults repeat the members' initial values in the header and must stay equal to them.
// WindowEdge is not declared here: it depends on the control's window and is set from code.
void TLUXBevel::DeclareProperties(TPropertyList& props) {
  props.Enum("StyleInner", &TLUXBevel::StyleInner, &TLUXBevel::SetStyleInner, LUXBevelStyleInfo)
      .Default(static_cast<int>(TLUXBevelStyle::bvNone));
  props.Enum("StyleOuter", &TLUXBevel::StyleOuter, &TLUXBevel::SetStyleOuter, LUXBevelStyleInfo)
      .Default(static_cast<int>(TLUXBevelStyle::bvNone));
  props.Integer("WidthInner", &TLUXBevel::WidthInner, &TLUXBevel::SetWidthInner).Default(1);
  props.Integer("WidthOuter", &TLUXBevel::WidthOuter, &TLUXBevel::SetWidthOuter).Default(1);
  props.Integer("BorderColor", &TLUXBevel::BorderColor, &TLUXBevel::SetBorderColor)
      .Default(clBtnFace)
      .Idents(IdentToColor, ColorToIdent);
  props.Integer("BorderInnerWidth", &TLUXBevel::BorderInnerWidth, &TLUXBevel::SetBorderInnerWidth).Default(0);
  props.Integer("BorderWidth", &TLUXBevel::BorderWidth, &TLUXBevel::SetBorderWidth).Default(0);
  props.Set("BorderSides", &TLUXBevel::BorderSides, &TLUXBevel::SetBorderSides, LUXFrameSideInfo)
      .Default(static_cast<int64_t>(TLUXFrameSides{fsBottom, fsLeft, fsRight, fsTop}.Bits()));
  props.Enum("EdgeStyle", &TLUXBevel::EdgeStyle, &TLUXBevel::SetEdgeStyle, LUXEdgeStyleInfo).Default(etEtched);
  props.Integer("LightColor", &TLUXBevel::LightColor, &TLUXBevel::SetLightColor)
      .Default(clBtnHighlight)
      .Idents(IdentToColor, ColorToIdent);
  // Without a default the mode is written to a stored form even when it is bmCustom.
  props.Enum("Mode", &TLUXBevel::Mode, &TLUXBevel::SetMode, LUXBevelModeInfo).NoDefault();
  props.Integer("ShadowColor", &TLUXBevel::ShadowColor, &TLUXBevel::SetShadowColor)
      .Default(clBtnShadow)
      .Idents(IdentToColor, ColorToIdent);
  props.Enum("StandardStyle", &TLUXBevel::StandardStyle, &TLUXBevel::SetStandardStyle, LUXBorderStyleInfo)
      .Default(lsSingleLowered);
}

template <class T>
void TLUXBevel::Store(T& field, T value) {
  // Storing an equal value causes no notice, so a control does not repaint for nothing. The width
  // setters clamp first: with the width already at 50, setting 60 also ends here.
  if (field == value) return;
  field = value;
  Change();
}

// The caller names the style being set and its partner, which lets one routine serve both setters.
// With both on bvShadow, setting one to bvFrameRaised leaves that one raised and the other bvNone.
// Both are in place before the single call of Change, so a half-changed pair is never announced.
void TLUXBevel::SetStyle(TLUXBevelStyle& field, TLUXBevelStyle& other, TLUXBevelStyle value) {
  if (field == value) return;
  const bool wasShadow = field == TLUXBevelStyle::bvShadow;
  field = value;
  if (value == TLUXBevelStyle::bvShadow)
    other = TLUXBevelStyle::bvShadow;
  else if (wasShadow)
    other = TLUXBevelStyle::bvNone;
  Change();
}

void TLUXBevel::SetWidthInner(int value) { Store(widthInner_, LUXBevelWidthRange.Clamp(value)); }
void TLUXBevel::SetWidthOuter(int value) { Store(widthOuter_, LUXBevelWidthRange.Clamp(value)); }

TColor TLUXBevel::BevelColor(int index) const {
  // An index other than 0 or 1 means the shadow colour, here and in SetBevelColor.
  return index == 0 ? borderColor_ : index == 1 ? lightColor_ : shadowColor_;
}

void TLUXBevel::SetBevelColor(int index, TColor value) {
  // The conditional yields the member itself, not a copy, so Store writes straight into the chosen
  // field.
  Store(index == 0 ? borderColor_ : index == 1 ? lightColor_ : shadowColor_, value);
}

void TLUXBevel::SetBorderInnerWidth(int value) { Store(borderInnerWidth_, LUXBorderWidthRange.Clamp(value)); }
void TLUXBevel::SetBorderWidth(int value) { Store(borderWidth_, LUXBorderWidthRange.Clamp(value)); }
void TLUXBevel::SetBorderSides(TLUXFrameSides value) { Store(borderSides_, value); }
void TLUXBevel::SetEdgeStyle(TLUXEdgeStyle value) { Store(edgeStyle_, value); }
void TLUXBevel::SetMode(TLUXBevelMode value) { Store(mode_, value); }
void TLUXBevel::SetWindowEdge(bool value) { Store(windowEdge_, value); }

void TLUXBevel::SetStandardStyle(TLUXBorderStyle value) {
  if (standardStyle_ == value) return;
  standardStyle_ = value;
  // In the other modes neither the extents nor the painting depend on this style. The value waits
  // in the field until SetMode calls Change.
  if (mode_ == bmStandard) Change();
}

int TLUXBevel::GetBevelExtend() const {
  switch (mode_) {
    case bmCustom: {
      // Only the left and top room of a shadow; the wider right and bottom are kept in
      // shadowExtend_.
      if (styleInner_ == TLUXBevelStyle::bvShadow) return widthInner_ + borderInnerWidth_;
      int extend = borderWidth_ + borderInnerWidth_;
      if (styleInner_ != TLUXBevelStyle::bvNone || styleOuter_ != TLUXBevelStyle::bvNone) {
        // A frame style takes one pixel more than its width. For example, a raised outer frame of
        // width 2, a border of 3, no inner style and an inner border of 1 give 3 + 1 + 2 + 1 = 7.
        if (styleOuter_ != TLUXBevelStyle::bvNone) extend += widthOuter_ + (IsFrameStyle(styleOuter_) ? 1 : 0);
        if (styleInner_ != TLUXBevelStyle::bvNone) extend += widthInner_ + (IsFrameStyle(styleInner_) ? 1 : 0);
      }
      return extend;
    }
    case bmStandard: return BorderStyleWidth(standardStyle_) + borderInnerWidth_;
    // The 2 is the same thickness that PaintBevel takes off each chosen side.
    case bmEdge: return (borderSides_.Empty() ? 0 : 2) + borderInnerWidth_;
    // When the window draws the edge, the inner border counts for nothing either, and the
    // resulting 0 makes PaintBevel return at once.
    case bmWindows: return windowEdge_ ? 0 : borderInnerWidth_ + 2;
  }
  return 0;
}

void TLUXBevel::Change() {
  // The extents come before the base class's notice, so whoever reacts to it already reads the new
  // sizes.
  bevelExtend_ = GetBevelExtend();
  // With widths 2 (inner) and 3 (outer) and an inner border of 1, a shadow has 3 on the left and
  // top and 6 on the right and bottom. Testing the outer style here and the inner one in
  // GetBevelExtend comes to the same, since SetStyle keeps the pair together.
  shadowExtend_ = mode_ == bmCustom && styleOuter_ == TLUXBevelStyle::bvShadow
                      ? widthInner_ + widthOuter_ + borderInnerWidth_
                      : bevelExtend_;
  TLUXObject::Change();
}

RECT TLUXBevel::BevelClientRect(const RECT& rect) const {
  if (mode_ == bmCustom && styleOuter_ == TLUXBevelStyle::bvShadow) {
    // With those same widths, a rectangle of 0, 0, 100, 50 becomes 3, 3, 94, 44.
    const int lead = widthInner_ + borderInnerWidth_, trail = widthInner_ + widthOuter_ + borderInnerWidth_;
    return RECT{rect.left + lead, rect.top + lead, rect.right - trail, rect.bottom - trail};
  }
  return RECT{rect.left + bevelExtend_, rect.top + bevelExtend_, rect.right - bevelExtend_, rect.bottom - bevelExtend_};
}

void TLUXBevel::BorderRing(TCanvas* canvas, RECT& rect, int width, bool transparent) const {
  // Shrinks the rectangle exactly as the painting branch would, so the layout does not depend on
  // transparency.
  if (transparent) {
    InflateRect(&rect, -width, -width);
    return;
  }
  // The canvas brush stays in the border colour afterwards, so anything that needs the control's
  // own brush must be painted before this.
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(borderColor_);
  for (int i = 0; i < width; ++i) {
    canvas->FrameRect(rect);
    InflateRect(&rect, -1, -1);
  }
}

RECT TLUXBevel::PaintBevel(TCanvas* canvas, RECT rect, bool transparent) {
  // An extent of 0 also covers a bevel that has had no change yet, whose mode and styles are then
  // not looked at.
  if (!canvas || bevelExtend_ == 0) return rect;
  switch (mode_) {
    case bmCustom:
      if (styleOuter_ == TLUXBevelStyle::bvShadow) {
        DrawBevelShadow(canvas, rect, lightColor_, transparent, widthInner_, widthOuter_, borderColor_, shadowColor_);
      } else {
        // The nesting comes from this order: outer bevel, border ring, inner bevel.
        DrawBevelFrame(canvas, rect, styleOuter_, lightColor_, shadowColor_, widthOuter_);
        BorderRing(canvas, rect, borderWidth_, transparent);
        DrawBevelFrame(canvas, rect, styleInner_, lightColor_, shadowColor_, widthInner_);
      }
      break;
    case bmStandard: DrawBorderStyle(canvas, rect, standardStyle_); break;
    case bmEdge: {
      if (borderSides_.Empty()) break;
      UINT sides = 0;
      // On each chosen side outer grows by 2 and inner shrinks by 2. With only the bottom chosen,
      // 0, 0, 100, 50 gives an outer of 0, 0, 100, 52 and an inner of 0, 0, 100, 48.
      RECT outer = rect, inner = rect;
      if (borderSides_.Contains(fsBottom)) sides |= BF_BOTTOM, outer.bottom += 2, inner.bottom -= 2;
      if (borderSides_.Contains(fsTop)) sides |= BF_TOP, outer.top -= 2, inner.top += 2;
      if (borderSides_.Contains(fsRight)) sides |= BF_RIGHT, outer.right += 2, inner.right -= 2;
      if (borderSides_.Contains(fsLeft)) sides |= BF_LEFT, outer.left -= 2, inner.left += 2;
      const HDC dc = canvas->Handle();
      // The flags do not include BF_ADJUST, so the rectangle keeps its full size for the region
      // below.
      DrawEdge(dc, &rect, EdgeKind(edgeStyle_), sides);
      if (!transparent) {
        // The sides without an edge get a band of the control's brush instead.
        InflateRect(&outer, -2, -2);
        HRGN band = CreateRectRgnIndirect(&rect);
        HRGN hole = CreateRectRgnIndirect(&outer);
        // In the example above the shrunken outer is 2, 2, 98, 50; taking it from the full
        // rectangle leaves strips 2 wide on the left, top and right. The region may be source and
        // target at once.
        CombineRgn(band, band, hole, RGN_DIFF);
        FillRgn(dc, band, canvas->Brush()->Handle());
        DeleteObject(hole);
        DeleteObject(band);
      }
      // Only the sides that carry an edge are taken off, and only now, because the band needed the
      // full rectangle.
      rect = inner;
      break;
    }
    case bmWindows: DrawBorderStyle(canvas, rect, lsLoweredExt); break;
  }
  // Comes after the switch so that it lies inside whatever the mode drew, also for an edge with no
  // sides chosen.
  BorderRing(canvas, rect, borderInnerWidth_, transparent);
  return rect;
}

void TLUXBevel::Assign(TPersistent* source) {
  if (auto* bevel = dynamic_cast<TLUXBevel*>(source)) {
    // The fields are copied directly, not through the setters, so the whole copy causes one
    // notice. The cached extents are left out because Change computes them anew.
    styleInner_ = bevel->styleInner_;
    styleOuter_ = bevel->styleOuter_;
    widthInner_ = bevel->widthInner_;
    widthOuter_ = bevel->widthOuter_;
    borderColor_ = bevel->borderColor_;
    borderInnerWidth_ = bevel->borderInnerWidth_;
    borderWidth_ = bevel->borderWidth_;
    borderSides_ = bevel->borderSides_;
    edgeStyle_ = bevel->edgeStyle_;
    lightColor_ = bevel->lightColor_;
    mode_ = bevel->mode_;
    shadowColor_ = bevel->shadowColor_;
    standardStyle_ = bevel->standardStyle_;
    windowEdge_ = bevel->windowEdge_;
    Change();
    return;
  }
  TLUXObject::Assign(source);
}
