// The Direct3D path on a real device: these tests run under Wine's OpenGL renderer (the
// dx_tests_opengl registration; the test prefix's GDI renderer makes no device). Quads are drawn
// into the back surface and read back pixel by pixel.
#include "gtest_win.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "dx/d2d.h"
#include "dx/dib.h"
#include "dx/direct3d_texture.h"
#include "dx/dxdraw.h"
#include "dx/dxt_base.h"
#include "dx/picture_collection.h"
#include "framework/forms.h"

namespace {

constexpr TDXDrawOptions Direct3DOptions{do3D, doDirectX7Mode, doHardware};

class Direct3DDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetD2DSkipNextFlip(false);
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 200, 150);
    DXDraw = new TDXDraw(Form);
    DXDraw->SetParent(Form);
    DXDraw->SetAutoSize(false);
    DXDraw->SetBounds(0, 0, 64, 48);
    DXDraw->SetSize(64, 48);
  }
  void TearDown() override { delete Form; }

  void Start(TDXDrawOptions Options) {
    DXDraw->SetOptions(Options);
    Form->Show();
    ASSERT_TRUE(DXDraw->Initialized());
  }
  // The colour channels of a back-surface pixel as 0xRRGGBB.
  DWORD At(int X, int Y) { return DXDraw->Surface()->Pixels(X, Y) & 0xFFFFFF; }
  struct PixelCase {
    int X, Y;
    DWORD Colour;
  };
  void ExpectPixels(std::initializer_list<PixelCase> Cases) {
    for (const PixelCase& C : Cases)
      EXPECT_EQ(At(C.X, C.Y), C.Colour) << "at (" << C.X << ", " << C.Y << ")";
  }
  void Clear(DWORD Colour) { DXDraw->Surface()->Fill(Colour); }

  TForm* Form = nullptr;
  TDXDraw* DXDraw = nullptr;
};

bool Near(DWORD A, DWORD B, int Tolerance) {
  for (int Shift : {0, 8, 16})
    if (std::abs(static_cast<int>((A >> Shift) & 0xFF) - static_cast<int>((B >> Shift) & 0xFF)) > Tolerance)
      return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Set-up

using Direct3DDeviceSetup = Direct3DDeviceTest;

TEST_F(Direct3DDeviceSetup, AHardwareDeviceOnTheVideoMemoryBackSurface) {
  Start(Direct3DOptions);
  EXPECT_NE(DXDraw->D3D7(), nullptr);
  EXPECT_NE(DXDraw->D3DDevice7(), nullptr);
  EXPECT_EQ(DXDraw->D3D3(), nullptr);
  EXPECT_EQ(DXDraw->D3DDevice3(), nullptr);
  EXPECT_EQ(DXDraw->ZBuffer(), nullptr);
  EXPECT_TRUE(DXDraw->Surface()->SurfaceDesc().ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY);
  const TDXDrawOptions Effective = DXDraw->EffectiveOptions();
  EXPECT_TRUE(Effective.Contains(do3D));
  EXPECT_TRUE(Effective.Contains(doHardware));
  EXPECT_FALSE(Effective.Contains(doZBuffer));
  EXPECT_FALSE(Effective.Contains(doSelectDriver));
  ASSERT_NE(DXDraw->D2D(), nullptr);
  EXPECT_EQ(CurrentD2D(), DXDraw->D2D());
  EXPECT_TRUE(DXDraw->D2D()->CanUse());
  EXPECT_TRUE(DXDraw->D2D()->CapsRead());
  EXPECT_EQ(D2DFor(DXDraw->Surface()), DXDraw->D2D());
  // The device is made on the back surface. When a new size makes the surface again, the TD2D
  // sets it as the render target, and the first Flip after it presents nothing.
  EXPECT_FALSE(D2DSkipNextFlip());
  DXDraw->SetSize(32, 32);
  EXPECT_TRUE(D2DSkipNextFlip());
  DXDraw->Flip();
  EXPECT_FALSE(D2DSkipNextFlip());
  DXDraw->BeginScene();
  EXPECT_TRUE(DXDraw->D2D()->InScene());
  DXDraw->EndScene();
  EXPECT_FALSE(DXDraw->D2D()->InScene());

  DXDraw->Finalize();
  EXPECT_EQ(DXDraw->D3DDevice7(), nullptr);
  EXPECT_EQ(DXDraw->D3D7(), nullptr);
  EXPECT_EQ(DXDraw->D2D(), nullptr);
  EXPECT_EQ(CurrentD2D(), nullptr);
}

TEST_F(Direct3DDeviceSetup, AZBufferFollowsTheBackSurface) {
  Start(Direct3DOptions + TDXDrawOptions{doZBuffer});
  ASSERT_NE(DXDraw->ZBuffer(), nullptr);
  EXPECT_TRUE(DXDraw->EffectiveOptions().Contains(doZBuffer));
  EXPECT_EQ(DXDraw->ZBuffer()->Width(), 64);
  DDSCAPS Caps{DDSCAPS_ZBUFFER};
  IDirectDrawSurface* Attached = nullptr;
  ASSERT_EQ(DXDraw->Surface()->IDDSurface()->GetAttachedSurface(&Caps, &Attached), DD_OK);
  EXPECT_EQ(Attached, DXDraw->ZBuffer()->UncheckedIDDSurface());
  Attached->Release();

  DXDraw->SetSize(40, 30);
  ASSERT_NE(DXDraw->ZBuffer(), nullptr);
  EXPECT_EQ(DXDraw->ZBuffer()->Width(), 40);
  EXPECT_EQ(DXDraw->ZBuffer()->Height(), 30);
  EXPECT_NE(DXDraw->D3DDevice7(), nullptr);
}

TEST_F(Direct3DDeviceSetup, TheDirectX6Interfaces) {
  Start(TDXDrawOptions{do3D, doHardware, doZBuffer});
  EXPECT_NE(DXDraw->D3D(), nullptr);
  EXPECT_NE(DXDraw->D3D2(), nullptr);
  EXPECT_NE(DXDraw->D3D3(), nullptr);
  EXPECT_NE(DXDraw->D3DDevice3(), nullptr);
  EXPECT_NE(DXDraw->D3DDevice2(), nullptr);
  EXPECT_NE(DXDraw->D3DDevice(), nullptr);
  EXPECT_EQ(DXDraw->D3D7(), nullptr);
  EXPECT_EQ(DXDraw->D3DDevice7(), nullptr);
  EXPECT_NE(DXDraw->ZBuffer(), nullptr);
  DWORD State = 0;
  ASSERT_EQ(DXDraw->D3DDevice3()->GetRenderState(D3DRENDERSTATE_ZENABLE, &State), D3D_OK);
  EXPECT_EQ(State, static_cast<DWORD>(TRUE));
  ASSERT_EQ(DXDraw->D3DDevice3()->GetRenderState(D3DRENDERSTATE_DITHERENABLE, &State), D3D_OK);
  EXPECT_EQ(State, static_cast<DWORD>(TRUE));
  // TD2D draws through DirectX 7 only.
  EXPECT_FALSE(DXDraw->D2D()->CanUse());
}

TEST_F(Direct3DDeviceSetup, WithoutHardwareASoftwareDeviceAndDirectDrawDrawing) {
  Start(TDXDrawOptions{do3D, doDirectX7Mode});
  EXPECT_NE(DXDraw->D3DDevice7(), nullptr);
  EXPECT_FALSE(DXDraw->EffectiveOptions().Contains(doHardware));
  EXPECT_FALSE(DXDraw->D2D()->CanUse());
  EXPECT_EQ(D2DFor(DXDraw->Surface()), nullptr);
  Clear(0);
  DXDraw->Surface()->FillRectAlpha(RECT{0, 0, 2, 2}, static_cast<TColor>(0x00FF00), 255);
  EXPECT_EQ(At(1, 1), 0x00FE00u);  // the software blender's alpha 255
}

TEST_F(Direct3DDeviceSetup, TheFullScreenDriverChoice) {
  DXDraw->SetOptions(TDXDrawOptions{doFullScreen, do3D, doDirectX7Mode, doHardware, doSelectDriver});
  // An 8-bit display: no device renders at it, so a free bit count becomes 16.
  DXDraw->Display()->SetBitCount(8);
  DXDraw->Display()->SetFixedBitCount(false);
  DXDraw->SelectDirect3DDriver();
  EXPECT_EQ(DXDraw->Driver(), nullptr);  // the primary display driver
  EXPECT_EQ(DXDraw->Display()->BitCount(), 16);
  DXDraw->Display()->SetBitCount(32);
  DXDraw->SelectDirect3DDriver();
  EXPECT_EQ(DXDraw->Display()->BitCount(), 32);
  // A fixed 8-bit display finds no driver.
  DXDraw->Display()->SetBitCount(8);
  DXDraw->Display()->SetFixedBitCount(true);
  EXPECT_THROW(DXDraw->SelectDirect3DDriver(), EDXDrawError);
  EXPECT_EQ(DXDraw->Display()->BitCount(), 8);
}

// ---------------------------------------------------------------------------------------------
// Drawing

using Direct3DDeviceDrawing = Direct3DDeviceTest;

TEST_F(Direct3DDeviceDrawing, AFilledRectangleCoversExactlyItsPixels) {
  Start(Direct3DOptions);
  Clear(0x0000FF);
  DXDraw->Surface()->FillRectAlpha(RECT{10, 5, 20, 9}, static_cast<TColor>(0x0000FF), 255);  // red
  ExpectPixels({{10, 5, 0xFF0000}, {19, 8, 0xFF0000}, {9, 5, 0x0000FF}, {20, 8, 0x0000FF}, {10, 4, 0x0000FF},
                {10, 9, 0x0000FF}});
  ASSERT_NE(DXDraw->D2D()->Textures()->Find("$255"), nullptr);  // a 16 x 16 picture of the colour

  // Half alpha over blue.
  DXDraw->Surface()->FillRectAlpha(RECT{30, 5, 34, 9}, static_cast<TColor>(0x0000FF), 128);
  EXPECT_TRUE(Near(At(31, 6), 0x80007F, 2)) << std::hex << At(31, 6);
  // Only the low byte of the alpha counts: 256 draws nothing visible.
  DXDraw->Surface()->FillRectAlpha(RECT{40, 5, 44, 9}, static_cast<TColor>(0x0000FF), 256);
  EXPECT_EQ(At(41, 6), 0x0000FFu);
  EXPECT_EQ(DXDraw->D2D()->Vertices()[0].sx, 39.5f);
  EXPECT_EQ(DXDraw->D2D()->Vertices()[3].sy, 8.5f);
}

// A strip of three 10 x 12 cells (red, green, blue) with a black top-left pixel in each cell; the
// picture is 30 x 12, so its texture is a 32 x 32 square.
TPictureCollectionItem* AddStrip(TDXImageList* List) {
  auto* Item = static_cast<TPictureCollectionItem*>(List->Items()->Add());
  Item->SetName("Strip");
  TDIB Strip;
  Strip.SetSize(30, 12, 24);
  const std::uint32_t Colours[] = {0x0000FF, 0x00FF00, 0xFF0000};  // red, green, blue as GDI colours
  for (int Y = 0; Y < 12; ++Y)
    for (int X = 0; X < 30; ++X) Strip.SetPixels(X, Y, (X % 10 == 0 && Y == 0) ? 0 : Colours[X / 10]);
  Item->Picture()->SetGraphic(&Strip);
  Item->SetPatternWidth(10);
  Item->SetPatternHeight(12);
  Item->SetTransparentColor(clBlack);
  return Item;
}

TEST_F(Direct3DDeviceDrawing, PictureCellsComeFromPaddedTexturesWithTheirColourKey) {
  auto* List = new TDXImageList(Form);
  List->SetDXDraw(DXDraw);
  TPictureCollectionItem* Strip = AddStrip(List);
  Start(Direct3DOptions);
  DXDraw->D2D()->SetTextureFilter(false);
  Clear(0x808080);
  DXDraw->BeginScene();
  Strip->Draw(DXDraw->Surface(), 5, 6, 1);                       // green at (5, 6)
  Strip->StretchDraw(DXDraw->Surface(), RECT{30, 0, 50, 24}, 2);  // blue, twice the size
  DXDraw->EndScene();
  // The key colour (each cell's top-left pixel) leaves the grey beneath.
  ExpectPixels({{5, 6, 0x808080}, {6, 6, 0x00FF00}, {14, 17, 0x00FF00}, {15, 17, 0x808080}, {5, 18, 0x808080},
                {30, 0, 0x808080}, {31, 1, 0x808080}, {32, 2, 0x0000FF}, {49, 23, 0x0000FF}});

  TD2DTextures* Cache = DXDraw->D2D()->Textures();
  ASSERT_EQ(Cache->Count(), 1);
  char Key[64];
  std::snprintf(Key, sizeof Key, "%p/strip", static_cast<void*>(List->Items()));
  const TD2DTextures::TTextureRec* Rec = Cache->Find(Key);
  ASSERT_NE(Rec, nullptr);
  EXPECT_EQ(Rec->ScaleU, 30.0f / 32);
  EXPECT_EQ(Rec->ScaleV, 12.0f / 32);
  EXPECT_EQ(Rec->Texture->Surface()->Width(), 32);
  EXPECT_EQ(Rec->Texture->Surface()->Height(), 32);

  // Blended at half alpha over grey: the key still leaves its pixel.
  Strip->DrawAlpha(DXDraw->Surface(), RECT{0, 30, 10, 42}, 0, 128);
  EXPECT_TRUE(Near(At(3, 33), 0xBF4040, 2)) << std::hex << At(3, 33);
  EXPECT_EQ(At(0, 30), 0x808080u);

  // Onto any other surface a 3-D list draws nothing.
  TDirectDrawSurface Other(DXDraw->DDraw());
  Other.SetSystemMemory(true);
  Other.SetSize(16, 16);
  Other.Fill(0x123456);
  Strip->Draw(&Other, 0, 0, 1);
  EXPECT_EQ(Other.Pixels(5, 5) & 0xFFFFFF, 0x123456u);

  // Rebuilding the pictures' surfaces empties the cache; the next draw makes the texture again.
  DXDraw->Restore();
  EXPECT_EQ(Cache->Count(), 0);
  Strip->Draw(DXDraw->Surface(), 40, 30, 0);
  EXPECT_EQ(At(41, 31), 0xFF0000u);
  EXPECT_EQ(Cache->Count(), 1);
}

TEST_F(Direct3DDeviceDrawing, SurfaceCopiesAreHandedToDirect3DMirroredOrNot) {
  Start(Direct3DOptions);
  DXDraw->D2D()->SetTextureFilter(false);
  // A 4 x 2 source: columns 0x10, 0x20, 0x30, 0x40 of blue; the bottom row has red too.
  TDirectDrawSurface Source(DXDraw->DDraw());
  Source.SetSystemMemory(true);
  Source.SetSize(4, 2);
  for (int X = 0; X < 4; ++X) {
    Source.SetPixels(X, 0, 0x10 * (X + 1));
    Source.SetPixels(X, 1, 0x10 * (X + 1) | 0x990000);
  }
  Clear(0);
  DXDraw->Surface()->Draw(2, 3, RECT{0, 0, 4, 2}, &Source, false);
  DXDraw->Surface()->Draw(10, 3, RECT{4, 0, 0, 2}, &Source, false);  // mirrored left to right
  DXDraw->Surface()->Draw(20, 3, RECT{0, 2, 4, 0}, &Source, false);  // mirrored top to bottom
  ExpectPixels({{2, 3, 0x000010}, {5, 4, 0x990040}, {10, 3, 0x000040}, {13, 3, 0x000010}, {20, 3, 0x990010},
                {20, 4, 0x000010}, {6, 3, 0}});

  // Stretched, and with the source's colour key.
  Source.SetTransparentColor(0x000020);
  DXDraw->Surface()->StretchDraw(RECT{30, 10, 38, 14}, RECT{0, 0, 4, 2}, &Source, true);
  // The key colour (the second column) leaves the black beneath.
  ExpectPixels({{30, 10, 0x000010}, {31, 11, 0x000010}, {32, 10, 0}, {37, 13, 0x990040}});
}

TEST_F(Direct3DDeviceDrawing, TexturesAreReleasedBeforeTheirDeviceAndMadeAgainAfterAResize) {
  auto* List = new TDXImageList(Form);
  List->SetDXDraw(DXDraw);
  TPictureCollectionItem* Strip = AddStrip(List);
  Start(Direct3DOptions);
  DXDraw->D2D()->SetTextureFilter(false);
  Strip->Draw(DXDraw->Surface(), 0, 0, 2);
  ASSERT_EQ(DXDraw->D2D()->Textures()->Count(), 1);

  // A new surface size makes the back surface and the device again; the cached texture is
  // loaded again on the new device.
  DXDraw->SetSize(48, 40);
  ASSERT_NE(DXDraw->D3DDevice7(), nullptr);
  Clear(0);
  Strip->Draw(DXDraw->Surface(), 20, 20, 1);
  EXPECT_EQ(At(21, 21), 0x00FF00u);
  EXPECT_EQ(At(47, 39), 0u);

  // Finalising frees the TD2D and its textures first; a drag re-initialises and draws again.
  const int SurfacesBefore = DXDraw->DDraw()->SurfaceCount();
  EXPECT_GE(SurfacesBefore, 4);  // primary, back, the strip's surface, the texture
  SendMessageA(Form->Handle(), WM_ENTERSIZEMOVE, 0, 0);
  EXPECT_FALSE(DXDraw->Initialized());
  EXPECT_EQ(DXDraw->D2D(), nullptr);
  SendMessageA(Form->Handle(), WM_EXITSIZEMOVE, 0, 0);
  ASSERT_TRUE(DXDraw->Initialized());
  ASSERT_NE(DXDraw->D2D(), nullptr);
  DXDraw->D2D()->SetTextureFilter(false);
  Clear(0);
  Strip->Draw(DXDraw->Surface(), 2, 2, 0);
  EXPECT_EQ(At(3, 3), 0xFF0000u);
}

// ---------------------------------------------------------------------------------------------
// Textures

using Direct3DDeviceTexture = Direct3DDeviceTest;

TEST_F(Direct3DDeviceTexture, AComposedImageWithMipLevelsAndAColourKey) {
  Start(Direct3DOptions);
  TDIB Picture;
  Picture.SetSize(4, 4, 24);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 4; ++X) Picture.SetPixels(X, Y, X < 2 ? 0x0000FF : 0xFF0000);  // red | blue
  TDXTBase Base;
  Base.SetChannel(dxtRed, &Picture, "R5");
  Base.SetChannel(dxtGreen, &Picture, "G6");
  Base.SetChannel(dxtBlue, &Picture, "B5");
  Base.MipMaps = true;
  auto* Image = new TDXTextureImage;
  Base.Build(*Image);
  Image->Transparent = true;
  Image->TransparentColor = 0xFF0000;  // blue, as a framework colour

  TDirect3DTexture2 Texture(Image, DXDraw, true);
  ASSERT_NE(Texture.Surface(), nullptr);
  EXPECT_EQ(Texture.Format().dwRBitMask, 0xF800u);
  EXPECT_EQ(Texture.Format().dwGBitMask, 0x07E0u);
  EXPECT_EQ(Texture.Format().dwRGBBitCount, 16u);
  EXPECT_TRUE(Texture.Transparent());
  DDCOLORKEY Key{};
  ASSERT_EQ(Texture.Surface()->UncheckedIDDSurface()->GetColorKey(DDCKEY_SRCBLT, &Key), DD_OK);
  EXPECT_EQ(Key.dwColorSpaceLowValue, 0x001Fu);
  EXPECT_EQ(Texture.Surface()->Pixels(0, 0), 0xF800u);
  EXPECT_EQ(Texture.Surface()->Pixels(3, 3), 0x001Fu);

  // Two more levels: 2 x 2 and 1 x 1.
  int Levels = 1;
  IDirectDrawSurface7* Level = Texture.Surface()->IDDSurface7();
  Level->AddRef();
  for (;;) {
    DDSCAPS2 Caps{};
    Caps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_MIPMAP;
    IDirectDrawSurface7* Next = nullptr;
    const HRESULT Result = Level->GetAttachedSurface(&Caps, &Next);
    Level->Release();
    if (Result != DD_OK || !Next) break;
    Level = Next;
    ++Levels;
  }
  EXPECT_EQ(Levels, 3);

  // Taking the key away, then following the component down and up again.
  Texture.SetTransparent(false);
  EXPECT_NE(Texture.Surface()->UncheckedIDDSurface()->GetColorKey(DDCKEY_SRCBLT, &Key), DD_OK);
  DXDraw->Finalize();
  EXPECT_EQ(Texture.Surface(), nullptr);
  DXDraw->Initialize();
  ASSERT_NE(Texture.Surface(), nullptr);
  EXPECT_EQ(Texture.Surface()->Pixels(3, 0), 0x001Fu);
}

}  // namespace
