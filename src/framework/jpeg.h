// A JPEG picture: the compressed bytes as read (saved back unchanged) and the decoded pixels
// as a 24-bit bitmap for drawing. Decoding and encoding go through the libjpeg adapter.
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
  int Width() const override { return bitmap_ ? bitmap_->Width() : 0; }
  int Height() const override { return bitmap_ ? bitmap_->Height() : 0; }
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
  // The decoded pixels (24-bit); nullptr when empty.
  TBitmap* Bitmap() const { return bitmap_.get(); }

  void Draw(TCanvas* canvas, const RECT& rect) override;
  // Raises EInvalidGraphic "JPEG error: <libjpeg's message>" for data that does not decode.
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
  std::vector<uint8_t> data_;
  std::unique_ptr<TBitmap> bitmap_;
  int quality_ = 90;
};
