/*
 * Converts list items (single bitmaps, image strips, waves and string lists) to TLUXItemRecord and
 * back, so that each is stored as one binary property. ToRecord fills the shared settings and then
 * calls the kind's SaveData; FromRecord calls LoadData and then takes over the shared settings.
 * Setters and the OnChange handlers of the held objects lead to Change, which stays quiet while
 * Updating is true and otherwise informs the base class and then the owning list. Pictures pass
 * through BitmapItemBytes on the way out and LoadFromBytes on the way in.
 */
#include "controls/list_items.h"

#include <algorithm>
#include <cstring>

#include "controls/list_stream_io.h"
#include "controls/resource_lists.h"
#include "framework/filer.h"

// Builds a complete BMP file in memory. Colors of 2, 16 or 256 select 1, 4 or 8 bits per pixel;
// other values keep the bitmap's own depth, with 16 and 32 bits stored as 24. For example, 10 x 4
// pixels at 4 bits give rows of 8 bytes, 32 image bytes, a 64-byte colour table, pixels at offset
// 118 and a file of 150 bytes.
std::vector<uint8_t> BitmapFileImage(TBitmap* bitmap, int colors) {
  if (!bitmap || bitmap->Empty()) throw EInvalidGraphic("Bitmap image is not valid");
  int bits;
  // A monochrome bitmap stays at 1 bit even when more colours are asked for.
  if (bitmap->Monochrome() || colors == 2)
    bits = 1;
  else if (colors == 16)
    bits = 4;
  else if (colors == 256)
    bits = 8;
  else {
    bits = bitmap->BitCount();
    if (bits == 16 || bits == 32) bits = 24;
  }
  const int width = bitmap->Width(), height = bitmap->Height();
  // BMP rows are padded to a multiple of four bytes: 10 pixels at 4 bits are 40 bits, rounded up
  // to 64.
  const uint32_t rowBytes = ((static_cast<uint32_t>(width) * static_cast<uint32_t>(bits) + 31) / 32) * 4;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
  // The table has 2^bits entries of four bytes each: 8, 64 or 1024 bytes. 24-bit pixels carry
  // their colours themselves and need none.
  const uint32_t tableBytes = bits == 24 ? 0 : 4u << bits;

  // GetDIBits writes the colour table right behind the header, so there must be room for the 256
  // entries of the 8-bit case.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  // A positive height asks for the rows bottom-up, the usual order in a BMP file.
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bits);
  info.header.biCompression = BI_RGB;
  info.header.biSizeImage = imageBytes;
  std::vector<uint8_t> pixels(imageBytes);
  HPALETTE palette = bitmap->Palette();
  bitmap->Dormant();  // the bitmap must not be selected into a context while its bits are read
  const HWND focus = GetFocus();
  const HDC dc = GetDC(focus);
  HPALETTE oldPalette = nullptr;
  // GetDIBits takes the colours of a palette bitmap from the palette selected in the context, so
  // it has to be realized before the call.
  if (palette) {
    oldPalette = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
  const int rows = GetDIBits(dc, bitmap->Handle(), 0, static_cast<UINT>(height), pixels.data(),
                             reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  // The previous palette goes back before the context is released.
  if (oldPalette) SelectPalette(dc, oldPalette, TRUE);
  ReleaseDC(focus, dc);
  // GetDIBits returns the number of rows it copied, so fewer than height means failure. The test
  // waits until the context is released, so that throwing does not leak it.
  if (rows != height) throw EInvalidGraphic("Bitmap image is not valid");

  TLUXByteWriter out;
  const uint32_t offset = 14 + 40 + tableBytes;
  out.WriteByte('B');
  out.WriteByte('M');
  out.WriteInt32(static_cast<int32_t>(offset + imageBytes));
  out.WriteInt32(0);  // two reserved 16-bit zeros
  out.WriteInt32(static_cast<int32_t>(offset));
  // The file gets a fresh header because GetDIBits may have changed the one passed to it. The
  // colour count stays 0, which in a BMP means the full table for the depth.
  BITMAPINFOHEADER header{};
  header.biSize = 40;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bits);
  header.biCompression = BI_RGB;
  header.biSizeImage = imageBytes;
  out.WriteBytes(&header, sizeof header);
  out.WriteBytes(info.colors, tableBytes);
  out.WriteBytes(pixels.data(), pixels.size());
  return out.Bytes();
}

// The three fixed formats are re-encoded by BitmapFileImage, which throws for an empty bitmap; any
// other format leaves the encoding to the bitmap's own SaveToStream.
std::vector<uint8_t> BitmapItemBytes(TBitmap* bitmap, TLUXSavePixelFormat format) {
  switch (format) {
    case spfMono: return BitmapFileImage(bitmap, 2);
    case spf4bit: return BitmapFileImage(bitmap, 16);
    case spf8bit: return BitmapFileImage(bitmap, 256);
    default: {
      TMemoryStream memory;
      bitmap->SaveToStream(memory);
      return memory.Bytes();
    }
  }
}

namespace {

// Loads a bitmap, wave or string list from an item's stored bytes.
template <class Target>
void LoadFromBytes(Target& target, const std::vector<uint8_t>& bytes) {
  TMemoryStream memory;
  if (!bytes.empty()) memory.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  // Writing leaves the position at the end, so without rewinding the target would find nothing to
  // read.
  memory.SetPosition(0);
  target.LoadFromStream(memory);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLUXListItem

TLUXListItem::TLUXListItem(TComponent* owner) : TLUXCustomComponent(owner) {}

TLUXListItem::~TLUXListItem() {
  // Leaves the list first, so that it does not keep a pointer to a destroyed item.
  if (list_) list_->RemoveItem(this);
}

void TLUXListItem::DeclareProperties(TPropertyList& props) {
  props.String("About", &TLUXListItem::About, &TLUXListItem::SetAbout).NotStored();
}

void TLUXListItem::SetDescription(const std::string& value) {
  if (description_ == value) return;
  description_ = value;
  Change();
}

void TLUXListItem::SetIdent(int value) {
  // The identifier is cut to 16 bits before the comparison: 65537 becomes 1, and is no change for
  // an item whose identifier is already 1.
  const auto ident = static_cast<uint16_t>(value);
  if (ident_ == ident) return;
  ident_ = ident;
  Change();
}

void TLUXListItem::SetCompressed(bool value) {
  if (compressed_ == value) return;
  compressed_ = value;
  Change();
}

// Fills the same shared fields as ToRecord but skips SaveData, so the flags are found without
// encoding the picture or sound. A shared field added to one of the two methods belongs in the
// other as well.
uint8_t TLUXListItem::ItemFlags() const {
  TLUXItemRecord record;
  record.Compressed = compressed_;
  record.SaveFormat = SaveFormatCode();
  record.Description = description_;
  record.Ident = ident_;
  record.HasData = HasItemData();
  return ItemRecordFlags(Kind(), record);
}

TLUXItemRecord TLUXListItem::ToRecord() {
  TLUXItemRecord record;
  record.Compressed = compressed_;
  record.SaveFormat = SaveFormatCode();
  record.Description = description_;
  record.Ident = ident_;
  record.HasData = HasItemData();
  // Must come after HasData is set, because several SaveData methods return at once when it is
  // false.
  SaveData(record);
  return record;
}

void TLUXListItem::FromRecord(const TLUXItemRecord& record) {
  // The fields are set directly instead of through their setters, which would each call Change.
  WithinLUXUpdate(*this, true, [&] {
    LoadData(record);  // first: a damaged picture or wave leaves the item as it was
    compressed_ = record.Compressed;
    description_ = record.Description;
    ident_ = static_cast<uint16_t>(record.Ident);
  });
}

void TLUXListItem::AssignItemSettings(const TLUXListItem& from) {
  SetDescription(from.Description());
  SetIdent(from.Ident());
  SetCompressed(from.Compressed());
}

void TLUXListItem::ReadItem(TStream& stream) {
  const TLUXListKind kind = Kind();
  // The record is read completely before FromRecord touches the item, so an exception while
  // parsing leaves the item unchanged.
  FromRecord(ReadFromStream(stream, [kind](TLUXByteReader& in) { return ReadItemRecord(in, kind); }));
}

// The record is encoded in memory first, so a picture that cannot be encoded throws before
// anything reaches the stream.
void TLUXListItem::WriteItem(TStream& stream) {
  TLUXByteWriter out;
  WriteItemRecord(out, Kind(), ToRecord());
  WriteBytes(stream, out);
}

TComponent* TLUXListItem::GetParentComponent() const { return list_; }

// A parent that is not a list container is ignored, and so is null. The class check comes before
// the insertion, so a list never receives an item of the wrong kind from here.
void TLUXListItem::SetParentComponent(TComponent* parent) {
  if (auto* list = dynamic_cast<TLUXCustomContainer*>(parent)) {
    if (!InheritsFrom(list->ItemClass()))
      throw EComponentError(ClassName() + " cannot be an item of " + list->ClassName());
    list->InsertItem(this);
  }
}

void TLUXListItem::DefineProperties(TFiler* filer) {
  TLUXCustomComponent::DefineProperties(filer);
  // The whole item travels in this one binary property, which is why the declared properties are
  // marked NotStored.
  filer->DefineBinaryProperty(
      "Internal", [this](TStream& stream) { ReadItem(stream); }, [this](TStream& stream) { WriteItem(stream); },
      true);
}

void TLUXListItem::Change() {
  if (Updating()) return;
  TLUXCustomComponent::Change();
  if (list_) list_->ItemChanged(this);
}

// ---------------------------------------------------------------------------------------------
// TLUXBitmapListItem

TLUXBitmapListItem::TLUXBitmapListItem(TComponent* owner) : TLUXListItem(owner), bitmap_(new TBitmap) {
  // Forwards changes made directly to the bitmap, so drawing on it or loading into it notifies the
  // list just as a setter does.
  bitmap_->OnChange = [this](TObject*) { Change(); };
}

// The handler captures this item, so it is detached before the bitmap is destroyed; a late
// notification would otherwise reach a half-destroyed item.
TLUXBitmapListItem::~TLUXBitmapListItem() { bitmap_->OnChange = nullptr; }

void TLUXBitmapListItem::DeclareProperties(TPropertyList& props) {
  props.Object("Bitmap", &TLUXBitmapListItem::Bitmap, &TLUXBitmapListItem::SetBitmap).NotStored();
  props.Integer("Ident", &TLUXBitmapListItem::Ident, &TLUXBitmapListItem::SetIdent).NotStored();
  props.String("Description", &TLUXBitmapListItem::Description, &TLUXBitmapListItem::SetDescription).NotStored();
}

void TLUXBitmapListItem::SetSaveFormat(TLUXSavePixelFormat value) {
  if (saveFormat_ == value) return;
  saveFormat_ = value;
  Change();
}

void TLUXBitmapListItem::ClearData() { bitmap_->SetHandle(nullptr); }

void TLUXBitmapListItem::SaveData(TLUXItemRecord& record) {
  if (record.HasData) record.Data = BitmapItemBytes(bitmap_.get(), saveFormat_);
}

void TLUXBitmapListItem::LoadData(const TLUXItemRecord& record) {
  if (!record.HasData) {
    ClearData();
  } else {
    // Decoding goes into a temporary bitmap, so a load that throws leaves both the picture and the
    // save format untouched.
    TBitmap loaded;
    LoadFromBytes(loaded, record.Data);
    bitmap_->Assign(&loaded);
  }
  saveFormat_ = static_cast<TLUXSavePixelFormat>(record.SaveFormat);
}

// Copies the picture, save format and shared settings of another bitmap item; any other source is
// left to the base class.
void TLUXBitmapListItem::Assign(TPersistent* source) {
  if (auto* item = dynamic_cast<TLUXBitmapListItem*>(source)) {
    WithinLUXUpdate(*this, true, [&] {
      bitmap_->Assign(item->bitmap_.get());
      saveFormat_ = item->saveFormat_;
      AssignItemSettings(*item);
    });
    return;
  }
  TLUXListItem::Assign(source);
}

// ---------------------------------------------------------------------------------------------
// TLUXImageListItem

TLUXImageListItem::TLUXImageListItem(TComponent* owner)
    : TLUXListItem(owner), strip_(new TBitmap), mask_(new TBitmap) {}

TLUXImageListItem::~TLUXImageListItem() = default;

void TLUXImageListItem::DeclareProperties(TPropertyList& props) {
  props.Integer("AllocBy", &TLUXImageListItem::AllocBy, &TLUXImageListItem::SetAllocBy).NotStored();
  props.String("Description", &TLUXImageListItem::Description, &TLUXImageListItem::SetDescription).NotStored();
  props.Boolean("Masked", &TLUXImageListItem::Masked, &TLUXImageListItem::SetMasked).NotStored();
  props.Integer("Height", &TLUXImageListItem::Height, &TLUXImageListItem::SetHeight).NotStored();
  props.Integer("Width", &TLUXImageListItem::Width, &TLUXImageListItem::SetWidth).NotStored();
}

// Drops all pictures and restarts the filling position at 0, but does not notify; callers follow
// it with Change.
void TLUXImageListItem::EmptyStrip() {
  strip_->SetHandle(nullptr);
  mask_->SetHandle(nullptr);
  entries_.clear();
  nextX_ = 0;
}

// Values outside 1 to LUXMaxStripWidth are ignored without an error. A real change discards every
// picture, since the strip was laid out for the old size; SetWidth does the same.
void TLUXImageListItem::SetHeight(int value) {
  if (value < 1 || value > LUXMaxStripWidth || value == height_) return;
  height_ = value;
  EmptyStrip();
  Change();
}

void TLUXImageListItem::SetWidth(int value) {
  if (value < 1 || value > LUXMaxStripWidth || value == width_) return;
  width_ = value;
  EmptyStrip();
  Change();
}

void TLUXImageListItem::SetAllocBy(int value) {
  if (value < 1 || value > LUXMaxStripWidth || value == allocBy_) return;
  // Existing pictures stay, because this value only sets the step by which AddImage widens the
  // strip.
  allocBy_ = value;
  Change();
}

void TLUXImageListItem::SetMasked(bool value) {
  if (masked_ == value) return;
  masked_ = value;
  // Pictures already in the strip get an all-black mask, which marks no pixel as transparent.
  // Switching masking off discards the mask, so switching it on again does not bring the old one
  // back.
  if (masked_) {
    mask_->SetMonochrome(true);
    mask_->SetSize(strip_->Width(), strip_->Height());
    if (!mask_->Empty()) PatBlt(mask_->Canvas()->Handle(), 0, 0, mask_->Width(), mask_->Height(), BLACKNESS);
  } else {
    mask_->SetHandle(nullptr);
  }
  // Each entry carries its own copy of the flag, which has to stay in step with masked_.
  for (Entry& entry : entries_) entry.Masked = masked_;
  Change();
}

void TLUXImageListItem::SetSaveFormat(TLUXSavePixelFormat value) {
  if (saveFormat_ == value) return;
  saveFormat_ = value;
  Change();
}

// An index out of range gives an empty rectangle instead of an error.
RECT TLUXImageListItem::ImageRect(int index) const {
  if (index < 0 || index >= ImageCount()) return RECT{0, 0, 0, 0};
  const int x = entries_[static_cast<size_t>(index)].X;
  return RECT{x, 0, x + width_, height_};
}

// Adds one picture or several side by side and returns the index of the first. With 16-pixel
// pictures, AllocBy 4, three pictures in a 64-pixel strip and an image 32 wide, 80 pixels are
// needed and the strip grows to 128; the new entries start at 48 and 64, nextX_ becomes 80 and the
// result is 3.
int TLUXImageListItem::AddImage(TBitmap* image, TBitmap* mask) {
  if (!image || image->Empty() || image->Height() != height_ || image->Width() % width_ != 0)
    throw EInvalidGraphicOperation("Invalid image size");
  const int pictures = image->Width() / width_;
  const int needed = nextX_ + image->Width();
  if (needed > strip_->Width()) {
    int grown = strip_->Width();
    while (grown < needed) grown += allocBy_ * width_;
    // Checked before the strip is resized, so a refused image leaves the existing pictures as they
    // were.
    if (grown > LUXMaxStripWidth) throw EInvalidGraphicOperation("Too many images");
    // The format is chosen only while the strip is empty; later growth keeps the format it has,
    // such as that of a loaded strip.
    if (strip_->Empty()) strip_->SetPixelFormat(pf24bit);
    strip_->SetSize(grown, height_);
    if (masked_) {
      mask_->SetMonochrome(true);
      // The old width is taken before resizing, so that only the added part is blackened and the
      // masks already there survive.
      const int oldWidth = mask_->Width();
      mask_->SetSize(grown, height_);
      PatBlt(mask_->Canvas()->Handle(), oldWidth, 0, grown - oldWidth, height_, BLACKNESS);
    }
  }
  WritePicture(nextX_, image, mask);
  // GDI may hold back drawing calls in a batch; flushing finishes them before the strip's pixels
  // are read directly.
  GdiFlush();
  // Taken before the entries are added, so it is the index of the first new picture.
  const int first = ImageCount();
  for (int i = 0; i < pictures; ++i) entries_.push_back(Entry{static_cast<int16_t>(nextX_ + i * width_), masked_});
  nextX_ += image->Width();
  Change();
  return first;
}

// Copies the image into the strip at x and, when masking is on, its mask to the same place. A
// missing or empty mask is made from the image's transparent colour; without masking the mask
// argument is ignored.
void TLUXImageListItem::WritePicture(int x, TBitmap* image, TBitmap* mask) {
  BitBlt(strip_->Canvas()->Handle(), x, 0, image->Width(), height_, image->Canvas()->Handle(), 0, 0, SRCCOPY);
  if (masked_) {
    TBitmap madeMask;
    TBitmap* pictureMask = mask;
    if (!pictureMask || pictureMask->Empty()) {
      // The picture's own transparent colour marks where it shows the background.
      const COLORREF key = ColorToRGB(image->TransparentColor());
      // Monochrome is set before the size, so that the rows filled below hold one bit per pixel.
      madeMask.SetMonochrome(true);
      madeMask.SetSize(image->Width(), height_);
      HDC source = image->Canvas()->Handle();
      for (int y = 0; y < height_; ++y) {
        auto* bits = static_cast<uint8_t*>(madeMask.ScanLine(y));
        std::memset(bits, 0, static_cast<size_t>(madeMask.RowBytes()));
        // The leftmost pixel is the highest bit of a byte: pixel 10 is in byte 1 with bit 0x80 >>
        // 2 = 0x20. Set bits mark transparent pixels.
        for (int px = 0; px < image->Width(); ++px)
          if (GetPixel(source, px, y) == key) bits[px >> 3] = static_cast<uint8_t>(bits[px >> 3] | (0x80 >> (px & 7)));
      }
      pictureMask = &madeMask;
    }
    BitBlt(mask_->Canvas()->Handle(), x, 0, image->Width(), height_, pictureMask->Canvas()->Handle(), 0, 0, SRCCOPY);
  }
}

// Takes exactly one picture, unlike AddImage. The size is checked first, so a wrong size throws
// even for an index out of range, while a bad index with a proper size is ignored.
void TLUXImageListItem::ReplaceImage(int index, TBitmap* image, TBitmap* mask) {
  if (!image || image->Width() != width_ || image->Height() != height_)
    throw EInvalidGraphicOperation("Invalid image size");
  if (index < 0 || index >= ImageCount()) return;
  WritePicture(entries_[static_cast<size_t>(index)].X, image, mask);
  GdiFlush();
  Change();
}

// Removes the pictures but keeps their width, height, masking and growth step.
void TLUXImageListItem::ClearData() {
  EmptyStrip();
  Change();
}

void TLUXImageListItem::SaveData(TLUXItemRecord& record) {
  record.Height = height_;
  record.Width = width_;
  record.AllocBy = allocBy_;
  record.Masked = masked_;
  record.ImageCount = ImageCount();
  // The sizes are stored even for an empty list, but the strip is encoded only when there are
  // pictures, since encoding an empty bitmap throws. It is stored at full width, spare room
  // included.
  if (record.ImageCount > 0) {
    record.Strip = BitmapItemBytes(strip_.get(), saveFormat_);
    if (masked_) record.Mask = BitmapFileImage(mask_.get(), 2);
  }
}

void TLUXImageListItem::LoadData(const TLUXItemRecord& record) {
  // Strip and mask are decoded and checked in temporaries, and the members change only after the
  // last check.
  TBitmap strip, mask;
  if (record.ImageCount > 0) {
    LoadFromBytes(strip, record.Strip);
    // The strip may be wider than its pictures because spare room is stored too: three pictures of
    // 16 need at least 48 pixels, so a strip of 64 passes.
    if (strip.Height() != record.Height || strip.Width() < record.ImageCount * record.Width)
      throw ELUXListStreamError("List stream damaged: an image strip of " + std::to_string(strip.Width()) + " x " +
                                std::to_string(strip.Height()) + " for " + std::to_string(record.ImageCount) +
                                " images of " + std::to_string(record.Width) + " x " + std::to_string(record.Height));
    if (record.Masked) {
      LoadFromBytes(mask, record.Mask);
      // Picture and mask share one x position, so the two bitmaps must have equal sizes.
      if (mask.Width() != strip.Width() || mask.Height() != strip.Height())
        throw ELUXListStreamError("List stream damaged: the image mask does not match its strip");
      mask.SetMonochrome(true);
    }
  }
  height_ = record.Height;
  width_ = record.Width;
  allocBy_ = record.AllocBy;
  masked_ = record.Masked;
  saveFormat_ = static_cast<TLUXSavePixelFormat>(record.SaveFormat);
  strip_->Assign(&strip);
  mask_->Assign(&mask);
  entries_.clear();
  // Positions are not stored but rebuilt from the count. This works because AddImage places the
  // pictures without gaps from x = 0.
  for (int i = 0; i < record.ImageCount; ++i) entries_.push_back(Entry{static_cast<int16_t>(i * width_), masked_});
  // The next picture goes right behind the last one, into the spare room if there is any.
  nextX_ = record.ImageCount * width_;
}

void TLUXImageListItem::DefineProperties(TFiler* filer) {
  TLUXListItem::DefineProperties(filer);
  // Older forms kept only the picture part, under "Bitmap"; it is read, never written.
  filer->DefineBinaryProperty(
      "Bitmap",
      [this](TStream& stream) {
        // Starts from the present record, so that the description and identifier, which the
        // picture part lacks, are kept. The strip and mask are cleared so that no old pixels
        // remain if the data brings none.
        TLUXItemRecord record = ToRecord();
        record.Strip.clear();
        record.Mask.clear();
        ReadFromStream(stream, [&](TLUXByteReader& in) {
          ReadImageItemData(in, record);
          return 0;
        });
        FromRecord(record);
      },
      nullptr, false);
}

void TLUXImageListItem::Assign(TPersistent* source) {
  if (auto* item = dynamic_cast<TLUXImageListItem*>(source)) {
    if (item == this) return;
    // Both items must have the same picture size; a mismatch throws before anything is copied.
    if (item->width_ != width_ || item->height_ != height_) throw EInvalidGraphicOperation("Invalid image size");
    WithinLUXUpdate(*this, true, [&] {
      strip_->Assign(item->strip_.get());
      mask_->Assign(item->mask_.get());
      entries_ = item->entries_;
      nextX_ = item->nextX_;
      allocBy_ = item->allocBy_;
      masked_ = item->masked_;
      saveFormat_ = item->saveFormat_;
      AssignItemSettings(*item);
    });
    return;
  }
  TLUXListItem::Assign(source);
}

// ---------------------------------------------------------------------------------------------
// TLUXWaveListItem

TLUXWaveListItem::TLUXWaveListItem(TComponent* owner) : TLUXListItem(owner), wave_(new TLUXWave) {
  // Forwards changes made directly to the wave, such as loading a sound into it.
  wave_->OnChange = [this](TObject*) { Change(); };
}

// Detached first, since the handler refers to this item and the wave is destroyed after this body.
TLUXWaveListItem::~TLUXWaveListItem() { wave_->OnChange = nullptr; }

void TLUXWaveListItem::DeclareProperties(TPropertyList& props) {
  props.Object("Wave", &TLUXWaveListItem::Wave, &TLUXWaveListItem::SetWave).NotStored();
  props.String("Description", &TLUXWaveListItem::Description, &TLUXWaveListItem::SetDescription).NotStored();
  props.Integer("Ident", &TLUXWaveListItem::Ident, &TLUXWaveListItem::SetIdent).NotStored();
}

void TLUXWaveListItem::SaveData(TLUXItemRecord& record) {
  if (!record.HasData) return;
  const TMemoryStream* data = wave_->Data();
  const auto* bytes = static_cast<const uint8_t*>(data->Memory());
  // The wave's bytes are copied unchanged, so LoadData gets back exactly what was held.
  record.Data.assign(bytes, bytes + wave_->Size());
}

void TLUXWaveListItem::LoadData(const TLUXItemRecord& record) {
  // A record without data empties the wave, so no sound from before the load remains.
  if (!record.HasData) {
    wave_->Clear();
    return;
  }
  LoadFromBytes(*wave_, record.Data);
}

void TLUXWaveListItem::Assign(TPersistent* source) {
  if (auto* item = dynamic_cast<TLUXWaveListItem*>(source)) {
    WithinLUXUpdate(*this, true, [&] {
      wave_->Assign(item->wave_.get());
      AssignItemSettings(*item);
    });
    return;
  }
  TLUXListItem::Assign(source);
}

// ---------------------------------------------------------------------------------------------
// TLUXStringListItem

TLUXStringListItem::TLUXStringListItem(TComponent* owner) : TLUXListItem(owner), items_(new TStringList) {
  // Editing the lines directly counts as a change of the item, without going through SetItems.
  items_->OnChange = [this](TObject*) { Change(); };
}

// Detached for the same reason as in the other items: the list of strings outlives this destructor
// body.
TLUXStringListItem::~TLUXStringListItem() { items_->OnChange = nullptr; }

void TLUXStringListItem::DeclareProperties(TPropertyList& props) {
  props.Object("Items", &TLUXStringListItem::Items, &TLUXStringListItem::SetItems).NotStored();
  props.String("Description", &TLUXStringListItem::Description, &TLUXStringListItem::SetDescription).NotStored();
  props.Integer("Ident", &TLUXStringListItem::Ident, &TLUXStringListItem::SetIdent).NotStored();
}

// Stores the lines in the form that the string list's SaveToStream writes, which LoadData hands
// back to LoadFromStream.
void TLUXStringListItem::SaveData(TLUXItemRecord& record) {
  if (!record.HasData) return;
  TMemoryStream memory;
  items_->SaveToStream(memory);
  record.Data = memory.Bytes();
}

void TLUXStringListItem::LoadData(const TLUXItemRecord& record) {
  // An empty list is stored as having no data, so loading such a record has to clear the lines
  // explicitly.
  if (!record.HasData) {
    items_->Clear();
    return;
  }
  LoadFromBytes(*items_, record.Data);
}

// Copies the lines and shared settings from another string list item; other sources go to the base
// class.
void TLUXStringListItem::Assign(TPersistent* source) {
  if (auto* item = dynamic_cast<TLUXStringListItem*>(source)) {
    WithinLUXUpdate(*this, true, [&] {
      items_->Assign(item->items_.get());
      AssignItemSettings(*item);
    });
    return;
  }
  TLUXListItem::Assign(source);
}
