/*
 * Exercises surfaces, palettes and clippers on real DirectDraw objects. Most tests run once per
 * pixel layout on a shared pair: an 8 x 6 black destination and a 4 x 2 source with numbered
 * pixels. They draw one onto the other and compare the destination, turned into text, with the
 * expected picture, so clipping, mirroring, keys and scaling can be read off directly. The plain
 * tests at the end cover palette surfaces, ownership by the DirectDraw object, and what happens
 * when no surface or palette has been made yet.
 */
#include "gtest_win.h"

#include <string>
#include <vector>

#include "directdraw_test_support.h"
#include "dx/directdraw_clipper.h"
#include "dx/directdraw_palette.h"

namespace {

using dxtest::Pack;
using dxtest::PixelLayout;

class SurfaceTest : public ::testing::TestWithParam<PixelLayout> {
 protected:
  void SetUp() override {
    Dest = Fixture.MakeSurface(8, 6, GetParam());
    Source = Fixture.MakeSurface(4, 2, GetParam());
    // A fatal failure in SetUp keeps the test body from running, so the tests use both pointers
    // without checking them.
    ASSERT_NE(Dest, nullptr);
    ASSERT_NE(Source, nullptr);
    Dest->Fill(0);
    // Source pixels numbered 1..8 row by row, each a distinct colour.
    for (int Y = 0; Y < 2; ++Y)
      for (int X = 0; X < 4; ++X) Source->SetPixels(X, Y, Colour(1 + Y * 4 + X));
  }

  // Meant for N from 1 to 8, where all channels stay within a byte: Colour(1) is 24, 231, 8 and
  // Colour(8) is 192, 63, 64. Green never gets near 0, so no numbered pixel can be taken for
  // black.
  DWORD Colour(int N) const { return Pack(GetParam(), N * 24, 255 - N * 24, N * 8); }
  // The destination as numbers: the source pixel number found at each place, 0 for black,
  // -1 for anything else.
  std::string Picture() {
    std::string Text;
    for (int Y = 0; Y < Dest->Height(); ++Y) {
      for (int X = 0; X < Dest->Width(); ++X) {
        const DWORD P = Dest->Pixels(X, Y);
        // Black is written as a dot, and a pixel matching no source colour stays a question mark.
        // Each row ends with a newline, which gives the expected strings their six lines of eight.
        char C = '?';
        if (P == 0) C = '.';
        for (int N = 1; N <= 8; ++N)
          if (P == Colour(N)) C = static_cast<char>('0' + N);
        Text += C;
      }
      Text += '\n';
    }
    return Text;
  }

  dxtest::DirectDrawFixture Fixture;
  TDirectDrawSurface* Dest = nullptr;
  TDirectDrawSurface* Source = nullptr;
};

TEST_P(SurfaceTest, ReportsItsFormat) {
  EXPECT_EQ(Dest->Width(), 8);
  EXPECT_EQ(Dest->Height(), 6);
  EXPECT_EQ(Dest->BitCount(), GetParam().BitCount);
  // The last source pixel: 1 + 1 * 4 + 3 = 8.
  EXPECT_EQ(Source->Pixels(3, 1), Colour(8));
}

struct DrawCase {
  const char* Name;
  int X, Y;
  // Left greater than right mirrors horizontally, top greater than bottom vertically.
  RECT Src;
  const char* Expected;
};

TEST_P(SurfaceTest, DrawCopiesClipsAndMirrors) {
  // At -2,-1 two columns and one row are lost, leaving 78. The mirrored row reads 4321 before it
  // is clipped, so at x = -1 it loses the 4, which is the right end of the source, not the left.
  const DrawCase Cases[] = {
      {"plain", 1, 1, {0, 0, 4, 2}, "........\n.1234...\n.5678...\n........\n........\n........\n"},
      {"part of the source", 0, 0, {1, 1, 3, 2}, "67......\n........\n........\n........\n........\n........\n"},
      {"off the left and top", -2, -1, {0, 0, 4, 2}, "78......\n........\n........\n........\n........\n........\n"},
      {"off the right and bottom", 6, 5, {0, 0, 4, 2}, "........\n........\n........\n........\n........\n......12\n"},
      {"mirrored left to right", 0, 0, {4, 0, 0, 2}, "4321....\n8765....\n........\n........\n........\n........\n"},
      {"mirrored top to bottom", 0, 0, {0, 2, 4, 0}, "5678....\n1234....\n........\n........\n........\n........\n"},
      {"mirrored both ways", 0, 0, {4, 2, 0, 0}, "8765....\n4321....\n........\n........\n........\n........\n"},
      {"mirrored, off the left edge", -1, 0, {4, 0, 0, 2}, "321.....\n765.....\n........\n........\n........\n........\n"},
      {"x at the width", 8, 0, {0, 0, 4, 2}, "........\n........\n........\n........\n........\n........\n"},
      {"x beyond the width", 9, 0, {0, 0, 4, 2}, "........\n........\n........\n........\n........\n........\n"},
  };
  for (const DrawCase& Case : Cases) {
    // Each case starts from black, so nothing drawn by the one before can show up in its picture.
    Dest->Fill(0);
    Dest->Draw(Case.X, Case.Y, Case.Src, Source, false);
    EXPECT_EQ(Picture(), Case.Expected) << Case.Name;
  }
}

TEST_P(SurfaceTest, TransparentDrawLeavesTheKeyColourOut) {
  Source->SetTransparentColor(Colour(2));
  Dest->Fill(0);
  Dest->Draw(0, 0, Source->ClientRect(), Source, true);
  EXPECT_EQ(Picture(), "1.34....\n5678....\n........\n........\n........\n........\n");
  Dest->Fill(0);
  // The key is still set on the source; passing false must ignore it and draw pixel 2 as well.
  Dest->Draw(0, 0, Source->ClientRect(), Source, false);
  EXPECT_EQ(Picture(), "1234....\n5678....\n........\n........\n........\n........\n");
}

TEST_P(SurfaceTest, DrawWithAClipperAttachedLaterSwitchesToBlt) {
  TDirectDrawClipper Clipper(Fixture.DDraw.get());
  const RECT Whole = Dest->ClientRect();
  Clipper.SetClipRects(&Whole, 1);
  // Attached behind the wrapper's back: it still believes there is no clipper.
  ASSERT_EQ(Dest->IDDSurface()->SetClipper(Clipper.IDDClipper()), DD_OK);
  ASSERT_FALSE(Dest->HasClipper());
  // BltFast can't draw to a surface that has a clipper. Draw has to get the picture there all the
  // same, and HasClipper reports the clipper afterwards.
  Dest->Draw(1, 1, Source->ClientRect(), Source, false);
  EXPECT_EQ(Picture(), "........\n.1234...\n.5678...\n........\n........\n........\n");
  EXPECT_TRUE(Dest->HasClipper());
  // The surface outlives the local Clipper, so the clipper is detached before it is destroyed.
  Dest->IDDSurface()->SetClipper(nullptr);
}

TEST_P(SurfaceTest, StretchDrawScalesAndClipsToTheSurface) {
  TDirectDrawSurface* Two = Fixture.MakeSurface(2, 1, GetParam());
  ASSERT_NE(Two, nullptr);
  Two->SetPixels(0, 0, Colour(1));
  Two->SetPixels(1, 0, Colour(2));
  // From 2 x 1 to 4 x 2, so each source pixel becomes a 2 x 2 block.
  Dest->StretchDraw(RECT{0, 0, 4, 2}, Two->ClientRect(), Two, false);
  EXPECT_EQ(Picture(), "1122....\n1122....\n........\n........\n........\n........\n");

  // Partly outside: only the visible part is drawn, and no clipper stays behind.
  Dest->Fill(0);
  // The 4 x 4 target has only its top left 2 x 2 on the surface. The scale is still that of the
  // whole target, where columns 6 and 7 both come from source pixel 1; squeezing the source into
  // the visible part would give 12.
  Dest->StretchDrawWhole(RECT{6, 4, 10, 8}, Two, false);
  EXPECT_EQ(Picture(), "........\n........\n........\n........\n......11\n......11\n");
  IDirectDrawClipper* Left = nullptr;
  // GetClipper fails when no clipper is attached. On success it adds a reference, which the next
  // line gives back.
  EXPECT_NE(Dest->IDDSurface()->GetClipper(&Left), DD_OK);
  if (Left) Left->Release();
  EXPECT_FALSE(Dest->HasClipper());

  // A reversed source rectangle is not mirrored by a stretch: nothing is drawn.
  Dest->Fill(0);
  Dest->StretchDraw(RECT{0, 0, 4, 2}, RECT{2, 0, 0, 1}, Two, false);
  EXPECT_EQ(Picture(), "........\n........\n........\n........\n........\n........\n");
}

TEST_P(SurfaceTest, FillsAndPixels) {
  const DWORD White = Pack(GetParam(), 255, 255, 255);
  Dest->Fill(White);
  EXPECT_EQ(Dest->Pixels(7, 5), White);
  // Clipped to 0,0 to 2,1. Right and bottom are exclusive, so (1,0) is painted while (2,0) and
  // (0,1) keep the white.
  EXPECT_TRUE(Dest->FillRect(RECT{-3, -3, 2, 1}, Colour(3)));
  EXPECT_EQ(Dest->Pixels(1, 0), Colour(3));
  EXPECT_EQ(Dest->Pixels(2, 0), White);
  EXPECT_EQ(Dest->Pixels(0, 1), White);
  // Wholly outside: false, and DirectDraw is not called (the last result stays).
  Dest->SetResultCode(DD_OK);
  EXPECT_FALSE(Dest->FillRect(RECT{8, 0, 12, 4}, Colour(4)));
  // Outside the surface pixels read 0 and writes are ignored.
  EXPECT_EQ(Dest->Pixels(-1, 0), 0u);
  EXPECT_EQ(Dest->Pixels(8, 0), 0u);
  // Row 6 is one past the last; the pixel above it is checked to show that the write was dropped,
  // not moved to the edge.
  Dest->SetPixels(0, 6, Colour(5));
  EXPECT_EQ(Dest->Pixels(0, 5), White);
}

TEST_P(SurfaceTest, LocksDoNotNest) {
  DDSURFACEDESC Desc;
  ASSERT_TRUE(Dest->Lock(nullptr, Desc));
  EXPECT_TRUE(Dest->IsLocked());
  DDSURFACEDESC Second;
  EXPECT_FALSE(Dest->Lock(nullptr, Second));
  // One Unlock is enough, so the refused second lock was not counted.
  Dest->Unlock();
  EXPECT_FALSE(Dest->IsLocked());
  // The count must stay at 0 here; if it went negative, the lock state would be wrong from then
  // on.
  Dest->Unlock();  // without a lock: nothing
  EXPECT_EQ(Dest->LockCount(), 0);
  const RECT Part{2, 1, 4, 3};
  ASSERT_TRUE(Dest->Lock(&Part, Desc));
  Dest->Unlock();
}

TEST_P(SurfaceTest, DeviceColorIsThePixelValueOfTheColour) {
  // A known value at (0,0), so that the check at the end can tell whether DeviceColor put the
  // pixel back.
  Dest->SetPixels(0, 0, Colour(7));
  EXPECT_EQ(Dest->DeviceColor(clRed), Pack(GetParam(), 255, 0, 0));
  EXPECT_EQ(Dest->DeviceColor(clWhite), Pack(GetParam(), 255, 255, 255));
  // A TColor has blue in the high byte and red in the low one, hence the reversed order in Pack.
  EXPECT_EQ(Dest->DeviceColor(0x00804020), Pack(GetParam(), 0x20, 0x40, 0x80));
  // The pixel borrowed for the conversion is put back.
  EXPECT_EQ(Dest->Pixels(0, 0), Colour(7));
}

// Wine's DuplicateSurface makes a surface of the same description without sharing the pixels,
// so only the description is checked.
TEST_P(SurfaceTest, AssignDuplicatesAnotherSurface) {
  auto* Copy = new TDirectDrawSurface(Fixture.DDraw.get());
  Copy->Assign(Source);
  EXPECT_NE(Copy->UncheckedIDDSurface(), nullptr);
  EXPECT_EQ(Copy->Width(), 4);
  EXPECT_EQ(Copy->Height(), 2);
  EXPECT_EQ(Copy->BitCount(), GetParam().BitCount);
  // Assigning nullptr drops the interface, and the size falls back to 0.
  Copy->Assign(nullptr);
  EXPECT_EQ(Copy->UncheckedIDDSurface(), nullptr);
  EXPECT_EQ(Copy->Width(), 0);
}

TEST_P(SurfaceTest, FillRectAlphaBlendsOverTheRectangle) {
  const PixelLayout L = GetParam();
  struct Case {
    TColor Color;
    int Alpha;
    DWORD Under;
    DWORD Expected;
  } Cases[] = {
      {clWhite, 255, 0, Pack(L, 254, 254, 254)},
      {clWhite, 128, 0, Pack(L, 127, 127, 127)},
      // Alpha 0 darkens red and green one step and keeps blue; 256 counts as 0.
      {clWhite, 0, Pack(L, 200, 100, 48), Pack(L, 199, 99, 48)},
      {clWhite, 256, Pack(L, 200, 100, 48), Pack(L, 199, 99, 48)},
      {clRed, 255, 0, Pack(L, 254, 0, 0)},
  };
  for (const Case& C : Cases) {
    Dest->Fill(C.Under);
    // Clipped to 0,4 to 2,6. The first two pixels checked lie inside, the other two just right of
    // it and just above it.
    Dest->FillRectAlpha(RECT{-2, 4, 2, 9}, C.Color, C.Alpha);
    EXPECT_EQ(Dest->Pixels(0, 4), C.Expected) << C.Alpha;
    EXPECT_EQ(Dest->Pixels(1, 5), C.Expected) << C.Alpha;
    EXPECT_EQ(Dest->Pixels(2, 5), C.Under) << C.Alpha;
    EXPECT_EQ(Dest->Pixels(0, 3), C.Under) << C.Alpha;
  }
}

TEST_P(SurfaceTest, DrawAlphaBlendsCopiesAndStretches) {
  const PixelLayout L = GetParam();
  TDirectDrawSurface* White = Fixture.MakeSurface(2, 1, L);
  ASSERT_NE(White, nullptr);
  White->Fill(Pack(L, 255, 255, 255));
  White->SetPixels(1, 0, Colour(4));

  // Half way: white over black, stretched from 2 x 1 to 4 x 2.
  Dest->DrawAlpha(RECT{0, 0, 4, 2}, White->ClientRect(), White, false, 128);
  EXPECT_EQ(Dest->Pixels(0, 0), Pack(L, 127, 127, 127));
  EXPECT_EQ(Dest->Pixels(1, 1), Pack(L, 127, 127, 127));
  EXPECT_NE(Dest->Pixels(2, 0), Pack(L, 127, 127, 127));
  EXPECT_EQ(Dest->Pixels(4, 0), 0u);

  // 255 and above copy; the colour key leaves its pixels out.
  Dest->Fill(0);
  White->SetTransparentColor(Colour(4));
  Dest->DrawAlpha(RECT{0, 0, 2, 1}, White->ClientRect(), White, true, 300);
  EXPECT_EQ(Dest->Pixels(0, 0), Pack(L, 255, 255, 255));
  EXPECT_EQ(Dest->Pixels(1, 0), 0u);
  // An exact Colour(4) shows that alpha 255 copies here, unlike FillRectAlpha, where it still
  // blends and gives 254 for white.
  Dest->DrawAlpha(RECT{0, 0, 2, 1}, White->ClientRect(), White, false, 255);
  EXPECT_EQ(Dest->Pixels(1, 0), Colour(4));

  // Nothing at all with alpha 0 or less, and the surfaces are left unlocked.
  Dest->Fill(0);
  Dest->DrawAlpha(RECT{0, 0, 2, 1}, White->ClientRect(), White, false, 0);
  Dest->DrawAlpha(RECT{0, 0, 2, 1}, White->ClientRect(), White, false, -5);
  EXPECT_EQ(Dest->Pixels(0, 0), 0u);
  EXPECT_FALSE(Dest->IsLocked());
  DDSURFACEDESC Desc;
  // Locks don't nest, so this one succeeds only if DrawAlpha released its own lock on the source.
  ASSERT_TRUE(White->Lock(nullptr, Desc));
  White->Unlock();
}

TEST_P(SurfaceTest, SurfacesOfAnotherDirectDrawObjectAreDrawnToo) {
  // The two drawing components of a window each have a DirectDraw object of their own, and a
  // picture of either image list may be drawn on either surface.
  dxtest::DirectDrawFixture Other;
  TDirectDrawSurface* Foreign = Other.MakeSurface(4, 2, GetParam());
  ASSERT_NE(Foreign, nullptr);
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 4; ++X) Foreign->SetPixels(X, Y, Colour(1 + Y * 4 + X));
  // At x = -1 the first column is cut off, leaving 234 and 678.
  Dest->Draw(-1, 1, Foreign->ClientRect(), Foreign, false);
  EXPECT_EQ(Picture(), "........\n234.....\n678.....\n........\n........\n........\n");

  Foreign->SetTransparentColor(Colour(2));
  Dest->Fill(0);
  Dest->Draw(0, 0, Foreign->ClientRect(), Foreign, true);
  EXPECT_EQ(Picture(), "1.34....\n5678....\n........\n........\n........\n........\n");

  Dest->Fill(0);
  Dest->StretchDraw(RECT{0, 0, 8, 2}, RECT{0, 0, 4, 1}, Foreign, false);
  EXPECT_EQ(Picture(), "11223344\n11223344\n........\n........\n........\n........\n");
  Dest->Fill(0);
  // The target is as large as the source, 4 x 2, so nothing is scaled; only its left two columns
  // are on the surface.
  Dest->StretchDrawWhole(RECT{6, 4, 10, 6}, Foreign, false);
  EXPECT_EQ(Picture(), "........\n........\n........\n........\n......12\n......56\n");
}

INSTANTIATE_TEST_SUITE_P(Formats, SurfaceTest, ::testing::Values(dxtest::Layout565, dxtest::Layout888),
                         [](const ::testing::TestParamInfo<PixelLayout>& Info) {
                           return std::to_string(Info.param.BitCount) + "bit";
                         });

// An 8-bit palette surface: raw index pixels, and no alpha fills.
TEST(DirectDrawObjects, PaletteSurfacesKeepIndexesAndRefuseAlphaFills) {
  dxtest::DirectDrawFixture Fixture;
  auto* Surface = new TDirectDrawSurface(Fixture.DDraw.get());
  // The colour masks are zero because the pixels are palette indexes; the flag added next tells
  // DirectDraw so.
  DDSURFACEDESC Desc = dxtest::SystemMemorySurfaceDesc(5, 3, PixelLayout{8, 0, 0, 0});
  Desc.ddpfPixelFormat.dwFlags |= DDPF_PALETTEINDEXED8;
  ASSERT_TRUE(Surface->CreateSurface(Desc));
  EXPECT_EQ(Surface->BitCount(), 8);
  Surface->Fill(7);
  Surface->SetPixels(4, 2, 200);
  EXPECT_EQ(Surface->Pixels(4, 2), 200u);
  EXPECT_EQ(Surface->Pixels(3, 2), 7u);
  // An index has no channels to blend, so the call must leave the pixels as they are.
  Surface->FillRectAlpha(Surface->ClientRect(), clWhite, 128);
  EXPECT_EQ(Surface->Pixels(0, 0), 7u);
  EXPECT_EQ(Surface->Pixels(4, 2), 200u);
}

TEST(DirectDrawObjects, SurfacesPalettesAndClippersBelongToTheirOwner) {
  dxtest::DirectDrawFixture Fixture;
  TDirectDraw* DDraw = Fixture.DDraw.get();
  EXPECT_NE(DDraw->UncheckedIDraw(), nullptr);
  EXPECT_NE(DDraw->UncheckedIDraw4(), nullptr);
  EXPECT_NE(DDraw->UncheckedIDraw7(), nullptr);
  EXPECT_EQ(DDraw->DriverCaps().dwSize, DirectDrawCapsSize);

  auto* Surface = new TDirectDrawSurface(DDraw);
  auto* Palette = new TDirectDrawPalette(DDraw);
  auto* Clipper = new TDirectDrawClipper(DDraw);
  EXPECT_EQ(DDraw->SurfaceCount(), 1);
  EXPECT_EQ(DDraw->PaletteCount(), 1);
  EXPECT_EQ(DDraw->ClipperCount(), 1);
  // A clipper deleted early leaves its owner's count, so the owner won't free it a second time.
  delete Clipper;
  EXPECT_EQ(DDraw->ClipperCount(), 0);
  (void)Surface;
  (void)Palette;
  // The rest goes with the owner (the fixture frees it; a leak checker would see it otherwise).
}

TEST(DirectDrawObjects, WithoutDirectX7OnlyTheOlderInterfaces) {
  TDirectDraw DDraw(nullptr, false);
  EXPECT_NE(DDraw.UncheckedIDraw(), nullptr);
  // The Unchecked getters return null for an interface that was not made, while the plain ones
  // throw, as IDraw7 does below.
  EXPECT_EQ(DDraw.UncheckedIDraw7(), nullptr);
  try {
    DDraw.IDraw7();
    FAIL() << "no exception";
  } catch (const EDirectDrawError& E) {
    EXPECT_EQ(E.Message(), "IDirectDraw7 not made");
  }
}

TEST(DirectDrawObjects, EmptySurfacesAndPalettesFailQuietly) {
  dxtest::DirectDrawFixture Fixture;
  // Declared after the fixture, so it is destroyed before the DirectDraw object it belongs to.
  TDirectDrawSurface Surface(Fixture.DDraw.get());
  EXPECT_EQ(Surface.Width(), 0);
  // A zero in either direction leaves the object without a surface, and both sizes then read 0.
  Surface.SetSize(0, 10);
  EXPECT_EQ(Surface.UncheckedIDDSurface(), nullptr);
  Surface.SetSize(10, 0);
  EXPECT_EQ(Surface.Height(), 0);
  EXPECT_FALSE(Surface.Restore());
  EXPECT_EQ(Surface.Pixels(0, 0), 0u);
  Surface.Fill(0);  // no surface: nothing, no exception
  EXPECT_FALSE(Surface.FillRect(RECT{0, 0, 1, 1}, 0));
  try {
    // Unlike Fill and FillRect, this call throws when there is no surface.
    Surface.StretchDrawWhole(RECT{0, 0, 2, 2}, &Surface, false);
    FAIL() << "no exception";
  } catch (const EDirectDrawSurfaceError& E) {
    EXPECT_EQ(E.Message(), "IDirectDrawSurface not made");
  }

  // The failed calls above do no lasting harm: the same object can still be given a surface.
  Surface.SetSize(10, 12);
  EXPECT_EQ(Surface.Width(), 10);
  EXPECT_EQ(Surface.Height(), 12);

  TDirectDrawPalette Palette(Fixture.DDraw.get());
  PALETTEENTRY Entries[256] = {};
  // Before CreatePalette there is nothing to write to, so this returns false and does not throw.
  EXPECT_FALSE(Palette.SetEntries(0, 1, Entries));
  // ALLOW256 lets all 256 entries be set; otherwise DirectDraw keeps the first and last for
  // itself.
  EXPECT_TRUE(Palette.CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, Entries));
  Entries[5].peRed = 200;
  EXPECT_TRUE(Palette.SetEntries(0, 256, Entries));
  PALETTEENTRY Read[256] = {};
  // Read through the interface, past the wrapper, to show that the change reached DirectDraw.
  Palette.IDDPalette()->GetEntries(0, 0, 256, Read);
  EXPECT_EQ(Read[5].peRed, 200);
}

}  // namespace
