// The graphic base and the bitmap (a DIB section).
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "framework/dib_layout.h"
#include "framework/graphics.h"
#include "framework/scope_guards.h"
#include "framework/filer.h"
#include "framework/streams.h"

// ---------------------------------------------------------------------------------------------
// Graphic

void TGraphic::SetTransparent(bool transparent) {
  // Setting the same value again reports nothing; a real change goes through Changed, which marks
  // the graphic modified and fires OnChange.
  if (transparent_ == transparent) return;
  transparent_ = transparent;
  Changed(this);
}

// Setting the flag goes through Changed, so listeners are told. Clearing it is silent.
void TGraphic::SetModified(bool modified) {
  if (modified)
    Changed(this);
  else
    modified_ = false;
}

// The sender is ignored: OnChange gets the graphic itself, even when the change came from its
// canvas.
void TGraphic::Changed(TObject*) {
  modified_ = true;
  OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& fileName) {
  TFileStream stream(fileName, fmCreate);
  SaveToStream(stream);
}

// The base class takes no format. TBitmap falls back to this for whatever is neither CF_DIB nor
// CF_BITMAP, so an unknown format ends in this exception.
void TGraphic::LoadFromClipboardFormat(UINT, HANDLE, HPALETTE) {
  throw EInvalidGraphic("Unsupported clipboard format");
}

void TGraphic::SaveToClipboardFormat(UINT&, HANDLE&, HPALETTE&) {
  throw EInvalidGraphic("Unsupported clipboard format");
}

void TGraphic::ReadData(TStream& stream) { LoadFromStream(stream); }

void TGraphic::WriteData(TStream& stream) { SaveToStream(stream); }

// Compares class, then emptiness, then the bytes WriteData produces. Two empty graphics of one
// class are equal. Two bitmaps that look alike but differ in depth are not, while their
// transparency settings don't count, since those are not written.
bool TGraphic::Equals(TGraphic* other) {
  if (!other || other->ClassType() != ClassType()) return false;
  if (Empty() || other->Empty()) return Empty() == other->Empty();
  TMemoryStream a, b;
  WriteData(a);
  other->WriteData(b);
  return a.Bytes() == b.Bytes();
}

void TGraphic::DefineProperties(TFiler* filer) {
  filer->DefineBinaryProperty(
      "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, !Empty());
}

// ---------------------------------------------------------------------------------------------
// Bitmap

const TEnumInfo PixelFormatInfo{"TPixelFormat",
                                {"pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit", "pf24bit", "pf32bit",
                                 "pfCustom"}};
const TEnumInfo TransparentModeInfo{"TTransparentMode", {"tmAuto", "tmFixed"}};

namespace {

[[noreturn]] void InvalidBitmap() { throw EInvalidGraphic("Bitmap image is not valid"); }

int ScreenBitCount() {
  // Worked out on the first call and kept for the life of the process, so a later change of
  // display depth is not seen.
  static int bits = [] {
    const TReleaseDC screen(nullptr);
    const int value = screen ? GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES) : 32;
    // A depth outside this list counts as 32, and so does a screen whose context can't be had.
    switch (value) {
      case 1: case 4: case 8: case 16: case 24: case 32: return value;
      default: return 32;
    }
  }();
  return bits;
}

// pf15bit and pf16bit both take 16 bits and differ only in their colour masks. The custom argument
// matters for pfCustom alone, where 0 stands for 32.
int BitCountOf(TPixelFormat format, int custom) {
  switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    case pf32bit: return 32;
    case pfCustom: return custom ? custom : 32;
    case pfDevice:
    default: return ScreenBitCount();
  }
}

// The bit count can't tell 5-5-5 from 5-6-5, so the caller says which it is. A depth without a
// format of its own gives pfCustom.
TPixelFormat FormatOfBitCount(int bits, bool bitFields565) {
  switch (bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return bitFields565 ? pf16bit : pf15bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfCustom;
  }
}

// The colour table a new bitmap of a palette format starts with.
std::vector<RGBQUAD> DefaultColorTable(int bits) {
  std::vector<RGBQUAD> table;
  auto add = [&](int r, int g, int b) {
    table.push_back(RGBQUAD{static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0});
  };
  if (bits == 1) {
    add(0, 0, 0);
    add(255, 255, 255);
  } else if (bits == 4) {
    static const int vga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                   {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                                   {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                   {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (auto& c : vga) add(c[0], c[1], c[2]);
  } else if (bits == 8) {
    // The 6 x 6 x 6 colour cube fills entries 0 to 215 and the 40 greys fill 216 to 255. Red 1,
    // green 2, blue 3 lands at 1 * 36 + 2 * 6 + 3 = 51 and holds (51, 102, 153).
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
    for (int i = 0; i < 40; ++i) {
      // Spreads the greys over the full range: i = 0 gives 0, i = 20 gives 130 and i = 39 gives
      // 255.
      int v = (i * 255) / 39;
      add(v, v, v);
    }
  }
  return table;
}

// A BITMAPINFO with room for a full colour table or the three colour masks.
struct BitmapInfoBuffer {
  // Info() reads this struct as a BITMAPINFO, so the header has to stay first with the colours
  // straight after it. Three masks take the place of the first three colours.
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
  BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes. The product is formed in 64 bits so that a wide row can't overflow it.
int RowBytesOf(int width, int bits) { return static_cast<int>(((static_cast<int64_t>(width) * bits + 31) / 32) * 4); }

}  // namespace

// Borrows the bitmap's memory context when drawing first needs one. The context stays the
// bitmap's: FreeContext takes it away from the canvas before deleting it, and the next drawing
// call asks for a new one through CreateHandle.
class TBitmapCanvas : public TCanvas {
  DECLARE_CLASS(TBitmapCanvas, TCanvas)
 public:
  explicit TBitmapCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}

 protected:
  void CreateHandle() override { SetHandle(bitmap_->MemoryDC()); }

 private:
  TBitmap* bitmap_;
};

TBitmap::TBitmap() = default;

// The context goes first, because GDI won't delete a bitmap that is still selected into one.
TBitmap::~TBitmap() {
  FreeContext();
  canvas_.reset();
  if (bitmap_) DeleteObject(bitmap_);
  if (palette_) DeleteObject(palette_);
}

bool TBitmap::Empty() const { return bitmap_ == nullptr; }

void TBitmap::SetWidth(int width) { SetSize(width, height_); }
void TBitmap::SetHeight(int height) { SetSize(width_, height); }

// Negative sizes count as 0. A size with one side 0 is remembered although no DIB section exists:
// on an empty bitmap SetWidth(100) only stores the width, and SetHeight(50) then makes the 100 x
// 50 picture.
void TBitmap::SetSize(int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (width == width_ && height == height_) return;
  Rebuild(width, height, pixelFormat_, true);
  Changed(this);
}

int TBitmap::BitCount() const { return bitCount_ ? bitCount_ : BitCountOf(pixelFormat_, 0); }

int TBitmap::RowBytes() const { return RowBytesOf(width_, BitCount()); }

// Detaches the canvas first, so that its tools are selected out, then puts the displaced bitmap
// back and deletes the context. Call it before bitmap_ is deleted, replaced or handed out. Without
// a context it does nothing harmful, and MemoryDC makes a new one on demand.
void TBitmap::FreeContext() {
  if (canvas_) canvas_->SetHandle(nullptr);
  if (memDc_) {
    SelectObject(memDc_, oldBitmap_);
    DeleteDC(memDc_);
    memDc_ = nullptr;
    oldBitmap_ = nullptr;
  }
}

HDC TBitmap::MemoryDC() {
  if (!memDc_) {
    memDc_ = CreateCompatibleDC(nullptr);
    if (!memDc_) throw EOutOfResources("Out of system resources");
    // The bitmap is selected only here, when the context is made. Code that replaces bitmap_
    // therefore has to call FreeContext first, or the context would go on showing the old picture.
    oldBitmap_ = bitmap_ ? SelectObject(memDc_, bitmap_) : nullptr;
  }
  return memDc_;
}

// GDI may batch drawing calls, so pending ones have to be carried out before the pixels are read
// or written through bits_.
void TBitmap::Flush() const { GdiFlush(); }

// Replaces the DIB section and records the new size, format and depth. With keep, the old pixels
// are copied to the top left corner. If it throws, the old picture is gone and the bitmap is left
// empty with size 0 x 0. It doesn't call Changed; that is left to the callers.
void TBitmap::Rebuild(int width, int height, TPixelFormat format, bool keep, const RGBQUAD* palette,
                      int paletteSize) {
  FreeContext();
  if (palette_) {
    DeleteObject(palette_);
    palette_ = nullptr;
  }
  // The current depth is passed along because pfCustom has no other source for it.
  int bits = BitCountOf(format, bitCount_);
  const TGdiObject<HBITMAP> old(bitmap_);  // freed when the new picture is made, or not
  int oldWidth = width_, oldHeight = height_;
  // From here on the old handle belongs to the guard alone. Left in bitmap_, it would be freed a
  // second time after an exception below.
  bitmap_ = nullptr;
  bits_ = nullptr;
  width_ = width;
  height_ = height;
  pixelFormat_ = format;
  bitCount_ = bits;
  if (width > 0 && height > 0) {
    // Pixel data is limited to 1 GiB, or 1,073,741,824 bytes. 20000 x 20000 at 32 bits needs
    // 1,600,000,000 and is refused; at 16 bits it needs 800,000,000 and passes.
    if (static_cast<int64_t>(RowBytesOf(width, bits)) * height > (int64_t(1) << 30)) {
      width_ = height_ = 0;
      throw EOutOfResources("Bitmap too large (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    }
    BitmapInfoBuffer bi{};
    bi.header.biSize = sizeof(BITMAPINFOHEADER);
    bi.header.biWidth = width;
    bi.header.biHeight = height;  // bottom-up, as bitmap files store their rows
    bi.header.biPlanes = 1;
    bi.header.biBitCount = static_cast<WORD>(bits);
    bi.header.biCompression = BI_RGB;
    if (bits <= 8) {
      std::vector<RGBQUAD> table;
      // A given table is cut to what the depth can index, 16 entries for 4 bits for example.
      // Without one the default table is used.
      if (palette && paletteSize > 0)
        table.assign(palette, palette + std::min(paletteSize, 1 << bits));
      else
        table = DefaultColorTable(bits);
      std::memcpy(bi.colors, table.data(), table.size() * sizeof(RGBQUAD));
      bi.header.biClrUsed = static_cast<DWORD>(table.size());
    } else if (format == pf16bit) {
      // Plain BI_RGB means 5-5-5 at 16 bits, so 5-6-5 has to be spelled out with masks, stored
      // where a colour table would begin.
      bi.header.biCompression = BI_BITFIELDS;
      DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
      std::memcpy(bi.colors, masks, sizeof masks);
    }
    // bits_ points into memory owned by the DIB section and is valid only as long as bitmap_
    // lives.
    bitmap_ = CreateDIBSection(nullptr, bi.Info(), DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!bitmap_) {
      width_ = height_ = 0;
      throw EOutOfResources("Out of system resources");
    }
    const TDeleteDC dc(CreateCompatibleDC(nullptr));
    const TSelectObject selected(dc.Get(), bitmap_);
    // A new section starts zeroed, which would show as black. After this, the area a larger
    // picture gains is white.
    PatBlt(dc.Get(), 0, 0, width, height, WHITENESS);
    if (keep && old) {
      const TDeleteDC from(CreateCompatibleDC(nullptr));
      const TSelectObject fromSelected(from.Get(), old.Get());
      // Copies only the area both sizes share: going from 100 x 50 to 120 x 40 copies 100 x 40.
      // GDI converts the pixels when the depths differ.
      BitBlt(dc.Get(), 0, 0, std::min(width, oldWidth), std::min(height, oldHeight), from.Get(), 0, 0, SRCCOPY);
    }
  }
  GdiFlush();
}

HPALETTE TBitmap::Palette() const {
  // The palette is built from the colour table on first request and cached until Rebuild or
  // SetPalette drops it. The bitmap keeps the handle and deletes it itself. Depths above 8 bits
  // have no colour table to build from.
  if (palette_ || !bitmap_ || BitCount() > 8) return palette_;
  RGBQUAD table[256];
  UINT count = 0;
  {
    const TDeleteDC dc(CreateCompatibleDC(nullptr));
    const TSelectObject selected(dc.Get(), bitmap_);
    count = GetDIBColorTable(dc.Get(), 0, 256, table);
  }
  if (count == 0) return nullptr;
  // LOGPALETTE already contains one entry, so the buffer has room for one more than needed.
  std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count);
  auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = static_cast<WORD>(count);
  for (UINT i = 0; i < count; ++i)
    lp->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
  palette_ = CreatePalette(lp);
  return palette_;
}

// Takes over the palette handle, which the bitmap deletes later. On a bitmap of up to 8 bits the
// colour table is overwritten while the pixel indexes stay, so the picture changes its colours.
void TBitmap::SetPalette(HPALETTE palette) {
  if (!palette) return;
  PALETTEENTRY entries[256];
  UINT count = GetPaletteEntries(palette, 0, 256, entries);
  if (bitmap_ && BitCount() <= 8 && count > 0) {
    RGBQUAD table[256];
    for (UINT i = 0; i < count; ++i)
      table[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    HDC dc = MemoryDC();
    SetDIBColorTable(dc, 0, count, table);
  }
  if (palette_) DeleteObject(palette_);
  palette_ = palette;
  SetPaletteModified(true);
  Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  // This also lets pfCustom pass when the bitmap already has it; otherwise the next line refuses
  // it, as it names no depth.
  if (format == pixelFormat_ && BitCountOf(format, bitCount_) == BitCount()) return;
  if (format == pfCustom) throw EInvalidGraphicOperation("Invalid pixel format");
  Rebuild(width_, height_, format, true);
  Changed(this);
}

void TBitmap::SetMonochrome(bool monochrome) {
  if (monochrome == Monochrome()) return;
  // Leaving monochrome goes to the screen's depth, not to the format the bitmap had before.
  SetPixelFormat(monochrome ? pf1bit : pfDevice);
}

// A fixed colour wins. Otherwise the bottom left pixel decides, and white is the answer when there
// is no picture or no readable pixel.
TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
  if (!bitmap_) return clWhite;
  // Reading a pixel may first have to create the memory context, which a const method can't do
  // directly.
  TBitmap* self = const_cast<TBitmap*>(this);
  COLORREF c = GetPixel(self->MemoryDC(), 0, height_ - 1);
  return c == CLR_INVALID ? clWhite : static_cast<TColor>(c);
}

void TBitmap::SetTransparentColor(TColor color) {
  transparentColor_ = color;
  // Colour and mode are kept in step: clDefault means automatic, any other colour fixes it.
  // SetTransparentMode does the reverse and forgets the colour when it goes back to tmAuto.
  transparentMode_ = color == clDefault ? tmAuto : tmFixed;
  Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  if (mode == transparentMode_) return;
  transparentMode_ = mode;
  if (mode == tmAuto) transparentColor_ = clDefault;
  Changed(this);
}

// Row 0 is the top line, but memory starts with the bottom one: with 10 rows, row 0 lies 9 *
// RowBytes() into the data and row 9 at its start. Writing through the pointer doesn't fire
// Changed, and the pointer dies with the DIB section.
void* TBitmap::ScanLine(int row) {
  if (!bitmap_ || row < 0 || row >= height_) throw EInvalidGraphicOperation("Scan line index out of range");
  Flush();
  return static_cast<uint8_t*>(bits_) + static_cast<size_t>(height_ - 1 - row) * static_cast<size_t>(RowBytes());
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) {
    canvas_.reset(new TBitmapCanvas(this));
    // Drawing on the canvas thereby marks the bitmap modified and reaches the bitmap's own
    // OnChange.
    canvas_->OnChange = [this](TObject*) { Changed(this); };
  }
  return canvas_.get();
}

// Takes ownership of the handle, copies its pixels into a DIB section and frees it. Null empties
// the bitmap. The handle stays the caller's only if GetObjectA fails, since that exception comes
// before the guard exists.
void TBitmap::SetHandle(HBITMAP handle) {
  if (handle == bitmap_) return;
  if (!handle) {
    FreeContext();
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    bits_ = nullptr;
    width_ = height_ = 0;
    Changed(this);
    return;
  }
  BITMAP bm{};
  if (GetObjectA(handle, sizeof bm, &bm) == 0) throw EInvalidGraphic("Bitmap image is not valid");
  int bits = bm.bmBitsPixel * bm.bmPlanes;
  TPixelFormat format = FormatOfBitCount(bits, false);
  // Depths with no format of their own are widened to 32 bits.
  if (format == pfCustom) format = pf32bit;
  // The pixels are copied into a DIB section of the same depth (keeping a colour table).
  // The handle is ours from here on, whatever happens.
  const TGdiObject<HBITMAP> taken(handle);
  RGBQUAD table[256];
  UINT tableSize = 0;
  const TDeleteDC from(CreateCompatibleDC(nullptr));
  if (bits <= 8) {
    const TSelectObject selected(from.Get(), handle);
    // The table is read before Rebuild because the new section is created with it. A result of 0
    // makes Rebuild use the default colours.
    tableSize = GetDIBColorTable(from.Get(), 0, 256, table);
  }
  width_ = height_ = 0;
  Rebuild(bm.bmWidth, bm.bmHeight, format, false, tableSize ? table : nullptr, static_cast<int>(tableSize));
  if (bitmap_) {
    const TSelectObject selected(from.Get(), handle);
    BitBlt(MemoryDC(), 0, 0, width_, height_, from.Get(), 0, 0, SRCCOPY);
    GdiFlush();
  }
  Changed(this);
}

// The caller owns the returned handle and has to delete it. The context is freed first so that the
// bitmap isn't selected anywhere, and bits_ is cleared because its memory leaves with the handle.
// Changed is not called.
HBITMAP TBitmap::ReleaseHandle() {
  FreeContext();
  HBITMAP handle = bitmap_;
  bitmap_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
  return handle;
}

// Gives up only the memory context; the picture stays.
void TBitmap::Dormant() { FreeContext(); }

void TBitmap::Draw(TCanvas* canvas, const RECT& rect) {
  if (!bitmap_) return;
  HDC dest = canvas->Handle();
  HDC source = MemoryDC();
  RECT sourceRect{0, 0, width_, height_};
  // The transparent path ignores the canvas's CopyMode, as it needs its own sequence of raster
  // operations.
  if (Transparent()) {
    TransparentStretchBlt(dest, rect, source, sourceRect, ColorToRGB(TransparentColor()));
    return;
  }
  // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them. The old
  // mode is put back because the context belongs to the canvas.
  int mode = SetStretchBltMode(dest, COLORONCOLOR);
  StretchBlt(dest, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0, width_, height_,
             canvas->CopyMode());
  SetStretchBltMode(dest, mode);
}

// A packed DIB has no file header to say where its pixels start, so -1 is passed in place of an
// offset.
void TBitmap::LoadFromPackedDIB(const uint8_t* data, size_t size) { LoadDIB(data, size, -1); }

// Checks the data before touching the current picture, so data refused here leaves the bitmap as
// it was. Pixels already laid out like the new section are copied row by row; run-length data and
// unusual masks go through GDI.
void TBitmap::LoadDIB(const uint8_t* data, size_t size, int64_t bitsOffset) {
  TDIBLayout layout;
  if (!ReadDIBLayout(data, size, bitsOffset, layout)) InvalidBitmap();
  const int bits = layout.BitCount;
  const uint32_t* masks = layout.Masks;
  const bool hasMasks = layout.HasMasks;
  bool is565 = bits == 16 && hasMasks && masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F;
  // 16-bit data without masks is 5-5-5 by definition.
  bool is555 = bits == 16 && (!hasMasks || (masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F));
  bool plain32 = bits == 32 && (!hasMasks || (masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF));
  TPixelFormat format = FormatOfBitCount(bits, is565);
  bool direct = !layout.RunLength() && (bits != 16 || is565 || is555) && (bits != 32 || plain32);
  if (!direct && bits == 16) format = pf32bit;  // other masks: GDI converts
  // Core headers are always direct: GDI is only handed information headers.
  if (!direct && layout.HeaderSize == 12) InvalidBitmap();

  std::vector<RGBQUAD> table;
  for (const TDIBColour& colour : layout.Table) table.push_back(RGBQUAD{colour.Blue, colour.Green, colour.Red, 0});
  FreeContext();
  width_ = height_ = 0;
  const int width = static_cast<int>(layout.Width);
  const int rows = static_cast<int>(layout.Rows);
  Rebuild(width, rows, format, false, table.empty() ? nullptr : table.data(), static_cast<int>(table.size()));
  const uint8_t* pixels = data + layout.PixelsAt;
  if (direct) {
    // This length serves as the row step on both sides, so it has to equal RowBytes() of the
    // section just made.
    const int64_t rowBytes = layout.RowBytes;
    for (int64_t y = 0; y < rows; ++y) {
      // With 3 top-down rows, our row 0 (the bottom) takes source row 2, and our row 2 takes
      // source row 0.
      int64_t sourceRow = layout.TopDown ? rows - 1 - y : y;  // our rows are bottom-up
      std::memcpy(static_cast<uint8_t*>(bits_) + y * rowBytes, pixels + sourceRow * rowBytes,
                  static_cast<size_t>(rowBytes));
    }
  } else {
    // GDI is handed a header of its own making: an information header, the masks right after it
    // and the colour table the header counts, so that it reads nothing beyond what was checked
    // (a longer stored header would send it looking for masks after that header).
    struct {
      BITMAPINFOHEADER header;
      DWORD masks[3];
      RGBQUAD colors[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A negative height tells GDI that the first stored row is the top one.
    info.header.biHeight = layout.TopDown ? -rows : rows;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.header.biCompression = layout.Compression;
    // The length of run-length data can't be worked out from width and height, so it has to be
    // given.
    info.header.biSizeImage = layout.RunLength() ? layout.ImageSize : 0;
    info.header.biClrUsed = static_cast<DWORD>(table.size());
    RGBQUAD* colors = info.colors;
    if (layout.HasMasks) {
      for (int i = 0; i < 3; ++i) info.masks[i] = masks[i];
    } else {
      // Masks and colors together have 259 slots, so a full table of 256 fits from here too.
      colors = reinterpret_cast<RGBQUAD*>(info.masks);  // the table follows the header at once
    }
    std::copy(table.begin(), table.end(), colors);
    StretchDIBits(MemoryDC(), 0, 0, width, rows, 0, 0, width, rows, pixels, reinterpret_cast<BITMAPINFO*>(&info),
                  DIB_RGB_COLORS, SRCCOPY);
    GdiFlush();
  }
  Changed(this);
}

void TBitmap::LoadFromStream(TStream& stream) {
  // Takes all that is left, as the picture's length is known only once its headers are read.
  // Starting at 100 with 1000 bytes left and a picture ending at byte 600, the position is set to
  // 1100 - 1000 + 600 = 700.
  const std::vector<uint8_t> bytes = stream.ReadRemaining();
  size_t dibAt = 0, dibSize = 0;
  int64_t bitsOffset = -1;
  if (!ReadBMPFileLayout(bytes.data(), bytes.size(), dibAt, dibSize, bitsOffset)) InvalidBitmap();
  // The stream goes on after the picture, as a picture inside a longer stream would leave it.
  stream.SetPosition(stream.Position() - static_cast<int64_t>(bytes.size()) + static_cast<int64_t>(dibAt + dibSize));
  LoadDIB(bytes.data() + dibAt, dibSize, bitsOffset);
}

void TBitmap::SaveToStream(TStream& stream) {
  int bits = BitCount();
  RGBQUAD table[256];
  UINT tableSize = 0;
  if (bitmap_ && bits <= 8) tableSize = GetDIBColorTable(MemoryDC(), 0, 256, table);
  bool masks = bitmap_ && pixelFormat_ == pf16bit;
  // The pixels start after the headers and the table or masks: 14 + 40 + 1024 = 1078 bytes with
  // 256 colours, 14 + 40 + 12 = 66 for 5-6-5.
  uint32_t headerBytes = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + tableSize * 4 + (masks ? 12 : 0);
  uint32_t imageBytes = bitmap_ ? static_cast<uint32_t>(RowBytes()) * static_cast<uint32_t>(height_) : 0;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfSize = headerBytes + imageBytes;
  file.bfOffBits = headerBytes;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width_;
  info.biHeight = height_;
  info.biPlanes = 1;
  info.biBitCount = static_cast<WORD>(bits);
  info.biCompression = masks ? BI_BITFIELDS : BI_RGB;
  info.biSizeImage = imageBytes;
  info.biClrUsed = tableSize;
  stream.WriteBuffer(&file, sizeof file);
  stream.WriteBuffer(&info, sizeof info);
  if (masks) {
    uint32_t m[3] = {0xF800, 0x07E0, 0x001F};
    stream.WriteBuffer(m, sizeof m);
  }
  if (tableSize) stream.WriteBuffer(table, static_cast<int32_t>(tableSize * 4));
  if (imageBytes) {
    Flush();
    // The section already has the row order and padding of a bitmap file, so its memory is written
    // as it is. The size limit in Rebuild keeps the length within 32 bits.
    stream.WriteBuffer(bits_, static_cast<int32_t>(imageBytes));
  }
}

// Reads what WriteData stores: a 32-bit length, then a whole bitmap file. Length 0 stands for an
// empty bitmap.
void TBitmap::ReadData(TStream& stream) {
  uint32_t size = stream.ReadDWord();
  // Checked before the buffer is allocated, so a wrong length can't ask for more memory than the
  // stream has data.
  if (static_cast<int64_t>(size) > stream.Size() - stream.Position()) InvalidBitmap();
  std::vector<uint8_t> data(size);
  if (size) stream.ReadBuffer(data.data(), static_cast<int32_t>(size));
  TMemoryStream memory;
  if (size) memory.WriteBuffer(data.data(), static_cast<int32_t>(size));
  memory.SetPosition(0);
  if (size == 0) {
    SetHandle(nullptr);
    return;
  }
  LoadFromStream(memory);
}

void TBitmap::WriteData(TStream& stream) {
  TMemoryStream memory;
  if (!Empty()) SaveToStream(memory);
  std::vector<uint8_t> bytes = memory.Bytes();
  stream.WriteDWord(static_cast<uint32_t>(bytes.size()));
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
  HANDLE image = LoadImageA(instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  if (!image) throw EResNotFound("Resource " + name + " not found");
  // SetHandle takes over the loaded handle, so it must not be deleted here.
  SetHandle(static_cast<HBITMAP>(image));
}

void TBitmap::LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE) {
  if (format == CF_DIB) {
    SIZE_T size = GlobalSize(data);
    const TGlobalUnlock locked(data);
    if (!locked.Data()) InvalidBitmap();
    LoadFromPackedDIB(static_cast<const uint8_t*>(locked.Data()), size);
  } else if (format == CF_BITMAP) {
    // The clipboard keeps its own handle. SetHandle frees the one it is given, so it has to get a
    // copy.
    HANDLE copy = CopyImage(data, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!copy) InvalidBitmap();
    SetHandle(static_cast<HBITMAP>(copy));
  } else {
    TGraphic::LoadFromClipboardFormat(format, data, nullptr);
  }
}

void TBitmap::SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) {
  TMemoryStream memory;
  SaveToStream(memory);
  std::vector<uint8_t> bytes = memory.Bytes();
  // A packed DIB is a bitmap file without its file header, so saving and skipping that header is
  // enough.
  size_t packed = bytes.size() - sizeof(BITMAPFILEHEADER);
  // The clipboard requires movable memory. The block passes to the caller in data.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, packed);
  if (!block) throw EOutOfResources("Out of system resources");
  {
    const TGlobalUnlock locked(block);
    if (!locked.Data()) {
      GlobalFree(block);
      throw EOutOfResources("Out of system resources");
    }
    std::memcpy(locked.Data(), bytes.data() + sizeof(BITMAPFILEHEADER), packed);
  }
  format = CF_DIB;
  data = block;
  palette = nullptr;
}

void TBitmap::Assign(TPersistent* source) {
  if (!source) {
    SetHandle(nullptr);
    return;
  }
  if (auto other = dynamic_cast<TBitmap*>(source)) {
    if (other == this) return;
    RGBQUAD table[256];
    UINT tableSize = 0;
    // Read through the source's own memory context, where its bitmap may already be selected; GDI
    // allows a bitmap in only one context at a time.
    if (other->bitmap_ && other->BitCount() <= 8) tableSize = GetDIBColorTable(other->MemoryDC(), 0, 256, table);
    FreeContext();
    width_ = height_ = 0;
    // Has to come before Rebuild, which takes the depth of a pfCustom bitmap from this field.
    bitCount_ = other->bitCount_;
    Rebuild(other->width_, other->height_, other->pixelFormat_, false, tableSize ? table : nullptr,
            static_cast<int>(tableSize));
    if (bitmap_) {
      other->Flush();
      // A plain copy works because both sections now have the same size, depth and row order.
      std::memcpy(bits_, other->bits_, static_cast<size_t>(RowBytes()) * static_cast<size_t>(height_));
    }
    transparentColor_ = other->transparentColor_;
    transparentMode_ = other->transparentMode_;
    SetTransparent(other->Transparent());
    Changed(this);
    return;
  }
  TGraphic::Assign(source);
}

void TBitmap::AssignTo(TPersistent* dest) { TGraphic::AssignTo(dest); }
