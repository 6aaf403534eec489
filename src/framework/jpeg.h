// A JPEG picture: the compressed bytes as read (saved back unchanged) and the decoded pixels
// as a 24-bit bitmap for drawing. Decoding and encoding go through the libjpeg adapter.
//
// Reading a picture reads only its header (its size, and that it is a JPEG at all); the pixels
// are decoded when first needed (drawn, copied to a bitmap, or asked for), so a form holding
// many pictures costs at start only the ones it shows. `DIBNeeded` decodes at once, for a
// caller that must know before it goes on that the whole picture decodes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics.h"

class TJPEGImage : public TGraphic {
  DECLARE_CLASS(TJPEGImage, TGraphic)
 public:
  TJPEGImage() = default;
  ~TJPEGImage() override;

  bool Empty() const override { return data_.empty() && !bitmap_; }
  int Width() const override { return bitmap_ ? bitmap_->Width() : width_; }
  int Height() const override { return bitmap_ ? bitmap_->Height() : height_; }
  // The size comes from the picture; setting it raises EInvalidGraphicOperation.
  void SetWidth(int width) override;
  void SetHeight(int height) override;

  // Quality (1..100) used when pixels are compressed (a JPEG made from a bitmap).
  int CompressionQuality() const { return quality_; }
  void SetCompressionQuality(int quality);
  // Compresses the pixels now (done on demand when the data is needed).
  void Compress();
  // The JPEG file bytes.
  const std::vector<uint8_t>& Data();
  // Decodes the pixels if they are not yet; raises EInvalidGraphic "JPEG error: <libjpeg's
  // message>" when they do not decode.
  void DIBNeeded() const;
  // The decoded pixels (24-bit), decoded first if need be; nullptr when empty.
  TBitmap* Bitmap() const;

  void Draw(TCanvas* canvas, const RECT& rect) override;
  // Raise EInvalidGraphic "JPEG error: <libjpeg's message>" for data whose header does not read;
  // the picture is left as it was then.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;
  void LoadFromBytes(const uint8_t* data, size_t size);
  // Stored picture data: a 32-bit length, then the JPEG file.
  void ReadData(TStream& stream) override;
  void WriteData(TStream& stream) override;

  void Assign(TPersistent* source) override;

 protected:
  void AssignTo(TPersistent* dest) override;

 private:
  // Takes the bytes of a JPEG file as the picture, once its header reads.
  void LoadData(std::vector<uint8_t>&& bytes);

  std::vector<uint8_t> data_;
  // The decoded pixels: made at the first need when the picture was read from data.
  mutable std::unique_ptr<TBitmap> bitmap_;
  // The size read from the header, for a picture not yet decoded.
  int width_ = 0;
  int height_ = 0;
  int quality_ = 90;
};
