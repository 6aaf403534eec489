// Filtered resampling: the kernels against formulas written independently (the general cubic of
// Mitchell and Netravali, smoothstep, the quadratic B-spline, products of sines), and resizes of
// small pictures against pixels worked out by hand.
#include "gtest_win.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dx/dib.h"
#include "dx/dib_resample.h"
#include "dx/resample_filters.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// The cubic family of Mitchell and Netravali with parameters B and C.
double Cubic(double B, double C, double T) {
  const double X = std::fabs(T);
  if (X < 1) return ((12 - 9 * B - 6 * C) * X * X * X + (-18 + 12 * B + 6 * C) * X * X + (6 - 2 * B)) / 6;
  if (X < 2) return ((-B - 6 * C) * X * X * X + (6 * B + 30 * C) * X * X + (-12 * B - 48 * C) * X + (8 * B + 24 * C)) / 6;
  return 0;
}

double Reference(int Filter, double T) {
  const double X = std::fabs(T);
  switch (Filter) {
    case 0:
      return std::ceil(T - 0.5) == 0 ? 1 : 0;  // 1 exactly on (-0.5, 0.5]
    case 1:
      return std::max(0.0, 1 - X);
    case 2:
      return X < 1 ? 1 - X * X * (3 - 2 * X) : 0;  // one minus smoothstep
    case 3:
      if (X < 0.5) return 0.75 - X * X;
      return X < 1.5 ? (2 * X - 3) * (2 * X - 3) / 8 : 0;
    case 4:
      return Cubic(1, 0, T);
    case 5:
      return X == 0 ? 1 : (X < 3 ? 3 * std::sin(Pi * X) * std::sin(Pi * X / 3) / (Pi * Pi * X * X) : 0);
    default:
      return Cubic(1.0 / 3, 1.0 / 3, T);
  }
}

TEST(ResampleFilters, KernelsMatchIndependentFormulas) {
  const double Distances[] = {0, 0.2, -0.25, 0.5, -0.5, 0.7, 1, -1.1, 1.3, 1.5, 1.75, -1.99, 2, 2.5, -2.9, 3, 3.4};
  for (int Filter = 0; Filter < ResampleFilterCount; ++Filter)
    for (double T : Distances)
      EXPECT_NEAR(ResampleFilterValue(Filter, static_cast<float>(T)), Reference(Filter, T), 2e-6)
          << "filter " << Filter << " at " << T;
}

TEST(ResampleFilters, RadiiAndFilterNumbers) {
  const float Radii[] = {0.5f, 1, 1, 1.5f, 2, 3, 2};
  for (int Filter = 0; Filter < ResampleFilterCount; ++Filter) EXPECT_EQ(ResampleFilterRadius(Filter), Radii[Filter]);
  EXPECT_THROW(ResampleFilterValue(7, 0), std::out_of_range);
  EXPECT_THROW(ResampleFilterRadius(-1), std::out_of_range);
}

TEST(ResampleFilters, ChannelsClampAndRoundHalvesToEven) {
  const struct {
    float Sum;
    int Expected;
  } Cases[] = {{127.5f, 128}, {128.5f, 128}, {0.5f, 0}, {1.5f, 2}, {254.5f, 254}, {2.49f, 2}, {2.51f, 3},
               {255.4f, 255}, {281.8f, 255}, {-0.4f, 0}, {-22.0f, 0}};
  for (const auto& C : Cases) EXPECT_EQ(ResampleChannel(C.Sum), C.Expected) << C.Sum;
}

TEST(ResampleFilters, MirroringStaysInsideEvenForKernelsWiderThanThePicture) {
  const struct {
    int J, Size, Expected;
  } Cases[] = {{-1, 5, 1}, {-4, 5, 4}, {5, 5, 4}, {6, 5, 3}, {3, 2, 0}, {-3, 2, 0}, {-2, 2, 1},
               {7, 3, 2}, {-9, 4, 2}, {5, 1, 0}};
  for (const auto& C : Cases) EXPECT_EQ(ResampleMirror(C.J, C.Size), C.Expected) << C.J << " of " << C.Size;
  // Every contributor of every kernel lies inside the source, down to one-pixel pictures.
  for (int Filter = 0; Filter < ResampleFilterCount; ++Filter)
    for (int Source : {1, 2, 3})
      for (int Dest : {1, 2, 7})
        for (const auto& List : ResampleContributors(Source, Dest, Filter, ResampleFilterRadius(Filter)))
          for (const ResampleContributor& C : List) {
            EXPECT_GE(C.Pixel, 0);
            EXPECT_LT(C.Pixel, Source);
          }
}

// Pictures are written and read as (red, green, blue) triples, row by row.
struct RGBPixel {
  int R, G, B;
};
using Rows = std::vector<std::vector<RGBPixel>>;

void Paint(TDIB& Picture, const Rows& Pixels, int BitCount = 24) {
  Picture.SetSize(static_cast<int>(Pixels[0].size()), static_cast<int>(Pixels.size()), BitCount);
  for (size_t Y = 0; Y < Pixels.size(); ++Y)
    for (size_t X = 0; X < Pixels[Y].size(); ++X) {
      const RGBPixel& P = Pixels[Y][X];
      Picture.SetPixels(static_cast<int>(X), static_cast<int>(Y), P.R | (P.G << 8) | (P.B << 16));
    }
}

std::string Read(TDIB& Picture) {
  std::string Text;
  for (int Y = 0; Y < Picture.Height(); ++Y) {
    for (int X = 0; X < Picture.Width(); ++X) {
      const std::uint32_t V = Picture.Pixels(X, Y);
      Text += "(" + std::to_string(V & 0xFF) + "," + std::to_string((V >> 8) & 0xFF) + "," +
              std::to_string((V >> 16) & 0xFF) + ")";
    }
    Text += Y + 1 < Picture.Height() ? " / " : "";
  }
  return Text;
}

TEST(DIBResize, OnePixelGrowsIntoAUniformPicture) {
  TDIB Picture;
  Paint(Picture, {{{10, 20, 30}}});
  Picture.Resize(4, 4, 0);
  ASSERT_EQ(Picture.Width(), 4);
  ASSERT_EQ(Picture.Height(), 4);
  EXPECT_EQ(Picture.BitCount(), 24);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 4; ++X) EXPECT_EQ(Picture.Pixels(X, Y), 10u | (20u << 8) | (30u << 16)) << X << "," << Y;
}

TEST(DIBResize, ATriangleBetweenBlackAndWhiteRoundsTheHalfToEven) {
  TDIB Picture;
  Paint(Picture, {{{0, 0, 0}, {255, 255, 255}}});
  Picture.Resize(3, 1, 1);
  EXPECT_EQ(Read(Picture), "(0,0,0)(128,128,128)(255,255,255)");
}

TEST(DIBResize, EachPassRoundsOnItsOwn) {
  // Rows first: (0, 50.5 -> 50, 101) and (50, 152.5 -> 152, 255); then the columns. Rounding only
  // at the end would give 102 in the middle.
  TDIB Picture;
  Paint(Picture, {{{0, 0, 0}, {101, 1, 10}}, {{50, 3, 20}, {255, 7, 40}}});
  Picture.Resize(3, 3, 1);
  EXPECT_EQ(Read(Picture),
            "(0,0,0)(50,0,5)(101,1,10) / (25,2,10)(101,2,18)(178,4,25) / (50,3,20)(152,5,30)(255,7,40)");
}

TEST(DIBResize, LanczosOvershootIsClampedNotWrapped) {
  // Four pixels to seven (scale 2): pixel 1 sums to -22 and pixel 5 to 281.8 of their channel.
  TDIB Picture;
  Paint(Picture, {{{0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {255, 255, 255}}});
  Picture.Resize(7, 1, 5);
  EXPECT_EQ(Read(Picture), "(0,0,0)(0,0,0)(0,0,0)(127,127,127)(255,255,255)(255,255,255)(255,255,255)");
}

TEST(DIBResize, AKernelWiderThanThePictureReadsOnlyItsPixels) {
  // Two pixels to three with Lanczos3 reaches three columns past each side: positions -3 and 3
  // need a second reflection. The middle pixel is 0.632244 of the left and 0.362054 of the right.
  TDIB Picture;
  Paint(Picture, {{{250, 40, 10}, {0, 90, 200}}});
  Picture.Resize(3, 1, 5);
  EXPECT_EQ(Read(Picture), "(250,40,10)(158,58,79)(0,90,200)");
}

TEST(DIBResize, AOnePixelDestinationShowsTheWholeLine) {
  // Centred on the middle of the source: a box over two pixels averages them; a triangle over
  // three weighs them 2/9, 4/9 and 3/9 (the reflections at the two ends differ by one pixel).
  TDIB Two;
  Paint(Two, {{{0, 0, 0}, {255, 255, 255}}});
  Two.Resize(1, 1, 0);
  EXPECT_EQ(Read(Two), "(128,128,128)");
  TDIB Three;
  Paint(Three, {{{0, 9, 90}, {90, 9, 0}, {180, 9, 45}}});
  Three.Resize(1, 1, 1);
  EXPECT_EQ(Read(Three), "(100,9,35)");
}

TEST(DIBResize, PalettePicturesAreResampledByTheirColours) {
  TDIB Picture;
  Picture.SetSize(2, 1, 8);
  Picture.ColorTable[3] = TRGBQuad{0, 0, 0, 0};
  Picture.ColorTable[7] = TRGBQuad{200, 100, 50, 0};  // blue, green, red
  Picture.UpdatePalette();
  Picture.SetPixels(0, 0, 3);
  Picture.SetPixels(1, 0, 7);
  Picture.Resize(3, 1, 1);
  EXPECT_EQ(Picture.BitCount(), 24);
  EXPECT_EQ(Read(Picture), "(0,0,0)(25,50,100)(50,100,200)");
}

TEST(DIBResample, AnEmptySourceIsRefusedAndLeavesTheDestination) {
  TDIB Empty, Dest;
  Paint(Dest, {{{1, 2, 3}}});
  try {
    Resample(Empty, Dest, 1, 1.0f);
    ADD_FAILURE() << "an empty source was resampled";
  } catch (const Exception& Error) {
    EXPECT_EQ(Error.Message(), "Source bitmap too small");
  }
  EXPECT_EQ(Read(Dest), "(1,2,3)");
  EXPECT_THROW(Empty.Resize(2, 2, 1), Exception);
  TDIB Source;
  Paint(Source, {{{1, 2, 3}}});
  EXPECT_THROW(Source.Resize(2, 2, 7), Exception);
  EXPECT_EQ(Read(Source), "(1,2,3)");
}

TEST(DIBResample, TheSourceKeepsItsBitCountAndTheDestinationItsSize) {
  TDIB Source, Dest;
  Paint(Source, {{{0, 0, 0}, {255, 255, 255}}}, 32);
  Dest.PixelFormat = PixelFormat565();
  Dest.SetSize(3, 2, 16);
  Resample(Source, Dest, 1, 1.0f);
  EXPECT_EQ(Source.BitCount(), 32);
  EXPECT_EQ(Dest.BitCount(), 24);
  EXPECT_EQ(Read(Dest), "(0,0,0)(128,128,128)(255,255,255) / (0,0,0)(128,128,128)(255,255,255)");
}

}  // namespace
