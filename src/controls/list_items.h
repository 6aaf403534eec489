// The entries of the control library's resource lists: a single bitmap, an image strip with its
// mask, a wave, a list of texts. Each entry streams itself as one item stream (list_stream_format.h)
// and is kept in stored forms as the binary property "Internal"; its published properties are
// therefore not stored on their own.
//
// An item belongs to one list (its owner and parent); when one of its properties changes it tells
// the list, which fires its OnChange with the item as sender. Reading an item replaces all of it;
// a damaged item raises (ELUXListStreamError, ELzrwError, EInvalidGraphic, EInvalidWave) and the
// item keeps its previous contents.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/graphics_types.h"
#include "controls/list_stream_format.h"
#include "controls/lux_roots.h"
#include "controls/lux_wave.h"
#include "framework/graphics.h"

class TLUXCustomContainer;

// The bytes of a Windows bitmap file of the bitmap at `colors` (0: as it is, 16- and 32-bit
// bitmaps as 24-bit; 2, 16 or 256; a monochrome bitmap always with 2), its pixels as the system
// delivers them for the focused window's device, through the bitmap's palette. Raises
// EInvalidGraphic "Bitmap image is not valid" for an empty bitmap.
std::vector<uint8_t> BitmapFileImage(TBitmap* bitmap, int colors);
// The data of a bitmap in an item: the framework's own bitmap stream for spfDefault, a bitmap
// file image of 2, 16 or 256 colours for the other formats.
std::vector<uint8_t> BitmapItemBytes(TBitmap* bitmap, TLUXSavePixelFormat format);

class TLUXListItem : public TLUXCustomComponent {
  DECLARE_CLASS(TLUXListItem, TLUXCustomComponent)
 public:
  explicit TLUXListItem(TComponent* owner);
  ~TLUXListItem() override;

  static void DeclareProperties(TPropertyList& props);  // About

  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& value);
  // 16 bits; streams carry 32 and the item keeps the low 16.
  uint16_t Ident() const { return ident_; }
  void SetIdent(int value);
  // The item's data is stored in compressed blocks.
  bool Compressed() const { return compressed_; }
  void SetCompressed(bool value);

  virtual void ClearData() {}
  virtual bool IsEmptyItem() const { return true; }
  // Reads or writes the item stream at the stream's position.
  void ReadItem(TStream& stream);
  void WriteItem(TStream& stream);
  uint8_t ItemFlags() const;
  virtual TLUXListKind Kind() const = 0;

  TLUXCustomContainer* List() const { return list_; }
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  void DefineProperties(TFiler* filer) override;
  void Change() override;

  // The item as stored, and back (the data part by each item class).
  TLUXItemRecord ToRecord();
  void FromRecord(const TLUXItemRecord& record);

 protected:
  // What every kind of item copies from another of its kind beside its data.
  void AssignItemSettings(const TLUXListItem& from);
  virtual void SaveData(TLUXItemRecord& record) = 0;
  virtual void LoadData(const TLUXItemRecord& record) = 0;
  virtual uint8_t SaveFormatCode() const { return 0; }
  virtual bool HasItemData() const { return !IsEmptyItem(); }

 private:
  friend class TLUXCustomContainer;
  std::string description_;
  uint16_t ident_ = 0;
  bool compressed_ = false;
  TLUXCustomContainer* list_ = nullptr;
};

class TLUXBitmapListItem : public TLUXListItem {
  DECLARE_CLASS(TLUXBitmapListItem, TLUXListItem)
 public:
  explicit TLUXBitmapListItem(TComponent* owner);
  ~TLUXBitmapListItem() override;
  static void DeclareProperties(TPropertyList& props);  // Bitmap, Ident, Description (not stored)

  TBitmap* Bitmap() const { return bitmap_.get(); }
  void SetBitmap(TBitmap* bitmap) { bitmap_->Assign(bitmap); }
  TLUXSavePixelFormat SaveFormat() const { return saveFormat_; }
  void SetSaveFormat(TLUXSavePixelFormat value);

  void ClearData() override;
  bool IsEmptyItem() const override { return bitmap_->Empty(); }
  TLUXListKind Kind() const override { return lkBitmapList; }
  void Assign(TPersistent* source) override;

 protected:
  void SaveData(TLUXItemRecord& record) override;
  void LoadData(const TLUXItemRecord& record) override;
  uint8_t SaveFormatCode() const override { return static_cast<uint8_t>(saveFormat_); }

 private:
  std::unique_ptr<TBitmap> bitmap_;
  TLUXSavePixelFormat saveFormat_ = spfDefault;
};

// An image strip: pictures of Width x Height side by side, with an optional monochrome mask strip
// (white where a picture is transparent).
class TLUXImageListItem : public TLUXListItem {
  DECLARE_CLASS(TLUXImageListItem, TLUXListItem)
 public:
  struct Entry {
    int16_t X;
    bool Masked;
  };

  explicit TLUXImageListItem(TComponent* owner);
  ~TLUXImageListItem() override;
  static void DeclareProperties(TPropertyList& props);  // AllocBy, Description, Masked, Height, Width

  // Values below 1 are ignored; a change empties the strip.
  int Height() const { return height_; }
  void SetHeight(int value);
  int Width() const { return width_; }
  void SetWidth(int value);
  // Pictures the strip grows by when it is full (at least 1).
  int AllocBy() const { return allocBy_; }
  void SetAllocBy(int value);
  // On: a mask strip of the strip's width (all pictures showing); off: the mask is dropped. The
  // entries keep their places and take the new flag.
  bool Masked() const { return masked_; }
  void SetMasked(bool value);
  TLUXSavePixelFormat SaveFormat() const { return saveFormat_; }
  void SetSaveFormat(TLUXSavePixelFormat value);

  int ImageCount() const { return static_cast<int>(entries_.size()); }
  const std::vector<Entry>& Entries() const { return entries_; }
  // The picture's rectangle in the strip; empty for a bad index.
  RECT ImageRect(int index) const;
  TBitmap* Strip() const { return strip_.get(); }
  TBitmap* MaskStrip() const { return mask_.get(); }
  // Adds the picture (Height high, a whole number of Widths wide: one entry per Width) at the
  // next free place, growing the strip by AllocBy pictures when it is full. With a mask item the
  // picture's mask is the mask given, or else made from the picture's transparent colour.
  // Returns the first new index. Raises EInvalidGraphicOperation "Invalid image size" or
  // "Too many images" (a strip wider than 32,768 pixels).
  int AddImage(TBitmap* image, TBitmap* mask = nullptr);
  // Puts the picture (exactly Width x Height, "Invalid image size" otherwise) in the place of
  // picture `index`, its mask made as AddImage makes it; nothing for an index outside the strip.
  void ReplaceImage(int index, TBitmap* image, TBitmap* mask = nullptr);

  void ClearData() override;
  bool IsEmptyItem() const override { return entries_.empty(); }
  TLUXListKind Kind() const override { return lkImageList; }
  void DefineProperties(TFiler* filer) override;
  // Another image item of the same size ("Invalid image size" otherwise).
  void Assign(TPersistent* source) override;

 protected:
  void SaveData(TLUXItemRecord& record) override;
  void LoadData(const TLUXItemRecord& record) override;
  uint8_t SaveFormatCode() const override { return static_cast<uint8_t>(saveFormat_); }

 private:
  void EmptyStrip();
  // Copies the picture into the strip at x, and its mask (given, or made from its transparent
  // colour) into the mask strip of a masked item.
  void WritePicture(int x, TBitmap* image, TBitmap* mask);
  std::unique_ptr<TBitmap> strip_;
  std::unique_ptr<TBitmap> mask_;
  std::vector<Entry> entries_;
  int height_ = 16;
  int width_ = 16;
  int allocBy_ = 4;
  bool masked_ = false;
  TLUXSavePixelFormat saveFormat_ = spfDefault;
  int nextX_ = 0;
};

class TLUXWaveListItem : public TLUXListItem {
  DECLARE_CLASS(TLUXWaveListItem, TLUXListItem)
 public:
  explicit TLUXWaveListItem(TComponent* owner);
  ~TLUXWaveListItem() override;
  static void DeclareProperties(TPropertyList& props);  // Wave, Description, Ident (not stored)

  TLUXWave* Wave() const { return wave_.get(); }
  void SetWave(TLUXWave* wave) { wave_->Assign(wave); }

  void ClearData() override { wave_->Clear(); }
  bool IsEmptyItem() const override { return wave_->IsEmpty(); }
  TLUXListKind Kind() const override { return lkWaveList; }
  void Assign(TPersistent* source) override;

 protected:
  void SaveData(TLUXItemRecord& record) override;
  void LoadData(const TLUXItemRecord& record) override;

 private:
  std::unique_ptr<TLUXWave> wave_;
};

class TLUXStringListItem : public TLUXListItem {
  DECLARE_CLASS(TLUXStringListItem, TLUXListItem)
 public:
  explicit TLUXStringListItem(TComponent* owner);
  ~TLUXStringListItem() override;
  static void DeclareProperties(TPropertyList& props);  // Items, Description, Ident (not stored)

  TStringList* Items() const { return items_.get(); }
  void SetItems(TStringList* items) { items_->Assign(items); }

  void ClearData() override { items_->Clear(); }
  bool IsEmptyItem() const override { return items_->Count() == 0; }
  TLUXListKind Kind() const override { return lkStringList; }
  void Assign(TPersistent* source) override;

 protected:
  void SaveData(TLUXItemRecord& record) override;
  void LoadData(const TLUXItemRecord& record) override;

 private:
  std::unique_ptr<TStringList> items_;
};
