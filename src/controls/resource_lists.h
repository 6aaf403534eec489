// The control library's resource lists: a list of single bitmaps, a list of image strips, a list
// of waves and a list of text lists, the holder with one list of each kind, and the one built-in
// holder of the program.
//
// Lists are controllers (change_links.h): a change of the list or of one of its items fires the
// list's OnChange (with the item as sender for an item's change) and then every registered link.
// Items are kept with the form that holds the list: each item is stored as a nested object whose
// binary property "Internal" is its item stream. ReadList and ReadItem read a damaged stream to
// an error and leave the list as it was.
//
// List files (ReadContainerFileHeader, LoadContainerFromFile, WriteContainerFile) are the
// signature of their kind and the container stream with offsets, so that one item can be read
// without the others.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/change_links.h"
#include "controls/list_items.h"
#include "controls/path_procedures.h"

class TLUXCustomContainer : public TLUXBaseController {
  DECLARE_CLASS(TLUXCustomContainer, TLUXBaseController)
 public:
  TLUXCustomContainer(TComponent* owner, TClass itemClass, TLUXListKind kind);
  ~TLUXCustomContainer() override;

  // New items are compressed when set.
  bool DefaultCompressed() const { return defaultCompressed_; }
  void SetDefaultCompressed(bool value) { defaultCompressed_ = value; }
  // Where items would be kept outside the form; nothing in the program changes these, so items
  // always stay with the form.
  TLUXPathPrefix StoragePrefix() const { return ppProgram; }
  uint8_t StorageMode() const { return 0; }
  const std::string& FileName() const { return fileName_; }
  TClass ItemClass() const { return itemClass_; }
  TLUXListKind ListKind() const { return kind_; }

  virtual int Count() const { return static_cast<int>(items_.size()); }
  virtual bool IsEmptyList() const { return items_.empty(); }
  // EListError "List index out of bounds (%d)" for a bad index.
  virtual TLUXListItem* Item(int index) const;
  // A new item of the item class at the end.
  TLUXListItem* Add();
  void Delete(int index);
  void Clear();
  // The container stream at the stream's position (see list_stream_format.h).
  virtual void ReadList(TStream& stream, bool withOffsets);
  virtual void WriteList(TStream& stream, bool withOffsets);

  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 protected:
  bool ValidIndex(int index) const { return index >= 0 && index < Count(); }

 private:
  friend class TLUXListItem;
  // Takes the item into the list (the list becomes its owner).
  void InsertItem(TLUXListItem* item);
  void RemoveItem(TLUXListItem* item);
  // An item's property changed: OnChange with the item as sender, then the links.
  void ItemChanged(TLUXListItem* item);

  std::vector<TLUXListItem*> items_;
  TClass itemClass_;
  TLUXListKind kind_;
  bool defaultCompressed_ = false;
  std::string fileName_;
};

// The image-list operations through which controls draw pictures from a list. Every operation
// takes an item index; image lists also take the index of the picture in the item's strip, which
// bitmap lists ignore.
class TLUXCustomImageList : public TLUXCustomContainer {
  DECLARE_CLASS(TLUXCustomImageList, TLUXCustomContainer)
 public:
  TLUXCustomImageList(TComponent* owner, TClass itemClass, TLUXListKind kind)
      : TLUXCustomContainer(owner, itemClass, kind) {}

  TLUXSavePixelFormat DefaultPixelFormat() const { return defaultPixelFormat_; }
  void SetDefaultPixelFormat(TLUXSavePixelFormat value) { defaultPixelFormat_ = value; }

  // The canvas of the item's bitmap (nullptr for a bad index).
  virtual TCanvas* ItemCanvas(int item) = 0;
  // The picture's rectangle in that bitmap.
  virtual RECT ImageRect(int item, int image) = 0;
  // Selector 0 the width, 1 the height; 0 for a bad index or another selector.
  virtual int ImageDimension(int item, int image, uint8_t selector) = 0;
  // The number of pictures in the item.
  virtual int ImageCount(int item) = 0;
  // Whether the picture exists (false for a bad item index).
  virtual bool ImageExists(int item, int image) = 0;
  // The picture copied into the bitmap (nothing for none).
  virtual void CopyImage(int item, int image, TBitmap* target) = 0;
  // Whether the item has a mask.
  virtual bool ItemMasked(int item) = 0;
  // The palette of the item's bitmap (nullptr for a bad index).
  virtual HPALETTE ItemPalette(int item) = 0;
  // The transparent colour (white for a bad index).
  virtual TColor ItemTransparentColor(int item) = 0;
  // The colour of one pixel of the picture (white for a bad index).
  virtual TColor ImagePixel(int item, int image, int x, int y) = 0;
  // The picture at a point, at its own size.
  virtual void DrawImageAt(int item, int image, TCanvas* canvas, int x, int y) = 0;
  // The picture into a rectangle, transparent in its transparent colour (or its mask).
  virtual void DrawImageTransparent(int item, int image, TCanvas* canvas, const RECT& rect) = 0;
  // The picture into a rectangle with bitmap-drawing flags (bitmap_drawing.h).
  virtual void DrawImageEx(int item, int image, TCanvas* canvas, const RECT& rect, uint16_t flags) = 0;

  // From a list of this class: clears this one and copies the default settings and every item,
  // notifying once.
  void Assign(TPersistent* source) override;

 private:
  TLUXSavePixelFormat defaultPixelFormat_ = spfDefault;
};

class TLUXBitmapList : public TLUXCustomImageList {
  DECLARE_CLASS(TLUXBitmapList, TLUXCustomImageList)
 public:
  explicit TLUXBitmapList(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);  // DefaultCompressed, DefaultPixelFormat

  TLUXBitmapListItem* Items(int index) const { return static_cast<TLUXBitmapListItem*>(Item(index)); }
  // A new item holding a copy of the bitmap.
  TLUXBitmapListItem* AddBitmap(TBitmap* bitmap);

  TCanvas* ItemCanvas(int item) override;
  RECT ImageRect(int item, int image) override;
  int ImageDimension(int item, int image, uint8_t selector) override;
  int ImageCount(int item) override;
  bool ImageExists(int item, int image) override;
  void CopyImage(int item, int image, TBitmap* target) override;
  bool ItemMasked(int item) override;
  HPALETTE ItemPalette(int item) override;
  TColor ItemTransparentColor(int item) override;
  TColor ImagePixel(int item, int image, int x, int y) override;
  void DrawImageAt(int item, int image, TCanvas* canvas, int x, int y) override;
  void DrawImageTransparent(int item, int image, TCanvas* canvas, const RECT& rect) override;
  void DrawImageEx(int item, int image, TCanvas* canvas, const RECT& rect, uint16_t flags) override;

 private:
  TBitmap* BitmapOf(int item) const;
};

class TLUXImageList : public TLUXCustomImageList {
  DECLARE_CLASS(TLUXImageList, TLUXCustomImageList)
 public:
  explicit TLUXImageList(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);  // DefaultCompressed, DefaultPixelFormat

  TLUXImageListItem* Items(int index) const { return static_cast<TLUXImageListItem*>(Item(index)); }

  TCanvas* ItemCanvas(int item) override;
  RECT ImageRect(int item, int image) override;
  int ImageDimension(int item, int image, uint8_t selector) override;
  int ImageCount(int item) override;
  bool ImageExists(int item, int image) override;
  void CopyImage(int item, int image, TBitmap* target) override;
  bool ItemMasked(int item) override;
  HPALETTE ItemPalette(int item) override;
  TColor ItemTransparentColor(int item) override;
  TColor ImagePixel(int item, int image, int x, int y) override;
  void DrawImageAt(int item, int image, TCanvas* canvas, int x, int y) override;
  void DrawImageTransparent(int item, int image, TCanvas* canvas, const RECT& rect) override;
  void DrawImageEx(int item, int image, TCanvas* canvas, const RECT& rect, uint16_t flags) override;

 private:
  TLUXImageListItem* ItemOf(int item) const;
  void DrawPicture(int item, int image, TCanvas* canvas, const RECT& rect, uint16_t flags);
};

class TLUXWaveList : public TLUXCustomContainer {
  DECLARE_CLASS(TLUXWaveList, TLUXCustomContainer)
 public:
  explicit TLUXWaveList(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);  // DefaultCompressed
  TLUXWaveListItem* Items(int index) const { return static_cast<TLUXWaveListItem*>(Item(index)); }
};

class TLUXStringList : public TLUXCustomContainer {
  DECLARE_CLASS(TLUXStringList, TLUXCustomContainer)
 public:
  explicit TLUXStringList(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);  // DefaultCompressed
  TLUXStringListItem* Items(int index) const { return static_cast<TLUXStringListItem*>(Item(index)); }
};

// One list of each kind; a change of any of them is a change of the holder.
class TLUXContainer : public TLUXBaseController {
  DECLARE_CLASS(TLUXContainer, TLUXBaseController)
 public:
  explicit TLUXContainer(TComponent* owner);

  TLUXBitmapList* BitmapList() const { return bitmapList_; }
  TLUXImageList* ImageList() const { return imageList_; }
  TLUXWaveList* WaveList() const { return waveList_; }
  TLUXStringList* StringList() const { return stringList_; }

 private:
  TLUXBitmapList* bitmapList_;
  TLUXImageList* imageList_;
  TLUXWaveList* waveList_;
  TLUXStringList* stringList_;
};

// The program's built-in holder, made on first use and kept until the process ends.
TLUXContainer* LUXBuiltInContainer();

// The image-list reference of controls, attribute objects and components, stored as the defined
// property "Internal": "LUXBML30" for the built-in bitmap list, "LUXIML30" for the built-in image
// list, nothing for any other list.
std::string ImageListReferenceText(const TLUXCustomImageList* list);
// The built-in list a stored text names, nullptr for any other text.
TLUXCustomImageList* ImageListOfReferenceText(const std::string& text);
void DefineImageListReference(TFiler* filer, const TLUXCustomImageList* current,
                              const std::function<void(TLUXCustomImageList*)>& set);

// The kind of a list file (lkUnknown when its signature matches none); with offsets given, they
// become the items' offsets.
int ReadContainerFileHeader(const std::string& fileName, std::vector<int32_t>* offsets);
// Reads item `index` of a list file into the item. A file of another kind raises "%s: %s" made of
// "Cannot open file %s" and the file name; a bad index raises EListError.
void LoadContainerFromFile(const std::string& fileName, int expectedKind, const std::vector<int32_t>* offsets,
                           TLUXListItem* item, int index);
// The list file of a list: signature and container stream with offsets.
void WriteContainerFile(TStream& stream, TLUXCustomContainer& list);
