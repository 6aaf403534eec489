/*
 * Exercises colours, canvases, fonts, bitmaps, pictures, JPEG images and icons by drawing or
 * storing something small and reading back the pixels or bytes. The helpers build a 24-bit bitmap
 * of one colour, read single pixels from its rows, and pass a graphic through a memory stream.
 * Drawing tests probe pixels just inside and just outside an edge, so that a shape one pixel too
 * large or too small fails. Storage tests save, load and save again, then compare the two results
 * byte for byte. Bad input is made by hand or by damaging good bytes, and must end in the matching
 * exception.
 */
#include "gtest_win.h"

#include <cstring>

#include "framework/graphics.h"
#include "framework/jpeg.h"
#include "framework/streams.h"
#include "undecodable_jpeg.h"

namespace {

// The colour of a pixel as the bitmap's 24-bit rows hold it.
TColor PixelAt(TBitmap& bitmap, int x, int y) {
  // A 24-bit row holds blue, green, red, while a TColor has red in its low byte: the bytes 0, 0,
  // 255 become 0x0000FF, which is clRed. The bitmap must be pf24bit, and x is not checked here.
  const uint8_t* row = static_cast<const uint8_t*>(bitmap.ScanLine(y));
  return static_cast<TColor>(row[x * 3 + 2] | (row[x * 3 + 1] << 8) | (row[x * 3] << 16));
}

// Gives the caller a 24-bit bitmap, the format PixelAt depends on. The canvas brush keeps the fill
// colour afterwards, so a test that wants another colour must set it before it fills again.
std::unique_ptr<TBitmap> MakeBitmap(int width, int height, TColor fill) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  bitmap->SetSize(width, height);
  bitmap->Canvas()->Brush()->SetColor(fill);
  bitmap->Canvas()->FillRect(RECT{0, 0, width, height});
  return bitmap;
}

// The smallest rectangle holding every pixel that is not the background.
RECT InkBounds(TBitmap& bitmap, TColor background) {
  // The rectangle starts inside out, so the first inked pixel sets all four sides. If there is no
  // ink, right and bottom stay at -1, which is what callers test before they trust the bounds.
  RECT r{bitmap.Width(), bitmap.Height(), -1, -1};
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (PixelAt(bitmap, x, y) != background) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        // One is added so that right and bottom lie just outside the ink, as in other RECTs: a
        // single inked pixel at (5, 3) gives 5, 3, 6, 4.
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

std::vector<uint8_t> SavedBytes(TGraphic& graphic) {
  TMemoryStream stream;
  graphic.SaveToStream(stream);
  return stream.Bytes();
}

// Loads a graphic from bytes as a file would hand them over.
void LoadFromBytes(TGraphic& graphic, const std::vector<uint8_t>& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  // Writing leaves the position behind the last byte, so the load would find nothing to read
  // without this step back.
  stream.SetPosition(0);
  graphic.LoadFromStream(stream);
}

}  // namespace

TEST(Colors, NamesAndNumbersConvertBothWays) {
  // The text read and the text written back may differ: names are matched without regard to case,
  // and a number that equals a named colour comes back as the name. 255 is 0x0000FF, so it returns
  // as clRed.
  struct Case {
    const char* text;
    TColor color;
    const char* back;
  } cases[] = {
      {"clRed", clRed, "clRed"},
      {"clbtnface", clBtnFace, "clBtnFace"},
      {"$00123456", 0x123456, "$00123456"},
      {"255", clRed, "clRed"},
      {"clNone", clNone, "clNone"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
    EXPECT_EQ(ColorToString(c.color), c.back) << c.text;
  }
  EXPECT_THROW(StringToColor("clNoSuchColour"), EConvertError);
  // Eleven hexadecimal digits do not fit in 32 bits; the conversion has to refuse them rather than
  // keep the low part.
  EXPECT_THROW(StringToColor("$12345678901"), EConvertError);
  EXPECT_EQ(ColorToRGB(clRed), RGB(255, 0, 0));
  // clBtnFace stands for a system setting, not a fixed colour, so the expected value is asked from
  // Windows at run time.
  EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
}

TEST(Canvas, ShapesLandOnTheExpectedPixels) {
  auto bitmap = MakeBitmap(40, 30, clWhite);
  TCanvas* canvas = bitmap->Canvas();

  canvas->Brush()->SetColor(clRed);
  canvas->FillRect(RECT{2, 3, 10, 8});  // right and bottom edges are outside
  EXPECT_EQ(PixelAt(*bitmap, 2, 3), clRed);
  EXPECT_EQ(PixelAt(*bitmap, 9, 7), clRed);
  EXPECT_EQ(PixelAt(*bitmap, 10, 7), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 9, 8), clWhite);

  canvas->Brush()->SetColor(clBlue);
  // FrameRect draws with the brush, not the pen. Its right and bottom edges are outside as well,
  // so the last framed pixel is (29, 11).
  canvas->FrameRect(RECT{20, 2, 30, 12});
  EXPECT_EQ(PixelAt(*bitmap, 20, 2), clBlue);
  EXPECT_EQ(PixelAt(*bitmap, 29, 11), clBlue);
  EXPECT_EQ(PixelAt(*bitmap, 25, 7), clWhite);  // a frame leaves the inside alone

  // A clear brush draws the outline only; the pen's colour draws it.
  canvas->Brush()->SetStyle(bsClear);
  canvas->Pen()->SetColor(clLime);
  canvas->Rectangle(2, 15, 12, 25);
  EXPECT_EQ(PixelAt(*bitmap, 2, 15), clLime);
  EXPECT_EQ(PixelAt(*bitmap, 11, 24), clLime);
  EXPECT_EQ(PixelAt(*bitmap, 6, 20), clWhite);

  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clYellow);
  // With no pen, a yellow pixel can come only from the brush filling the polygon.
  canvas->Pen()->SetStyle(psClear);
  canvas->Polygon({POINT{20, 15}, POINT{38, 15}, POINT{38, 28}, POINT{20, 28}});
  EXPECT_EQ(PixelAt(*bitmap, 30, 20), clYellow);

  // The pen was cleared for the polygon and would draw no line until its style is solid again.
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetColor(clBlack);
  canvas->MoveTo(0, 29);
  canvas->LineTo(5, 29);
  EXPECT_EQ(PixelAt(*bitmap, 0, 29), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 4, 29), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 5, 29), clWhite);  // LineTo stops before the end point
  // The pen position moves to the end point itself, although that pixel is not drawn, so that a
  // following LineTo starts there without a gap.
  EXPECT_EQ(canvas->PenPos().x, 5);

  // Pixels reads the same values as the rows.
  EXPECT_EQ(canvas->Pixels(3, 4), clRed);
  canvas->SetPixels(39, 0, clFuchsia);
  EXPECT_EQ(PixelAt(*bitmap, 39, 0), clFuchsia);
}

TEST(Canvas, TextStaysInsideItsMeasuredExtent) {
  auto bitmap = MakeBitmap(120, 40, clWhite);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Font()->SetName("Arial");
  canvas->Font()->SetSize(14);
  canvas->Font()->SetColor(clBlack);
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextOut(5, 3, "Hello");
  RECT ink = InkBounds(*bitmap, clWhite);
  ASSERT_GE(ink.right, 0) << "nothing was drawn";
  EXPECT_GE(ink.left, 5);
  EXPECT_GE(ink.top, 3);
  // Both sides are exclusive edges: text drawn at x = 5 may ink pixels up to 5 + width - 1, which
  // makes ink.right at most 5 + width.
  EXPECT_LE(ink.right, 5 + canvas->TextWidth("Hello"));
  EXPECT_LE(ink.bottom, 3 + canvas->TextHeight("Hello"));
  EXPECT_GT(canvas->TextWidth("Hello Hello"), canvas->TextWidth("Hello"));

  // TextRect clips to its rectangle and fills it with a solid brush.
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clAqua);
  // Eight wide letters need far more than the 10 pixels given, so ink right of x = 69 would mean
  // that clipping failed. The pixel (69, 39) lies below the text line and shows the fill.
  canvas->TextRect(RECT{60, 0, 70, 40}, 60, 3, "WWWWWWWW");
  EXPECT_EQ(PixelAt(*bitmap, 71, 10), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 69, 39), clAqua);
}

TEST(Font, EscapementFromACreatedFontTurnsTheText) {
  LOGFONTA lf{};
  // A negative height asks for the character height without the internal leading, and the same
  // negative number must come back from Height().
  lf.lfHeight = -20;
  // Escapement is counted in tenths of a degree, so 900 is 90 degrees, counter-clockwise.
  lf.lfEscapement = 900;  // a quarter turn: the text runs upwards
  lf.lfOrientation = 900;
  lf.lfWeight = FW_BOLD;
  std::strcpy(lf.lfFaceName, "Arial");
  TFont font;
  int changes = 0;
  font.OnChange = [&](TObject*) { ++changes; };
  // The font takes over the handle and reads its properties from it. However many properties
  // change at once, listeners hear of it a single time.
  font.SetHandle(CreateFontIndirectA(&lf));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(font.Height(), -20);
  EXPECT_TRUE(font.Style().Contains(fsBold));
  EXPECT_EQ(font.Name(), "Arial");

  // A copy keeps the escapement.
  TFont copy;
  copy.Assign(&font);
  LOGFONTA read{};
  // The escapement has no property to ask here, so it is read from the GDI font itself; GetObject
  // returns 0 on failure.
  ASSERT_NE(GetObjectA(copy.Handle(), sizeof read, &read), 0);
  EXPECT_EQ(read.lfEscapement, 900);

  auto bitmap = MakeBitmap(100, 100, clWhite);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Font()->Assign(&font);
  // The colour is not part of the GDI font, so setting it must not cost the escapement. The text
  // drawn below would otherwise lie flat.
  canvas->Font()->SetColor(clBlack);
  canvas->Brush()->SetStyle(bsClear);
  // The text starts near the bottom because it grows towards smaller y; from y = 90 it has room in
  // a bitmap 100 pixels high.
  canvas->TextOut(40, 90, "WWWWW");
  RECT ink = InkBounds(*bitmap, clWhite);
  ASSERT_GE(ink.right, 0) << "nothing was drawn";
  // Five wide letters in a row are much longer than they are high, so lying flat they would give a
  // wide rectangle and fail this.
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)) << "the text should run upwards";

  // Changing a property makes a plain font again.
  canvas->Font()->SetSize(10);
  ASSERT_NE(GetObjectA(canvas->Font()->Handle(), sizeof read, &read), 0);
  EXPECT_EQ(read.lfEscapement, 0);
}

// SetHandle tells its listeners while the new handle is not yet in place, so a listener calling
// Handle() makes the font create one of its own. That one must be deleted when the taken handle is
// put in, or a GDI object leaks with each change.
TEST(Font, AHandleMadeByAListenerWhileAnotherIsTakenIsNotLeftBehind) {
  TFont font;
  HGDIOBJ madeMeanwhile = nullptr;
  // A listener that draws with the font as it hears of the change asks for its handle.
  font.OnChange = [&](TObject*) { madeMeanwhile = font.Handle(); };
  LOGFONTA lf{};
  lf.lfHeight = -12;
  std::strcpy(lf.lfFaceName, "Arial");
  const HFONT taken = CreateFontIndirectA(&lf);
  font.SetHandle(taken);
  ASSERT_NE(madeMeanwhile, nullptr);
  EXPECT_EQ(font.Handle(), taken);
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(GetObjectType(madeMeanwhile), 0u) << "the font made meanwhile is deleted";
  EXPECT_EQ(GetObjectType(taken), static_cast<DWORD>(OBJ_FONT));
}

TEST(Bitmap, PixelFormatsSaveAndLoadByteExact) {
  for (TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(format);
    // Rows are padded to a multiple of four bytes: at 24 bits, 13 pixels take 39 bytes and are
    // stored in 40.
    bitmap.SetSize(13, 7);  // odd width: padded rows
    bitmap.Canvas()->Brush()->SetColor(clBlack);
    bitmap.Canvas()->FillRect(RECT{0, 0, 5, 7});
    EXPECT_EQ(bitmap.PixelFormat(), format);
    std::vector<uint8_t> saved = SavedBytes(bitmap);
    TBitmap loaded;
    LoadFromBytes(loaded, saved);
    EXPECT_EQ(loaded.PixelFormat(), format);
    EXPECT_EQ(loaded.Width(), 13);
    EXPECT_EQ(loaded.Height(), 7);
    // Comparing whole files also covers the header, the colour table and the padding, which the
    // pixel probes below cannot see.
    EXPECT_EQ(SavedBytes(loaded), saved) << "format " << format;
    EXPECT_EQ(loaded.Canvas()->Pixels(0, 0), clBlack);
    // This pixel was never painted: it is the last one, outside the black area of 5 columns, and
    // has the white that SetSize gives new pixels.
    EXPECT_EQ(loaded.Canvas()->Pixels(12, 6), clWhite);
  }
}

TEST(Bitmap, SizeChangesKeepPixelsAndScanLinesAreChecked) {
  auto bitmap = MakeBitmap(4, 4, clRed);
  // The width grows while the height shrinks: columns 0 to 3 of the first two rows survive,
  // columns 4 to 7 are new, and only rows 0 and 1 can be asked for.
  bitmap->SetSize(8, 2);
  EXPECT_EQ(PixelAt(*bitmap, 3, 1), clRed);
  EXPECT_EQ(PixelAt(*bitmap, 7, 0), clWhite);  // new pixels start white
  EXPECT_THROW(bitmap->ScanLine(2), EInvalidGraphicOperation);
  EXPECT_THROW(bitmap->ScanLine(-1), EInvalidGraphicOperation);
  // Row 0 is the top row.
  static_cast<uint8_t*>(bitmap->ScanLine(0))[0] = 0;
  static_cast<uint8_t*>(bitmap->ScanLine(0))[1] = 0;
  static_cast<uint8_t*>(bitmap->ScanLine(0))[2] = 0;
  EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0), clBlack);
  bitmap->SetMonochrome(true);
  EXPECT_TRUE(bitmap->Monochrome());
  EXPECT_EQ(bitmap->BitCount(), 1);
}

TEST(Bitmap, DamagedFilesAreRefused) {
  auto good = MakeBitmap(5, 5, clGreen);
  std::vector<uint8_t> bytes = SavedBytes(*good);
  // The offsets follow the bitmap file layout, little-endian: pixel data offset at 10, width at
  // 18, bit count at 28. The huge width is thus 0x7FFFFFFF, whose row size overflows 32 bits, and
  // the pixel offset becomes 0xFFF0, far behind the end of this small file. Twenty bytes end
  // inside the information header, which starts at 14.
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"truncated pixels", [](std::vector<uint8_t>& b) { b.resize(b.size() - 10); }},
      {"not a bitmap", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
      {"huge width", [](std::vector<uint8_t>& b) { b[18] = 0xFF; b[19] = 0xFF; b[20] = 0xFF; b[21] = 0x7F; }},
      {"bad bit count", [](std::vector<uint8_t>& b) { b[28] = 7; }},
      {"pixels past the end", [](std::vector<uint8_t>& b) { b[10] = 0xF0; b[11] = 0xFF; }},
      {"header only", [](std::vector<uint8_t>& b) { b.resize(20); }},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so that one fault at a time is tested.
    std::vector<uint8_t> damaged = bytes;
    c.damage(damaged);
    TBitmap bitmap;
    EXPECT_THROW(LoadFromBytes(bitmap, damaged), EInvalidGraphic) << c.what;
  }
}

TEST(Bitmap, TransparentDrawLeavesTheBackgroundShowing) {
  auto sprite = MakeBitmap(4, 4, clFuchsia);
  sprite->Canvas()->Brush()->SetColor(clBlue);
  sprite->Canvas()->FillRect(RECT{1, 1, 3, 3});
  sprite->SetTransparent(true);
  EXPECT_EQ(sprite->TransparentColor(), clFuchsia);  // the bottom-left pixel
  auto target = MakeBitmap(10, 10, clGreen);
  // Drawn at (2, 2), the sprite's corner falls on (2, 2) and its blue middle starts at (3, 3). The
  // fuchsia corner must be left out.
  target->Canvas()->Draw(2, 2, sprite.get());
  EXPECT_EQ(PixelAt(*target, 2, 2), clGreen);
  EXPECT_EQ(PixelAt(*target, 3, 3), clBlue);

  // StretchDraw and CopyRect scale.
  sprite->SetTransparent(false);
  // Four pixels stretched to eight double each one, so (3, 3) shows the sprite's (1, 1). The
  // fuchsia at (0, 0) appears only because transparency is off again.
  target->Canvas()->StretchDraw(RECT{0, 0, 8, 8}, sprite.get());
  EXPECT_EQ(PixelAt(*target, 0, 0), clFuchsia);
  EXPECT_EQ(PixelAt(*target, 3, 3), clBlue);
  EXPECT_EQ(PixelAt(*target, 9, 9), clGreen);
  // The source is the blue middle of the sprite, so (9, 1) receives the sprite's pixel (2, 2).
  target->Canvas()->CopyRect(RECT{8, 0, 10, 2}, sprite->Canvas(), RECT{1, 1, 3, 3});
  EXPECT_EQ(PixelAt(*target, 9, 1), clBlue);
}

TEST(Picture, StoredDataNamesTheGraphicClassAndRoundTrips) {
  TPicture picture;
  auto bitmap = MakeBitmap(6, 3, clNavy);
  picture.SetGraphic(bitmap.get());
  ASSERT_NE(picture.Bitmap(), bitmap.get()) << "the picture keeps its own copy";
  TMemoryStream data;
  picture.WriteData(data);
  std::vector<uint8_t> bytes = data.Bytes();
  ASSERT_GT(bytes.size(), 8u);
  // The data starts with one length byte and then the class name, which ReadData uses to choose
  // the class to create: 7, then the letters of TBitmap in bytes 1 to 7.
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 8), "TBitmap");

  data.SetPosition(0);
  TPicture copy;
  copy.ReadData(data);
  ASSERT_NE(dynamic_cast<TBitmap*>(copy.Graphic()), nullptr);
  EXPECT_EQ(copy.Width(), 6);
  EXPECT_EQ(copy.Bitmap()->Canvas()->Pixels(5, 2), clNavy);
  TMemoryStream again;
  copy.WriteData(again);
  EXPECT_EQ(again.Bytes(), bytes);

  // An unknown class name is an error; nothing stored leaves no graphic.
  TMemoryStream unknown;
  // The same layout by hand: length 4, then a name that no graphic class has.
  unknown.WriteByte(4);
  unknown.WriteBuffer("TFoo", 4);
  unknown.SetPosition(0);
  EXPECT_THROW(copy.ReadData(unknown), EInvalidGraphic);
  TMemoryStream empty;
  copy.ReadData(empty);
  EXPECT_EQ(copy.Graphic(), nullptr);

  EXPECT_EQ(TPicture::FindGraphicClass("TJPEGImage"), TJPEGImage::StaticClass());
  // The lookup ignores case, so a name stored in other letters still finds its class.
  EXPECT_EQ(TPicture::FindGraphicClass("tbitmap"), TBitmap::StaticClass());
}

TEST(Picture, JpegImagesDecodeAndStoreTheirBytes) {
  auto bitmap = MakeBitmap(16, 16, clRed);
  bitmap->Canvas()->Brush()->SetColor(clBlue);
  bitmap->Canvas()->FillRect(RECT{8, 0, 16, 16});
  TJPEGImage jpeg;
  jpeg.Assign(bitmap.get());
  ASSERT_FALSE(jpeg.Data().empty());
  // 0xFF 0xD8 is the marker that opens a JPEG stream; it shows that Assign has encoded the bitmap.
  EXPECT_EQ(jpeg.Data()[0], 0xFF);
  EXPECT_EQ(jpeg.Data()[1], 0xD8);

  TPicture picture;
  picture.SetGraphic(&jpeg);
  TMemoryStream data;
  picture.WriteData(data);
  data.SetPosition(0);
  TPicture loaded;
  loaded.ReadData(data);
  auto* read = dynamic_cast<TJPEGImage*>(loaded.Graphic());
  ASSERT_NE(read, nullptr);
  // The stored bytes must pass through unchanged. Decoding and encoding again would lose quality
  // each time a picture is saved.
  EXPECT_EQ(read->Data(), jpeg.Data());
  EXPECT_EQ(read->Width(), 16);
  TBitmap decoded;
  decoded.Assign(read);
  // Compression is lossy and blurs the edge at x = 8, so the probes stay well inside each half and
  // are compared with ranges, not exact colours.
  TColor left = decoded.Canvas()->Pixels(2, 8), right = decoded.Canvas()->Pixels(13, 8);
  EXPECT_GT(GetRValue(left), 200);
  EXPECT_LT(GetBValue(left), 60);
  EXPECT_GT(GetBValue(right), 200);
  EXPECT_LT(GetRValue(right), 60);

  TJPEGImage broken;
  // The opening marker is right and the rest is not, so a check of the first two bytes alone would
  // let this through.
  const uint8_t junk[] = {0xFF, 0xD8, 0x00, 0x01, 0x02};
  EXPECT_THROW(broken.LoadFromBytes(junk, sizeof junk), EInvalidGraphic);
}

TEST(Picture, AJpegIsDecodedWhenItsPixelsAreFirstNeeded) {
  const std::vector<uint8_t> bytes = JpegWhosePixelsDoNotDecode(24, 10);
  TJPEGImage jpeg;
  // Reading takes the header only: the size is known, the pixels are not touched yet.
  ASSERT_NO_THROW(jpeg.LoadFromBytes(bytes.data(), bytes.size()));
  EXPECT_FALSE(jpeg.Empty());
  EXPECT_EQ(jpeg.Width(), 24);
  EXPECT_EQ(jpeg.Height(), 10);
  EXPECT_EQ(jpeg.Data(), bytes);
  // Whatever needs the pixels decodes them, and says so when they do not decode.
  EXPECT_THROW(jpeg.DIBNeeded(), EInvalidGraphic);
  auto canvas = MakeBitmap(30, 30, clWhite);
  // The decode has already failed once on this object. It must fail again here, and not leave a
  // blank picture that passes for a decoded one.
  EXPECT_THROW(canvas->Canvas()->Draw(0, 0, &jpeg), EInvalidGraphic);
  TBitmap copy;
  EXPECT_THROW(copy.Assign(&jpeg), EInvalidGraphic);
  // A copy of a picture not yet decoded carries its size and decodes on its own.
  auto good = MakeBitmap(12, 7, clRed);
  TJPEGImage source;
  source.Assign(good.get());
  TJPEGImage stored;
  // Reading from bytes gives a picture with only its header read, which is the state the copy has
  // to cope with.
  stored.LoadFromBytes(source.Data().data(), source.Data().size());
  TJPEGImage second;
  second.Assign(&stored);
  EXPECT_EQ(second.Width(), 12);
  EXPECT_EQ(second.Height(), 7);
  // Asking for the bitmap makes the copy decode its own bytes.
  ASSERT_NE(second.Bitmap(), nullptr);
  EXPECT_GT(GetRValue(second.Bitmap()->Canvas()->Pixels(6, 3)), 200);
}

TEST(Icon, MadeFromAHandleSavesAndLoads) {
  TIcon icon;
  // The stock icon is shared by the system and must not be destroyed, so the object is given a
  // copy it can own.
  icon.SetHandle(CopyIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION))));
  ASSERT_FALSE(icon.Empty());
  EXPECT_GT(icon.Width(), 0);
  std::vector<uint8_t> saved = SavedBytes(icon);
  TIcon loaded;
  LoadFromBytes(loaded, saved);
  EXPECT_EQ(loaded.Width(), icon.Width());
  EXPECT_EQ(SavedBytes(loaded), saved);
  TMemoryStream junk;
  // In memory this is 00 00 01 00, a correct start of an icon file (reserved 0, type 1) that
  // breaks off before the image count.
  junk.WriteDWord(0x00010000);
  junk.SetPosition(0);
  EXPECT_THROW(loaded.LoadFromStream(junk), EInvalidGraphic);
}

namespace {

// A 2 x 1 picture's information header of `size` bytes, 16 bits a pixel in bit fields.
BITMAPINFOHEADER TwoPixelBitFieldsHeader(DWORD size) {
  BITMAPINFOHEADER header{};
  // Whatever size is stated, the structure returned has only the first 40 bytes; a caller with a
  // longer header writes the remaining fields itself.
  header.biSize = size;
  header.biWidth = 2;
  header.biHeight = 1;
  header.biPlanes = 1;
  header.biBitCount = 16;
  header.biCompression = BI_BITFIELDS;
  return header;
}

}  // namespace

TEST(Bitmap, ColourMasksAndSkippedColourTablesAreHonoured) {
  // A 2 x 1 picture, 16 bits a pixel with 4-4-4 masks: pure red, then pure blue.
  std::vector<uint8_t> dib(40 + 12 + 4, 0);
  BITMAPINFOHEADER header = TwoPixelBitFieldsHeader(40);
  std::memcpy(dib.data(), &header, sizeof header);
  // After a 40-byte header the masks stand on their own at bytes 40 to 51, which moves the pixels
  // to byte 52.
  uint32_t masks[3] = {0xF00, 0x0F0, 0x00F};
  std::memcpy(dib.data() + 40, masks, sizeof masks);
  uint16_t pixels[2] = {0xF00, 0x00F};
  std::memcpy(dib.data() + 52, pixels, sizeof pixels);
  TBitmap bitmap;
  bitmap.LoadFromPackedDIB(dib.data(), dib.size());
  // Four bits must be spread over the full range: 15 has to become 255, whereas a plain shift
  // would give 240 and miss clRed.
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), clBlue);

  // A 24-bit picture with a colour table of two entries before its pixels.
  std::vector<uint8_t> deep(40 + 8 + 8, 0);
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // Two entries of four bytes put the pixels at byte 48. A reader that skips no table would start
  // at 40 and find zeros, which are black.
  header.biClrUsed = 2;
  std::memcpy(deep.data(), &header, sizeof header);
  const uint8_t row[6] = {0, 0, 255, 255, 0, 0};  // red, blue (stored B, G, R)
  std::memcpy(deep.data() + 48, row, sizeof row);
  bitmap.LoadFromPackedDIB(deep.data(), deep.size());
  EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), clBlue);
}

TEST(Bitmap, LongerHeadersKeepTheirMasksInTheirOwnFields) {
  // 2 x 1 pixels of 16 bits with 4-4-4 masks (red, then blue) behind headers of 52, 56 and 108
  // bytes, which hold the masks at bytes 40..51 themselves; nothing of the picture lies after
  // the pixels.
  for (const uint32_t headerSize : {52u, 56u, 108u}) {
    // The pixels follow the header at once. Looking for separate masks behind it, as with a
    // 40-byte header, would place the pixels 12 bytes on, past the end of the data.
    std::vector<uint8_t> dib(headerSize + 4, 0);
    const BITMAPINFOHEADER header = TwoPixelBitFieldsHeader(headerSize);
    std::memcpy(dib.data(), &header, sizeof header);
    const uint32_t masks[3] = {0xF00, 0x0F0, 0x00F};
    std::memcpy(dib.data() + 40, masks, sizeof masks);
    const uint16_t pixels[2] = {0xF00, 0x00F};
    std::memcpy(dib.data() + headerSize, pixels, sizeof pixels);
    TBitmap bitmap;
    bitmap.LoadFromPackedDIB(dib.data(), dib.size());
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clRed) << headerSize;
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), clBlue) << headerSize;
  }
}
