// TLUXButtonControl: the base of the library's painted button-like windowed controls (the check
// box): a glyph taken from a strip of pictures side by side (the system's own check marks, drawn
// into a strip, or a picture of an image list) laid out beside the caption, a focus mark, the
// pressed look while the left button is down, sizing to the content (AutoSize) and painting
// through an off-screen bitmap (UseBitmap).
//
// A click runs the framework's Click; a descendant decides what it changes. A press on a control
// without the focus first moves the focus to it; when the focus does not come (the control cannot
// take it), the press is dropped and no click follows. User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "controls/caption_effects.h"
#include "controls/custom_control.h"
#include "controls/glyph_caption_layout.h"
#include "controls/glyph_text_layout.h"
#include "controls/graphics_types.h"

class TLUXButtonControl : public TLUXCustomControl {
  DECLARE_CLASS(TLUXButtonControl, TLUXCustomControl)
 public:
  // 105 x 17, the parent's colour, opaque, single clicks only.
  explicit TLUXButtonControl(TComponent* owner);
  ~TLUXButtonControl() override;

  TLUXGlyphTextLayout* Alignment() const { return alignment_.get(); }
  void SetAlignment(TLUXGlyphTextLayout* value) { alignment_->Assign(value); }
  bool DownGlyph() const { return downGlyph_; }
  void SetDownGlyph(bool value);
  bool UseBitmap() const { return useBitmap_; }
  void SetUseBitmap(bool value);
  bool GlyphFlat() const { return glyphFlat_; }
  void SetGlyphFlat(bool value);
  TLUX3DCaption* Font3D() const { return font3D_.get(); }
  void SetFont3D(TLUX3DCaption* value) { font3D_->Assign(value); }
  TLUXGlyphTextFocusStyle FocusStyle() const { return focusStyle_; }
  void SetFocusStyle(TLUXGlyphTextFocusStyle value);
  TColor FocusColor() const { return focusColor_; }
  void SetFocusColor(TColor value);
  bool UseFocusColor() const { return useFocusColor_; }
  void SetUseFocusColor(bool value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  uint8_t GlyphSize() const { return glyphSize_; }
  void SetGlyphSize(uint8_t value);
  TColor GlyphTransparentColor() const { return glyphTransparentColor_; }
  void SetGlyphTransparentColor(TColor value);
  bool GlyphTransparent() const { return glyphTransparent_; }
  void SetGlyphTransparent(bool value);

  // The glyph strip (nullptr until built; freed after each paint unless kept) and its cells.
  TBitmap* GlyphStrip() const { return strip_.get(); }
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  // Cells in the strip (0 without one).
  int CellCount() const;
  // Whether the strip is freed after each paint (it is, unless a descendant keeps it).
  bool FreeStripAfterPaint() const { return freeAfterPaint_; }
  void SetFreeStripAfterPaint(bool value) { freeAfterPaint_ = value; }
  // The rectangles of the last layout: glyph and caption together, the caption, the glyph.
  const TLUXGlyphTextRects& LayoutRects() const { return layout_; }
  bool Pressed() const { return pressed_; }

  // The overridable operations.
  virtual bool IsReadOnlyControl() { return readOnly_; }
  virtual bool IsPressed() { return pressed_; }
  virtual void BuildStandardStrip() {}
  virtual bool GetChecked() const { return false; }
  virtual void SetCheckedValue(bool) {}
  virtual void CaptionChanged() {}
  virtual bool CanModify() { return !readOnly_; }
  virtual bool IsDownGlyph() { return downGlyph_; }
  // Sizes the control to its glyph and caption (AutoSize; not while loading).
  void AdjustSize() override;
  // Frees the strip and builds it again (the base: an empty strip, then the standard one).
  virtual void BuildGlyphStrip();
  // Lays the glyph and the caption out in rect and (unless measuring) draws them.
  virtual TLUXGlyphTextRects LayoutContent(TCanvas* canvas, const RECT& rect, uint16_t flags) = 0;
  // Draws the glyph and the caption on the canvas (the background is already there).
  virtual void DrawContent(TCanvas* canvas) = 0;
  // Draws the glyph alone, over its background.
  virtual void DrawGlyph(TCanvas* canvas, const RECT& rect) = 0;

  bool IsReadOnly() override { return IsReadOnlyControl(); }
  void WndProc(TMessage& message) override;

  TNotifyEvent OnChange;

 protected:
  void Paint() override;
  void MouseEnter() override;
  void MouseExit() override;
  // The strip the base and its descendants build.
  void SetStrip(std::unique_ptr<TBitmap> strip, int cellWidth, int cellHeight);
  void FreeStrip();
  // The focus mark around the rectangle: dotted in FocusColor, or the system's focus rectangle.
  void DrawFocusMark(TCanvas* canvas, const RECT& rect);
  // Covers the glyph's rectangle with what lies behind the control (its parent's picture when
  // transparent, else its colour).
  void PaintGlyphBackground(TCanvas* canvas, const RECT& rect);
  void SetLayoutRects(const TLUXGlyphTextRects& rects) { layout_ = rects; }
  // Redraws the glyph now (pressed look, flat hot look) on the control's own canvas.
  void RedrawGlyph();
  // The focus guard: raised while the control moves the focus to itself.
  bool FocusGuard() const { return focusGuard_; }

 private:
  void Repaint3D();
  bool PressWithoutFocus(TMessage& message);

  std::unique_ptr<TLUXGlyphTextLayout> alignment_;
  bool downGlyph_ = false;
  bool pressed_ = false;
  bool freeAfterPaint_ = true;
  bool useBitmap_ = false;
  bool focusGuard_ = false;
  bool glyphFlat_ = false;
  std::unique_ptr<TLUX3DCaption> font3D_;
  TLUXGlyphTextFocusStyle focusStyle_ = fcText;
  TColor focusColor_ = 0x808080;
  bool useFocusColor_ = false;
  bool readOnly_ = false;
  std::unique_ptr<TBitmap> strip_;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  uint8_t glyphSize_ = 0;
  TColor glyphTransparentColor_ = clOlive;
  bool glyphTransparent_ = false;
  bool sizing_ = false;
  TLUXGlyphTextRects layout_;
};
