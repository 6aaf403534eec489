// The skinned push buttons: TSkinButton (framework buttons, the library's TLUXButton among them,
// and bare "Button" windows), TSkinBitButton (framework bitmap buttons, known by their published
// "Glyph", "NumGlyphs", "Layout", "Margin", "Spacing" and "Default") and TSkinSpeedButton
// (windowless speed buttons). Each paints a frame of the skin's 5-frame "Buttons" strip:
// 1 normal, 2 pressed, 3 disabled, 4 hot or focused, 5 default. A skin without the Buttons image
// leaves buttons to their own painting.
//
// A skinned button takes the mouse press itself: the native button never sees it, the framework
// control's OnMouseDown fires with the press, and the release clicks it (a framework control's
// Click, a bare button's WM_COMMAND posted to its parent), so a click is reported once.
#pragma once

#include <windows.h>

#include "skin/skin_bitmap.h"
#include "skin/skin_control.h"

class TSkinButton : public TSkinControl {
  DECLARE_CLASS(TSkinButton, TSkinControl)
 public:
  using TSkinControl::TSkinControl;

  void AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) override;
  bool BeforeMessage(TMessage& message) override;
  void AfterMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;

  // The strip frame for these facts (focus, default, ButtonState's bits, enabled).
  static int ButtonFrame(bool focused, bool isDefault, int buttonState, bool enabled);
  // The caption with its first "||" turned into a line break.
  static std::u16string CaptionLines(const std::u16string& caption);

  bool MultiLine = false;

 protected:
  // The skin has the push-button strip ("Buttons" image).
  bool HasImage() const;
  // The text colour of a frame (framework control: its font's colour unless the skin gives one).
  COLORREF TextColour(int frame) const;
  // The face of a frame on the work bitmap.
  void DrawFace(HDC dc, const RECT& rect, int frame);
  // Shows the button hot and makes it the window's hot control.
  void MakeHot();
  void Press(const TMessage& message);
  void ClickControl();

  TSkinBitmap work_;
};

// Where a button's glyph and text go. Layout 0 glyph left, 1 glyph right, 2 glyph top, 3 glyph
// bottom; Margin and Spacing -1 mean automatic; Centred: the control's alignment is centred
// (or a speed button, which has none and counts as not centred); SpeedButton adds 1 to a margin
// computed from a given spacing.
struct TGlyphLayoutRequest {
  int Layout = 0;
  int Margin = -1;
  int Spacing = -1;
  int Width = 0, Height = 0;
  int GlyphWidth = 0, GlyphHeight = 0;
  int TextWidth = 0, TextHeight = 0;
  bool Centred = false;
  bool SpeedButton = false;
};
struct TGlyphLayoutResult {
  POINT Glyph{0, 0};
  POINT Text{0, 0};
  // DT_LEFT, DT_RIGHT (glyph right) or DT_CENTER (glyph above or below).
  UINT TextAlignment = DT_LEFT;
};
TGlyphLayoutResult LayoutGlyphAndText(const TGlyphLayoutRequest& request);

class TSkinBitButton : public TSkinButton {
  DECLARE_CLASS(TSkinBitButton, TSkinButton)
 public:
  using TSkinButton::TSkinButton;
  void Draw(HDC dc, const RECT& rect) override;

 protected:
  // Glyph and caption laid out on dc (the face already drawn); glyphFrame 1 up, 2 disabled
  // (drawn grey), 3 pressed.
  void DrawGlyphAndText(HDC dc, const RECT& rect, int glyphFrame, bool speedButton, bool enabled);
};

class TSkinSpeedButton : public TSkinBitButton {
  DECLARE_CLASS(TSkinSpeedButton, TSkinBitButton)
 public:
  using TSkinBitButton::TSkinBitButton;
  // Attaches to a windowless speed button (its WindowProc is hooked).
  void AttachSpeedButton(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas);
  bool BeforeMessage(TMessage& message) override;
  void AfterMessage(TMessage& message) override;
  void PaintNow(HDC dc) override;
  void Draw(HDC dc, const RECT& rect) override;

  // The strip frame of a speed button; -1 when a flat button shows no face in it.
  static int SpeedButtonFrame(int buttonState, bool enabled, bool down);
};
