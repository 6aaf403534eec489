// LED meters: TLUXLED, the renderer that draws a text as a row of sixteen-segment cells (lit
// segments in ActiveColor over a dimmed checker pattern of every segment), and the windowless
// label that shows its caption or a number through one (TLUXLEDCustomLabel, published as
// TLUXLEDLabel; the jackpot meters are four of them).
//
// Cell geometry. With thickness T, horizontal size H and vertical size V a cell is H + 5T pixels
// wide and 2V + 7T high; LUXLEDSegmentPolygons gives its sixteen segments (six points each: the
// outer seven of a seven-segment digit, two centre bars, four diagonals and three dots) and
// LUXLEDCharacterMask the segments a character lights. Below 4 pixels in either size the cells
// light only the outer seven segments.
//
// The renderer draws the unlit look of one cell once into a template bitmap (the background
// colour with the segments filled by a checker of background and InActiveColor) and copies it
// per character; only lit segments are filled per character. Size and colour changes rebuild the
// template and notify the owner (a label repaints).
//
// User-interface thread only: the checker brush's bitmap is shared by all renderers.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "controls/graphic_control_bases.h"
#include "controls/lux_roots.h"
#include "framework/graphics.h"

// One segment: six points in cell coordinates; Empty for a diagonal without extent, which draws
// nothing.
struct TLUXLEDPolygon {
  std::array<POINT, 6> Points{};
  bool Empty = false;
};
using TLUXLEDPolygons = std::array<TLUXLEDPolygon, 16>;

TLUXLEDPolygons LUXLEDSegmentPolygons(int thickness, int horzSize, int vertSize);
// Bit k lights segment k; lower-case letters light as their capitals; unlisted characters
// (the blank among them) light nothing.
uint16_t LUXLEDCharacterMask(char character);

class TLUXLED : public TLUXObject {
  DECLARE_CLASS(TLUXLED, TLUXObject)
 public:
  TLUXLED();
  ~TLUXLED() override;

  // ActiveColor, DisabledDigits, Horzsize, InActiveColor, Thickness, Vertsize.
  static void DeclareProperties(TPropertyList& props);

  // Colours by index: 0 ActiveColor, 1 InActiveColor, 2 the background behind the cells.
  TColor LEDColor(int index) const;
  void SetLEDColor(int index, TColor value);
  TColor ActiveColor() const { return activeColor_; }
  void SetActiveColor(TColor value) { SetLEDColor(0, value); }
  TColor InActiveColor() const { return inActiveColor_; }
  void SetInActiveColor(TColor value) { SetLEDColor(1, value); }
  TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(TColor value) { SetLEDColor(2, value); }
  // Sizes by index: 1 Horzsize, 2 Thickness, 3 Vertsize (0..255).
  uint8_t LEDSize(int index) const;
  void SetLEDSize(int index, int value);
  uint8_t Horzsize() const { return horzSize_; }
  void SetHorzsize(int value) { SetLEDSize(1, value); }
  uint8_t Thickness() const { return thickness_; }
  void SetThickness(int value) { SetLEDSize(2, value); }
  uint8_t Vertsize() const { return vertSize_; }
  void SetVertsize(int value) { SetLEDSize(3, value); }
  // Whether a disabled owner shows unlit cells only.
  bool DisabledDigits() const { return disabledDigits_; }
  void SetDisabledDigits(bool value);

  int CellWidth() const { return horzSize_ + 5 * thickness_; }
  int CellHeight() const { return 2 * vertSize_ + 7 * thickness_; }
  // The extent of the text laid out last (at least 1 x 1).
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  const std::string& Text() const { return text_; }
  const TLUXLEDPolygons& Polygons() const { return polygons_; }
  // The unlit cell (empty until first built).
  TBitmap* Template() const { return template_.get(); }

  // While blinking, every other DrawText shows unlit cells; the owner repaints to make it blink.
  void BlinkOn() { blink_ = true; }
  void BlinkOff();
  bool Blinking() const { return blink_; }

  // Lays the text out cell by cell from the rectangle's top-left corner: a carriage return
  // starts a row, other control characters take no cell. With draw set it also draws: each
  // cell's template, then its lit segments (unless the owner is disabled and DisabledDigits is
  // set). Cells beyond the rectangle are drawn too; the caller clips.
  void DrawText(TCanvas* canvas, const RECT& rect, bool draw, bool enabled, const std::string& text);
  // The text's extent with a frame of the border width: (0, 0, columns x cell width + 2 border
  // + 1, rows x cell height + 2 border).
  RECT MeasureText(const std::string& text, int borderWidth);

  // Copies sizes, DisabledDigits and both segment colours, rebuilds and notifies once.
  void Assign(TPersistent* source) override;

 private:
  void Rebuild();

  TColor inActiveColor_ = 0x008000;
  TColor activeColor_ = 0x00FF00;
  TColor backgroundColor_ = 0;
  uint8_t horzSize_;
  uint8_t thickness_ = 2;
  uint8_t vertSize_;
  bool blink_ = false;
  bool blinkPhase_ = false;
  bool disabledDigits_ = true;
  int rows_ = 1;
  int columns_ = 1;
  TLUXLEDPolygons polygons_{};
  std::unique_ptr<TBitmap> template_;
  std::string text_;
};

enum TLUXLEDStyle { lsString, lsInteger };
extern const TEnumInfo LUXLEDStyleInfo;

class TLUXLEDCustomLabel : public TLUXGraphicControl {
  DECLARE_CLASS(TLUXLEDCustomLabel, TLUXGraphicControl)
 public:
  // Opaque, black, replicatable.
  explicit TLUXLEDCustomLabel(TComponent* owner);
  ~TLUXLEDCustomLabel() override;

  TLUXLED* LED() const { return led_.get(); }
  // Copies the renderer given.
  void SetLED(TLUXLED* value);
  uint8_t Digits() const { return digits_; }
  // 0 is ignored.
  void SetDigits(int value);
  int32_t Value() const { return value_; }
  // For lsInteger the new value is painted at once.
  void SetValue(int32_t value);
  TLUXLEDStyle Style() const { return style_; }
  void SetStyle(TLUXLEDStyle value);
  void SetAutoSize(bool value) override;

  // The text the label shows: Caption, or Value for lsInteger: padded with "0" after its sign to
  // Digits characters, or Digits times "-" when it does not fit.
  std::string DisplayText() const;

  // Resizes first when AutoSize is set.
  void RepaintRequest() override;
  bool PaintsNothing() override { return false; }
  void Loaded() override;
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;
  void AdjustSize() override;

 private:
  std::unique_ptr<TLUXLED> led_;
  uint8_t digits_ = 2;
  int32_t value_ = 0;
  TLUXLEDStyle style_ = lsString;
};

class TLUXLEDLabel : public TLUXLEDCustomLabel {
  DECLARE_CLASS(TLUXLEDLabel, TLUXLEDCustomLabel)
 public:
  explicit TLUXLEDLabel(TComponent* owner) : TLUXLEDCustomLabel(owner) {}
  // About, AutoSize, Bevel, Color (black), Digits, LED, OnMouseEnter, OnMouseExit, Style,
  // Transparent, Value.
  static void DeclareProperties(TPropertyList& props);
};
