/*
 * Changes the pixels of 24-bit bitmaps and bundles those changes into two property objects. The
 * free functions first check the format, then cut the rectangle to both bitmaps, and work on
 * copied rows so that a bitmap can be changed in place. TLUXBitmapEffectObject runs them in a
 * fixed order over one bitmap, finishes with the blend of its TLUXAlphaObject, and can keep the
 * result for the next call. Changes in the nested fill and alpha objects travel upwards through
 * OnChange handlers, which the owners clear before they are destroyed.
 */
#include "controls/bitmap_effects.h"

#include <algorithm>
#include <array>
#include <vector>

#include "controls/resource_lists.h"
#include "framework/rounding.h"

namespace {

// The part of the source rectangle that lies inside the source and, moved to the target point,
// inside the target; returns false when nothing is left.
bool CutToBitmaps(TBitmap* source, RECT& rect, TBitmap* target, POINT& at) {
  RECT bounds{0, 0, source->Width(), source->Height()};
  RECT cut;
  if (!IntersectRect(&cut, &rect, &bounds)) return false;
  // What is cut off at the source's left or top moves the target point by the same amount, so
  // remaining pixels land where they would have anyway. With rect -5,0,15,10 and target x 0, the
  // rectangle becomes 0,0,15,10 and x becomes 5.
  at.x += cut.left - rect.left;
  at.y += cut.top - rect.top;
  rect = cut;
  const int w = std::min<int>(rect.right - rect.left, target->Width() - at.x);
  const int h = std::min<int>(rect.bottom - rect.top, target->Height() - at.y);
  // Overhang at the target's right or bottom is trimmed, but a target point that is still negative
  // makes the whole operation do nothing.
  if (at.x < 0 || at.y < 0 || w <= 0 || h <= 0) return false;
  rect.right = rect.left + w;
  rect.bottom = rect.top + h;
  return true;
}

// Three bytes per pixel, stored blue, green, red. The caller must have checked the format and cut
// the coordinates, as nothing is tested here.
uint8_t* Pixel(TBitmap* bitmap, int x, int y) { return static_cast<uint8_t*>(bitmap->ScanLine(y)) + 3 * x; }

// Applies f to every byte of the rectangle, source to target (rows copied first, so source and
// target may be one bitmap).
template <class F>
void MapBytes(TBitmap* source, RECT rect, TBitmap* target, POINT at, F f) {
  // The checks come first because the cut below uses both bitmaps without a null test, and so that
  // a wrong format throws before a pixel is changed.
  CheckPixelFormat24(source, "Source");
  CheckPixelFormat24(target, "Target");
  if (!CutToBitmaps(source, rect, target, at)) return;
  const int w = rect.right - rect.left;
  // The buffer holds exactly the pixels of the row and none of the padding at the end of a scan
  // line, so f can treat its size as the pixel data.
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
  for (int y = rect.top; y < rect.bottom; ++y) {
    std::copy_n(Pixel(source, rect.left, y), row.size(), row.begin());
    f(row);
    std::copy(row.begin(), row.end(), Pixel(target, at.x, at.y + (y - rect.top)));
  }
}

}  // namespace

// Null and empty bitmaps are refused along with other formats, so callers need no test of their
// own afterwards. The name goes into the message to tell which bitmap was wrong.
void CheckPixelFormat24(TBitmap* bitmap, const std::string& name) {
  if (!bitmap || bitmap->Empty() || bitmap->BitCount() != 24)
    throw ELUXWrongPixelFormat("Wrong PixelFormat in " + name + " bitmap!");
}

void GrayscaleBitmap(TBitmap* source, const RECT& sourceRect, TBitmap* target, POINT targetPoint) {
  // One table per channel means the weights are multiplied and rounded 256 times, not once per
  // pixel. Red 200, green 100 and blue 100 give 60 + 59 + 11 = 130.
  std::array<int, 256> red{}, green{}, blue{};
  for (int v = 0; v < 256; ++v) {
    red[v] = static_cast<int>(Round(v * 0.3));
    green[v] = static_cast<int>(Round(v * 0.59));
    blue[v] = static_cast<int>(Round(v * 0.11));
  }
  MapBytes(source, sourceRect, target, targetPoint, [&](std::vector<uint8_t>& row) {
    for (size_t i = 0; i + 2 < row.size(); i += 3) {
      // The three terms are rounded separately, so the sum is capped before it goes into a byte.
      const auto grey = static_cast<uint8_t>(std::min(255, blue[row[i]] + green[row[i + 1]] + red[row[i + 2]]));
      row[i] = row[i + 1] = row[i + 2] = grey;
    }
  });
}

void InvertBitmap(TBitmap* source, const RECT& sourceRect, TBitmap* target, POINT targetPoint) {
  MapBytes(source, sourceRect, target, targetPoint, [](std::vector<uint8_t>& row) {
    for (uint8_t& b : row) b = static_cast<uint8_t>(255 - b);
  });
}

void BrightnessBitmap(TBitmap* source, const RECT& sourceRect, TBitmap* target, POINT targetPoint, int amount) {
  // Beyond 255 either way every byte is already at its limit, so nothing is lost by the clamp, and
  // the addition below cannot overflow.
  amount = std::clamp(amount, -255, 255);
  MapBytes(source, sourceRect, target, targetPoint, [amount](std::vector<uint8_t>& row) {
    for (uint8_t& b : row) b = static_cast<uint8_t>(std::clamp(b + amount, 0, 255));
  });
}

void AlphaBlendBitmaps(TBitmap* source1, TBitmap* source2, const RECT& rect, POINT source2Point, double strength,
                       TBitmap* target, POINT targetPoint) {
  CheckPixelFormat24(source1, "Source 1");
  CheckPixelFormat24(source2, "Source 2");
  CheckPixelFormat24(target, "Target");
  std::array<int, 511> table{};
  // Holds the weighted difference for each possible a - b, shifted by 255 so that the index starts
  // at 0. The result is b plus that share: with a = 200, b = 100 and strength 0.25, entry 355 is
  // 25 and the byte becomes 125. Strength 1 gives the first source, 0 the second.
  for (int d = -255; d <= 255; ++d) table[static_cast<size_t>(d + 255)] = static_cast<int>(Round(d * strength));
  RECT r = rect;
  POINT at = targetPoint;
  if (!CutToBitmaps(source1, r, target, at)) return;
  RECT second{source2Point.x, source2Point.y, source2Point.x + (r.right - r.left), source2Point.y + (r.bottom - r.top)};
  RECT secondBounds{0, 0, source2->Width(), source2->Height()}, check;
  // The second source is not trimmed: unless it contains the whole remaining rectangle, nothing is
  // blended.
  if (!IntersectRect(&check, &second, &secondBounds) || !EqualRect(&check, &second)) return;
  const size_t bytes = static_cast<size_t>(r.right - r.left) * 3;
  std::vector<uint8_t> a(bytes), b(bytes);
  for (int y = 0; y < r.bottom - r.top; ++y) {
    // Both rows are copied before the target row is written, because ApplyAlpha passes one bitmap
    // as first source and target.
    std::copy_n(Pixel(source1, r.left, r.top + y), bytes, a.begin());
    std::copy_n(Pixel(source2, second.left, second.top + y), bytes, b.begin());
    uint8_t* out = Pixel(target, at.x, at.y + y);
    for (size_t i = 0; i < bytes; ++i)
      out[i] = static_cast<uint8_t>(std::clamp(table[static_cast<size_t>(a[i] - b[i] + 255)] + b[i], 0, 255));
  }
}

void MirrorBitmapLeftRight(TBitmap* source, const RECT& sourceRect, TBitmap* target, POINT targetPoint) {
  MapBytes(source, sourceRect, target, targetPoint, [](std::vector<uint8_t>& row) {
    const size_t n = row.size() / 3;
    // Whole pixels are swapped, three bytes at a time, so the channel order survives. With an odd
    // width the middle pixel stays: 5 pixels need 2 swaps.
    for (size_t i = 0; i < n / 2; ++i)
      for (size_t c = 0; c < 3; ++c) std::swap(row[3 * i + c], row[3 * (n - 1 - i) + c]);
  });
}

void MirrorBitmapTopBottom(TBitmap* source, const RECT& sourceRect, TBitmap* target, POINT targetPoint) {
  CheckPixelFormat24(source, "Source");
  CheckPixelFormat24(target, "Target");
  RECT r = sourceRect;
  POINT at = targetPoint;
  if (!CutToBitmaps(source, r, target, at)) return;
  const size_t bytes = static_cast<size_t>(r.right - r.left) * 3;
  std::vector<std::vector<uint8_t>> rows;
  // MapBytes cannot be used here, since a target row comes from a different source row. All rows
  // are saved first; otherwise an in-place flip would overwrite the top rows before the bottom
  // half had read them.
  for (int y = r.top; y < r.bottom; ++y) rows.emplace_back(Pixel(source, r.left, y), Pixel(source, r.left, y) + bytes);
  const int h = r.bottom - r.top;
  for (int y = 0; y < h; ++y)
    std::copy(rows[static_cast<size_t>(h - 1 - y)].begin(), rows[static_cast<size_t>(h - 1 - y)].end(),
              Pixel(target, at.x, at.y + y));
}

// ---------------------------------------------------------------------------------------------
// TLUXAlphaObject

TLUXAlphaObject::TLUXAlphaObject() : link_(new TLUXChangeLink), fillObject_(new TLUXFillObject) {
  // The image list reports through this link, so a changed list refreshes the picture held by the
  // fill object.
  link_->OnChange = [this](TObject*) { UpdateListImage(); };
  fillObject_->OnChange = [this](TObject* sender) { DoChange(sender); };
}

TLUXAlphaObject::~TLUXAlphaObject() {
  // Clearing the handler keeps the fill object from calling into this object while it is being
  // torn down. Unregistering keeps the list from holding a link that no longer exists.
  fillObject_->OnChange = nullptr;
  if (imageList_) imageList_->UnregisterChanges(link_.get());
}

// Loading goes through the setters, and those for ImageIndex, ListIndex and Strength ignore their
// argument and store zero, whatever value was saved.
void TLUXAlphaObject::DeclareProperties(TPropertyList& props) {
  props.Object("FillObject", &TLUXAlphaObject::FillObject, &TLUXAlphaObject::SetFillObject);
  props.Integer("ImageIndex", &TLUXAlphaObject::ImageIndex, &TLUXAlphaObject::SetImageIndex).Default(0);
  props.Integer("ListIndex", &TLUXAlphaObject::ListIndex, &TLUXAlphaObject::SetListIndex).Default(0);
  props.Float("Strength", &TLUXAlphaObject::Strength, &TLUXAlphaObject::SetStrength)
      .StoredIf(&TLUXAlphaObject::StrengthStored);
}

void TLUXAlphaObject::SetImageList(TLUXCustomImageList*) {
  // No picture can be chosen in this program: the reference always becomes none.
  if (!imageList_) return;
  imageList_->UnregisterChanges(link_.get());
  imageList_ = nullptr;
  UpdateListImage();
}

void TLUXAlphaObject::SetStrength(double) {
  // The early return avoids a change notice when nothing changes. At strength 0 the blend in
  // ApplyAlpha yields the overlay alone, so any fill style but sfNone covers the bitmap
  // completely.
  if (strength_ == 0.0f) return;
  strength_ = 0.0f;
  UpdateListImage();
}

void TLUXAlphaObject::SetImageIndex(int32_t) {
  if (imageIndex_ == 0) return;
  imageIndex_ = 0;
  UpdateListImage();
}

void TLUXAlphaObject::SetListIndex(int32_t) {
  if (listIndex_ == 0) return;
  listIndex_ = 0;
  UpdateListImage();
}

// Shared end of the setters and of the list's notifications: the fill object is given the chosen
// picture, or null when there is no list or no such image. A change is reported in either case.
void TLUXAlphaObject::UpdateListImage() {
  if (imageList_ && imageList_->ImageExists(listIndex_, imageIndex_)) {
    TBitmap picture;
    imageList_->CopyImage(listIndex_, imageIndex_, &picture);
    fillObject_->SetListBitmap(&picture);
  } else {
    fillObject_->SetListBitmap(nullptr);
  }
  DoChange(this);
}

void TLUXAlphaObject::ApplyAlpha(TBitmap* bitmap) {
  // With no fill style the bitmap is left as it is, including its pixel format.
  if (!bitmap || bitmap->Empty() || fillObject_->Style() == sfNone) return;
  TBitmap overlay;
  overlay.SetPixelFormat(pf24bit);
  overlay.SetSize(bitmap->Width(), bitmap->Height());
  fillObject_->Fill(overlay.Canvas(), RECT{0, 0, overlay.Width(), overlay.Height()}, clWhite);
  overlay.SetTransparentColor(fillObject_->Bitmap()->TransparentColor());
  // AlphaBlendBitmaps throws for anything but 24 bits, so the caller's bitmap is converted and
  // keeps that format afterwards.
  bitmap->SetPixelFormat(pf24bit);
  // The strength is the share of the original picture, not of the overlay: at 0.75 three quarters
  // of the bitmap remain.
  AlphaBlendBitmaps(bitmap, &overlay, RECT{0, 0, bitmap->Width(), bitmap->Height()}, POINT{0, 0}, strength_, bitmap,
                    POINT{0, 0});
}

void TLUXAlphaObject::Assign(TPersistent* source) {
  if (auto* alpha = dynamic_cast<TLUXAlphaObject*>(source)) {
    if (alpha == this) return;
    // The fields are written directly because the setters would store zeros and no list instead of
    // the source's values.
    WithinLUXUpdate(*this, true, [&] {
      // The registration moves with the reference: this object's own link leaves the old list and
      // joins the new one, so the destructor unregisters from the right list.
      if (imageList_ != alpha->imageList_) {
        if (imageList_) imageList_->UnregisterChanges(link_.get());
        imageList_ = alpha->imageList_;
        if (imageList_) imageList_->RegisterChanges(link_.get());
      }
      strength_ = alpha->strength_;
      imageIndex_ = alpha->imageIndex_;
      listIndex_ = alpha->listIndex_;
      active_ = alpha->active_;
      // The contents are copied into the existing fill object, which keeps its OnChange handler.
      fillObject_->Assign(alpha->fillObject_.get());
    });
    return;
  }
  TLUXObject::Assign(source);
}

void TLUXAlphaObject::DefineProperties(TFiler* filer) {
  TLUXObject::DefineProperties(filer);
  // The list reference is handled apart from the declared properties, and a list that is read goes
  // through SetImageList, which turns it into none.
  DefineImageListReference(filer, imageList_, [this](TLUXCustomImageList* list) { SetImageList(list); });
}

// ---------------------------------------------------------------------------------------------
// TLUXBitmapEffectObject

TLUXBitmapEffectObject::TLUXBitmapEffectObject() : alphaBlend_(new TLUXAlphaObject) {
  alphaBlend_->OnChange = [this](TObject* sender) { DoChange(sender); };
}

// As with the fill object, no change may be reported into an object that is being destroyed.
TLUXBitmapEffectObject::~TLUXBitmapEffectObject() { alphaBlend_->OnChange = nullptr; }

// monochrome_ has no entry here, so it is not among the declared properties, although Assign
// copies it and ApplyEffects uses it.
void TLUXBitmapEffectObject::DeclareProperties(TPropertyList& props) {
  props.Object("AlphaBlend", &TLUXBitmapEffectObject::AlphaBlend, &TLUXBitmapEffectObject::SetAlphaBlend);
  props.Integer("Brightness", &TLUXBitmapEffectObject::Brightness, &TLUXBitmapEffectObject::SetBrightness).Default(0);
  props.Boolean("Buffered", &TLUXBitmapEffectObject::Buffered, &TLUXBitmapEffectObject::SetBuffered).Default(0);
  props.Boolean("FlipHorizontal", &TLUXBitmapEffectObject::FlipHorizontal, &TLUXBitmapEffectObject::SetFlipHorizontal)
      .Default(0);
  props.Boolean("FlipVertical", &TLUXBitmapEffectObject::FlipVertical, &TLUXBitmapEffectObject::SetFlipVertical)
      .Default(0);
  props.Boolean("GrayScale", &TLUXBitmapEffectObject::GrayScale, &TLUXBitmapEffectObject::SetGrayScale).Default(0);
  props.Boolean("Invert", &TLUXBitmapEffectObject::Invert, &TLUXBitmapEffectObject::SetInvert).Default(0);
}

// The numbering must stay the same as in SetEffect. An index outside 0 to 3 means buffered_ in
// both.
bool TLUXBitmapEffectObject::Effect(int index) const {
  switch (index) {
    case 0: return flipVertical_;
    case 1: return flipHorizontal_;
    case 2: return grayScale_;
    case 3: return invert_;
    default: return buffered_;
  }
}

void TLUXBitmapEffectObject::SetEffect(int index, bool) {
  // No effect can be switched on in this program: the value stored is always off.
  bool& field = index == 0 ? flipVertical_ : index == 1 ? flipHorizontal_ : index == 2 ? grayScale_
                                          : index == 3 ? invert_ : buffered_;
  if (!field) return;
  field = false;
  Change();
}

void TLUXBitmapEffectObject::SetBrightness(int) {
  if (brightness_ == 0) return;
  brightness_ = 0;
  Change();
}

void TLUXBitmapEffectObject::ApplyEffects(TBitmap* bitmap) {
  if (!bitmap || bitmap->Empty()) return;
  // The stored result replaces the bitmap without being compared with it, so while cacheValid_ is
  // set the incoming picture has no influence.
  if (buffered_ && cacheValid_ && buffer_) {
    bitmap->Assign(buffer_.get());
    return;
  }
  const RECT all{0, 0, bitmap->Width(), bitmap->Height()};
  const bool pixels = flipVertical_ || flipHorizontal_ || grayScale_ || invert_ || brightness_ != 0;
  // The pixel functions throw for other formats, so one conversion serves them all. With none of
  // them switched on the format is left alone here.
  if (pixels) bitmap->SetPixelFormat(pf24bit);
  // The names refer to the axis of the turn: flipVertical_ swaps left and right, flipHorizontal_
  // swaps top and bottom.
  if (flipVertical_) MirrorBitmapLeftRight(bitmap, all, bitmap, POINT{0, 0});
  if (flipHorizontal_) MirrorBitmapTopBottom(bitmap, all, bitmap, POINT{0, 0});
  if (grayScale_) GrayscaleBitmap(bitmap, all, bitmap, POINT{0, 0});
  // Inverting before brightening matters: with brightness 50, a byte of 200 becomes 55 and then
  // 105, whereas the other order would give 250 and then 5.
  if (invert_) InvertBitmap(bitmap, all, bitmap, POINT{0, 0});
  if (monochrome_) bitmap->SetMonochrome(true);
  if (brightness_ != 0) BrightnessBitmap(bitmap, all, bitmap, POINT{0, 0}, brightness_);
  alphaBlend_->ApplyAlpha(bitmap);
  // Stored after the last step, so the next call can skip all of them, the blend included.
  if (buffered_) {
    if (!buffer_) buffer_ = std::make_unique<TBitmap>();
    buffer_->Assign(bitmap);
    cacheValid_ = true;
  }
}

void TLUXBitmapEffectObject::ApplyEffectsTo(TBitmap* source, const RECT& sourceRect, const RECT& destRect,
                                            TBitmap* target) {
  if (!source || !target || source->Empty() || target->Empty()) return;
  // Just the left and top of destRect are used; the size comes from sourceRect, so nothing is
  // stretched.
  BitBlt(target->Canvas()->Handle(), destRect.left, destRect.top, sourceRect.right - sourceRect.left,
         sourceRect.bottom - sourceRect.top, source->Canvas()->Handle(), sourceRect.left, sourceRect.top, SRCCOPY);
  // ApplyEffects reads the pixels directly, so the copy must be complete first. It then works on
  // the whole target, not merely the part copied.
  GdiFlush();
  ApplyEffects(target);
}

void TLUXBitmapEffectObject::Assign(TPersistent* source) {
  if (auto* effects = dynamic_cast<TLUXBitmapEffectObject*>(source)) {
    if (effects == this) return;
    WithinLUXUpdate(*this, true, [&] {
      // Copies settings into this object's own alpha object. The flags that follow are set
      // directly, since SetEffect and SetBrightness would store them as off and zero.
      alphaBlend_->Assign(effects->alphaBlend_.get());
      invert_ = effects->invert_;
      buffered_ = effects->buffered_;
      grayScale_ = effects->grayScale_;
      flipVertical_ = effects->flipVertical_;
      monochrome_ = effects->monochrome_;
      flipHorizontal_ = effects->flipHorizontal_;
      brightness_ = effects->brightness_;
      // The stored picture was made with the old settings; clearing the flag makes the next
      // ApplyEffects compute it anew.
      cacheValid_ = false;
    });
    return;
  }
  TLUXObject::Assign(source);
}
