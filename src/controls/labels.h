// The library's windowless text controls:
//
//  - TLUXBaseLabel: what every label shares: a caption sized to its text (AutoSize, on), alignment,
//    DrawText options, accelerators that focus a FocusControl, and twinkling (the caption hidden
//    and shown in turn by a timer, or drawn in TwinkleColor while hidden).
//  - TLUXCustomLabel / TLUXLabel: a caption drawn with a font effect (FontFX: 3-D looks, tracing,
//    turned text) inside an optional bevel. The jackpot bar's level titles and the option panel's
//    turned "Options" tab are such labels.
//  - TLUXCustomSimpleLabel / TLUXSimpleLabel: a caption with a 3-D font (Font3D), optional font
//    smoothing, and link behaviour: a click opens the label's address through the shell.
//
// A transparent label draws only its text over what its parent painted; an opaque one fills its
// rectangle with Color first. A rotated caption needs a TrueType font: a label refuses the
// combination by switching the font to "Arial" (the effect turned) or the angle back to 0 (the
// font changed).
//
// Links open only web and mail addresses ("http:", "https:", "mailto:", or "www." taken as
// "http://www."; a text with an at sign and no scheme as "mailto:"): anything else in a caption
// or address, a file or a program, is never handed to the shell. The shell's open operation is
// reached through LUXShellOpen, which tests put their own in place of.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "controls/bevel.h"
#include "controls/caption_effects.h"
#include "controls/graphic_control_bases.h"
#include "controls/graphics_types.h"
#include "framework/graphics.h"

class TLUXTimer;

enum TLUXLabelOption { loPathEllipsis, loEndEllipsis, loEditControl };
using TLUXLabelOptions = TSet<TLUXLabelOption>;
extern const TEnumInfo LUXLabelOptionInfo;
enum TLUXJumpModes { jmInternet, jmApplication, jmNone, jmCustom };
extern const TEnumInfo LUXJumpModesInfo;

// The DrawText flags of label options: path ellipsis 0x4000, end ellipsis 0x8000, edit-control
// line breaking 0x2000.
UINT LabelOptionsDrawTextFlags(TLUXLabelOptions options);

// The shell's open operation on a target, with the application's window and a normal show; the
// shell's result (above 32 on success).
using TLUXShellOpenProc = INT_PTR (*)(const std::string& target);
extern TLUXShellOpenProc LUXShellOpen;
// The address a link opens: a web or mail address as written ("www." gains "http://"), a text
// with an at sign and no scheme as "mailto:" + text; empty for anything else.
std::string LUXLinkAddress(const std::string& text);

class TLUXBaseLabel : public TLUXBaseGraphicControl {
  DECLARE_CLASS(TLUXBaseLabel, TLUXBaseGraphicControl)
 public:
  // Transparent, AutoSize, accelerators shown.
  explicit TLUXBaseLabel(TComponent* owner);
  ~TLUXBaseLabel() override;

  // The properties every published label shares: About, Alignment, AutoSize, Color, FocusControl,
  // MultiLine, OnMouseEnter, OnMouseExit, Options, ShowAccelChar, Transparent, Twinkle,
  // TwinkleColor, TwinkleInVisible, TwinkleVisible.
  static void DeclareLabelProperties(TPropertyList& props);

  // Boolean properties by index: 0 AutoSize, 1 MultiLine, 2 ShowAccelChar, 3 Twinkle.
  bool LabelFlag(int index) const;
  void SetLabelFlag(int index, bool value);
  void SetAutoSize(bool value) override { SetLabelFlag(0, value); }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool value) { SetLabelFlag(1, value); }
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value) { SetLabelFlag(2, value); }
  bool Twinkle() const { return twinkle_; }
  void SetTwinkle(bool value) { SetLabelFlag(3, value); }
  TLUXAlignment Alignment() const { return alignment_; }
  void SetAlignment(TLUXAlignment value);
  TLUXLabelOptions Options() const { return options_; }
  void SetOptions(TLUXLabelOptions value);
  // Milliseconds the caption shows and hides while twinkling; they apply from the next period.
  int32_t TwinkleVisible() const { return twinkleVisible_; }
  void SetTwinkleVisible(int32_t value) { twinkleVisible_ = value; }
  int32_t TwinkleInVisible() const { return twinkleInVisible_; }
  void SetTwinkleInVisible(int32_t value) { twinkleInVisible_ = value; }
  // The caption's colour while hidden; clNone draws nothing then.
  TColor TwinkleColor() const { return twinkleColor_; }
  void SetTwinkleColor(TColor value);
  // The twinkle timer draws from the application's shared pool (set before Twinkle).
  bool UseGlobalTimer() const { return useGlobalTimer_; }
  void SetUseGlobalTimer(bool value) { useGlobalTimer_ = value; }
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);
  // Whether the caption shows in the current twinkle period.
  bool TwinkleShown() const { return twinkleShown_; }
  // The twinkle timer (nullptr while Twinkle is off).
  TLUXTimer* TwinkleTimer() const { return twinkleTimer_.get(); }

  virtual std::string GetLabelText() { return Caption(); }
  // The font or an effect changed: the paint canvas takes the font, and the label repaints.
  virtual void FontChanged(TObject* sender);
  // AdjustSize, then the repaint of a transparent or opaque control.
  void RepaintRequest() override;
  bool PaintsNothing() override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void WndProc(TMessage& message) override;

 protected:
  // Flips the twinkle phase and gives the timer the length of the new period.
  void TwinkleStep(TObject* sender);
  // While set, the label's own sizing does not size it again.
  bool Sizing() const { return sizing_; }
  bool& SizingFlag() { return sizing_; }
  // The colour the caption is drawn in now: the font's, TwinkleColor while hidden (clNone: none).
  bool CaptionColorNow(TColor& color);
  // The client area filled with the label's colour, unless the label is transparent.
  void FillBackground(TCanvas* canvas, const RECT& client);
  // The text flags of the caption: the options', the alignment's, word breaks, tabs, and no
  // prefix when accelerators are not shown.
  UINT CaptionTextFlags() const;
  // The canvas takes the label's colour and the caption's colour now; false when the caption is
  // not drawn at this moment (twinkling off with no twinkle colour).
  bool SetCaptionColours(TCanvas* canvas);

 private:
  bool showAccelChar_ = true;
  bool twinkle_ = false;
  bool multiLine_ = false;
  TLUXAlignment alignment_ = agTopLeft;
  TLUXLabelOptions options_;
  std::unique_ptr<TLUXTimer> twinkleTimer_;
  int32_t twinkleVisible_ = 700;
  int32_t twinkleInVisible_ = 700;
  TColor twinkleColor_ = clNone;
  bool useGlobalTimer_ = false;
  TWinControl* focusControl_ = nullptr;
  bool twinkleShown_ = true;
  bool sizing_ = false;
};

class TLUXCustomLabel : public TLUXBaseLabel {
  DECLARE_CLASS(TLUXCustomLabel, TLUXBaseLabel)
 public:
  explicit TLUXCustomLabel(TComponent* owner);
  ~TLUXCustomLabel() override;

  TLUXBevel* Bevel() const { return bevel_.get(); }
  void SetBevel(TLUXBevel* value);
  TLUXFxCaption* FontFX() const { return fontFX_.get(); }
  void SetFontFX(TLUXFxCaption* value);

  void FontChanged(TObject* sender) override;
  bool PaintsNothing() override;

 protected:
  void Paint() override;
  // Sized to the caption with its effect and frame (a turned caption also gets its start point).
  void AdjustSize() override;

 private:
  std::unique_ptr<TLUXBevel> bevel_;
  std::unique_ptr<TLUXFxCaption> fontFX_;
};

class TLUXLabel : public TLUXCustomLabel {
  DECLARE_CLASS(TLUXLabel, TLUXCustomLabel)
 public:
  explicit TLUXLabel(TComponent* owner) : TLUXCustomLabel(owner) {}
  // The shared label properties, Bevel and FontFX.
  static void DeclareProperties(TPropertyList& props);
};

class TLUXCustomSimpleLabel : public TLUXBaseLabel {
  DECLARE_CLASS(TLUXCustomSimpleLabel, TLUXBaseLabel)
 public:
  explicit TLUXCustomSimpleLabel(TComponent* owner);
  ~TLUXCustomSimpleLabel() override;

  TLUX3DCaption* Font3D() const { return font3D_.get(); }
  void SetFont3D(TLUX3DCaption* value);
  // The address a link opens (the caption when blank).
  const std::string& Jump() const { return jump_; }
  void SetJump(const std::string& value) { jump_ = value; }
  // The font's colour while the left button is down on a link, and otherwise.
  TColor ActiveColor() const { return activeColor_; }
  void SetActiveColor(TColor value) { activeColor_ = value; }
  TColor InActiveColor() const { return inActiveColor_; }
  void SetInActiveColor(TColor value) { inActiveColor_ = value; }
  bool JumpUnderline() const { return jumpUnderline_; }
  void SetJumpUnderline(bool value) { jumpUnderline_ = value; }
  TLUXJumpModes JumpMode() const { return jumpMode_; }
  // A link mode colours and underlines the caption and shows the hand pointer; jmNone puts
  // them back.
  void SetJumpMode(TLUXJumpModes value);
  // Antialiased text: the font is made again with the antialiased quality (off: the default
  // quality), only when its quality differs.
  bool FontSmoothing() const { return fontSmoothing_; }
  void SetFontSmoothing(bool value);
  int32_t ClickCount() const { return clickCount_; }

  void FontChanged(TObject* sender) override;
  void Loaded() override;
  void DefineProperties(TFiler* filer) override;

 protected:
  void Paint() override;
  void AdjustSize() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Click() override;

 private:
  void ApplyFontSmoothing();
  bool LinkMode() const { return jumpMode_ == jmInternet || jumpMode_ == jmApplication || jumpMode_ == jmCustom; }

  std::unique_ptr<TLUX3DCaption> font3D_;
  std::string jump_;
  TColor activeColor_ = clPurple;
  TColor inActiveColor_ = clBlue;
  bool storedLink_ = false;
  bool jumpUnderline_ = true;
  TLUXJumpModes jumpMode_ = jmNone;
  int32_t clickCount_ = 0;
  bool fontSmoothing_ = false;
  bool smoothing_ = false;
};

class TLUXSimpleLabel : public TLUXCustomSimpleLabel {
  DECLARE_CLASS(TLUXSimpleLabel, TLUXCustomSimpleLabel)
 public:
  explicit TLUXSimpleLabel(TComponent* owner) : TLUXCustomSimpleLabel(owner) {}
  // The shared label properties, ActiveColor, Font3D, FontSmoothing, InActiveColor, Jump,
  // JumpMode, JumpUnderline.
  static void DeclareProperties(TPropertyList& props);
};
