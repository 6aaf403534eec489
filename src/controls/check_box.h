// The library's painted check box, the game's option boxes.
//
// State (unchecked, checked, grayed) is the one truth; Checked is read from it. The events keep
// apart what the player did from what the program did:
//
//   what happens                         OnChange   OnClick
//   Checked or State written in code     yes        no
//   a mouse click (or the accelerator    yes, then  yes
//     key followed by a click)
//   the space bar                        yes        no
//   a click on a read-only box           no         yes
//   anything while the form is read      no         no
//
// so that a handler bound to OnClick hears the player only, while the program may show a value
// without running that handler again. A click toggles unchecked -> checked (-> grayed, with
// AllowGrayed) -> unchecked.
//
// The glyph comes from the system's check-box pictures (the theme's, or the classic frame-control
// pictures drawn into a strip of GlyphSize squares) or from an image-list item holding the
// states' pictures side by side; the picture shown is always one the strip holds.
#pragma once

#include <windows.h>

#include <cstdint>

#include "controls/button_control.h"
#include "framework/stdctrls.h"  // TCheckBoxState

class TLUXCustomCheckBox : public TLUXButtonControl {
  DECLARE_CLASS(TLUXCustomCheckBox, TLUXButtonControl)
 public:
  // A tab stop, glyphs of 13 pixels, three pictures per image-list strip.
  explicit TLUXCustomCheckBox(TComponent* owner);

  // What every published check box shows (see TLUXCheckBox).
  static void DeclareCheckBoxProperties(TPropertyList& props);

  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool value) { allowGrayed_ = value; }
  TCheckBoxState State() const { return state_; }
  // A change redraws the glyph and, unless the form is being read, fires OnChange.
  void SetState(TCheckBoxState value);
  bool Checked() const { return GetChecked(); }
  // A change sets State (firing OnChange) and tells the parent (CM_CHANGED); never OnClick.
  void SetChecked(bool value) { SetCheckedValue(value); }
  // The states a picture strip from an image list holds; 0 counts as 1.
  uint8_t GlyphNumber() const { return glyphNumber_; }
  void SetGlyphNumber(uint8_t value);
  // The states the standard strip holds.
  uint8_t StandardStates() const { return standardStates_; }

  // The strip cell of the picture shown now.
  int GlyphIndex();
  // The theme's check-box state for a glyph index (the index taken within 0..17).
  static int ThemeStateOfIndex(int index);

  bool GetChecked() const override { return state_ == cbChecked; }
  void SetCheckedValue(bool value) override;
  virtual TCheckBoxState ReadState() { return state_; }
  virtual void Toggle();

  // The framework's click: toggles a box that may be changed, tells the parent, then OnClick.
  void Click() override;
  // Themes usable and CtlXP.
  bool IsThemed() override;
  void BuildStandardStrip() override;
  void BuildGlyphStrip() override;
  TLUXGlyphTextRects LayoutContent(TCanvas* canvas, const RECT& rect, uint16_t flags) override;
  void DrawContent(TCanvas* canvas) override;
  void DrawGlyph(TCanvas* canvas, const RECT& rect) override;
  void WndProc(TMessage& message) override;

 protected:
  void KeyDown(WORD& key, TShiftState shift) override;

 private:
  bool FromImageList() { return !ImageEmpty(); }
  void EnsureStrip();
  // The caption, or nullptr for none.
  const std::string* CaptionText(std::string& holder);

  bool allowGrayed_ = false;
  TCheckBoxState state_ = cbUnchecked;
  uint8_t standardStates_ = 3;
  uint8_t glyphNumber_ = 3;
};

class TLUXCheckBox : public TLUXCustomCheckBox {
  DECLARE_CLASS(TLUXCheckBox, TLUXCustomCheckBox)
 public:
  explicit TLUXCheckBox(TComponent* owner) : TLUXCustomCheckBox(owner) {}
  // The check box's properties, Checked and State.
  static void DeclareProperties(TPropertyList& props);
};
