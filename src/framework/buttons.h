// The speed button: a windowless button with a caption and an optional glyph, which can stay
// down and work as one of a group (GroupIndex: pressing one lets the others of the group up).
#pragma once

#include <windows.h>

#include <memory>

#include "framework/controls.h"

class TBitmap;

class TSpeedButton : public TGraphicControl {
  DECLARE_CLASS(TSpeedButton, TGraphicControl)
 public:
  explicit TSpeedButton(TComponent* owner);
  ~TSpeedButton() override;
  static void DeclareProperties(TPropertyList& props);

  // Up to four images side by side: up, disabled, pressed, down.
  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(TBitmap* glyph);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  bool Down() const { return down_; }
  // Only a button of a group (GroupIndex > 0) stays down; the last one down of a group stays
  // down unless AllowAllUp.
  void SetDown(bool value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value) { allowAllUp_ = value; }
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  // Whether the mouse is over the button (a flat button shows its frame then).
  bool MouseInControl() const { return mouseIn_; }
  // Pressed by the mouse and not yet released.
  bool Pressed() const { return pressed_; }

  void Click() override;
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void UpdateExclusive();
  std::unique_ptr<TBitmap> glyph_;
  int numGlyphs_ = 1;
  bool down_ = false;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool flat_ = false;
  bool mouseIn_ = false;
  bool pressed_ = false;
  bool dragging_ = false;
};
