/*
 * Exercises TDIB, a bitmap held as a packed device-independent image: its memory layout, bit-count
 * conversion, stored and file forms, clipboard, canvas and palettes. Input is mostly built byte by
 * byte, passed through a memory stream into the picture, and checked through pixels, raw rows or
 * the bytes written back. Image() pointers serve as identity: an equal pointer shows that two
 * pictures share data, or that a refused call left the old picture in place.
 */
#include "gtest_win.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dx/dib.h"
#include "dx/dib_pixels.h"
#include "framework/filer.h"
#include "framework/streams.h"

#include "dib_test_support.h"

namespace {

using namespace dxtest;  // the packed-bitmap byte builders

// The stream is rewound because writing leaves its position at the end. Empty data skip the write,
// so the picture is given a stream of zero bytes, which is a case of its own.
void ReadStored(TDIB& dib, const Bytes& data) {
  TMemoryStream stream;
  if (!data.empty()) stream.WriteBuffer(data.data(), static_cast<int32_t>(data.size()));
  stream.SetPosition(0);
  dib.ReadData(stream);
}

Bytes WriteStored(TDIB& dib) {
  TMemoryStream stream;
  dib.WriteData(stream);
  return stream.Bytes();
}

// Rows are padded to a multiple of 4 bytes. Three 24-bit pixels take 9 bytes, so the stride is 12
// and two rows make 24; three 1-bit pixels still take 4. NextLine is negative because the row
// below on screen lies earlier in memory.
TEST(DIB, SizesAndStrides) {
  TDIB dib;
  EXPECT_TRUE(dib.Empty());
  dib.SetSize(3, 2, 24);
  EXPECT_EQ(dib.WidthBytes(), 12);
  EXPECT_EQ(dib.NextLine(), -12);
  EXPECT_EQ(dib.Size(), 24);
  const TDIBSharedImage* image = dib.Image();
  dib.SetSize(3, 2, 24);
  EXPECT_EQ(dib.Image(), image) << "the same values keep the same image";
  dib.SetSize(3, 2, 1);
  EXPECT_EQ(dib.WidthBytes(), 4);
  EXPECT_EQ(dib.PaletteCount(), 2);
  dib.SetSize(0, 10, 24);
  EXPECT_TRUE(dib.Empty());
  EXPECT_EQ(dib.Width(), 0);
}

// A refused SetSize must leave the picture alone, so the arguments have to be checked before the
// image is replaced. Assigning PixelFormat raises nothing by itself; the masks are judged when a
// size is set, and 5-6-5 does not fit 32 bits.
TEST(DIB, WrongBitCountsAndFormatsKeepThePicture) {
  TDIB dib;
  dib.SetSize(2, 2, 24);
  const TDIBSharedImage* image = dib.Image();
  try {
    dib.SetSize(2, 2, 7);
    FAIL();
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_EQ(e.Message(), "Bitcount in invalid (7)");
  }
  dib.PixelFormat = MakePixelFormat(5, 6, 5);
  try {
    dib.SetSize(2, 2, 32);
    FAIL();
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_EQ(e.Message(), "PixelFormat in invalid");
  }
  EXPECT_EQ(dib.Image(), image);
  EXPECT_EQ(dib.BitCount(), 24);
}

TEST(DIB, RowsAndPixels) {
  TDIB dib;
  dib.SetSize(2, 3, 24);
  try {
    dib.ScanLine(3);
    FAIL();
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_EQ(e.Message(), "Index of the scanning line exceeded the range. (3)");
  }
  EXPECT_THROW(dib.ScanLine(-1), EInvalidGraphicOperation);
  // Pixel access outside the picture is tolerated, reading as 0 and ignoring writes, while
  // ScanLine raises for a bad row.
  EXPECT_EQ(dib.Pixels(-1, 0), 0u);
  dib.SetPixels(5, 0, 123);  // outside: nothing
  // Row 0 is the top row, stored last.
  EXPECT_EQ(static_cast<std::uint8_t*>(dib.ScanLine(0)), static_cast<std::uint8_t*>(dib.PBits()) + 2 * 8);
  // Pixels gives different channel orders by depth. At 24 bits the stored blue, green, red bytes
  // 1, 2, 3 come back as 0x010203, with red lowest; at 32 bits the same bytes come back as the raw
  // little-endian value 0x030201, with blue lowest.
  std::uint8_t* top = static_cast<std::uint8_t*>(dib.ScanLine(0));
  top[0] = 1;  // blue
  top[1] = 2;
  top[2] = 3;  // red
  EXPECT_EQ(dib.Pixels(0, 0), 3u + 2 * 256 + 1 * 65536);

  TDIB quad;
  quad.SetSize(1, 1, 32);
  std::uint8_t* p = static_cast<std::uint8_t*>(quad.ScanLine(0));
  p[0] = 1;
  p[1] = 2;
  p[2] = 3;
  p[3] = 0;
  EXPECT_EQ(quad.Pixels(0, 0), 1u + 2 * 256 + 3 * 65536);

  TDIB nibbles;
  nibbles.SetSize(3, 1, 4);
  // Two 4-bit pixels share a byte, the left one in the high half, so 0xA followed by 0x5 is stored
  // as 0xA5.
  nibbles.SetPixels(0, 0, 0xA);
  nibbles.SetPixels(1, 0, 0x5);
  EXPECT_EQ(static_cast<std::uint8_t*>(nibbles.ScanLine(0))[0], 0xA5);
}

TEST(DIB, CopiesShareUntilOneWrites) {
  TDIB first;
  first.SetSize(2, 2, 8);
  first.SetPixels(0, 0, 7);
  TDIB second;
  second.Assign(&first);
  EXPECT_EQ(second.Image(), first.Image());
  EXPECT_EQ(second.Pixels(0, 0), 7u);
  EXPECT_EQ(second.Image(), first.Image()) << "reading does not unshare";
  // The first write to a shared image must give the writer its own copy, or the 9 would show up in
  // the first picture too.
  second.SetPixels(0, 0, 9);
  EXPECT_NE(second.Image(), first.Image());
  EXPECT_EQ(first.Pixels(0, 0), 7u);
  EXPECT_EQ(second.Pixels(0, 0), 9u);
  second.Assign(nullptr);
  EXPECT_TRUE(second.Empty());
}

TEST(DIB, PalettesAreSharedByColourTable) {
  TDIB a, b;
  a.SetSize(1, 1, 8);
  b.SetSize(1, 1, 8);
  // Pictures with equal colour tables get the same palette handle, so the handle has to live as
  // long as one of them still uses it. Clearing the first picture must only give up its share.
  HPALETTE pa = a.Palette();
  ASSERT_NE(pa, nullptr);
  EXPECT_EQ(b.Palette(), pa);
  a.Clear();
  EXPECT_EQ(GetObjectType(pa), static_cast<DWORD>(OBJ_PAL)) << "still alive for the other picture";
  EXPECT_EQ(b.Palette(), pa);
  TDIB c;
  c.SetSize(1, 1, 24);
  EXPECT_EQ(c.Palette(), nullptr);
}

TEST(DIB, UpdatePaletteAppliesTheColourTable) {
  TDIB dib;
  dib.SetSize(1, 1, 8);
  HPALETTE before = dib.Palette();
  // Editing ColorTable does not change the image or its palette until UpdatePalette is called.
  // Entries are laid out blue, green, red, so the first stored palette byte, at offset 40, is the
  // blue 10.
  dib.ColorTable[0] = TRGBQuad{10, 20, 30, 0};
  dib.UpdatePalette();
  EXPECT_NE(dib.Palette(), before);
  const BITMAPINFO* info = dib.BitmapInfo();
  EXPECT_EQ(info->bmiColors[0].rgbRed, 30);
  const Bytes stored = WriteStored(dib);
  EXPECT_EQ(stored[40], 10);  // the palette written follows the header
}

TEST(DIB, ConvertsUpToMoreBits) {
  // 8 -> 24 through the colour table.
  TDIB dib;
  // The colour table is filled before SetSize, which builds the 8-bit image with it. Entry 3 has
  // blue 0x11, green 0x22 and red 0x33, hence 0x112233 once widened to 24 bits.
  dib.ColorTable[3] = TRGBQuad{0x11, 0x22, 0x33, 0};
  dib.SetSize(2, 1, 8);
  dib.SetPixels(1, 0, 3);
  dib.SetBitCount(24);
  EXPECT_EQ(dib.BitCount(), 24);
  EXPECT_EQ(dib.Pixels(1, 0), 0x112233u);  // red in the low byte
  // 24 -> 16 (5-6-5) and on to 32: channels packed, then unpacked with their top bits repeated.
  dib.PixelFormat = MakePixelFormat(5, 6, 5);
  dib.SetBitCount(16);
  EXPECT_EQ(dib.Pixels(1, 0), PackRGB(MakePixelFormat(5, 6, 5), 0x33, 0x22, 0x11));
  // The format has to be changed back first, since 5-6-5 masks are refused at 32 bits. The
  // expected colour goes through the same pack and unpack because five bits cannot hold 0x33
  // exactly.
  dib.PixelFormat = PixelFormat888();
  dib.SetBitCount(32);
  std::uint32_t r, g, b;
  UnpackRGB(MakePixelFormat(5, 6, 5), PackRGB(MakePixelFormat(5, 6, 5), 0x33, 0x22, 0x11), r, g, b);
  EXPECT_EQ(dib.Pixels(1, 0), (r << 16) | (g << 8) | b);
  // 1 -> 4 keeps the indexes and the colour table.
  TDIB mono;
  // Nine pixels at one bit each spill into a second byte, so pixels 7 and 8 lie on either side of
  // a byte boundary.
  mono.SetSize(9, 1, 1);
  mono.SetPixels(8, 0, 1);
  mono.SetBitCount(4);
  EXPECT_EQ(mono.Pixels(8, 0), 1u);
  EXPECT_EQ(mono.Pixels(7, 0), 0u);
}

// The 8-bit index is made of 3 bits of red, 3 of green and 2 of blue. White is 7, 7, 3, giving
// 255; pure red is 7 shifted left by 5, giving 0xE0.
TEST(DIB, ConvertsDownToACubePalette) {
  TDIB dib;
  dib.SetSize(3, 1, 24);
  std::uint8_t* row = static_cast<std::uint8_t*>(dib.ScanLine(0));
  const std::uint8_t pixels[9] = {0, 0, 0, 255, 255, 255, 0, 0, 255};  // black, white, red
  std::memcpy(row, pixels, 9);
  dib.SetBitCount(8);
  ASSERT_EQ(dib.BitCount(), 8);
  EXPECT_EQ(dib.ColorTable[255].rgbRed, 255);
  EXPECT_EQ(dib.ColorTable[255].rgbBlue, 255);
  EXPECT_EQ(dib.ColorTable[0].rgbGreen, 0);
  EXPECT_EQ(dib.Pixels(0, 0), 0u);
  EXPECT_EQ(dib.Pixels(1, 0), 255u);
  EXPECT_EQ(dib.Pixels(2, 0), 0xE0u);  // red 7, green 0, blue 0
}

// A 32-bit picture counts as having alpha only once some fourth byte is non-zero, and until then
// no map is made. Byte 4 + 3 of row 1 is the alpha of pixel (1, 1). The caller owns the returned
// map, an 8-bit picture whose index is the alpha value.
TEST(DIB, AlphaMap) {
  TDIB dib;
  dib.SetSize(2, 2, 32);
  EXPECT_FALSE(dib.HasAlphaChannel());
  EXPECT_EQ(dib.CreateAlphaMap(), nullptr);
  static_cast<std::uint8_t*>(dib.ScanLine(1))[4 + 3] = 200;
  EXPECT_TRUE(dib.HasAlphaChannel());
  std::unique_ptr<TDIB> map(dib.CreateAlphaMap());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->BitCount(), 8);
  EXPECT_EQ(map->Pixels(1, 1), 200u);
  EXPECT_EQ(map->Pixels(0, 0), 0u);
  EXPECT_EQ(map->ColorTable[200].rgbGreen, 200);
}

TEST(DIBStored, RoundTripAtEveryBitCount) {
  struct Case {
    int bits;
    int width;
  };
  // All widths but the last leave padding at the end of a row: nine 1-bit pixels need 2 bytes of a
  // 4-byte stride. The pattern fills the padding as well, so those bytes must also survive the
  // round trip.
  for (const Case c : {Case{1, 9}, Case{4, 5}, Case{8, 3}, Case{16, 3}, Case{24, 3}, Case{32, 2}}) {
    const int height = 2;
    const size_t stride = static_cast<size_t>(DIBRowStride(c.width, c.bits));
    const int palette = c.bits <= 8 ? 1 << c.bits : 0;
    Bytes masks;
    // At 16 and 32 bits the header names compression 3, bit fields, and the red, green and blue
    // masks follow it in that order.
    if (c.bits == 16 || c.bits == 32) {
      Put32(masks, c.bits == 16 ? 0xF800 : 0xFF0000);
      Put32(masks, c.bits == 16 ? 0x7E0 : 0xFF00);
      Put32(masks, c.bits == 16 ? 0x1F : 0xFF);
    }
    Bytes colors = Filled(4 * static_cast<size_t>(palette), 9, 7);
    // The fourth byte of each entry is reserved and set to 0, as the whole stream is compared byte
    // for byte.
    for (int i = 0; i < palette; ++i) colors[4 * i + 3] = 0;
    const Bytes pixels = Filled(stride * height, 1, 3);
    const Bytes stored = InfoHeader(c.width, height, c.bits, masks.empty() ? 0 : 3,
                                    static_cast<std::uint32_t>(pixels.size())) +
                         masks + colors + pixels;
    TDIB dib;
    ReadStored(dib, stored);
    EXPECT_EQ(dib.BitCount(), c.bits);
    EXPECT_EQ(WriteStored(dib), stored) << c.bits << " bits";
  }
}

TEST(DIBStored, SizesAndEmptyStreams) {
  TDIB dib;
  dib.SetSize(138, 140, 24);
  // A row of 138 pixels is 414 bytes, padded to 416; 140 rows make 58240 after the 40-byte header.
  EXPECT_EQ(WriteStored(dib).size(), 40u + 58240);
  ReadStored(dib, Bytes{});
  EXPECT_TRUE(dib.Empty()) << "an empty stream read as stored data gives an empty picture";
  TDIB kept;
  kept.SetSize(2, 2, 8);
  TMemoryStream empty;
  kept.LoadFromStream(empty);
  EXPECT_EQ(kept.Width(), 2) << "an empty file leaves the picture as it was";
}

TEST(DIBStored, TopDownPicturesComeOutBottomUp) {
  const Bytes rows = {1, 2, 3, 0, 4, 5, 6, 0};
  TDIB dib;
  // A negative height marks rows stored top first. Reading must reverse them, so the row starting
  // with 1 stays on top but is written last, and the height comes out positive.
  ReadStored(dib, InfoHeader(1, -2, 24) + rows);
  EXPECT_EQ(static_cast<std::uint8_t*>(dib.ScanLine(0))[0], 1);
  const Bytes written = WriteStored(dib);
  std::int32_t height;
  std::memcpy(&height, written.data() + 8, 4);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(Bytes(written.end() - 8, written.end()), (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
}

TEST(DIBStored, RunLengthDataStayCompressedUntilNeeded) {
  // The pair 3, 7 is a run of three pixels of index 7; 0, 0 ends the line and 0, 1 ends the
  // bitmap. The first line coded is the bottom one, and pixels the data do not reach read as 0.
  const Bytes rle = {3, 7, 0, 0, 0, 1};
  const Bytes stored = InfoHeader(4, 2, 8, 1, static_cast<std::uint32_t>(rle.size())) + Filled(1024, 0, 0) + rle;
  TDIB dib;
  ReadStored(dib, stored);
  EXPECT_TRUE(dib.Image()->Compressed);
  EXPECT_EQ(WriteStored(dib), stored) << "written back exactly as held";
  TDIB copy;
  copy.Assign(&dib);
  // Unlike an ordinary read, reading a pixel of compressed data has to expand it. The expanded
  // image replaces only the copy's, and the picture it was assigned from stays compressed.
  EXPECT_EQ(copy.Pixels(0, 1), 7u);  // bottom row
  EXPECT_EQ(copy.Pixels(2, 1), 7u);
  EXPECT_EQ(copy.Pixels(3, 1), 0u);
  EXPECT_EQ(copy.Pixels(0, 0), 0u);
  EXPECT_FALSE(copy.Image()->Compressed);
  EXPECT_TRUE(dib.Image()->Compressed) << "the other picture keeps its data";
}

// In turn, the cases are a header cut off after 2 bytes, 8-bit run-length coding declared for
// 4-bit pixels, and dimensions whose byte count overflows 32 bits. The new image must be complete
// before it replaces the old one.
TEST(DIBStored, DamagedDataKeepThePreviousPicture) {
  TDIB dib;
  dib.SetSize(2, 2, 24);
  const TDIBSharedImage* image = dib.Image();
  struct Case {
    Bytes data;
    const char* message;
  };
  const Case cases[] = {
      {Bytes{40, 0}, "DIB is invalid"},
      {InfoHeader(4, 4, 4, 1, 2) + Filled(64) + Bytes{0, 1}, "DIB is invalid"},
      {InfoHeader(0x7FFFFFFF, 0x7FFFFFFF, 24) + Filled(64), "DIB is invalid"},
  };
  for (const Case& c : cases) {
    try {
      ReadStored(dib, c.data);
      ADD_FAILURE() << "accepted";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(dib.Image(), image);
  }
  // The exception type depends on where reading stops: an impossible bit count fails as an invalid
  // operation, while 10 bytes where 48 pixel bytes are due fail as a read error.
  EXPECT_THROW(ReadStored(dib, InfoHeader(1, 1, 9) + Filled(100)), EInvalidGraphicOperation);
  EXPECT_THROW(ReadStored(dib, InfoHeader(4, 4, 24) + Filled(10)), EReadError);
  EXPECT_EQ(dib.Image(), image);
}

TEST(DIBFile, HeaderAndRoundTrip) {
  TDIB dib;
  dib.SetSize(10, 10, 24);
  dib.SetPixels(3, 4, 0x123456);
  TMemoryStream file;
  dib.SaveToStream(file);
  const Bytes bytes = file.Bytes();
  ASSERT_EQ(bytes.size(), 54u + 320);
  // The file header is 14 bytes and the info header 40, so pixels start at 54. Ten rows of 30
  // bytes padded to 32 add 320, for a total of 374. The total is stored at offset 2 and the pixel
  // offset at 10.
  std::uint32_t size, offset;
  std::memcpy(&size, bytes.data() + 2, 4);
  std::memcpy(&offset, bytes.data() + 10, 4);
  EXPECT_EQ(size, 374u);
  EXPECT_EQ(offset, 54u);
  file.SetPosition(0);
  TDIB back;
  back.LoadFromStream(file);
  EXPECT_EQ(back.Pixels(3, 4), 0x123456u);
  TMemoryStream wrong;
  const Bytes notBmp = Bytes{'X', 'M'} + Filled(60);
  wrong.WriteBuffer(notBmp.data(), static_cast<int32_t>(notBmp.size()));
  wrong.SetPosition(0);
  EXPECT_THROW(back.LoadFromStream(wrong), EInvalidGraphic);
  EXPECT_EQ(back.Pixels(3, 4), 0x123456u);
}

TEST(DIBClipboard, BlockRoundTrip) {
  TDIB dib;
  dib.SetSize(3, 2, 8);
  dib.SetPixels(2, 1, 200);
  UINT format = 0;
  HANDLE data = nullptr;
  // A non-null starting value shows that the call really sets the palette to null.
  HPALETTE palette = reinterpret_cast<HPALETTE>(1);
  dib.SaveToClipboardFormat(format, data, palette);
  EXPECT_EQ(format, static_cast<UINT>(CF_DIB));
  EXPECT_EQ(palette, nullptr);
  ASSERT_NE(data, nullptr);
  TDIB back;
  back.LoadFromClipboardFormat(CF_DIB, data, nullptr);
  // The caller frees the memory block. The pixels are read afterwards, so the loaded picture must
  // not depend on it.
  GlobalFree(data);
  EXPECT_EQ(back.Pixels(2, 1), 200u);
  EXPECT_EQ(back.BitCount(), 8);
}

TEST(DIBCanvas, DrawingUnsharesAndReachesThePixels) {
  TDIB dib;
  dib.SetSize(4, 4, 32);
  TDIB copy;
  copy.Assign(&dib);
  TCanvas* canvas = copy.Canvas();
  canvas->Brush()->SetColor(clRed);
  // FillRect leaves out the right and bottom edges, so only pixels 0 and 1 in each direction turn
  // red; doubled onto the 8 x 8 target they cover 0 to 3.
  RECT r{0, 0, 2, 2};
  canvas->FillRect(r);
  EXPECT_EQ(copy.Pixels(0, 0) & 0xFFFFFF, 0xFF0000u);  // 32 bits: red in bits 16-23
  EXPECT_EQ(copy.Pixels(3, 3) & 0xFFFFFF, 0u);
  EXPECT_EQ(dib.Pixels(0, 0), 0u) << "the original is untouched";

  TDIB target;
  target.SetSize(8, 8, 24);
  RECT whole{0, 0, 8, 8};
  copy.Draw(target.Canvas(), whole);  // stretched twice
  EXPECT_EQ(target.Pixels(1, 1), 0x0000FFu);  // 24 bits: red in the low byte
  EXPECT_EQ(target.Pixels(7, 7), 0u);
}

// Stored pictures, file extensions and clipboard formats are resolved through TPicture's lookups,
// so TDIB must already be registered there under this exact name.
TEST(DIBPicture, StoredPicturesNameTheClass) {
  EXPECT_EQ(TPicture::FindGraphicClass("TDIB"), TDIB::StaticClass());
  EXPECT_EQ(TPicture::GraphicClassForExtension("dib"), TDIB::StaticClass());
  EXPECT_TRUE(TPicture::SupportsClipboardFormat(CF_DIB));
}

}  // namespace

namespace {

TEST(DIBAssign, FromAFrameworkBitmapKeepsItsFormatAndPixels) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetWidth(3);
  bitmap.SetHeight(2);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  RECT all{0, 0, 3, 2};
  bitmap.Canvas()->FillRect(all);
  TDIB dib;
  dib.Assign(&bitmap);
  EXPECT_EQ(dib.BitCount(), 24);
  EXPECT_EQ(dib.Width(), 3);
  EXPECT_EQ(dib.Pixels(2, 1), 0x0000FFu);  // red in the low byte

  TBitmap wide;
  wide.SetPixelFormat(pf16bit);
  wide.SetWidth(1);
  wide.SetHeight(1);
  // The PixelFormat member follows the source bitmap, so the 5-6-5 masks replace those left by the
  // 24-bit one.
  dib.Assign(&wide);
  EXPECT_EQ(dib.BitCount(), 16);
  EXPECT_EQ(dib.PixelFormat, PixelFormat565());

  TPicture picture;
  picture.SetGraphic(&bitmap);
  // Assigning a TPicture takes the graphic inside it, and a picture holding none empties the
  // target.
  dib.Assign(&picture);
  EXPECT_EQ(dib.Pixels(0, 0), 0x0000FFu);
  TPicture none;
  dib.Assign(&none);
  EXPECT_TRUE(dib.Empty());
}

TEST(DIBPalette, SettingAPaletteTakesItOver) {
  // LOGPALETTE already includes one entry, so 255 more make room for 256. PALETTEENTRY starts with
  // red, unlike the blue-first colour table, so the channels must be swapped on the way in.
  std::vector<std::uint8_t> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY), 0);
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  logical->palPalEntry[5] = PALETTEENTRY{10, 20, 30, 0};
  HPALETTE palette = CreatePalette(logical);
  ASSERT_NE(palette, nullptr);
  TDIB dib;
  dib.SetSize(2, 2, 8);
  // The handle belongs to the picture from here on and must not be used or deleted by the caller.
  // Its colours reach ColorTable, the image header and the palette returned by Palette without a
  // call to UpdatePalette.
  dib.SetPalette(palette);
  EXPECT_EQ(GetObjectType(palette), 0u) << "the picture deleted the palette it was given";
  EXPECT_EQ(dib.ColorTable[5].rgbRed, 10);
  EXPECT_EQ(dib.ColorTable[5].rgbBlue, 30);
  EXPECT_EQ(dib.BitmapInfo()->bmiColors[5].rgbGreen, 20);
  PALETTEENTRY entry{};
  GetPaletteEntries(dib.Palette(), 5, 1, &entry);
  EXPECT_EQ(entry.peRed, 10);
}

}  // namespace

namespace {

// Setting one property of an empty picture fills in the others: width or height 1 and 8 bits. A
// zero in any of them empties the picture, and the former size is forgotten, so the width is 1 and
// not 5 after the bit count is set again.
TEST(DIB, WidthHeightAndBitCountSetters) {
  TDIB dib;
  dib.SetWidth(5);
  EXPECT_EQ(dib.Width(), 5);
  EXPECT_EQ(dib.Height(), 1);
  EXPECT_EQ(dib.BitCount(), 8);
  dib.SetBitCount(24);
  dib.SetHeight(3);
  EXPECT_EQ(dib.Height(), 3);
  EXPECT_EQ(dib.BitCount(), 24);
  dib.SetHeight(0);
  EXPECT_TRUE(dib.Empty());
  dib.SetBitCount(4);
  EXPECT_EQ(dib.Width(), 1);
  EXPECT_EQ(dib.BitCount(), 4);
  dib.SetBitCount(0);
  EXPECT_TRUE(dib.Empty());
}

TEST(DIB, PicturesTooLargeToHoldAreRefusedAndTheOldOneKept) {
  TDIB dib;
  dib.SetSize(2, 2, 24);
  const TDIBSharedImage* image = dib.Image();
  EXPECT_THROW(dib.SetSize(0x7FFFFFFF, 0x7FFFFFFF, 32), std::bad_alloc);
  // This needs 40,000,000,000 bytes. Cut to 32 bits that would be 1,345,294,336, a size that could
  // look plausible, so the product must not wrap before it is checked.
  EXPECT_THROW(dib.SetSize(100000, 100000, 32), std::bad_alloc);
  EXPECT_EQ(dib.Image(), image);
}

}  // namespace

namespace {

// Stands in for a real filer by keeping the callbacks that DefineProperties registers, so a test
// can run one directly on a stream. Ordinary properties are ignored, and a name registered twice
// keeps the later entry.
class RecordingFiler : public TFiler {
 public:
  struct Binary {
    std::function<void(TStream&)> read, write;
    bool hasData;
  };
  std::map<std::string, Binary> binaries;
  void DefineProperty(const std::string&, const std::function<void(TReader&)>&, const std::function<void(TWriter&)>&,
                      bool) override {}
  void DefineBinaryProperty(const std::string& name, const std::function<void(TStream&)>& read,
                            const std::function<void(TStream&)>& write, bool hasData) override {
    binaries[name] = Binary{read, write, hasData};
  }
};

TEST(DIBStored, PictureDataNameTheClassAndOlderFilesAreRead) {
  TDIB dib;
  dib.SetSize(138, 140, 24);
  TPicture picture;
  picture.SetGraphic(&dib);
  TMemoryStream data;
  picture.WriteData(data);
  const Bytes bytes = data.Bytes();
  // One length byte, the four letters of the name, the 40-byte header and 58240 pixel bytes make
  // 58285, which leaves no room for a separate data length.
  ASSERT_EQ(bytes.size(), 58285u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), std::string("\x04TDIB"));
  data.SetPosition(0);
  TPicture back;
  back.ReadData(data);
  ASSERT_NE(dynamic_cast<TDIB*>(back.Graphic()), nullptr);
  EXPECT_EQ(back.Graphic()->Width(), 138);

  // "DIB" holds a BMP file: read, never written.
  RecordingFiler filer;
  TDIB empty;
  empty.DefineProperties(&filer);
  ASSERT_EQ(filer.binaries.count("Data"), 1u);
  ASSERT_EQ(filer.binaries.count("DIB"), 1u);
  EXPECT_FALSE(filer.binaries["DIB"].hasData);
  EXPECT_FALSE(filer.binaries["DIB"].write);
  TMemoryStream file;
  dib.SetPixels(1, 1, 0xABCDEF);
  dib.SaveToStream(file);
  file.SetPosition(0);
  // The callback belongs to the picture that registered it, so the file is loaded into the one
  // named empty, which has to outlive the filer's use of it.
  filer.binaries["DIB"].read(file);
  EXPECT_EQ(empty.Pixels(1, 1), 0xABCDEFu);
}

}  // namespace
