// The parts of the Direct3D path that need no 3D device: the rule that makes TD2D usable, the
// texture cache's padding and limit, the ownership of the current TD2D, the choice of texture
// formats and devices from their descriptions, and what the GDI renderer of the test prefix does
// when a component asks for 3D.
#include "gtest_win.h"

#include <cstring>
#include <memory>
#include <string>

#include "dx/d2d.h"
#include "dx/dib.h"
#include "dx/direct3d_texture.h"
#include "dx/dxdraw.h"
#include "dx/dxdraw_direct3d.h"
#include "framework/classes.h"
#include "framework/forms.h"

namespace {

TEST(D2D, UsableOnlyWithItsThreeOptionsOnA16Or32BitBackSurface) {
  // The 24, 8 and 0 bit rows fail on depth alone, with all three options set. The last three rows
  // lack one option each, at a depth that would do.
  const struct {
    bool Do3D, DirectX7, Hardware;
    int Bits;
    bool Usable;
  } Cases[] = {{true, true, true, 16, true},   {true, true, true, 32, true},  {true, true, true, 24, false},
               {true, true, true, 8, false},   {true, true, true, 0, false},  {false, true, true, 32, false},
               {true, false, true, 32, false}, {true, true, false, 16, false}};
  for (const auto& C : Cases)
    EXPECT_EQ(TD2D::UsableWith(C.Do3D, C.DirectX7, C.Hardware, C.Bits), C.Usable)
        << C.Do3D << C.DirectX7 << C.Hardware << " " << C.Bits;
}

TEST(D2D, TexturesOfPicturesWithOtherSidesArePaddedToAPowerOfTwoSquare) {
  // Side 0 means that no padding is needed. 64x32 needs none although it is not square, as both
  // sides are powers of two. Otherwise the side is the first power of two that holds the longer
  // one: 129x2 gives 256, and 138x1400 gives 2048.
  const struct {
    int Width, Height, Side;
  } Cases[] = {{100, 60, 128}, {64, 32, 0}, {1, 1, 0}, {3, 1, 4}, {129, 2, 256}, {16, 17, 32}, {138, 1400, 2048}};
  for (const auto& C : Cases) EXPECT_EQ(D2DTextureSide(C.Width, C.Height), C.Side) << C.Width << "x" << C.Height;
}

// The form owns the TDXDraw components made on it, so deleting it in TearDown also frees those
// that a test leaves behind. It is not shown here: a component is initialised when a test shows
// the form or calls Initialize, and several tests need the state before that.
class D2DComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 300, 200);
  }
  void TearDown() override { delete Form; }

  TDXDraw* MakeDXDraw(TDXDrawOptions Options) {
    auto* DXDraw = new TDXDraw(Form);
    DXDraw->SetParent(Form);
    DXDraw->SetAutoSize(false);
    DXDraw->SetBounds(0, 0, 64, 48);
    DXDraw->SetOptions(Options);
    return DXDraw;
  }

  TForm* Form = nullptr;
};

TEST_F(D2DComponentTest, TheCacheHoldsAtMost2048TexturesAndFindsThemByName) {
  TDXDraw* DXDraw = MakeDXDraw(TDXDrawOptions{do3D, doDirectX7Mode, doHardware});
  TD2DTextures Cache;
  const auto Add = [&](const std::string& Name) {
    // The true passed below hands the picture to the texture, which then has to free it. Textures
    // made from objects on the stack get false instead.
    auto* Picture = new TDIB;
    Picture->SetSize(1, 1, 24);
    // Not initialised: the texture waits for a back surface and holds nothing yet.
    Cache.Add(Name, std::make_unique<TDirect3DTexture2>(Picture, DXDraw, true), 0.5f, 0.25f);
  };
  for (int I = 0; I < TD2DTextures::MaxTextures; ++I) Add("T" + std::to_string(I));
  EXPECT_EQ(Cache.Count(), 2048);
  // Names are compared without regard to case: the texture was added as "T0".
  ASSERT_NE(Cache.Find("t0"), nullptr);
  EXPECT_EQ(Cache.Find("T2047")->ScaleU, 0.5f);
  EXPECT_EQ(Cache.Find("T2047")->ScaleV, 0.25f);
  EXPECT_EQ(Cache.Find("T2047")->Texture->Surface(), nullptr);
  // The 2,049th distinct texture empties the cache first.
  Add("Another");
  // The count is 1 and not 2,048: the whole cache is emptied rather than one old texture making
  // room, so a texture looked up earlier may be gone after any Add.
  EXPECT_EQ(Cache.Count(), 1);
  EXPECT_EQ(Cache.Find("T0"), nullptr);
  EXPECT_NE(Cache.Find("ANOTHER"), nullptr);
  Cache.Clear();
  EXPECT_EQ(Cache.Count(), 0);
}

TEST_F(D2DComponentTest, EachComponentOwnsItsTD2DAndFreesOnlyItsOwn) {
  TDXDraw* First = MakeDXDraw(TDXDrawOptions{doDirectX7Mode});
  TD2D* FirstD2D = First->D2D();
  ASSERT_NE(FirstD2D, nullptr);
  // Making a component is enough to make its TD2D the current one; neither do3D nor a shown form
  // is needed. A later component takes its place.
  EXPECT_EQ(CurrentD2D(), FirstD2D);
  TDXDraw* Second = MakeDXDraw(TDXDrawOptions{doDirectX7Mode});
  EXPECT_EQ(CurrentD2D(), Second->D2D());
  // Finalising the first frees its TD2D; the current one, the second's, stays.
  First->Finalize();
  EXPECT_EQ(First->D2D(), nullptr);
  EXPECT_EQ(CurrentD2D(), Second->D2D());
  // This time the owner of the current TD2D goes, and the shared pointer has to become null rather
  // than point at freed memory.
  delete Second;
  EXPECT_EQ(CurrentD2D(), nullptr);
}

TEST_F(D2DComponentTest, WithoutDo3DNothingGoesThroughDirect3D) {
  TDXDraw* DXDraw = MakeDXDraw(TDXDrawOptions{doDirectX7Mode, doHardware});
  // Showing the form is what initialises the component here; there is no call to Initialize.
  Form->Show();
  ASSERT_TRUE(DXDraw->Initialized());
  ASSERT_NE(DXDraw->D2D(), nullptr);
  // The TD2D exists even without do3D, so a non-null D2D() does not mean that it can draw. Callers
  // have to go by CanUse or by what D2DFor returns.
  EXPECT_FALSE(DXDraw->D2D()->CanUse());
  EXPECT_EQ(DXDraw->D2D()->Textures(), nullptr);
  EXPECT_EQ(D2DFor(DXDraw->Surface()), nullptr);
  EXPECT_EQ(DXDraw->D3D7(), nullptr);
  EXPECT_EQ(DXDraw->D3DDevice7(), nullptr);
  // The pair may be called without 3D, so drawing code need not ask first; no scene is opened.
  DXDraw->BeginScene();
  EXPECT_FALSE(DXDraw->D2D()->InScene());
  DXDraw->EndScene();
  // A fill goes through the software blender as before (whose alpha 255 leaves 254 of 255).
  DXDraw->Surface()->Fill(0);
  // TColor has red in its low byte and the surface has it in the high one, so 0x0000FF arrives as
  // 0xFE0000. The rectangle leaves out its right and bottom edges, which makes (2, 2) the last
  // pixel inside it.
  DXDraw->Surface()->FillRectAlpha(RECT{1, 1, 3, 3}, static_cast<TColor>(0x0000FF), 255);
  EXPECT_EQ(DXDraw->Surface()->Pixels(2, 2) & 0xFFFFFF, 0xFE0000u);
  EXPECT_FALSE(D2DSkipNextFlip());
}

TEST_F(D2DComponentTest, TheGDIRendererMakesNo3DDevice) {
  // The test prefix draws through Wine's GDI renderer: Direct3D enumerates its devices, but none
  // can be made, and the driver has no 3D caps for the full-screen choice.
  TDXDraw* DXDraw = MakeDXDraw(TDXDrawOptions{do3D, doDirectX7Mode, doHardware});
  try {
    // Called directly because the form is not shown, so the exception comes straight to the test.
    // The checks after it want nothing half made left behind: no DirectDraw object and no device.
    DXDraw->Initialize();
    ADD_FAILURE() << "a 3D device was made";
  } catch (const EDXDrawError& Error) {
    EXPECT_EQ(Error.Message(), "IDirect3DDevice7 cannot be made");
  }
  EXPECT_FALSE(DXDraw->Initialized());
  EXPECT_EQ(DXDraw->DDraw(), nullptr);
  EXPECT_EQ(DXDraw->D3DDevice7(), nullptr);
  // The full-screen choice of a driver is tried by itself, on a component that is not initialised,
  // and it has an error text of its own.
  DXDraw->SetOptions(TDXDrawOptions{doFullScreen, do3D, doDirectX7Mode, doHardware, doSelectDriver});
  try {
    DXDraw->SelectDirect3DDriver();
    ADD_FAILURE() << "a 3D driver was chosen";
  } catch (const EDXDrawError& Error) {
    EXPECT_EQ(Error.Message(), "3D device not found");
  }
}

TEST(Direct3DTexture, OnlyPicturesAndTextureImagesMakeTextures) {
  TStringList NotAPicture;
  try {
    TDirect3DTexture2 Texture(&NotAPicture, nullptr, false);
    ADD_FAILURE() << "a string list became a texture";
  } catch (const Exception& Error) {
    EXPECT_EQ(Error.Message(), "Can not load graphic");
  }
  TPicture Picture;
  TDIB Pixels;
  Pixels.SetSize(2, 3, 8);
  Picture.SetGraphic(&Pixels);
  // The constructor looks through the TPicture to the DIB inside, and 8 bits make it a palette
  // image. Without a TDXDraw the image is still read, but there is no surface.
  TDirect3DTexture2 FromPicture(&Picture, nullptr, false);
  EXPECT_EQ(FromPicture.Image()->ImageType(), DXTPaletteImage);
  EXPECT_EQ(FromPicture.Image()->Height(), 3);
  EXPECT_EQ(FromPicture.Surface(), nullptr);
}

// Builds a format as DirectDraw would list it. In DirectDraw the alpha mask counts when
// DDPF_ALPHAPIXELS is set, so a non-zero A sets both.
DDPIXELFORMAT RGBFormat(int Bits, DWORD R, DWORD G, DWORD B, DWORD A = 0) {
  DDPIXELFORMAT F;
  std::memset(&F, 0, sizeof F);
  F.dwSize = sizeof F;
  F.dwFlags = DDPF_RGB | (A ? DDPF_ALPHAPIXELS : 0);
  F.dwRGBBitCount = Bits;
  F.dwRBitMask = R;
  F.dwGBitMask = G;
  F.dwBBitMask = B;
  F.dwRGBAlphaBitMask = A;
  return F;
}

// For formats told apart by their flags; the masks stay zero. dwRGBBitCount shares its storage
// with the bit counts of the other kinds, so it also serves for luminance.
DDPIXELFORMAT OtherFormat(DWORD Flags, int Bits) {
  DDPIXELFORMAT F;
  std::memset(&F, 0, sizeof F);
  F.dwSize = sizeof F;
  F.dwFlags = Flags;
  F.dwRGBBitCount = Bits;
  return F;
}

TEST(Direct3DTexture, TheNearestFormatWinsAndAlphaWantsAlpha) {
  // Wine's list under OpenGL, with a palette format, a four-character code and luminance added.
  const std::vector<DDPIXELFORMAT> Formats = {
      OtherFormat(DDPF_FOURCC, 0),                          // 0
      RGBFormat(16, 0x7C00, 0x3E0, 0x1F),                   // 1: 5-5-5
      RGBFormat(16, 0x7C00, 0x3E0, 0x1F, 0x8000),           // 2: 1-5-5-5
      RGBFormat(16, 0xF00, 0xF0, 0xF, 0xF000),              // 3: 4-4-4-4
      RGBFormat(16, 0xF800, 0x7E0, 0x1F),                   // 4: 5-6-5
      RGBFormat(32, 0xFF0000, 0xFF00, 0xFF),                // 5: 8-8-8
      RGBFormat(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000),    // 6: 8-8-8-8
      OtherFormat(DDPF_LUMINANCE, 8),                       // 7
      OtherFormat(DDPF_PALETTEINDEXED8 | DDPF_RGB, 8),      // 8
  };
  // One pixel is enough, as the cases differ in channel masks and depth and not in content.
  const auto Rgb = [](DWORD R, DWORD G, DWORD B, DWORD A, int Bits) {
    auto Image = std::make_unique<TDXTextureImage>();
    Image->SetSize(DXTRGBImage, 1, 1, Bits);
    Image->SetChannelMasks(R, G, B, A);
    return Image;
  };
  // The distance is the sum of the squared differences in channel widths. These four images have a
  // format at distance 0; the third matches although it has 24 bits and the format 32, since the
  // widths count and not the depth.
  EXPECT_EQ(TDirect3DTexture2::ChooseFormat(Formats, *Rgb(0xF800, 0x7E0, 0x1F, 0, 16)), 4);
  EXPECT_EQ(TDirect3DTexture2::ChooseFormat(Formats, *Rgb(0x7C00, 0x3E0, 0x1F, 0, 16)), 1);
  EXPECT_EQ(TDirect3DTexture2::ChooseFormat(Formats, *Rgb(0xFF0000, 0xFF00, 0xFF, 0, 24)), 5);
  EXPECT_EQ(TDirect3DTexture2::ChooseFormat(Formats, *Rgb(0xF00, 0xF0, 0xF, 0xF000, 16)), 3);
  // 8-8-8 with one bit of alpha: only formats with alpha count (8-8-8 would be nearer), and of
  // those 1-5-5-5 (27) is nearer than 8-8-8-8 (49).
  EXPECT_EQ(TDirect3DTexture2::ChooseFormat(Formats, *Rgb(0xFF0000, 0xFF00, 0xFF, 0x1000000, 32)), 2);
  auto WithAlphaImage = Rgb(0xF800, 0x7E0, 0x1F, 0, 16);
  WithAlphaImage->AddSubImage(TDXTextureImageKind::AlphaImage).SetSize(DXTRGBImage, 1, 1, 8);
  // The 8 bits of the alpha image count as the alpha width. Against 5-6-5 with 8 bits of alpha,
  // 4-4-4-4 is at 1 + 4 + 1 + 16 = 22, 8-8-8-8 at 9 + 4 + 9 + 0 = 22 and 1-5-5-5 at 0 + 1 + 0 + 49
  // = 50. In the tie the format listed first stays.
  EXPECT_EQ(TDirect3DTexture2::ChooseFormat(Formats, *WithAlphaImage), 3);
  TDXTextureImage Palette;
  Palette.SetSize(DXTPaletteImage, 1, 1, 4);
  EXPECT_EQ(TDirect3DTexture2::ChooseFormat(Formats, Palette), 8);
  // Drops the last entry, so the palette format has to stay at the end of the list. Without it a
  // palette image falls back to 8-8-8.
  const std::vector<DDPIXELFORMAT> NoPalette(Formats.begin(), Formats.end() - 1);
  EXPECT_EQ(TDirect3DTexture2::ChooseFormat(NoPalette, Palette), 5);
  const std::vector<DDPIXELFORMAT> Nothing = {OtherFormat(DDPF_FOURCC, 0), OtherFormat(DDPF_LUMINANCE, 8)};
  EXPECT_EQ(TDirect3DTexture2::ChooseFormat(Nothing, Palette), -1);

  // A channel keeps its top bits: 0xAB, 0xCD and 0xEF give A, C and E, and alpha 0x12 gives the
  // leading 1. In the 8-8-8 case below the alpha of 4 is dropped, as that format has no mask for
  // it.
  EXPECT_EQ(TDirect3DTexture2::PackColor(Formats[3], TDXTColor{0xAB, 0xCD, 0xEF, 0x12}), 0x1ACEu);
  EXPECT_EQ(TDirect3DTexture2::PackColor(Formats[4], TDXTColor{255, 0, 255, 0}), 0xF81Fu);
  EXPECT_EQ(TDirect3DTexture2::PackColor(Formats[5], TDXTColor{1, 2, 3, 4}), 0x010203u);
}

// RenderDepths is a set of DDBD_ flags and not a number of bits, so one device can offer several
// depths.
TDirect3DDeviceInfo Device(bool Hardware, bool MMX, DWORD RenderDepths, DWORD DevCaps = 0) {
  TDirect3DDeviceInfo D;
  D.Hardware = Hardware;
  D.MMX = MMX;
  D.RenderBitDepth = RenderDepths;
  D.DevCaps = DevCaps;
  return D;
}

TEST(Direct3DChoice, HardwareDevicesWhenAllowedNeverMMXAndOnlyAtTheBitCount) {
  const std::vector<TDirect3DDeviceInfo> Devices = {
      Device(false, true, DDBD_16 | DDBD_32),  // 0: MMX
      Device(true, false, DDBD_16),            // 1: hardware, 16 bits only
      Device(false, false, DDBD_32),           // 2: software
      Device(true, false, DDBD_32),            // 3: hardware
  };
  const auto Index = [&](const TDirect3DDeviceInfo* D) { return D ? static_cast<int>(D - Devices.data()) : -1; };
  // With hardware allowed, device 3 is taken although device 2 stands earlier and also renders at
  // 32 bits.
  EXPECT_EQ(Index(ChooseDirect3DDevice(Devices, true, 32)), 3);
  EXPECT_EQ(Index(ChooseDirect3DDevice(Devices, true, 16)), 1);
  EXPECT_EQ(Index(ChooseDirect3DDevice(Devices, false, 32)), 2);
  EXPECT_EQ(Index(ChooseDirect3DDevice(Devices, false, 16)), -1);  // only the MMX device: never
  EXPECT_EQ(Index(ChooseDirect3DDevice(Devices, true, 24)), -1);
  // A bit count of 0 asks for no depth at all. Device 0 would come first, but it is the MMX one.
  EXPECT_EQ(Index(ChooseDirect3DDevice(Devices, false, 0)), 2);

  // Capabilities compare by the number of bits set, field by field.
  const TDirect3DDeviceInfo Plain = Device(true, false, DDBD_16, 0x3);
  TDirect3DDeviceInfo Richer = Device(true, false, DDBD_16 | DDBD_32, 0x3);
  Richer.TriCaps.dwTextureCaps = 0x7;
  // A field in which the second device has more bits set adds 1, however many more there are. The
  // richer device leads in render depths by one bit and in texture caps by three, which makes 2;
  // swapping the arguments turns the sign.
  EXPECT_EQ(CompareDirect3DDevices(Plain, Richer), 2);
  EXPECT_EQ(CompareDirect3DDevices(Richer, Plain), -2);
  TDirect3DDeviceInfo Mixed = Device(true, false, DDBD_16 | DDBD_32, 0x1);
  // One more render depth gives 1 and one device capability fewer takes it away again, so the two
  // count as equal.
  EXPECT_EQ(CompareDirect3DDevices(Plain, Mixed), 0);
  EXPECT_EQ(BitDepthFlag(24), static_cast<DWORD>(DDBD_24));
  EXPECT_EQ(BitDepthFlag(12), 0u);
}

}  // namespace
