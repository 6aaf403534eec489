// Pixel effects on 24-bit bitmaps and the attribute objects that chain them for controls that
// draw from an off-screen bitmap: TLUXAlphaObject (a picture blended over the control, published
// as AlphaBlend) and TLUXBitmapEffectObject (flips, grey, invert, brightness and the blend).
//
// The program switches no effect on: the effect setters store "off" (false, 0) whatever they are
// given, and the alpha object's setters store no list, indices 0 and strength 0, so the chain
// leaves a bitmap as it is unless the alpha object's own fill is given a style. The pixel
// procedures themselves work as named and are used directly.
//
// Pixel procedures take a source bitmap and rectangle (right and bottom excluded) and a target
// bitmap and point; source and target may be one bitmap. Both must have 24 bits per pixel
// (ELUXWrongPixelFormat "Wrong PixelFormat in <name> bitmap!"); the rectangle is cut to both
// bitmaps. Rounding is to the nearest whole number, ties to even.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "controls/change_links.h"
#include "controls/fill_objects.h"
#include "controls/lux_roots.h"
#include "framework/exceptions.h"
#include "framework/graphics.h"

class TLUXCustomImageList;

FRAMEWORK_EXCEPTION(ELUXWrongPixelFormat, Exception);

void CheckPixelFormat24(TBitmap* bitmap, const std::string& name);
// Grey = round(0.3 R) + round(0.59 G) + round(0.11 B), each weight rounded on its own.
void GrayscaleBitmap(TBitmap* source, const RECT& sourceRect, TBitmap* target, POINT targetPoint);
// Every byte becomes 255 - byte.
void InvertBitmap(TBitmap* source, const RECT& sourceRect, TBitmap* target, POINT targetPoint);
// Every byte plus the amount (-255..255), kept within 0..255.
void BrightnessBitmap(TBitmap* source, const RECT& sourceRect, TBitmap* target, POINT targetPoint, int amount);
// Each target byte = round((source1 - source2) x strength) + source2, kept within 0..255;
// source 2 is read from source2Point on. Checked under the names "Source 1", "Source 2", "Target".
void AlphaBlendBitmaps(TBitmap* source1, TBitmap* source2, const RECT& rect, POINT source2Point, double strength,
                       TBitmap* target, POINT targetPoint);
// Exact mirrors of the rectangle: columns reversed, or rows reversed.
void MirrorBitmapLeftRight(TBitmap* source, const RECT& sourceRect, TBitmap* target, POINT targetPoint);
void MirrorBitmapTopBottom(TBitmap* source, const RECT& sourceRect, TBitmap* target, POINT targetPoint);

class TLUXAlphaObject : public TLUXObject {
  DECLARE_CLASS(TLUXAlphaObject, TLUXObject)
 public:
  TLUXAlphaObject();
  ~TLUXAlphaObject() override;

  // FillObject, ImageIndex, ListIndex, Strength (stored only when not 0.6).
  static void DeclareProperties(TPropertyList& props);

  TLUXCustomImageList* ImageList() const { return imageList_; }
  void SetImageList(TLUXCustomImageList* value);
  float Strength() const { return strength_; }
  void SetStrength(double value);
  bool StrengthStored() const { return strength_ != 0.6f; }
  int32_t ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int32_t value);
  int32_t ListIndex() const { return listIndex_; }
  void SetListIndex(int32_t value);
  bool Active() const { return active_; }
  TLUXFillObject* FillObject() const { return fillObject_.get(); }
  void SetFillObject(TLUXFillObject* value) { fillObject_->Assign(value); }

  // Copies picture (ListIndex, ImageIndex) of the list into the fill's list picture, or clears it
  // when the list has no such picture; then notifies.
  void UpdateListImage();
  // Blends the fill (painted on white over the bitmap's size) into the bitmap by Strength, unless
  // the fill's style is sfNone. The bitmap is set to 24 bits per pixel.
  void ApplyAlpha(TBitmap* bitmap);

  void Assign(TPersistent* source) override;
  void DefineProperties(TFiler* filer) override;

 private:
  TLUXCustomImageList* imageList_ = nullptr;
  std::unique_ptr<TLUXChangeLink> link_;
  float strength_ = 0.6f;
  int32_t imageIndex_ = 0;
  int32_t listIndex_ = 0;
  bool active_ = false;
  std::unique_ptr<TLUXFillObject> fillObject_;
};

class TLUXBitmapEffectObject : public TLUXObject {
  DECLARE_CLASS(TLUXBitmapEffectObject, TLUXObject)
 public:
  TLUXBitmapEffectObject();
  ~TLUXBitmapEffectObject() override;

  // AlphaBlend, Brightness, Buffered, FlipHorizontal, FlipVertical, GrayScale, Invert.
  static void DeclareProperties(TPropertyList& props);

  TLUXAlphaObject* AlphaBlend() const { return alphaBlend_.get(); }
  void SetAlphaBlend(TLUXAlphaObject* value) { alphaBlend_->Assign(value); }
  // Effects by index: 0 FlipVertical, 1 FlipHorizontal, 2 GrayScale, 3 Invert, 4 Buffered.
  bool Effect(int index) const;
  void SetEffect(int index, bool value);
  bool FlipVertical() const { return flipVertical_; }
  void SetFlipVertical(bool value) { SetEffect(0, value); }
  bool FlipHorizontal() const { return flipHorizontal_; }
  void SetFlipHorizontal(bool value) { SetEffect(1, value); }
  bool GrayScale() const { return grayScale_; }
  void SetGrayScale(bool value) { SetEffect(2, value); }
  bool Invert() const { return invert_; }
  void SetInvert(bool value) { SetEffect(3, value); }
  bool Buffered() const { return buffered_; }
  void SetBuffered(bool value) { SetEffect(4, value); }
  int Brightness() const { return brightness_; }
  void SetBrightness(int value);

  // Runs the chain over the whole bitmap: the flips, grey, invert, monochrome, brightness, then
  // the alpha object; a buffered chain keeps its result and repeats it until ResetEffectCache.
  void ApplyEffects(TBitmap* bitmap);
  // Copies the source rectangle to the target's origin and runs the chain on the target.
  void ApplyEffectsTo(TBitmap* source, const RECT& sourceRect, const RECT& destRect, TBitmap* target);
  void ResetEffectCache() { cacheValid_ = false; }
  bool HasActiveEffects() const { return false; }

  void Assign(TPersistent* source) override;

 private:
  std::unique_ptr<TLUXAlphaObject> alphaBlend_;
  bool cacheValid_ = false;
  bool invert_ = false;
  bool buffered_ = false;
  bool grayScale_ = false;
  bool flipVertical_ = false;
  bool monochrome_ = false;
  bool flipHorizontal_ = false;
  std::unique_ptr<TBitmap> buffer_;
  int brightness_ = 0;
};
