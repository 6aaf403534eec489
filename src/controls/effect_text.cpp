/*
 * Measures, places and draws captions whose effects are made of several shifted copies of the
 * text. Both measuring functions go through MeasureWithMargin, which adds the room the copies
 * take, and AlignTextRect builds on that result. For a rotated caption, measuring also writes the
 * start point into the effect, and DrawFxText reads it back, so such a caption has to be measured
 * again after its text, font or angle changes and before it is drawn. FxTextWidth and FxLineHeight
 * serve single runs of text and use the narrower RunDepth. Measuring works on the screen's device
 * context, drawing on the canvas's.
 */
#include "controls/effect_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "controls/gdi_scopes.h"
#include "controls/gradient_drawing.h"
#include "controls/rect_procedures.h"
#include "controls/window_placement.h"
#include "framework/scope_guards.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// How the caption is drawn: 0 a plain 3-D caption, 1 an effect caption without rotation (moved by
// its start point), 2 a rotated one.
int EffectKind(TLUX3DCaption* effect) {
  auto* fx = dynamic_cast<TLUXFxCaption*>(effect);
  if (!fx) return 0;
  return fx->Angle() != 0 ? 2 : 1;
}

// Relies on the order of the TLUXThreeDStyle values: the styles that use both depths have to stand
// together between these two.
bool IsShadowLightStyle(TLUXThreeDStyle style) { return style >= tdSunkenShadow && style <= tdPColorRaised; }

// The pixels an effect adds at the right and bottom of its text.
int EffectDepth(TLUX3DCaption* effect) {
  // With light 1 and shadow 3, tdRaised takes 1 pixel, tdRaisedShadow 4 and tdShadow 3.
  const int light = effect->LightDepth(), shadow = effect->ShadowDepth();
  const TLUXThreeDStyle style = effect->Style();
  if (style == tdSunken || style == tdRaised) return light;
  if (IsShadowLightStyle(style)) return light + shadow;
  if (style >= tdShadow) return shadow;
  return 0;
}

// The same for a run of text in a scrolling line, where only the drawn copies count (outlines
// and extrusions draw inside the text's own width).
int RunDepth(TLUX3DCaption* effect) {
  const TLUXThreeDStyle style = effect->Style();
  if (style == tdSunken || style == tdRaised || IsShadowLightStyle(style) || style == tdShadow)
    return EffectDepth(effect);
  return 0;
}

// Half the depth, by which a rotated caption's start point moves back toward the box's corner.
int DepthCorrection(TLUX3DCaption* effect) {
  // With light 3 and shadow 4, tdRaisedShadow gives 7 / 2 - 1 = 2.
  const int light = effect->LightDepth(), shadow = effect->ShadowDepth();
  int d = 0;
  switch (effect->Style()) {
    case tdSunken:
    case tdRaised:
      d = light / 2 - 1;
      break;
    case tdSunkenShadow:
    case tdRaisedShadow:
    case tdPColorSunken:
    case tdPColorRaised:
      d = (light + shadow) / 2 - 1;
      break;
    case tdShadow:
    case tdExtrude:
    case tdExtrudeEnh:
      d = shadow / 2 - 1;
      break;
    default:
      break;
  }
  // A depth of 0 or 1 works out as -1 above; without the limit the start point would move away
  // from the corner.
  return std::max(d, 0);
}

// The screen's device context with a font selected.
class TScreenText {
 public:
  explicit TScreenText(TFont* font) : screen_(nullptr), font_(screen_.Get(), font ? font->Handle() : nullptr) {}
  HDC Get() const { return screen_.Get(); }

 private:
  // Has to stay ahead of font_: members are built in this order and destroyed in reverse, so the
  // font has a device context to be selected into and lets go of it while it is still held.
  TReleaseDC screen_;
  TSelectObject font_;
};

// Extra pixels between characters while it lives.
class TCharacterExtra {
 public:
  TCharacterExtra(HDC dc, int extra) : dc_(dc), previous_(SetTextCharacterExtra(dc, extra)) {}
  ~TCharacterExtra() { SetTextCharacterExtra(dc_, previous_); }
  // A copy would put the old spacing back a second time.
  TCharacterExtra(const TCharacterExtra&) = delete;
  TCharacterExtra& operator=(const TCharacterExtra&) = delete;

 private:
  HDC dc_;
  int previous_;
};

int DrawTextIn(HDC dc, const std::string& text, RECT& rect, UINT flags) {
  // DrawTextExA takes a writable buffer, so the text is copied. The length passed leaves out the
  // closing zero.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  return DrawTextExA(dc, buffer.data(), static_cast<int>(text.size()), &rect, flags, nullptr);
}

// The device context of the canvas with its font and text colour selected and its background
// mode following the brush.
HDC PrepareCanvasText(TCanvas* canvas) {
  canvas->TextExtent(std::string());  // selects the font and its colour
  const HDC dc = canvas->Handle();
  TBrush* brush = canvas->Brush();
  SetBkMode(dc, brush->Style() == bsClear ? TRANSPARENT : OPAQUE);
  SetBkColor(dc, ColorToRGB(brush->Color()));
  return dc;
}

// An unrotated caption is measured by DrawText itself. A rotated one is measured as a single line
// by its extent, so the DrawText flags, word wrap and accelerator marks have no influence on it.
void MeasureWithMargin(TFont* font, const std::string& caption, TLUX3DCaption* effect, int margin,
                       UINT drawTextFlags, bool wordWrap, bool showAccelChar, RECT& rect) {
  const TScreenText screen(font);
  const HDC dc = screen.Get();
  const int kind = effect ? EffectKind(effect) : 0;
  const int depth = effect ? EffectDepth(effect) : 0;
  const TCharacterExtra tracing(dc, effect ? effect->Tracing() : 0);
  // A blank has the height of a line, so a caption with nothing to show still gets a box of usable
  // height.
  const std::string text = caption.empty() || (caption == "&" && showAccelChar) ? std::string(" ") : caption;
  if (kind != 2) {
    UINT flags = drawTextFlags | DT_CALCRECT | DT_EXPANDTABS;
    if (wordWrap) flags |= DT_WORDBREAK;
    if (!showAccelChar) flags |= DT_NOPREFIX;
    DrawTextIn(dc, text, rect, flags);
    rect.right += depth;
    rect.bottom += depth;
  } else {
    auto* fx = static_cast<TLUXFxCaption*>(effect);
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    // Half the text without the depth: the start point below centres the text itself, while the
    // box also has room for the copies.
    const int hw = size.cx / 2, hh = size.cy / 2;
    RECT box = RotatedRectBounds(RECT{0, 0, size.cx + depth, size.cy + depth}, fx->Angle());
    const double radians = fx->Angle() * Pi / 180;
    const double s = std::sin(radians), c = std::cos(radians);
    const double mx = (box.left + box.right) / 2.0, my = (box.top + box.bottom) / 2.0;
    const int d = DepthCorrection(effect);
    // Seen from its start point, the middle of the turned text lies at (hw*c + hh*s, hh*c - hw*s),
    // with y running down; taking that from the middle of the box gives the start. For a 100 x 20
    // text at 90 degrees, hw is 50 and hh 10, so the text starts 10 left of the middle and 50
    // below it, and runs upward.
    fx->SetPosX(static_cast<int>(std::nearbyint(mx - hw * c - hh * s)) - d);
    fx->SetPosY(static_cast<int>(std::nearbyint(my + hw * s - hh * c)) - d);
    // Moved after the start point is worked out: PosX and PosY stay relative to the box's corner,
    // and DrawFxText adds them to the text rectangle.
    OffsetRect(&box, rect.left, rect.top);
    rect = box;
  }
  rect.right += margin;
  rect.bottom += margin;
}

}  // namespace

void MeasureFxText(TFont* font, const std::string& caption, TLUX3DCaption* effect, int borderWidth,
                   UINT drawTextFlags, bool wordWrap, bool showAccelChar, RECT& rect) {
  MeasureWithMargin(font, caption, effect, borderWidth * 2, drawTextFlags, wordWrap, showAccelChar, rect);
}

void CalcFxTextRect(TFont* font, const std::string& caption, TLUX3DCaption* effect, int borderWidth,
                    UINT drawTextFlags, bool wordWrap, bool showAccelChar, RECT& rect) {
  // With a border of 2 this adds 6 pixels to the width and height, where MeasureFxText adds 4.
  MeasureWithMargin(font, caption, effect, (borderWidth + 1) * 2, drawTextFlags, wordWrap, showAccelChar, rect);
}

RECT AlignTextRect(TFont* font, const std::string& caption, TLUX3DCaption* effect, TLUXAlignment alignment,
                   bool wordWrap, bool showAccelChar, int borderWidth, const RECT& rect, UINT drawTextFlags) {
  // Measuring starts from a copy of rect, so a wrapping caption is limited to the width of the
  // rectangle it is placed in.
  RECT measured = rect;
  MeasureFxText(font, caption, effect, borderWidth, drawTextFlags, wordWrap, showAccelChar, measured);
  RECT outer = rect;
  outer.bottom -= 1;
  return AlignRect(alignment, measured, outer);
}

int FxTextWidth(const std::string& text, TLUX3DCaption* effect, TFont* font) {
  if (!effect) return 0;
  const TScreenText screen(font);
  const TCharacterExtra tracing(screen.Get(), effect->Tracing());
  SIZE size{0, 0};
  // The extent counts the characters as they stand; an accelerator mark adds its own width.
  GetTextExtentPoint32A(screen.Get(), text.data(), static_cast<int>(text.size()), &size);
  return size.cx + RunDepth(effect);
}

int FxLineHeight(TLUX3DCaption* effect, TFont* font) {
  const TScreenText screen(font);
  SIZE size{0, 0};
  GetTextExtentPoint32A(screen.Get(), "W", 1, &size);
  return size.cy + (effect ? RunDepth(effect) : 0);
}

void DrawFxText(TCanvas* canvas, const std::string& caption, TLUX3DCaption* effect, const RECT* clip,
                uint8_t effectFlags, UINT drawTextFlags, const RECT& textRect) {
  // Returning here also leaves the canvas's font and brush untouched.
  if (!canvas || IsRectEmpty(&textRect)) return;
  if (!effect) {
    RECT r = textRect;
    DrawTextIn(PrepareCanvasText(canvas), caption, r, drawTextFlags);
    return;
  }
  const int kind = EffectKind(effect);
  HDC dc = canvas->Handle();

  // The clip rectangle is in device coordinates; the text rectangle is in the canvas's own.
  std::optional<TLUXClipToRect> clipping;
  // The clipping object lives until the function returns, so it covers the copies drawn below;
  // without the flag it stays empty.
  if (effectFlags & LUXTextClip) {
    RECT area = textRect;
    // A given clip is used unchanged. The text rectangle is converted as two points, its upper
    // left and lower right corners.
    if (clip)
      area = *clip;
    else
      LPtoDP(dc, reinterpret_cast<POINT*>(&area), 2);
    clipping.emplace(dc, area, nullptr);
  }

  TLUXThreeDStyle style = effect->Style();
  TColor face;
  if ((effectFlags & LUXTextEnabled) || effect->DisabledStyle() == dsNone) {
    // The two tdPColor styles take their face from the brush, the others from the font.
    face = style == tdPColorSunken || style == tdPColorRaised ? canvas->Brush()->Color() : canvas->Font()->Color();
  } else {
    face = clGrayText;
    // ds3d turns the caption sunken in any case, dsAuto only with LUXTextDisabledSunken. Otherwise
    // the style stays and just the face turns grey.
    if (effect->DisabledStyle() == ds3d || (effect->DisabledStyle() == dsAuto && (effectFlags & LUXTextDisabledSunken)))
      style = tdSunken;
  }

  RECT work = textRect;
  if (kind == 2) {
    auto* fx = static_cast<TLUXFxCaption*>(effect);
    LOGFONTA lf{};
    if (GetObjectA(canvas->Font()->Handle(), sizeof lf, &lf) != 0) {
      // GDI counts these angles in tenths of a degree, so 45 becomes 450. The value is set, not
      // added, so drawing again with the already turned font does not turn it further.
      lf.lfEscapement = lf.lfOrientation = fx->Angle() * 10;
      canvas->Font()->SetHandle(CreateFontIndirectA(&lf));
    }
  }
  if (kind != 0) {
    auto* fx = static_cast<TLUXFxCaption*>(effect);
    // Only the left and top move. For an unrotated effect caption the rectangle DrawText gets is
    // therefore smaller by the start offset, with its right and bottom edges in place.
    work.left += fx->PosX();
    work.top += fx->PosY();
  }

  // With an opaque background each copy would wipe out the ones drawn before it.
  canvas->Brush()->SetStyle(bsClear);
  // Has to follow the font and brush changes above, because it selects the font and takes the
  // background mode from the brush.
  dc = PrepareCanvasText(canvas);
  const int tracing = effect->Tracing();
  if (tracing != 0) SetTextCharacterExtra(dc, tracing);

  const int light = effect->LightDepth(), shadow = effect->ShadowDepth();
  const TColor lightColor = effect->LightColor(), shadowColor = effect->ShadowColor();
  // The offsets add up: each call moves work on from where the last one left it, so the steps in
  // the styles below are relative, and their order decides both the position and what lies on top.
  auto output = [&](int dx, int dy, TColor color) {
    OffsetRect(&work, dx, dy);
    SetTextColor(dc, ColorToRGB(color));
    if (kind == 2) {
      ExtTextOutA(dc, work.left, work.top, 0, nullptr, caption.data(), static_cast<UINT>(caption.size()), nullptr);
    } else {
      RECT r = work;
      DrawTextIn(dc, caption, r, drawTextFlags);
    }
  };

  // An extrusion is a row of copies one pixel apart, ending under the face. With shadow 3,
  // toBottomRight starts at (4, 4), draws copies at 3, 2 and 1 and the face at (1, 1); toTopLeft
  // starts at 0, draws at 1, 2 and 3 and puts the face at (3, 3).
  int extrudeX = 0, extrudeY = 0;
  if (style == tdExtrude || style == tdExtrudeEnh) {
    switch (effect->Orientation()) {
      case toBottomLeft:
        extrudeX = 1, extrudeY = -1;
        OffsetRect(&work, 0, shadow + 1);
        break;
      case toBottomRight:
        extrudeX = -1, extrudeY = -1;
        OffsetRect(&work, shadow + 1, shadow + 1);
        break;
      case toTopLeft:
        extrudeX = 1, extrudeY = 1;
        break;
      case toTopRight:
        extrudeX = -1, extrudeY = 1;
        OffsetRect(&work, shadow + 1, 0);
        break;
    }
  }

  switch (style) {
    case tdNone:
      output(0, 0, face);
      break;
    case tdSunken:
      // Narrowed by the depth, so that the copy shifted furthest right still ends at the text
      // rectangle's edge, which matters for centred and right-aligned text. The styles below do
      // the same with their own depth.
      work.right -= light;
      output(light, light, lightColor);
      output(-light, -light, face);
      break;
    case tdRaised:
      work.right -= light;
      output(0, 0, lightColor);
      output(light, light, face);
      break;
    case tdSunkenShadow:
    case tdPColorSunken:
      work.right -= light + shadow;
      // With light 1 and shadow 2 the shadow copy lands at 0, the light one at 3 and the face at
      // 2.
      output(0, 0, shadowColor);
      output(shadow + light, shadow + light, lightColor);
      output(-light, -light, face);
      break;
    case tdRaisedShadow:
    case tdPColorRaised:
      work.right -= light + shadow;
      // The same depths give the shadow copy at 3, the light one at 0 and the face at 1.
      output(light + shadow, light + shadow, shadowColor);
      output(-light - shadow, -light - shadow, lightColor);
      output(light, light, face);
      break;
    case tdShadow:
      work.right -= shadow;
      output(shadow, shadow, shadowColor);
      output(-shadow, -shadow, face);
      break;
    case tdOutline: {
      BeginPath(dc);
      // Between BeginPath and EndPath the text is recorded, not painted. It is moved by half the
      // pen width because the stroke spreads to both sides of the outline.
      output(shadow / 2, shadow / 2, face);
      EndPath(dc);
      // Declared before the selection, so the pen is deselected before it is destroyed.
      const TGdiObject<HPEN> pen(CreatePen(PS_SOLID, shadow, ColorToRGB(face)));
      const TSelectObject selected(dc, pen.Get());
      StrokePath(dc);
      break;
    }
    case tdExtrude:
      for (int k = 0; k < shadow; ++k) output(extrudeX, extrudeY, shadowColor);
      output(0, 0, face);
      break;
    case tdExtrudeEnh:
      // With shadow 4 the blend step runs 3, 2, 1, 0 out of 4, the last copy lying next to the
      // face. A shadow of 0 skips the loop, so BlendColor gets no zero total from here.
      for (int k = shadow; k >= 1; --k) output(extrudeX, extrudeY, BlendColor(shadowColor, lightColor, k - 1, shadow));
      output(0, 0, face);
      break;
  }

  // The device context outlives this call; spacing or colour left over would show in the next text
  // drawn on it.
  if (tracing != 0) SetTextCharacterExtra(dc, 0);
  SetTextColor(dc, ColorToRGB(canvas->Font()->Color()));
}
