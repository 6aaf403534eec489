// How a control fills its face: TLUXShapeFill (a brush, a pattern bitmap, a bitmap placed,
// centred, stretched or tiled, a picture copied in from an image list, or a gradient) and its
// descendant TLUXFillObject, published as FillObject by fills and filled panels
// ("FillObject.Style = sfBitmap", "FillObject.Bitmap.Data = {...}").
//
// Fill paints a rectangle and answers whether it painted the whole area; a bitmap fill whose
// bitmap is empty paints only the background (with foFillInner) and answers false.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "controls/gradient.h"
#include "controls/graphics_types.h"
#include "controls/lux_roots.h"
#include "framework/graphics.h"

enum TLUXFillOption { foFillInner, foQuickDraw, foGrUseBitmap };
using TLUXFillOptions = TSet<TLUXFillOption>;
extern const TEnumInfo LUXFillOptionInfo;

class TLUXShapeFill : public TLUXObject {
  DECLARE_CLASS(TLUXShapeFill, TLUXObject)
 public:
  TLUXShapeFill();
  ~TLUXShapeFill() override;

  static void DeclareProperties(TPropertyList& props);  // Bitmap, Gradient, Style, TileMode

  TBitmap* Bitmap() const { return bitmap_.get(); }
  void SetBitmap(TBitmap* value) { bitmap_->Assign(value); }
  TLUXGradient* Gradient() const { return gradient_.get(); }
  void SetGradient(TLUXGradient* value) { gradient_->Assign(value); }
  TLUXFillStyle Style() const { return style_; }
  virtual void SetStyle(TLUXFillStyle value);
  TLUXTileMode TileMode() const { return tileMode_; }
  virtual void SetTileMode(TLUXTileMode value);
  // The picture an owner copies in from an image list for sfBitmapList (nullptr clears it).
  TBitmap* ListBitmap() const { return listBitmap_.get(); }
  void SetListBitmap(TBitmap* bitmap);

  // sfNone; sfBitmap with an empty Bitmap; sfBitmapList with an empty list picture.
  bool IsEmptyFill() const;
  // The palette of what the style paints (nullptr for brushes and none).
  HPALETTE FillPalette() const;

  void Assign(TPersistent* source) override;

 protected:
  // The style's default differs between the two classes.
  explicit TLUXShapeFill(TLUXFillStyle style);
  void CopyShapeFill(const TLUXShapeFill& source);

 private:
  void Init();
  std::unique_ptr<TBitmap> bitmap_;
  std::unique_ptr<TLUXGradient> gradient_;
  TLUXFillStyle style_ = sfBrush;
  TLUXTileMode tileMode_ = tmTile;
  std::unique_ptr<TBitmap> listBitmap_;
};

class TLUXFillObject : public TLUXShapeFill {
  DECLARE_CLASS(TLUXFillObject, TLUXShapeFill)
 public:
  TLUXFillObject();
  ~TLUXFillObject() override;

  // Alignment, Brush, OffsetX, OffsetY, Options, and Style with its own default (sfNone).
  static void DeclareProperties(TPropertyList& props);

  // Alignment and the offsets place a bitmap drawn at its own size; they notify only while such
  // a bitmap is shown (sfBitmap or sfBitmapList with tmNone).
  TLUXAlignment Alignment() const { return alignment_; }
  void SetAlignment(TLUXAlignment value);
  // Offsets by index: 0 OffsetX, 1 OffsetY.
  int32_t Offset(int index) const { return index == 0 ? offsetX_ : offsetY_; }
  void SetOffset(int index, int32_t value);
  int32_t OffsetX() const { return offsetX_; }
  void SetOffsetX(int32_t value) { SetOffset(0, value); }
  int32_t OffsetY() const { return offsetY_; }
  void SetOffsetY(int32_t value) { SetOffset(1, value); }
  TBrush* Brush() const { return brush_.get(); }
  void SetBrush(TBrush* value) { brush_->Assign(value); }
  TLUXFillOptions Options() const { return options_; }
  void SetOptions(TLUXFillOptions value);

  // Paints the rectangle in the style; `color` is the control's colour (background step, hatch
  // gaps). Returns true when the whole area was painted.
  bool Fill(TCanvas* canvas, const RECT& rect, TColor color);
  // Fill clipped to the rectangle moved by the offset (x in the low, y in the high 16 bits); a
  // gradient through an off-screen bitmap needs no clip.
  bool FillClipped(TCanvas* canvas, const RECT& rect, uint32_t offset, TColor color);
  // Whether the control's background shows through the fill.
  bool IsTransparentFill() const;

  // Copies brush, options, bitmap, list picture and gradient, then Style and TileMode, notifying
  // once. Alignment and the offsets are not copied.
  void Assign(TPersistent* source) override;

 private:
  bool ShowsPlacedBitmap() const;
  void BackgroundStep(TCanvas* canvas, const RECT& rect, TColor color) const;

  TLUXAlignment alignment_ = agTopLeft;
  int32_t offsetX_ = 0;
  int32_t offsetY_ = 0;
  std::unique_ptr<TBrush> brush_;
  TLUXFillOptions options_{foFillInner, foGrUseBitmap};
};
