// TLUXFill: a windowless area painted by a fill object (a brush, a pattern bitmap, a bitmap
// placed, centred, stretched or tiled, a picture of an image list, or a gradient) inside an
// optional bevel, with an optional caption over it. The jackpot bar's background is one, tiling
// the picture its form stores.
//
// The fill's pattern starts at the control's own corner on its parent. A failure while the fill
// or its caption draws is written to the debug channel and leaves what was drawn so far; the
// program goes on.
#pragma once

#include <memory>

#include "controls/caption.h"
#include "controls/fill_objects.h"
#include "controls/graphic_control_bases.h"

class TLUXCustomImageList;

// The picture (listIndex, imageIndex) of the list as the fill's list picture, or none when the
// list has no such picture.
void LoadFillListPicture(TLUXCustomImageList* list, int listIndex, int imageIndex, TLUXShapeFill* fill);

class TLUXFill : public TLUXGraphicControl {
  DECLARE_CLASS(TLUXFill, TLUXGraphicControl)
 public:
  explicit TLUXFill(TComponent* owner);
  ~TLUXFill() override;

  // About, Bevel, Caption (the caption object), FillObject, ImageIndex, ImageList, ListIndex,
  // OnMouseEnter, OnMouseExit.
  static void DeclareProperties(TPropertyList& props);

  // The caption drawn over the fill (published as Caption; the control's own text is unused).
  TLUXCaption* CaptionObject() const { return caption_.get(); }
  void SetCaptionObject(TLUXCaption* value);
  TLUXFillObject* FillObject() const { return fillObject_.get(); }
  void SetFillObject(TLUXFillObject* value);

  // Nothing to fill, no frame and no caption text.
  bool PaintsNothing() override;
  // The picture of the image list becomes the fill's list picture.
  void ImageChanged() override;
  // The fill's palette, none while transparent.
  HPALETTE GetPalette();

 protected:
  void Paint() override;

 private:
  void FillObjectChanged();

  std::unique_ptr<TLUXCaption> caption_;
  std::unique_ptr<TLUXFillObject> fillObject_;
};
