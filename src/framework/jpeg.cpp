// JPEG pictures through the libjpeg adapter.
#include "framework/jpeg.h"

#include <cstring>

#include "framework/streams.h"
#include "native/jpeg_codec.h"

// A picture is held in two forms, the JPEG bytes in data_ and a 24-bit bitmap in bitmap_, and each
// is made from the other on demand. Loading keeps the bytes and reads just the size from the
// header; DIBNeeded fills bitmap_ at the first draw or copy, while Data calls Compress when there
// are pixels but no bytes. Loading or assigning replaces both forms together, so neither is left
// describing an earlier picture, and then calls Changed.
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of a JPEG image"); }
void TJPEGImage::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the size of a JPEG image"); }

// Values are clamped: 0 becomes 1 and 150 becomes 100. Bytes already in data_ stay as they are
// until the next Compress.
void TJPEGImage::SetCompressionQuality(int quality) { quality_ = std::max(1, std::min(100, quality)); }

void TJPEGImage::Compress() {
  // A picture loaded but not yet decoded has no bitmap, so its original bytes stay untouched.
  if (!bitmap_) return;
  native::RgbImage image;
  image.width = bitmap_->Width();
  image.height = bitmap_->Height();
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  for (int y = 0; y < image.height; ++y) {
    // Rows are fetched one by one because DIB rows are padded to four bytes: 3 pixels take 9 bytes
    // in the codec's buffer but 12 in the bitmap. DIB pixels are stored blue first, hence the swap
    // of bytes 0 and 2.
    const uint8_t* row = static_cast<const uint8_t*>(bitmap_->ScanLine(y));
    uint8_t* out = image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width) * 3;
    for (int x = 0; x < image.width; ++x) {
      out[x * 3] = row[x * 3 + 2];
      out[x * 3 + 1] = row[x * 3 + 1];
      out[x * 3 + 2] = row[x * 3];
    }
  }
  std::vector<uint8_t> bytes;
  native::JpegResult result = native::EncodeJpeg(image, quality_, bytes);
  if (!result.ok) throw EInvalidGraphic("JPEG error: " + result.error);
  data_ = std::move(bytes);
}

const std::vector<uint8_t>& TJPEGImage::Data() {
  if (data_.empty()) Compress();
  return data_;
}

void TJPEGImage::Draw(TCanvas* canvas, const RECT& rect) {
  if (TBitmap* pixels = Bitmap()) pixels->Draw(canvas, rect);
}

void TJPEGImage::LoadFromBytes(const uint8_t* data, size_t size) {
  LoadData(std::vector<uint8_t>(data, data + size));
}

void TJPEGImage::LoadData(std::vector<uint8_t>&& bytes) {
  int width = 0, height = 0;
  native::JpegResult result = native::ReadJpegSize(bytes.data(), bytes.size(), width, height);
  if (!result.ok) throw EInvalidGraphic("JPEG error: " + result.error);
  data_ = std::move(bytes);
  // Width and Height prefer bitmap_ when it exists, so keeping the old one would report the old
  // size.
  bitmap_.reset();
  width_ = width;
  height_ = height;
  Changed(this);
}

void TJPEGImage::DIBNeeded() const {
  if (bitmap_ || data_.empty()) return;
  native::RgbImage image;
  native::JpegResult result = native::DecodeJpeg(data_.data(), data_.size(), image);
  if (!result.ok) throw EInvalidGraphic("JPEG error: " + result.error);
  // The bitmap is filled locally and moved in when complete; a failed decode leaves bitmap_ null,
  // and the next call tries again.
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  bitmap->SetSize(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    uint8_t* row = static_cast<uint8_t*>(bitmap->ScanLine(y));
    const uint8_t* in = image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width) * 3;
    for (int x = 0; x < image.width; ++x) {
      row[x * 3] = in[x * 3 + 2];
      row[x * 3 + 1] = in[x * 3 + 1];
      row[x * 3 + 2] = in[x * 3];
    }
  }
  bitmap_ = std::move(bitmap);
}

TBitmap* TJPEGImage::Bitmap() const {
  DIBNeeded();
  return bitmap_.get();
}

void TJPEGImage::LoadFromStream(TStream& stream) { LoadData(stream.ReadRemaining()); }

void TJPEGImage::SaveToStream(TStream& stream) {
  const std::vector<uint8_t>& bytes = Data();
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void TJPEGImage::ReadData(TStream& stream) {
  uint32_t size = stream.ReadDWord();
  if (static_cast<int64_t>(size) > stream.Size() - stream.Position())
    throw EInvalidGraphic("JPEG error: data shorter than its length");
  std::vector<uint8_t> bytes = stream.ReadBytes(static_cast<int32_t>(size));
  // WriteData stores an empty picture as length 0, which must not reach LoadData's header check.
  if (size == 0) {
    data_.clear();
    bitmap_.reset();
    width_ = height_ = 0;
    Changed(this);
    return;
  }
  LoadData(std::move(bytes));
}

void TJPEGImage::WriteData(TStream& stream) {
  const std::vector<uint8_t>& bytes = Data();
  stream.WriteDWord(static_cast<uint32_t>(bytes.size()));
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void TJPEGImage::Assign(TPersistent* source) {
  if (!source) {
    data_.clear();
    bitmap_.reset();
    width_ = height_ = 0;
    Changed(this);
    return;
  }
  if (auto other = dynamic_cast<TJPEGImage*>(source)) {
    if (other == this) return;
    data_ = other->data_;
    quality_ = other->quality_;
    width_ = other->width_;
    height_ = other->height_;
    if (other->bitmap_) {
      bitmap_ = std::make_unique<TBitmap>();
      bitmap_->Assign(other->bitmap_.get());
    } else {
      bitmap_.reset();
    }
    Changed(this);
    return;
  }
  if (auto bitmap = dynamic_cast<TBitmap*>(source)) {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(bitmap);
    // Compress reads three bytes per pixel, so the copy is converted first; the source bitmap
    // keeps its own format.
    copy->SetPixelFormat(pf24bit);
    bitmap_ = std::move(copy);
    data_.clear();
    Compress();
    Changed(this);
    return;
  }
  TGraphic::Assign(source);
}

void TJPEGImage::AssignTo(TPersistent* dest) {
  if (auto bitmap = dynamic_cast<TBitmap*>(dest)) {
    bitmap->Assign(Bitmap());
    return;
  }
  TGraphic::AssignTo(dest);
}
