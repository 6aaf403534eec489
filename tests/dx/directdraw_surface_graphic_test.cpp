/*
 * Moves pictures between graphics and DirectDraw surfaces and compares single pixels. DIBs,
 * bitmaps and a stored picture are loaded whole, in part or scaled, and the result is checked
 * against DeviceColor of the colours painted in. Later tests copy a surface back into a DIB, draw
 * with a colour key, and draw through the surface's canvas. That canvas holds a device context
 * from its first drawing call until Release, so it has to be released before pixels are read.
 */
#include "gtest_win.h"

#include "dib_test_support.h"
#include "directdraw_test_support.h"
#include "dx/dib.h"
#include "dx/directdraw_surface_canvas.h"
#include "framework/streams.h"

namespace {

// Indexed [Y][X]. A TColor keeps red in its low byte, so 0x00336699 is red 0x99, green 0x66, blue
// 0x33, and a swap of red and blue would show.
const TColor Colours[2][3] = {{clRed, clLime, clBlue}, {0x00336699, clWhite, 0x00102030}};

void Paint(TCanvas* Canvas) {
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 3; ++X) Canvas->SetPixels(X, Y, Colours[Y][X]);
}

class SurfaceGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Owned by the fixture's DirectDraw object, so no TearDown deletes it. No size is set here;
    // loading a picture decides it.
    Surface = new TDirectDrawSurface(Fixture.DDraw.get());
    Surface->SetSystemMemory(true);
  }
  dxtest::DirectDrawFixture Fixture;
  TDirectDrawSurface* Surface = nullptr;
};

// Pictures reach the surface through the same conversion as DeviceColor, so colour keys taken
// with DeviceColor match the loaded pixels.
TEST_F(SurfaceGraphicTest, LoadedPixelsMatchDeviceColours) {
  TDIB Dib;
  Dib.SetSize(3, 2, 24);
  Paint(Dib.Canvas());
  Surface->LoadFromGraphic(&Dib);
  ASSERT_EQ(Surface->Width(), 3);
  ASSERT_EQ(Surface->Height(), 2);
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 3; ++X) EXPECT_EQ(Surface->Pixels(X, Y), Surface->DeviceColor(Colours[Y][X])) << X << "," << Y;
}

TEST_F(SurfaceGraphicTest, LoadsAPartScaled) {
  TDIB Dib;
  Dib.SetSize(3, 2, 24);
  Paint(Dib.Canvas());
  // The part is 2 x 2 and the target 4 x 4, so each source pixel covers a 2 x 2 block: (1,1) is
  // still lime from column 1, and (3,3) comes from column 2 of row 1.
  Surface->LoadFromGraphicRect(&Dib, 4, 4, RECT{1, 0, 3, 2});
  ASSERT_EQ(Surface->Width(), 4);
  EXPECT_EQ(Surface->Pixels(0, 0), Surface->DeviceColor(clLime));
  EXPECT_EQ(Surface->Pixels(1, 1), Surface->DeviceColor(clLime));
  EXPECT_EQ(Surface->Pixels(3, 0), Surface->DeviceColor(clBlue));
  EXPECT_EQ(Surface->Pixels(3, 3), Surface->DeviceColor(0x00102030));
}

// A 3 x 4 picture whose every pixel has its own colour, stored as a picture read from stored
// data keeps it: in memory, its rows bottom-up.
TColor StoredColour(int X, int Y) {
  // For X 0 to 2 and Y 0 to 3 the channels stay within a byte: red 16 to 99, green 129 to 172,
  // blue 163 to 242. Red alone tells the pixels apart, because Y never reaches the step of 40.
  return static_cast<TColor>(RGB(0x10 + 40 * X + Y, 0x81 + 3 * Y + 17 * X, 0xF2 - 23 * Y - 5 * X));
}

dxtest::Bytes StoredPicture(int Bits) {
  using namespace dxtest;
  Bytes Data = InfoHeader(3, 4, Bits);
  if (Bits == 8) {
    // Entries are appended row by row, so the colour of (X, Y) has index Y * 3 + X, the value the
    // pixel rows store below. Each entry is blue, green, red and a zero byte.
    for (int Y = 0; Y < 4; ++Y)
      for (int X = 0; X < 3; ++X) {
        const TColor Colour = StoredColour(X, Y);
        Data = Data + Bytes{GetBValue(Colour), GetGValue(Colour), GetRValue(Colour), 0};
      }
    // Entries the pixels never use, so that the palette is a full one.
    Data = Data + Bytes(4 * (256 - 12), 0);
  }
  for (int Row = 0; Row < 4; ++Row) {
    // Row 0 in the data is the picture's bottom line, Y = 3.
    const int Y = 3 - Row;
    Bytes Line;
    for (int X = 0; X < 3; ++X) {
      const TColor Colour = StoredColour(X, Y);
      if (Bits == 8)
        Line.push_back(static_cast<std::uint8_t>(Y * 3 + X));
      else
        Line = Line + Bytes{GetBValue(Colour), GetGValue(Colour), GetRValue(Colour)};
    }
    // DIB rows are padded to a multiple of four bytes: 3 index bytes become 4, and 9 colour bytes
    // become 12.
    Line.resize(Bits == 8 ? 4 : 12, 0);
    Data = Data + Line;
  }
  return Data;
}

// The picture collection loads each pattern's part of a stored picture into a surface of its
// own: the part's pixels, from the right rows, through the picture's palette.
TEST_F(SurfaceGraphicTest, LoadsPartsOfAStoredPictureUnscaled) {
  struct Case {
    int Bits;
    RECT Part;
  };
  // The parts touch the top, the bottom and the middle of the picture. Since the rows are stored
  // bottom-up, a part whose top was counted from the wrong end would show other colours.
  for (const Case C : {Case{24, {0, 0, 3, 4}}, Case{24, {1, 0, 3, 2}}, Case{24, {0, 2, 2, 4}}, Case{24, {0, 1, 3, 2}},
                       Case{8, {0, 0, 3, 4}}, Case{8, {1, 0, 3, 2}}, Case{8, {0, 2, 2, 4}}, Case{8, {2, 1, 3, 3}}}) {
    TDIB Dib;
    const dxtest::Bytes Data = StoredPicture(C.Bits);
    TMemoryStream Stream;
    Stream.WriteBuffer(Data.data(), static_cast<int32_t>(Data.size()));
    // Writing left the position at the end, and ReadData reads from the current position.
    Stream.SetPosition(0);
    Dib.ReadData(Stream);
    ASSERT_EQ(Dib.BitCount(), C.Bits);
    // A width and height of 0 ask for the part's own size, as the checks below confirm.
    Surface->LoadFromGraphicRect(&Dib, 0, 0, C.Part);
    const int Width = C.Part.right - C.Part.left, Height = C.Part.bottom - C.Part.top;
    ASSERT_EQ(Surface->Width(), Width);
    ASSERT_EQ(Surface->Height(), Height);
    for (int Y = 0; Y < Height; ++Y)
      for (int X = 0; X < Width; ++X)
        EXPECT_EQ(Surface->Pixels(X, Y), Surface->DeviceColor(StoredColour(C.Part.left + X, C.Part.top + Y)))
            << C.Bits << " bits, part from " << C.Part.left << "," << C.Part.top << ", pixel " << X << "," << Y;
  }
}

TEST_F(SurfaceGraphicTest, LoadsOtherGraphicsAtTheirSizeOrScaled) {
  TBitmap Bitmap;
  Bitmap.SetPixelFormat(pf24bit);
  Bitmap.SetSize(3, 2);
  Paint(Bitmap.Canvas());
  Surface->LoadFromGraphic(&Bitmap);
  EXPECT_EQ(Surface->Pixels(2, 1), Surface->DeviceColor(0x00102030));
  // Scaled by two both ways, so (5,3) falls on the last source pixel, (2,1).
  Surface->LoadFromGraphicRect(&Bitmap, 6, 4, RECT{0, 0, 3, 2});
  ASSERT_EQ(Surface->Width(), 6);
  EXPECT_EQ(Surface->Pixels(0, 0), Surface->DeviceColor(clRed));
  EXPECT_EQ(Surface->Pixels(5, 3), Surface->DeviceColor(0x00102030));
}

TEST_F(SurfaceGraphicTest, AssignTakesPicturesAndAnEmptyPictureLeavesAnEmptySurface) {
  TPicture Picture;
  TDIB Dib;
  Dib.SetSize(3, 2, 24);
  Paint(Dib.Canvas());
  Picture.SetGraphic(&Dib);
  Surface->Assign(&Picture);
  EXPECT_EQ(Surface->Width(), 3);
  EXPECT_EQ(Surface->Pixels(1, 0), Surface->DeviceColor(clLime));

  TDIB Empty;
  // A picture without a size frees the surface made by the previous Assign instead of keeping the
  // old pixels.
  Surface->Assign(&Empty);
  EXPECT_EQ(Surface->UncheckedIDDSurface(), nullptr);
  EXPECT_EQ(Surface->Width(), 0);
}

TEST_F(SurfaceGraphicTest, CopiesIntoADIB) {
  TDIB Dib;
  Dib.SetSize(3, 2, 24);
  Paint(Dib.Canvas());
  Surface->LoadFromGraphic(&Dib);
  TDIB Copy;
  Copy.Assign(Surface);
  EXPECT_EQ(Copy.Width(), 3);
  EXPECT_EQ(Copy.Height(), 2);
  // Only a lower bound, as the depth follows the surface. With 24 bits or more, blue and white
  // come back exactly and can be compared as plain TColors.
  EXPECT_GE(Copy.BitCount(), 24);
  EXPECT_EQ(Copy.Canvas()->Pixels(2, 0), clBlue);
  EXPECT_EQ(Copy.Canvas()->Pixels(1, 1), clWhite);
}

// The game's own path: surfaces made at the display's format (video memory when the driver
// gives it), a picture loaded with a magenta key, drawn keyed onto another such surface.
TEST(SurfaceGraphicDisplayFormat, KeyedPicturesDrawOnlyTheirOpaquePixels) {
  dxtest::DirectDrawFixture Fixture;
  auto* Picture = new TDirectDrawSurface(Fixture.DDraw.get());
  auto* Screen = new TDirectDrawSurface(Fixture.DDraw.get());
  TDIB Dib;
  Dib.SetSize(3, 2, 24);
  Paint(Dib.Canvas());
  Dib.Canvas()->SetPixels(1, 0, clFuchsia);
  Picture->LoadFromGraphic(&Dib);
  // The key is a pixel value in the surface's format, not a TColor, hence the conversion, made
  // once the picture is loaded.
  Picture->SetTransparentColor(Picture->DeviceColor(clFuchsia));
  Screen->SetSize(8, 4);
  ASSERT_EQ(Screen->BitCount(), Picture->BitCount());
  const DWORD Under = Screen->DeviceColor(clGray);
  Screen->Fill(Under);
  Screen->Draw(2, 1, Picture->ClientRect(), Picture, true);
  // The top byte of a 32-bit pixel carries no colour and may differ between surfaces, so it is
  // left out.
  const DWORD Mask = Screen->BitCount() == 32 ? 0xFFFFFF : 0xFFFF;
  EXPECT_EQ(Screen->Pixels(2, 1) & Mask, Screen->DeviceColor(clRed) & Mask);
  // Picture pixel (1,0), painted in the key colour, lands here with the offset 2,1, so the grey
  // must show through.
  EXPECT_EQ(Screen->Pixels(3, 1) & Mask, Under & Mask);
  EXPECT_EQ(Screen->Pixels(4, 1) & Mask, Screen->DeviceColor(clBlue) & Mask);
  EXPECT_EQ(Screen->Pixels(3, 2) & Mask, Screen->DeviceColor(clWhite) & Mask);
  EXPECT_EQ(Screen->Pixels(1, 1) & Mask, Under & Mask);
}

class SurfaceCanvasTest : public ::testing::TestWithParam<dxtest::PixelLayout> {
 protected:
  dxtest::DirectDrawFixture Fixture;
};

TEST_P(SurfaceCanvasTest, DrawsThroughTheSurfacesDeviceContext) {
  TDirectDrawSurface* Surface = Fixture.MakeSurface(40, 20, GetParam());
  ASSERT_NE(Surface, nullptr);
  Surface->Fill(0);
  TDirectDrawSurfaceCanvas* Canvas = Surface->Canvas();
  EXPECT_EQ(Canvas, Surface->Canvas());
  Canvas->Brush()->SetColor(clLime);
  Canvas->FillRect(RECT{0, 0, 2, 2});
  EXPECT_NE(Canvas->DC(), nullptr);
  // Gives the device context back; the surface can't be locked to read pixels while it is held.
  Canvas->Release();
  EXPECT_EQ(Canvas->DC(), nullptr);
  Canvas->Release();  // twice: harmless
  EXPECT_EQ(Surface->Pixels(1, 1), dxtest::Pack(GetParam(), 0, 255, 0));
  EXPECT_EQ(Surface->Pixels(2, 2), 0u);

  // Text: some pixels of the glyphs turn white.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Font()->SetColor(clWhite);
  Canvas->TextOut(4, 2, "W");
  Canvas->Release();
  bool Lit = false;
  // Font and smoothing decide which pixels are lit, so one pure white pixel anywhere near the
  // letter is enough.
  for (int Y = 0; Y < 20 && !Lit; ++Y)
    for (int X = 4; X < 20 && !Lit; ++X) Lit = Surface->Pixels(X, Y) == dxtest::Pack(GetParam(), 255, 255, 255);
  EXPECT_TRUE(Lit);
  // A colour asked for while the canvas holds the context.
  Canvas->TextOut(4, 2, "W");
  EXPECT_NE(Canvas->DC(), nullptr);
  // DeviceColor needs the surface itself, so it releases the canvas's context first: DC is set
  // before the call and null after it.
  EXPECT_EQ(Surface->DeviceColor(clLime), dxtest::Pack(GetParam(), 0, 255, 0));
  EXPECT_EQ(Canvas->DC(), nullptr);
  // The surface can be drawn on again once the context is given back.
  EXPECT_TRUE(Surface->FillRect(RECT{0, 0, 40, 20}, 0));
}

INSTANTIATE_TEST_SUITE_P(Formats, SurfaceCanvasTest, ::testing::Values(dxtest::Layout565, dxtest::Layout888),
                         [](const ::testing::TestParamInfo<dxtest::PixelLayout>& Info) {
                           // Test names must be unique and alphanumeric; the bit count gives both.
                           return std::to_string(Info.param.BitCount) + "bit";
                         });

}  // namespace
