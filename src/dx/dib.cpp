/*
 * Stores pictures as reference-counted bitmap images that several pictures can share until one of
 * them writes. Reading code looks at the image in place, decoding it first if it is run-length
 * compressed. Writing code goes through Changing, which swaps in a private decoded copy, and GDI
 * drawing goes through CanvasChanging, which also turns a memory block into a DIB section. A
 * picture's own ColorTable and PixelFormat are settings for the next allocation, and SetImage
 * reloads them from whatever image it installs. Row and pixel pointers therefore have to be
 * fetched after these calls, not before.
 */
#include "dx/dib.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "dx/dib_palette_manager.h"
#include "dx/dib_pixels.h"
#include "dx/dib_rle.h"
#include "dx/dib_stream_format.h"
#include "dx/dx_messages.h"
#include "framework/format.h"
#include "framework/scope_guards.h"

namespace {

// The image that stands for no picture: bit count 0, size 0, a grey colour table. Held by the
// program, so it is never freed while a picture refers to it.
TDIBSharedImage* EmptyImage() {
  static TDIBSharedImage* image = [] {
    auto* empty = new TDIBSharedImage;
    empty->RefCount = 1;
    empty->MemoryImage = true;
    empty->ColorTable = GreyColorTable();
    empty->PixelFormat = PixelFormat888();
    return empty;
  }();
  return image;
}

// Accepts nullptr because a picture under construction has no image yet when SetImage releases the
// old one.
void ReleaseImage(TDIBSharedImage* image) {
  if (image && --image->RefCount == 0) delete image;
}

// The largest image allocated: the pixel data are written in one block of a 32-bit size.
constexpr std::int64_t MaxImageBytes = 0x7FFFFFFF;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared image

TDIBSharedImage::~TDIBSharedImage() {
  // The section is selected into DC, and GDI does not delete a bitmap that is still selected. So
  // the old bitmap goes back first, then the DC is deleted, then the section.
  if (DC) {
    if (OldBitmap) SelectObject(DC, OldBitmap);
    DeleteDC(DC);
  }
  if (DIBSection) DeleteObject(DIBSection);
  if (memory_) GlobalFree(memory_);
  PaletteManager().DeletePalette(Palette);
}

// Expects a freshly made object, since handles from an earlier call are not released here. The
// checks run before any field is set; if an allocation fails later, the destructor frees whatever
// had been made by then.
void TDIBSharedImage::NewImage(int Width_, int Height_, int BitCount_, const TDIBPixelFormat& PixelFormat_,
                               const TRGBQuads& ColorTable_, bool MemoryImage_, bool Compressed_,
                               bool PixelsFilledByCaller) {
  switch (CheckDIBFormat(BitCount_, PixelFormat_)) {
    case DIBFormatCheck::InvalidPixelFormat:
      throw EInvalidGraphicOperation(dxmsg::SInvalidDIBPixelFormat);
    case DIBFormatCheck::InvalidBitCount:
      throw EInvalidGraphicOperation(Format(dxmsg::SInvalidDIBBitCount, {BitCount_}));
    case DIBFormatCheck::Valid:
      break;
  }
  if (Width_ < 0 || Height_ < 0) throw EInvalidGraphicOperation(dxmsg::SInvalidDIB);
  const std::int64_t stride = DIBRowStride(Width_, BitCount_);
  // Dividing instead of multiplying keeps the test itself from overflowing, and the zero test
  // guards the division. With 1,000,000 x 1000 pixels at 32 bits the stride is 4,000,000, the
  // limit per row is 0x7FFFFFFF / 1000 = 2,147,483, and the request is refused. Passing also means
  // that the stride fits an int.
  if (stride > MaxImageBytes || (Height_ != 0 && stride > MaxImageBytes / Height_)) throw std::bad_alloc();

  BitCount = BitCount_;
  Width = Width_;
  Height = Height_;
  WidthBytes = static_cast<int>(stride);
  // Negative because rows are stored bottom-up: the next row down the picture lies at a lower
  // address.
  NextLine = -WidthBytes;
  Size = stride * Height_;
  PaletteCount = DIBPaletteCount(BitCount_);
  PixelFormat = PixelFormat_;
  ColorTable = ColorTable_;
  const std::uint32_t compression = DIBCompressionFor(BitCount_, Compressed_);
  // Taken from the compression actually chosen for the bit count, not from the caller's request,
  // so the flag is set only for the two run-length formats.
  Compressed = compression == BI_RLE8_ || compression == BI_RLE4_;
  BitmapInfo = MakeDIBInfoBlock(Width_, Height_, BitCount_, Compressed, static_cast<std::uint32_t>(Size),
                                PixelFormat_, ColorTable_);
  // At 16 and 32 bits three four-byte colour masks sit between the header and the colour table.
  ColorTablePos = DIBInfoHeaderSize + ((BitCount_ == 16 || BitCount_ == 32) ? 12 : 0);
  PaletteChanged = PaletteCount > 0;
  // A picture without pixels needs no DIB section (GDI makes none of width or height 0).
  MemoryImage = MemoryImage_ || Compressed || Size == 0;

  if (Compressed) return;  // the reader gives the memory
  if (MemoryImage) {
    if (Size > 0) {
      // GMEM_FIXED makes the returned handle the address itself, so it is used as the pixel
      // pointer without a lock.
      memory_ = GlobalAlloc(PixelsFilledByCaller ? GMEM_FIXED : GMEM_FIXED | GMEM_ZEROINIT, static_cast<SIZE_T>(Size));
      if (!memory_) throw std::bad_alloc();
      PBits = static_cast<std::uint8_t*>(memory_);
    }
  } else {
    DC = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    if (DC)
      DIBSection = CreateDIBSection(DC, reinterpret_cast<const BITMAPINFO*>(BitmapInfo.data()), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
    if (!DC || !DIBSection || !bits) throw EOutOfResources(Format(dxmsg::SCannotMade, {"DIB"}));
    // The section stays selected for the image's whole life, because the picture's canvas and the
    // blits use this DC directly.
    OldBitmap = SelectObject(DC, DIBSection);
    PBits = static_cast<std::uint8_t*>(bits);
  }
  // The top row is the last one in memory. For 4 x 3 pixels at 24 bits the stride is 12, so the
  // top row is at PBits + 24 and two steps of NextLine lead back to PBits.
  TopPBits = PBits ? PBits + static_cast<std::int64_t>(Height - 1) * WidthBytes : nullptr;
}

// PBits points into the vector, so its contents must not be resized afterwards. TopPBits stays
// null because encoded rows have no fixed position; row access has to decode first. The size in
// the header is patched since NewImage wrote the uncompressed one.
void TDIBSharedImage::AttachCompressedData(std::vector<std::uint8_t> data) {
  compressedData_ = std::move(data);
  Size = static_cast<std::int64_t>(compressedData_.size());
  PBits = compressedData_.empty() ? nullptr : compressedData_.data();
  TopPBits = nullptr;
  const std::uint32_t size = static_cast<std::uint32_t>(Size);
  std::memcpy(BitmapInfo.data() + DIBInfoSizeImageOffset, &size, 4);
}

void TDIBSharedImage::Duplicate(TDIBSharedImage& Source, bool MemoryImage_) {
  // Run-length data may skip pixels, which must then read as black; a plain copy writes them all.
  NewImage(Source.Width, Source.Height, Source.BitCount, Source.PixelFormat, Source.ColorTable, MemoryImage_, false,
           !Source.Compressed && Source.PBits != nullptr);
  if (Source.Compressed) {
    if (PBits)
      DecodeRunLengthData(Source.compressedData_.data(), Source.compressedData_.size(), Source.BitCount, PBits,
                          WidthBytes, Width, Height);
    return;
  }
  // GDI queues drawing calls, so a section's bits may lag behind what was drawn until the queue is
  // flushed.
  if (!Source.MemoryImage) GdiFlush();
  if (PBits && Source.PBits) std::memcpy(PBits, Source.PBits, static_cast<size_t>(Size));
}

// ---------------------------------------------------------------------------------------------
// The canvas of a picture: its device context is the image's DIB section.

class TDIB::TDIBCanvas : public TCanvas {
 public:
  explicit TDIBCanvas(TDIB* dib) : dib_(dib) {}

 protected:
  // CanvasChanging may replace the image, so the DC is read only after it. The empty image has no
  // DC, and the canvas then gets no handle.
  void CreateHandle() override {
    dib_->CanvasChanging();
    if (dib_->image_->DC) SetHandle(dib_->image_->DC);
  }

 private:
  TDIB* dib_;
};

// ---------------------------------------------------------------------------------------------
// Picture

TDIB::TDIB() { SetImage(EmptyImage()); }

TDIB::~TDIB() {
  // The DC belongs to the image, so the canvas must let go of it before the image is released.
  if (canvas_) canvas_->SetHandle(nullptr);
  canvas_.reset();
  ReleaseImage(image_);
}

// Takes one reference on Value; a newly made image arrives with a count of 0 and leaves with 1.
// The canvas is detached first because its DC may die with the old image. Edits to ColorTable or
// PixelFormat that were not yet applied are overwritten at the end.
void TDIB::SetImage(TDIBSharedImage* Value) {
  if (Value == image_) return;
  if (canvas_) canvas_->SetHandle(nullptr);
  ++Value->RefCount;
  ReleaseImage(image_);
  image_ = Value;
  if (canvas_ && image_->DC) canvas_->SetHandle(image_->DC);
  ColorTable = image_->ColorTable;
  PixelFormat = image_->PixelFormat;
}

void TDIB::AllocImage(int Width_, int Height_, int BitCount_, bool MemoryImage) {
  // If NewImage raises, the unfinished image is freed here and the picture keeps its old one.
  // After release() the reference count owns it.
  std::unique_ptr<TDIBSharedImage> image(new TDIBSharedImage);
  image->NewImage(Width_, Height_, BitCount_, PixelFormat, ColorTable, MemoryImage, false);
  SetImage(image.release());
}

void TDIB::Clear() { SetImage(EmptyImage()); }

void TDIB::SetSize(int Width_, int Height_, int BitCount_) {
  // The masks are compared as well, so a changed PixelFormat forces a new image even at the same
  // size and bit count. When everything matches, the image stays with its pixels and its sharing,
  // so callers that need a black picture must clear it themselves.
  if (Width_ == image_->Width && Height_ == image_->Height && BitCount_ == image_->BitCount &&
      PixelFormat.RBitMask == image_->PixelFormat.RBitMask && PixelFormat.GBitMask == image_->PixelFormat.GBitMask &&
      PixelFormat.BBitMask == image_->PixelFormat.BBitMask)
    return;
  if (Width_ < 1 || Height_ < 1) {
    Clear();
    return;
  }
  AllocImage(Width_, Height_, BitCount_, image_->MemoryImage);
  SetPaletteModified(true);
}

bool TDIB::Empty() const { return image_->Size == 0; }
int TDIB::Width() const { return image_->Width; }
int TDIB::Height() const { return image_->Height; }
int TDIB::BitCount() const { return image_->BitCount; }
std::int64_t TDIB::Size() const { return image_->Size; }
int TDIB::WidthBytes() const { return image_->WidthBytes; }
int TDIB::NextLine() const { return image_->NextLine; }
int TDIB::PaletteCount() const { return image_->PaletteCount; }
const BITMAPINFO* TDIB::BitmapInfo() const {
  return image_->BitmapInfo.empty() ? nullptr : reinterpret_cast<const BITMAPINFO*>(image_->BitmapInfo.data());
}
int TDIB::BitmapInfoSize() const { return static_cast<int>(image_->BitmapInfo.size()); }

// An empty picture becomes 8-bit with the missing side set to 1: SetWidth(100) gives 100 x 1, and
// SetHeight(50) then gives 100 x 50. A real change of size starts a new black image; the pixels
// are not carried over.
void TDIB::SetWidth(int Value) {
  if (Value < 1) {
    Clear();
  } else if (Empty()) {
    AllocImage(Value, std::max(image_->Height, 1), 8, image_->MemoryImage);
  } else {
    SetSize(Value, image_->Height, image_->BitCount);
  }
}

void TDIB::SetHeight(int Value) {
  if (Value < 1) {
    Clear();
  } else if (Empty()) {
    AllocImage(std::max(image_->Width, 1), Value, 8, image_->MemoryImage);
  } else {
    SetSize(image_->Width, Value, image_->BitCount);
  }
}

// The copy-on-write step. Other pictures keep the old image, and the copy stays a memory block or
// a DIB section as before. When a copy is made, SetImage reloads ColorTable and PixelFormat, so
// unapplied edits must be saved around this call, as UpdatePalette does.
void TDIB::Changing() {
  if (image_ == EmptyImage() || image_->BitCount == 0) return;
  if (image_->RefCount > 1 || image_->Compressed) {
    std::unique_ptr<TDIBSharedImage> copy(new TDIBSharedImage);
    copy->Duplicate(*image_, image_->MemoryImage);
    SetImage(copy.release());
  }
}

// Replaces only this picture's reference; others sharing the image keep the compressed data. The
// result is a memory block, because NewImage marks compressed images as memory images.
void TDIB::Decompress() {
  if (image_->Compressed) {
    std::unique_ptr<TDIBSharedImage> copy(new TDIBSharedImage);
    copy->Duplicate(*image_, image_->MemoryImage);
    SetImage(copy.release());
  }
}

void TDIB::MakeDIBSection() {
  std::unique_ptr<TDIBSharedImage> copy(new TDIBSharedImage);
  copy->Duplicate(*image_, false);
  SetImage(copy.release());
}

// Leaves a private, decoded DIB section whatever the image was before. An image that already is
// one is not copied, so repeated calls are cheap.
void TDIB::CanvasChanging() {
  if (image_ == EmptyImage() || Empty()) return;
  Changing();
  if (image_->MemoryImage) MakeDIBSection();
}

void TDIB::FlushGDI() const {
  if (!image_->MemoryImage) GdiFlush();
}

// The pointer is good for writing only until the image is shared again: after another picture has
// been assigned from this one, writing through an old pointer would change both. Fetch it anew
// instead.
void* TDIB::PBits() {
  Changing();
  FlushGDI();
  return image_->PBits;
}

void* TDIB::TopPBits() {
  Changing();
  FlushGDI();
  return image_->TopPBits;
}

// An empty picture has height 0, so every Y raises there.
void* TDIB::ScanLine(int Y) {
  Changing();
  if (Y < 0 || Y >= image_->Height) throw EInvalidGraphicOperation(Format(dxmsg::SScanlineRange, {Y}));
  FlushGDI();
  return image_->TopPBits + static_cast<std::int64_t>(Y) * image_->NextLine;
}

std::uint32_t TDIB::Pixels(int X, int Y) {
  if (X < 0 || Y < 0 || X >= image_->Width || Y >= image_->Height) return 0;
  // Decoding without unsharing is enough for a read. It must come before the row address is
  // computed, because a compressed image has no TopPBits.
  Decompress();
  FlushGDI();
  const std::uint8_t* row = image_->TopPBits + static_cast<std::int64_t>(Y) * image_->NextLine;
  return GetRowPixel(row, X, image_->BitCount);
}

void TDIB::SetPixels(int X, int Y, std::uint32_t Value) {
  if (X < 0 || Y < 0 || X >= image_->Width || Y >= image_->Height) return;
  Changing();
  FlushGDI();
  std::uint8_t* row = image_->TopPBits + static_cast<std::int64_t>(Y) * image_->NextLine;
  SetRowPixel(row, X, image_->BitCount, Value);
}

void TDIB::SetBitCount(int Value) {
  if (Value < 1) {
    Clear();
    return;
  }
  if (Empty()) {
    SetSize(std::max(image_->Width, 1), std::max(image_->Height, 1), Value);
    return;
  }
  // The temporary picture shares the old image and so keeps the source pixels alive while SetSize
  // gives this picture a new one.
  TDIB temp;
  temp.Assign(this);
  SetSize(image_->Width, image_->Height, Value);
  // SetSize kept the image, so there is nothing to convert.
  if (image_ == temp.image_) return;
  temp.Decompress();
  temp.FlushGDI();

  const int oldCount = temp.BitCount();
  // Bound only after Decompress, which may have replaced the temporary's image.
  const TDIBSharedImage& source = *temp.image_;
  // Widening never loses an index: entry 11 of a 4-bit picture is stored as 11 in 8 bits and finds
  // the same colour in the unchanged table.
  if (oldCount <= 8 && Value <= 8 && Value >= oldCount) {
    // Indexes copied as they are; the colour table stays.
    for (int y = 0; y < source.Height; ++y) {
      const std::uint8_t* from = source.TopPBits + static_cast<std::int64_t>(y) * source.NextLine;
      std::uint8_t* to = static_cast<std::uint8_t*>(ScanLine(y));
      for (int x = 0; x < source.Width; ++x) SetRowPixel(to, x, Value, GetRowPixel(from, x, oldCount));
    }
  } else if (Value <= 8) {
    // Fewer colours: a fixed palette, and GDI chooses the nearest colour of each pixel.
    if (Value == 1) {
      ColorTable = TRGBQuads{};
      ColorTable[1] = TRGBQuad{255, 255, 255, 0};
    } else if (Value == 4) {
      ColorTable = ColorCubeTable(1, 2, 1);
    } else {
      ColorTable = ColorCubeTable(3, 3, 2);
    }
    // The new colours must reach the DIB section before drawing, as GDI matches pixels against the
    // section's own table. Canvas() turns the image into a section, so a memory picture does not
    // stay one on this path.
    UpdatePalette();
    Canvas()->Draw(0, 0, &temp);
  } else {
    // The new image was allocated with this format, so packing with it matches the masks in its
    // header.
    const TDIBPixelFormat format = PixelFormat;
    for (int y = 0; y < source.Height; ++y) {
      const std::uint8_t* from = source.TopPBits + static_cast<std::int64_t>(y) * source.NextLine;
      std::uint8_t* to = static_cast<std::uint8_t*>(ScanLine(y));
      for (int x = 0; x < source.Width; ++x) {
        std::uint32_t r = 0, g = 0, b = 0;
        if (oldCount <= 8) {
          const TRGBQuad& entry = source.ColorTable[GetRowPixel(from, x, oldCount) & 0xFF];
          r = entry.rgbRed;
          g = entry.rgbGreen;
          b = entry.rgbBlue;
        } else if (oldCount == 24) {
          // Memory holds blue, green, red, so the bytes are picked one by one instead of going
          // through the mask-based unpacking.
          const std::uint8_t* p = from + 3 * x;
          b = p[0];
          g = p[1];
          r = p[2];
        } else {
          UnpackRGB(source.PixelFormat, GetRowPixel(from, x, oldCount), r, g, b);
        }
        if (Value == 24) {
          std::uint8_t* p = to + 3 * x;
          p[0] = static_cast<std::uint8_t>(b);
          p[1] = static_cast<std::uint8_t>(g);
          p[2] = static_cast<std::uint8_t>(r);
        } else {
          SetRowPixel(to, x, Value, PackRGB(format, r, g, b));
        }
      }
    }
  }
}

// Builds the GDI palette on first request and again after the colours changed, keeping it in the
// image so that all pictures sharing it use one handle. The image owns the handle, and a colour
// change followed by another call deletes the earlier one.
HPALETTE TDIB::Palette() const {
  TDIBSharedImage* image = image_;
  if (image->PaletteCount == 0 || image == EmptyImage()) return nullptr;
  if (image->PaletteChanged || !image->Palette) {
    image->PaletteChanged = false;
    PaletteManager().DeletePalette(image->Palette);
    image->Palette = PaletteManager().CreatePalette(image->ColorTable, image->PaletteCount);
  }
  return image->Palette;
}

void TDIB::SetPalette(HPALETTE Value) {
  if (!Value) return;
  const TGdiObject<HPALETTE> taken(Value);  // the palette is ours to free
  // Zeroed first because a palette with fewer than 256 entries fills only its own part; the rest
  // become black.
  PALETTEENTRY entries[256] = {};
  GetPaletteEntries(Value, 0, 256, entries);
  for (int i = 0; i < 256; ++i)
    ColorTable[i] = TRGBQuad{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
  UpdatePalette();
}

void TDIB::UpdatePalette() {
  // Equal colours end here, before Changing, so a needless call does not unshare the image.
  if (std::memcmp(ColorTable.data(), image_->ColorTable.data(), sizeof(TRGBQuads)) == 0) return;
  if (image_ == EmptyImage()) return;  // kept in ColorTable for the next allocation
  // Saved because Changing may install a copy, and SetImage then overwrites ColorTable with the
  // old colours.
  const TRGBQuads wanted = ColorTable;
  Changing();
  ColorTable = wanted;
  image_->ColorTable = wanted;
  image_->PaletteChanged = true;
  if (image_->Size > 0 && image_->PaletteCount > 0) {
    // The colours live in several places: the image's table, the section's own table, which GDI
    // uses, and the header block, which is passed along when a memory image is drawn. All must
    // agree.
    if (image_->DIBSection)
      SetDIBColorTable(image_->DC, 0, 256, reinterpret_cast<const RGBQUAD*>(wanted.data()));
    // The header block has room only for the entries in use, for example 64 bytes for 16 colours,
    // not for the full table.
    std::memcpy(image_->BitmapInfo.data() + image_->ColorTablePos, wanted.data(),
                4 * static_cast<size_t>(image_->PaletteCount));
  }
  SetPaletteModified(true);
}

TCanvas* TDIB::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TDIBCanvas>(this);
    // A caller may keep the canvas while the image becomes shared again through Assign; the hook
    // repeats the unsharing for such a canvas.
    canvas_->OnChanging = [this](TObject*) { CanvasChanging(); };
  }
  CanvasChanging();
  return canvas_.get();
}

void TDIB::Draw(TCanvas* ACanvas, const RECT& Rect) {
  if (Empty() || !ACanvas) return;
  // Run-length data are decoded by our own bounds-checked decoder, never handed to GDI.
  Decompress();
  HDC dc = ACanvas->Handle();
  // Asked for after Decompress, since decoding replaces the image and with it the palette.
  HPALETTE palette = Palette();
  const TSelectPalette selected(dc, palette, FALSE);  // the displaced palette goes back in the background
  if (palette) RealizePalette(dc);
  // When shrinking, this mode drops surplus rows and columns instead of combining their bits,
  // which would distort colours. The previous mode is put back at the end.
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  GdiFlush();
  const int width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
  if (image_->MemoryImage) {
    StretchDIBits(dc, Rect.left, Rect.top, width, height, 0, 0, image_->Width, image_->Height, image_->PBits,
                  BitmapInfo(), DIB_RGB_COLORS, ACanvas->CopyMode());
  } else {
    StretchBlt(dc, Rect.left, Rect.top, width, height, image_->DC, 0, 0, image_->Width, image_->Height,
               ACanvas->CopyMode());
  }
  SetStretchBltMode(dc, oldMode);
}

void TDIB::CopyRect(HDC DC, int X, int Y, const RECT& Source) {
  if (Empty()) return;
  const int width = Source.right - Source.left, height = Source.bottom - Source.top;
  const bool inside = Source.left >= 0 && Source.top >= 0 && width > 0 && height > 0 &&
                      Source.right <= image_->Width && Source.bottom <= image_->Height;
  // In a picture 100 rows high, the part from row 10 to row 30 starts 100 - 30 = 70 rows from the
  // bottom.
  if (inside && image_->MemoryImage && !image_->Compressed && image_->PBits) {
    // The picture's rows are stored bottom-up: a part's first row counts from the bottom.
    SetDIBitsToDevice(DC, X, Y, static_cast<DWORD>(width), static_cast<DWORD>(height), Source.left,
                      image_->Height - Source.bottom, 0, static_cast<UINT>(image_->Height), image_->PBits,
                      BitmapInfo(), DIB_RGB_COLORS);
    return;
  }
  // Sections, compressed images and parts not wholly inside the picture come here; Canvas() first
  // makes the image a private, decoded section.
  BitBlt(DC, X, Y, width, height, Canvas()->Handle(), Source.left, Source.top, SRCCOPY);
}

// Another TDIB is shared without copying pixels; other graphics are drawn onto a new or cleared
// image. TDIB is itself a TGraphic, so its test has to come before the general one.
void TDIB::Assign(TPersistent* Source) {
  if (Source == nullptr) {
    Clear();
    return;
  }
  if (auto* dib = dynamic_cast<TDIB*>(Source)) {
    if (dib != this) SetImage(dib->image_);
    return;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    if (bitmap->Empty() || !bitmap->Handle()) {
      Clear();
      return;
    }
    if (HPALETTE palette = bitmap->Palette()) {
      PALETTEENTRY entries[256] = {};
      GetPaletteEntries(palette, 0, 256, entries);
      for (int i = 0; i < 256; ++i)
        ColorTable[i] = TRGBQuad{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
      // Needed in case SetSize below finds the same size and format and keeps the current image;
      // otherwise the new image takes ColorTable when it is allocated.
      UpdatePalette();
    }
    DIBSECTION section{};
    const int got = GetObjectA(bitmap->Handle(), sizeof section, &section);
    int bitCount = section.dsBm.bmBitsPixel;
    // GetObject fills the whole structure only for a DIB section. For a device-dependent bitmap
    // only the dsBm part is valid, so the format is then chosen from the bit count alone.
    if (got == static_cast<int>(sizeof(DIBSECTION))) {
      bitCount = section.dsBmih.biBitCount;
      PixelFormat = (bitCount > 8 && bitCount < 24)
                        ? MakePixelFormatFromMasks(section.dsBitfields[0], section.dsBitfields[1],
                                                   section.dsBitfields[2])
                        : PixelFormat888();
      // A 16-bit bitmap without explicit masks is 5-5-5 by definition, whatever the mask fields
      // hold.
      if (bitCount == 16 && section.dsBmih.biCompression != BI_BITFIELDS) PixelFormat = PixelFormat555();
    } else {
      PixelFormat = bitCount == 16 ? PixelFormat555() : PixelFormat888();
    }
    SetSize(bitmap->Width(), bitmap->Height(), bitCount);
    // SetSize may have kept the old pixels, and they would show wherever the drawing leaves gaps.
    if (void* bits = PBits()) std::memset(bits, 0, static_cast<size_t>(Size()));
    Canvas()->Draw(0, 0, bitmap);
    return;
  }
  if (auto* picture = dynamic_cast<TPicture*>(Source)) {
    if (picture->Graphic())
      Assign(picture->Graphic());
    else
      Clear();
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
    SetSize(graphic->Width(), graphic->Height(), 24);
    // A graphic without width or height has just cleared the picture, leaving no pixels to fill.
    if (Empty()) return;
    std::memset(PBits(), 0, static_cast<size_t>(Size()));
    Canvas()->Draw(0, 0, graphic);
    return;
  }
  TGraphic::Assign(Source);
}

// Stops at the first non-zero top byte, so only a picture without alpha is scanned in full. The
// image is read in place and stays shared.
bool TDIB::HasAlphaChannel() {
  if (image_->BitCount != 32 || Empty()) return false;
  FlushGDI();
  for (int y = 0; y < image_->Height; ++y) {
    const std::uint8_t* row = image_->TopPBits + static_cast<std::int64_t>(y) * image_->NextLine;
    for (int x = 0; x < image_->Width; ++x)
      if (row[4 * x + 3] != 0) return true;
  }
  return false;
}

TDIB* TDIB::CreateAlphaMap() {
  if (!HasAlphaChannel()) return nullptr;
  std::unique_ptr<TDIB> map(new TDIB);
  // Both settings have to be in place before SetSize, which allocates the map from them. Each top
  // byte is then stored as the palette index, so 200 becomes grey entry 200.
  map->ColorTable = GreyColorTable();
  map->PixelFormat = PixelFormat888();
  map->SetSize(image_->Width, image_->Height, 8);
  for (int y = 0; y < image_->Height; ++y) {
    const std::uint8_t* from = image_->TopPBits + static_cast<std::int64_t>(y) * image_->NextLine;
    std::uint8_t* to = static_cast<std::uint8_t*>(map->ScanLine(y));
    for (int x = 0; x < image_->Width; ++x) to[x] = from[4 * x + 3];
  }
  return map.release();
}
