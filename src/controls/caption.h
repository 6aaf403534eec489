// TLUXCaption: a caption with its own font and effect, published as Caption by fills and panels
// ("Caption.Font.Name", "Caption.FontFX.Angle", "Caption.Caption").
//
// Rotated text needs a TrueType face. When FontFX.Angle is not 0 and the font is not TrueType,
// a change of the effect switches the font to "Arial", and a change of the font puts the angle
// back to 0; either way the owner is then notified.
//
// DrawCaption works out the text-drawing flags and the text's place and hands the drawing to
// the effect-text procedures (TLUXEffectTextProcs: AlignTextRect and DrawFxText of
// effect_text.h; a test may put others in their place).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/caption_effects.h"
#include "controls/graphics_types.h"
#include "controls/lux_roots.h"
#include "framework/graphics.h"

struct TLUXEffectTextProcs {
  // The caption's rectangle placed in rect by alignment, as the caption measures with the
  // effect, font and DrawText flags.
  std::function<RECT(TCanvas* canvas, TFont* font, const std::string& caption, TLUXFxCaption* effect,
                     TLUXAlignment alignment, UINT drawTextFlags, bool showAccelChar, bool wordWrap, const RECT& rect)>
      AlignTextRect;
  // Draws the caption with the effect in textRect, clipped to clip when given.
  std::function<void(TCanvas* canvas, const std::string& caption, TLUX3DCaption* effect, const RECT* clip,
                     uint8_t effectFlags, UINT drawTextFlags, const RECT& textRect)>
      DrawFxText;
};
TLUXEffectTextProcs& LUXEffectTextProcs();

// DrawCaption flags.
constexpr uint16_t LUXCaptionEnabled = 0x02;
// Clip to the text rectangle moved by the offset.
constexpr uint16_t LUXCaptionClip = 0x08;
// Show "&" prefixes as underlines.
constexpr uint16_t LUXCaptionShowAccelChar = 0x10;

class TLUXCaption : public TLUXObject {
  DECLARE_CLASS(TLUXCaption, TLUXObject)
 public:
  TLUXCaption();
  ~TLUXCaption() override;

  // Alignment, Caption, Font, FontFX, MultiLine.
  static void DeclareProperties(TPropertyList& props);

  TLUXAlignment Alignment() const { return alignment_; }
  void SetAlignment(TLUXAlignment value);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  TFont* Font() const { return font_.get(); }
  // Copies the font given.
  void SetFont(TFont* font);
  TLUXFxCaption* FontFX() const { return fontFX_.get(); }
  // Copies the effect given.
  void SetFontFX(TLUXFxCaption* effect);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool value);

  void Assign(TPersistent* source) override;

  // Draws text in textRect with the caption's font, alignment and effect. Flags: 0x02 enabled,
  // 0x08 clip (to textRect moved by offset: x in the low, y in the high 16 bits), 0x10 show
  // "&" prefixes. The canvas brush becomes clear with the colour given.
  void DrawCaption(TCanvas* canvas, const std::string& text, RECT textRect, uint16_t flags, TColor color,
                   uint32_t offset);
  // The DrawText flags DrawCaption uses.
  UINT CaptionDrawTextFlags(uint16_t flags) const;

 private:
  void FontChanged(TObject* sender);

  TLUXAlignment alignment_ = agCenter;
  std::string caption_;
  std::unique_ptr<TFont> font_;
  std::unique_ptr<TLUXFxCaption> fontFX_;
  bool multiLine_ = false;
};
