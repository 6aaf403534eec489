/*
 * Keeps lists of bitmaps, image strips, waves and texts as components owned by their list, and
 * moves them to and from streams and list files. Items join through InsertItem and leave through
 * RemoveItem, which keep items_ and the item's list_ pointer in step and report the change; bulk
 * work runs inside WithinLUXUpdate. The two picture lists answer the same queries by item and
 * picture number and give a neutral result for a missing item. A built-in container holds one list
 * of each kind, and forms refer to its picture lists by a signature text.
 */
#include "controls/resource_lists.h"

#include <memory>

#include "controls/bitmap_drawing.h"
#include "controls/list_stream_io.h"
#include "framework/filer.h"

// ---------------------------------------------------------------------------------------------
// TLUXCustomContainer

TLUXCustomContainer::TLUXCustomContainer(TComponent* owner, TClass itemClass, TLUXListKind kind)
    : TLUXBaseController(owner), itemClass_(itemClass), kind_(kind) {
  // Stored forms name the items by class.
  RegisterClass(itemClass_);
}

// The loop relies on a deleted item taking itself out of items_; otherwise it would meet the same
// pointer again. Clear and ReadList empty the list in the same way.
TLUXCustomContainer::~TLUXCustomContainer() {
  while (!items_.empty()) delete items_.back();
}

TLUXListItem* TLUXCustomContainer::Item(int index) const {
  if (!ValidIndex(index)) RaiseListIndexError(index);
  return items_[static_cast<size_t>(index)];
}

TLUXListItem* TLUXCustomContainer::Add() {
  auto* item = static_cast<TLUXListItem*>(itemClass_->CreateInstance(this));
  // Set before the item goes in, so that whoever hears of the change already sees the item with
  // its compression.
  item->compressed_ = defaultCompressed_;
  InsertItem(item);
  return item;
}

// Freeing the item is enough to remove it from the list. A bad index raises the list index error
// in Item before anything is deleted.
void TLUXCustomContainer::Delete(int index) { delete Item(index); }

void TLUXCustomContainer::Clear() {
  // An empty list returns here, so clearing it opens no update and reports nothing.
  if (items_.empty()) return;
  WithinLUXUpdate(*this, true, [&] {
    while (!items_.empty()) delete items_.back();
  });
}

void TLUXCustomContainer::InsertItem(TLUXListItem* item) {
  if (!item || item->list_ == this) return;
  // An item is in one list at a time, so it leaves the old one before it joins this one. Ownership
  // is tested on its own, because an item made by Add already has this container as its owner but
  // is not yet in the list.
  if (item->list_) item->list_->RemoveItem(item);
  if (item->Owner() != this) InsertComponent(item);
  item->list_ = this;
  items_.push_back(item);
  Change();
}

// Only unlinks the item: it is neither freed nor given another owner here. An item that is not in
// the list is ignored, so a second call does no harm.
void TLUXCustomContainer::RemoveItem(TLUXListItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->list_ = nullptr;
  // Nobody is told while the container itself is being destroyed, since a listener would look at a
  // list that is half gone.
  if (!ComponentState().Contains(csDestroying)) Change();
}

void TLUXCustomContainer::ItemChanged(TLUXListItem* item) {
  // Changes to single items are not passed on during an update or while a form loads, which spares
  // listeners a call for each intermediate step.
  if (Updating() || ComponentState().Contains(csLoading)) return;
  if (OnChange) OnChange(item);
  for (int i = 0; i < LinkCount(); ++i) Links(i)->Change();
}

void TLUXCustomContainer::ReadList(TStream& stream, bool withOffsets) {
  const TLUXListKind kind = kind_;
  const std::vector<TLUXItemRecord> records = ReadFromStream(
      stream, [kind, withOffsets](TLUXByteReader& in) { return ReadContainerRecords(in, kind, withOffsets); });
  // Every item is made before the list is touched: a damaged one leaves the list as it was.
  std::vector<std::unique_ptr<TLUXListItem>> made;
  for (const TLUXItemRecord& record : records) {
    // Made without an owner, so that the unique_ptr alone frees the items if a later record fails.
    // InsertItem gives them their owner afterwards, when release has ended the pointer's hold.
    made.emplace_back(static_cast<TLUXListItem*>(itemClass_->CreateInstance(nullptr)));
    made.back()->FromRecord(record);
  }
  WithinLUXUpdate(*this, true, [&] {
    while (!items_.empty()) delete items_.back();
    for (auto& item : made) InsertItem(item.release());
  });
}

void TLUXCustomContainer::WriteList(TStream& stream, bool withOffsets) {
  std::vector<TLUXItemRecord> records;
  for (TLUXListItem* item : items_) records.push_back(item->ToRecord());
  TLUXByteWriter out;
  // The stream position is the base for the offsets. LoadContainerFromFile seeks by them in the
  // bytes of the whole file, so they have to count what already stands before the list, such as
  // the signature.
  WriteContainerRecords(out, kind_, records, withOffsets, static_cast<size_t>(stream.Position()));
  WriteBytes(stream, out);
}

void TLUXCustomContainer::GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) const {
  // Passed on in list order, because an item is known by its index and has to come back in the
  // same place.
  for (TLUXListItem* item : items_) proc(item);
}

// ---------------------------------------------------------------------------------------------
// TLUXCustomImageList

void TLUXCustomImageList::Assign(TPersistent* source) {
  auto* list = dynamic_cast<TLUXCustomImageList*>(source);
  // The source must be of this list's class or derived from it, because the items added here are
  // of this list's item class and copy from the source's items. Anything else goes to the
  // inherited Assign.
  if (list && list->InheritsFrom(ClassType())) {
    // Without this test, assigning a list to itself would delete the very items that are to be
    // copied.
    if (list == this) return;
    WithinLUXUpdate(*this, true, [&] {
      while (Count() > 0) Delete(Count() - 1);
      // The defaults come before the items, because Add gives each new item the default
      // compression.
      SetDefaultCompressed(list->DefaultCompressed());
      SetDefaultPixelFormat(list->DefaultPixelFormat());
      for (int i = 0; i < list->Count(); ++i) Add()->Assign(list->Item(i));
    });
    return;
  }
  TLUXCustomContainer::Assign(source);
}

namespace {

void DeclareListProperties(TPropertyList& props) {
  props.Boolean("DefaultCompressed", &TLUXCustomContainer::DefaultCompressed, &TLUXCustomContainer::SetDefaultCompressed)
      .Default(0);
}

void DeclareImageListProperties(TPropertyList& props) {
  DeclareListProperties(props);
  props.Enum("DefaultPixelFormat", &TLUXCustomImageList::DefaultPixelFormat,
             &TLUXCustomImageList::SetDefaultPixelFormat, LUXSavePixelFormatInfo)
      .Default(spfDefault);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLUXBitmapList

TLUXBitmapList::TLUXBitmapList(TComponent* owner)
    : TLUXCustomImageList(owner, TLUXBitmapListItem::StaticClass(), lkBitmapList) {}

void TLUXBitmapList::DeclareProperties(TPropertyList& props) { DeclareImageListProperties(props); }

TLUXBitmapListItem* TLUXBitmapList::AddBitmap(TBitmap* bitmap) {
  auto* item = static_cast<TLUXBitmapListItem*>(Add());
  item->SetSaveFormat(DefaultPixelFormat());
  item->SetBitmap(bitmap);
  return item;
}

// The picture queries below come through here. A bad item number gives nullptr, not the error that
// Item raises, so each query can answer with an empty size, white or no drawing.
TBitmap* TLUXBitmapList::BitmapOf(int item) const {
  return ValidIndex(item) ? static_cast<TLUXBitmapListItem*>(Item(item))->Bitmap() : nullptr;
}

TCanvas* TLUXBitmapList::ItemCanvas(int item) {
  TBitmap* bitmap = BitmapOf(item);
  return bitmap ? bitmap->Canvas() : nullptr;
}

// The picture number is ignored here and in the other queries of this list: an item holds a single
// bitmap, so 0 and 7 mean the same picture.
RECT TLUXBitmapList::ImageRect(int item, int) {
  TBitmap* bitmap = BitmapOf(item);
  return bitmap ? RECT{0, 0, bitmap->Width(), bitmap->Height()} : RECT{0, 0, 0, 0};
}

int TLUXBitmapList::ImageDimension(int item, int, uint8_t selector) {
  TBitmap* bitmap = BitmapOf(item);
  if (!bitmap) return 0;
  // Selector 0 asks for the width and 1 for the height; other values give 0.
  return selector == 0 ? bitmap->Width() : selector == 1 ? bitmap->Height() : 0;
}

int TLUXBitmapList::ImageCount(int item) {
  TBitmap* bitmap = BitmapOf(item);
  return bitmap && !bitmap->Empty() ? 1 : 0;
}

bool TLUXBitmapList::ImageExists(int item, int) {
  TBitmap* bitmap = BitmapOf(item);
  return bitmap && !bitmap->Empty();
}

void TLUXBitmapList::CopyImage(int item, int, TBitmap* target) {
  TBitmap* bitmap = BitmapOf(item);
  if (bitmap && target) target->Assign(bitmap);
}

bool TLUXBitmapList::ItemMasked(int) { return false; }

HPALETTE TLUXBitmapList::ItemPalette(int item) {
  TBitmap* bitmap = BitmapOf(item);
  return bitmap ? bitmap->Palette() : nullptr;
}

TColor TLUXBitmapList::ItemTransparentColor(int item) {
  TBitmap* bitmap = BitmapOf(item);
  return bitmap && !bitmap->Empty() ? bitmap->TransparentColor() : clWhite;
}

TColor TLUXBitmapList::ImagePixel(int item, int, int x, int y) {
  TBitmap* bitmap = BitmapOf(item);
  // White stands for no pixel, so a caller cannot tell it from a pixel that really is white.
  if (!bitmap || bitmap->Empty() || x < 0 || y < 0 || x >= bitmap->Width() || y >= bitmap->Height()) return clWhite;
  return bitmap->Canvas()->Pixels(x, y);
}

void TLUXBitmapList::DrawImageAt(int item, int, TCanvas* canvas, int x, int y) {
  TBitmap* bitmap = BitmapOf(item);
  if (!bitmap) return;
  // The rectangle has the bitmap's own size, so nothing is stretched: a 16 x 16 bitmap at 5, 5
  // fills 5, 5 to 21, 21.
  FillRectWithBitmap(canvas, RECT{x, y, x + bitmap->Width(), y + bitmap->Height()}, bitmap,
                     bitmap->TransparentColor(), 0);
}

void TLUXBitmapList::DrawImageTransparent(int item, int, TCanvas* canvas, const RECT& rect) {
  TBitmap* bitmap = BitmapOf(item);
  if (!bitmap || bitmap->Empty()) return;
  DrawBitmapEx(canvas, rect, bitmap, bitmap->TransparentColor(), LUXDrawColorKey);
}

void TLUXBitmapList::DrawImageEx(int item, int, TCanvas* canvas, const RECT& rect, uint16_t flags) {
  TBitmap* bitmap = BitmapOf(item);
  if (!bitmap || bitmap->Empty()) return;
  DrawBitmapEx(canvas, rect, bitmap, bitmap->TransparentColor(), flags);
}

// ---------------------------------------------------------------------------------------------
// TLUXImageList

TLUXImageList::TLUXImageList(TComponent* owner)
    : TLUXCustomImageList(owner, TLUXImageListItem::StaticClass(), lkImageList) {}

void TLUXImageList::DeclareProperties(TPropertyList& props) { DeclareImageListProperties(props); }

TLUXImageListItem* TLUXImageList::ItemOf(int item) const {
  return ValidIndex(item) ? static_cast<TLUXImageListItem*>(Item(item)) : nullptr;
}

TCanvas* TLUXImageList::ItemCanvas(int item) {
  TLUXImageListItem* strip = ItemOf(item);
  return strip ? strip->Strip()->Canvas() : nullptr;
}

RECT TLUXImageList::ImageRect(int item, int image) {
  TLUXImageListItem* strip = ItemOf(item);
  return strip ? strip->ImageRect(image) : RECT{0, 0, 0, 0};
}

int TLUXImageList::ImageDimension(int item, int, uint8_t selector) {
  TLUXImageListItem* strip = ItemOf(item);
  if (!strip) return 0;
  return selector == 0 ? strip->Width() : selector == 1 ? strip->Height() : 0;
}

int TLUXImageList::ImageCount(int item) {
  TLUXImageListItem* strip = ItemOf(item);
  // A missing item gives -1 here but 0 in the bitmap list, so code that works with both should
  // test for a count above 0.
  return strip ? strip->ImageCount() : -1;
}

bool TLUXImageList::ImageExists(int item, int image) {
  TLUXImageListItem* strip = ItemOf(item);
  return strip && image >= 0 && image < strip->ImageCount();
}

void TLUXImageList::CopyImage(int item, int image, TBitmap* target) {
  // When there is no such picture the target keeps what it held. The button's TakeGlyphFromList
  // passes in an empty bitmap and so ends with an empty glyph.
  if (!target || !ImageExists(item, image)) return;
  TLUXImageListItem* strip = ItemOf(item);
  const RECT r = strip->ImageRect(image);
  target->SetSize(strip->Width(), strip->Height());
  // The pictures stand side by side in the strip, so only the left edge changes from one to the
  // next and the source row is 0.
  BitBlt(target->Canvas()->Handle(), 0, 0, strip->Width(), strip->Height(), strip->Strip()->Canvas()->Handle(), r.left,
         0, SRCCOPY);
  // GDI may hold drawing calls back in a batch. The flush completes the copy before anyone reads
  // the target's pixel memory directly.
  GdiFlush();
}

bool TLUXImageList::ItemMasked(int item) {
  TLUXImageListItem* strip = ItemOf(item);
  return strip && strip->Masked();
}

HPALETTE TLUXImageList::ItemPalette(int item) {
  TLUXImageListItem* strip = ItemOf(item);
  return strip ? strip->Strip()->Palette() : nullptr;
}

TColor TLUXImageList::ItemTransparentColor(int item) {
  TLUXImageListItem* strip = ItemOf(item);
  return strip && !strip->Strip()->Empty() ? strip->Strip()->TransparentColor() : clWhite;
}

TColor TLUXImageList::ImagePixel(int item, int image, int x, int y) {
  if (!ImageExists(item, image)) return clWhite;
  TLUXImageListItem* strip = ItemOf(item);
  if (x < 0 || y < 0 || x >= strip->Width() || y >= strip->Height()) return clWhite;
  // x counts from the picture's own left edge, so that edge is added: for a picture that starts at
  // column 32, x = 3 reads column 35 of the strip.
  return strip->Strip()->Canvas()->Pixels(strip->ImageRect(image).left + x, y);
}

void TLUXImageList::DrawPicture(int item, int image, TCanvas* canvas, const RECT& rect, uint16_t flags) {
  if (!ImageExists(item, image)) return;
  TLUXImageListItem* strip = ItemOf(item);
  TBitmap* mask = strip->Masked() ? strip->MaskStrip() : nullptr;
  // A strip with its own mask is drawn through the mask instead of by its transparent colour; the
  // other flags stay as given. Without a mask, the colour key remains in force.
  if (mask && (flags & LUXDrawColorKey)) flags = static_cast<uint16_t>((flags & ~LUXDrawColorKey) | LUXDrawMask);
  DrawBitmapTiled(canvas, rect, strip->Strip(), strip->ImageRect(image), strip->Strip()->TransparentColor(), mask,
                  flags);
}

void TLUXImageList::DrawImageAt(int item, int image, TCanvas* canvas, int x, int y) {
  TLUXImageListItem* strip = ItemOf(item);
  // Tested here although DrawPicture checks again, because the strip's size is needed to build the
  // rectangle.
  if (!strip) return;
  DrawPicture(item, image, canvas, RECT{x, y, x + strip->Width(), y + strip->Height()}, 0);
}

void TLUXImageList::DrawImageTransparent(int item, int image, TCanvas* canvas, const RECT& rect) {
  DrawPicture(item, image, canvas, rect, LUXDrawColorKey);
}

void TLUXImageList::DrawImageEx(int item, int image, TCanvas* canvas, const RECT& rect, uint16_t flags) {
  DrawPicture(item, image, canvas, rect, flags);
}

// ---------------------------------------------------------------------------------------------
// Waves, texts, the holder

TLUXWaveList::TLUXWaveList(TComponent* owner) : TLUXCustomContainer(owner, TLUXWaveListItem::StaticClass(), lkWaveList) {}
void TLUXWaveList::DeclareProperties(TPropertyList& props) { DeclareListProperties(props); }

TLUXStringList::TLUXStringList(TComponent* owner)
    : TLUXCustomContainer(owner, TLUXStringListItem::StaticClass(), lkStringList) {}
void TLUXStringList::DeclareProperties(TPropertyList& props) { DeclareListProperties(props); }

TLUXContainer::TLUXContainer(TComponent* owner)
    : TLUXBaseController(owner),
      bitmapList_(new TLUXBitmapList(this)),
      imageList_(new TLUXImageList(this)),
      waveList_(new TLUXWaveList(this)),
      stringList_(new TLUXStringList(this)) {
  // A change in one of the four lists counts as a change of the container, so a listener needs to
  // watch only the container. The casts give the four pointers one common type for the loop.
  for (TLUXCustomContainer* list : {static_cast<TLUXCustomContainer*>(bitmapList_),
                                    static_cast<TLUXCustomContainer*>(imageList_),
                                    static_cast<TLUXCustomContainer*>(waveList_),
                                    static_cast<TLUXCustomContainer*>(stringList_)})
    list->OnChange = [this](TObject*) { Change(); };
}

TLUXContainer* LUXBuiltInContainer() {
  // Made at the first call and never deleted, so pointers to its lists stay valid until the
  // process ends.
  static TLUXContainer* holder = new TLUXContainer(nullptr);
  return holder;
}

// ---------------------------------------------------------------------------------------------
// References and list files

std::string ImageListReferenceText(const TLUXCustomImageList* list) {
  // Only the two picture lists of the built-in container have a text. Null and other lists give
  // empty text, and DefineImageListReference then writes nothing.
  if (!list) return std::string();
  TLUXContainer* holder = LUXBuiltInContainer();
  if (list == holder->BitmapList()) return ListSignature(lkBitmapList);
  if (list == holder->ImageList()) return ListSignature(lkImageList);
  return std::string();
}

TLUXCustomImageList* ImageListOfReferenceText(const std::string& text) {
  TLUXContainer* holder = LUXBuiltInContainer();
  if (text == ListSignature(lkBitmapList)) return holder->BitmapList();
  if (text == ListSignature(lkImageList)) return holder->ImageList();
  // An unknown or empty text yields null, which the reader passes on to the setter as no list.
  return nullptr;
}

void DefineImageListReference(TFiler* filer, const TLUXCustomImageList* current,
                              const std::function<void(TLUXCustomImageList*)>& set) {
  // Worked out now and captured by value, like the setter, so that the callbacks do not depend on
  // the arguments still existing when the filer runs them.
  const std::string text = ImageListReferenceText(current);
  filer->DefineProperty(
      "Internal", [set](TReader& reader) { set(ImageListOfReferenceText(reader.ReadString())); },
      [text](TWriter& writer) { writer.WriteString(text); }, !text.empty());
}

namespace {

std::vector<uint8_t> FileBytes(const std::string& fileName) {
  // Other programs may read the file meanwhile but not write to it, so the bytes come from one
  // state of the file. It is closed on return, and parsing goes on in memory.
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  return file.ReadRemaining();
}

}  // namespace

int ReadContainerFileHeader(const std::string& fileName, std::vector<int32_t>* offsets) {
  const std::vector<uint8_t> bytes = FileBytes(fileName);
  TLUXByteReader in(bytes.data(), bytes.size());
  const TLUXListFileHeader header = ReadListFileHeader(in, offsets != nullptr);
  // For a file of unknown kind the caller's table stays as it was; the returned kind tells whether
  // it was filled.
  if (offsets && header.Kind != lkUnknown) *offsets = header.Offsets;
  return header.Kind;
}

void LoadContainerFromFile(const std::string& fileName, int expectedKind, const std::vector<int32_t>* offsets,
                           TLUXListItem* item, int index) {
  const std::vector<uint8_t> bytes = FileBytes(fileName);
  TLUXByteReader in(bytes.data(), bytes.size());
  const TLUXListFileHeader header = ReadListFileHeader(in, true);
  if (header.Kind != expectedKind) throw EFOpenError("Cannot open file %s: " + fileName);
  // A table from ReadContainerFileHeader can be handed in; without one the file's own is used. The
  // header is read in both cases, because the kind has to be checked.
  const std::vector<int32_t>& table = offsets ? *offsets : header.Offsets;
  if (index < 0 || index >= static_cast<int>(table.size())) RaiseListIndexError(index);
  in.Seek(static_cast<size_t>(table[static_cast<size_t>(index)]), "item offset");
  // With no item given, the call still checks the kind and the index but loads nothing.
  if (item) {
    const auto kind = static_cast<TLUXListKind>(expectedKind);
    item->FromRecord(ReadItemRecord(in, kind));
  }
}

void WriteContainerFile(TStream& stream, TLUXCustomContainer& list) {
  TLUXByteWriter signature;
  WriteListFileSignature(signature, list.ListKind());
  // Has to be in the stream before WriteList takes the position: with the signature added later,
  // the offsets would all be too small by its length.
  WriteBytes(stream, signature);
  list.WriteList(stream, true);
}
