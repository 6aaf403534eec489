#include "skin/skin_render.h"

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "gtest_win.h"
#include "skin_test_support.h"

namespace {

constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kGrey = 0x808080;

// Which of the nine parts (0..8, rows of three from the top-left) a pixel of a W x H frame with
// these margins belongs to.
int PartOf(int x, int y, int W, int H, const TSkinMargins& m) {
  const int column = x < m.Left ? 0 : (x >= W - m.Right ? 2 : 1);
  const int row = y < m.Top ? 0 : (y >= H - m.Bottom ? 2 : 1);
  return row * 3 + column;
}

// The colour coding of part p in frame k: distinct for every part and frame.
std::uint32_t PartColour(int part, int frame) {
  return 0x101010u * static_cast<std::uint32_t>(part + 1) + static_cast<std::uint32_t>(frame);
}
// The centre's first column is marked, so that the tiling phase shows.
constexpr std::uint32_t kCentreMark = 0x00C0FF;

// A strip of `frames` frames, fw x fh each, every part painted in its code colour.
TSkinBitmap CodedStrip(int fw, int fh, int frames, const TSkinMargins& m) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(fw) * frames * fh);
  for (int k = 1; k <= frames; ++k) {
    for (int y = 0; y < fh; ++y) {
      for (int x = 0; x < fw; ++x) {
        const int part = PartOf(x, y, fw, fh, m);
        std::uint32_t colour = PartColour(part, k);
        if (part == 4 && x == m.Left) colour = kCentreMark;
        pixels[static_cast<std::size_t>(y) * fw * frames + (k - 1) * fw + x] = colour;
      }
    }
  }
  return MakeBitmap(fw * frames, fh, pixels);
}

TEST(RenderFrameTest, StretchedNineSliceKeepsCornersAndFillsEveryPart) {
  const TSkinMargins m{2, 3, 4, 1};
  const TSkinBitmap strip = CodedStrip(10, 10, 3, m);
  const TSkinBitmap out = RenderFrame(RECT{5, 5, 35, 25}, strip, m, 2, 3, false, false);
  ASSERT_EQ(out.Width(), 30);
  ASSERT_EQ(out.Height(), 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) {
      const int part = PartOf(x, y, 30, 20, m);
      if (part == 4) continue;  // the stretched centre is checked below
      ASSERT_EQ(out.Pixel(x, y), PartColour(part, 2)) << "x " << x << " y " << y;
    }
  }
  // Stretched: the marked first column becomes the first 6 columns (4 source columns to 24).
  EXPECT_EQ(out.Pixel(2, 10), kCentreMark);
  EXPECT_EQ(out.Pixel(7, 10), kCentreMark);
  EXPECT_EQ(out.Pixel(8, 10), PartColour(4, 2));
  EXPECT_EQ(out.Pixel(25, 18), PartColour(4, 2));
}

TEST(RenderFrameTest, TiledCentreRepeatsWholeCopiesCutByTheRightEdge) {
  // A 20-pixel frame with margins 4, 0, 4, 0 rendered 100 wide: the 12-pixel centre repeats
  // from x = 4 and the last copy is cut by the right edge part at 96.
  const TSkinMargins m{4, 0, 4, 0};
  const TSkinBitmap strip = CodedStrip(20, 6, 1, m);
  const TSkinBitmap out = RenderFrame(RECT{0, 0, 100, 9}, strip, m, 1, 1, true, false);
  for (int x = 0; x < 100; ++x) {
    std::uint32_t expected;
    if (x < 4) {
      expected = PartColour(3, 1);
    } else if (x >= 96) {
      expected = PartColour(5, 1);
    } else {
      expected = (x - 4) % 12 == 0 ? kCentreMark : PartColour(4, 1);
    }
    ASSERT_EQ(out.Pixel(x, 0), expected) << "x " << x;
    ASSERT_EQ(out.Pixel(x, 8), expected) << "x " << x << " in the second row of copies";
  }
}

TEST(RenderFrameTest, MarginsThatDoNotFitAreDroppedAndTheWholeFrameStretched) {
  // Margins of 4 fit a 12 x 12 frame but not a 6 x 6 output (4 + 4 > 6): the whole frame is
  // stretched, halved in both directions.
  const TSkinMargins m{4, 4, 4, 4};
  const TSkinBitmap strip = CodedStrip(12, 12, 1, m);
  const TSkinBitmap out = RenderFrame(RECT{0, 0, 6, 6}, strip, m, 1, 1, false, false);
  ASSERT_EQ(out.Width(), 6);
  // Kept margins would have put the corners over the whole output.
  EXPECT_EQ(out.Pixel(0, 0), PartColour(0, 1));
  EXPECT_EQ(out.Pixel(3, 3), PartColour(4, 1));
  EXPECT_EQ(out.Pixel(5, 5), PartColour(8, 1));
}

TEST(RenderFrameTest, APairWiderThanTheOutputIsDroppedEvenWhenItIsWiderThanTheFrame) {
  // A 10 x 10 frame of distinct pixels. Each pair of margins below passes the 12 x 12 output, so
  // it is dropped and the output is the whole frame stretched, as rendered without margins.
  std::vector<std::uint32_t> pixels;
  for (std::uint32_t i = 0; i < 100; ++i) pixels.push_back(0x010203u * (i + 1));
  const TSkinBitmap image = MakeBitmap(10, 10, pixels);
  const RECT rect = {0, 0, 12, 12};
  const TSkinBitmap plain = RenderFrame(rect, image, TSkinMargins{}, 1, 1, false, false);
  ASSERT_EQ(plain.Width(), 12);
  const TSkinMargins cases[] = {{8, 0, 8, 0}, {0, 8, 0, 8}, {8, 8, 8, 8}, {-7, 0, 0x7FFFFFFF, 0}};
  for (const TSkinMargins& m : cases) {
    const TSkinBitmap out = RenderFrame(rect, image, m, 1, 1, false, false);
    ASSERT_EQ(out.Width(), 12);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) {
        ASSERT_EQ(out.Pixel(x, y), plain.Pixel(x, y))
            << "margins " << m.Left << "," << m.Top << "," << m.Right << "," << m.Bottom << " at "
            << x << "," << y;
      }
    }
  }
}

TEST(RenderFrameTest, VerticalStripsAndClampedIndicesAndRefusedGeometry) {
  // Three frames stacked: frame 3 of a vertical strip.
  const TSkinMargins none;
  std::vector<std::uint32_t> pixels;
  for (std::uint32_t c : {0x111111u, 0x222222u, 0x333333u}) pixels.insert(pixels.end(), 8, c);
  const TSkinBitmap stacked = MakeBitmap(2, 12, pixels);
  EXPECT_EQ(RenderFrame(RECT{0, 0, 3, 3}, stacked, none, 3, 3, false, true).Pixel(1, 1), 0x333333u);
  // Index beyond the count: the last frame; below 1: the first.
  EXPECT_EQ(RenderFrame(RECT{0, 0, 3, 3}, stacked, none, 9, 3, false, true).Pixel(1, 1), 0x333333u);
  EXPECT_EQ(RenderFrame(RECT{0, 0, 3, 3}, stacked, none, -4, 3, false, true).Pixel(1, 1), 0x111111u);
  // Nothing for a frame count of 0, an inverted rectangle, an empty image or frames 0 wide.
  EXPECT_TRUE(RenderFrame(RECT{0, 0, 3, 3}, stacked, none, 1, 0, false, true).Empty());
  EXPECT_TRUE(RenderFrame(RECT{5, 0, 3, 3}, stacked, none, 1, 1, false, true).Empty());
  EXPECT_TRUE(RenderFrame(RECT{0, 0, 3, 3}, TSkinBitmap(), none, 1, 1, false, true).Empty());
  EXPECT_TRUE(RenderFrame(RECT{0, 0, 3, 3}, stacked, none, 1, 5, false, false).Empty());
  // Hostile margins are clamped to the frame rather than read outside it.
  const TSkinBitmap out =
      RenderFrame(RECT{0, 0, 50, 50}, stacked, TSkinMargins{-7, 100000, 0x7FFFFFFF, -1}, 1, 3, true, true);
  EXPECT_EQ(out.Width(), 50);
}

// A target picture filled grey, drawn on through its device context.
struct Target {
  explicit Target(int w, int h) { bitmap.SetSize(w, h, kGrey); }
  TSkinBitmap bitmap;
};

TEST(DrawSkinElementTest, OpaqueCopiesAndTransparentLeavesTheKeyOut) {
  std::vector<std::uint32_t> pixels = {kMagenta, 0xFF0000, kMagenta, 0x00FF00, kMagenta, 0x0000FF};
  const TSkinBitmap image = MakeBitmap(6, 1, pixels);  // two frames of three
  for (const bool transparent : {false, true}) {
    Target target(10, 3);
    {
      TSkinBitmapDC dc(target.bitmap);
      DrawSkinElement(dc.Handle(), RECT{2, 1, 5, 2}, image, TSkinMargins{}, 2, 2, transparent,
                      false, false);
      GdiFlush();
    }
    EXPECT_EQ(target.bitmap.Pixel(1, 1), kGrey);
    EXPECT_EQ(target.bitmap.Pixel(2, 1), 0x00FF00u);
    EXPECT_EQ(target.bitmap.Pixel(3, 1), transparent ? kGrey : kMagenta);
    EXPECT_EQ(target.bitmap.Pixel(4, 1), 0x0000FFu);
    EXPECT_EQ(target.bitmap.Pixel(5, 1), kGrey);
    EXPECT_EQ(target.bitmap.Pixel(3, 0), kGrey);
  }
}

TEST(TransparentBlitTest, KeyPixelsKeepTheDestination) {
  const TSkinBitmap image = MakeBitmap(3, 2, {kMagenta, 0xFF0000, 0xFE00FF, 0x123456, kMagenta, kMagenta});
  Target target(5, 4);
  {
    TSkinBitmapDC dc(target.bitmap);
    TransparentBlit(dc.Handle(), RECT{1, 1, 4, 3}, image, SkinKeyColour);
    GdiFlush();
  }
  const std::uint32_t expected[4][5] = {
      {kGrey, kGrey, kGrey, kGrey, kGrey},
      {kGrey, kGrey, 0xFF0000, 0xFE00FF, kGrey},  // a near-magenta pixel is not the key
      {kGrey, 0x123456, kGrey, kGrey, kGrey},
      {kGrey, kGrey, kGrey, kGrey, kGrey},
  };
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(target.bitmap.Pixel(x, y), expected[y][x]) << x << "," << y;
  }
}

TEST(DrawFrameTest, CentredFrameUsesTruncatedOffsets) {
  // A 16 x 16 frame in a 21 x 10 rectangle at (5, 10) lands at (7, 7): offsets 2 and -3.
  const TSkinBitmap image = MakeBitmap(32, 16, std::vector<std::uint32_t>(32 * 16, 0x0000AA));
  Target target(40, 40);
  {
    TSkinBitmapDC dc(target.bitmap);
    DrawFrameCentered(dc.Handle(), RECT{5, 10, 26, 20}, image, 2, 2, false);
    GdiFlush();
  }
  EXPECT_EQ(target.bitmap.Pixel(6, 7), kGrey);
  EXPECT_EQ(target.bitmap.Pixel(7, 6), kGrey);
  EXPECT_EQ(target.bitmap.Pixel(7, 7), 0x0000AAu);
  EXPECT_EQ(target.bitmap.Pixel(22, 22), 0x0000AAu);
  EXPECT_EQ(target.bitmap.Pixel(23, 22), kGrey);
  EXPECT_EQ(target.bitmap.Pixel(22, 23), kGrey);
}

TEST(DrawFrameTest, StretchedFrameCoversTheRectangle) {
  const TSkinBitmap image = MakeBitmap(4, 1, {0x111111, 0x111111, 0x222222, 0x222222});
  Target target(8, 8);
  {
    TSkinBitmapDC dc(target.bitmap);
    DrawFrameStretched(dc.Handle(), RECT{1, 2, 7, 6}, image, 2, 2, false);
    GdiFlush();
  }
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 1 && x < 7 && y >= 2 && y < 6;
      ASSERT_EQ(target.bitmap.Pixel(x, y), inside ? 0x222222u : kGrey) << x << "," << y;
    }
  }
}

TEST(DrawFrameTest, BordersLeaveTheCentreAlone) {
  const TSkinMargins m{2, 2, 2, 2};
  const TSkinBitmap strip = CodedStrip(8, 8, 2, m);
  Target target(20, 12);
  {
    TSkinBitmapDC dc(target.bitmap);
    DrawFrameBorders(dc.Handle(), RECT{0, 0, 20, 12}, strip, m, 1, 2, false);
    GdiFlush();
  }
  EXPECT_EQ(target.bitmap.Pixel(0, 0), PartColour(0, 1));
  EXPECT_EQ(target.bitmap.Pixel(10, 0), PartColour(1, 1));
  EXPECT_EQ(target.bitmap.Pixel(19, 11), PartColour(8, 1));
  EXPECT_EQ(target.bitmap.Pixel(0, 6), PartColour(3, 1));
  EXPECT_EQ(target.bitmap.Pixel(10, 6), kGrey);
}

TEST(DrawSkinStripTest, CapsAndRepeatedMiddleStretchedToTheHeight) {
  // Frame of 10: left cap 2, middle 5 (first column marked), right cap 3.
  std::vector<std::uint32_t> row;
  for (int x = 0; x < 10; ++x) {
    row.push_back(x < 2 ? 0x110000u : (x >= 7 ? 0x003300u : (x == 2 ? 0x0000FFu : 0x220000u)));
  }
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 2; ++y) pixels.insert(pixels.end(), row.begin(), row.end());
  const TSkinBitmap image = MakeBitmap(10, 2, pixels);
  Target target(25, 6);
  {
    TSkinBitmapDC dc(target.bitmap);
    DrawSkinStrip(dc.Handle(), RECT{1, 1, 24, 5}, image, TSkinMargins{2, 9, 3, 9}, 1, 1, false, false);
    GdiFlush();
  }
  for (int x = 0; x < 25; ++x) {
    std::uint32_t expected;
    const int local = x - 1;
    if (x == 0 || x == 24) {
      expected = kGrey;
    } else if (local < 2) {
      expected = 0x110000;
    } else if (local >= 20) {
      expected = 0x003300;
    } else {
      expected = (local - 2) % 5 == 0 ? 0x0000FFu : 0x220000u;
    }
    EXPECT_EQ(target.bitmap.Pixel(x, 1), expected) << "x " << x;
    EXPECT_EQ(target.bitmap.Pixel(x, 4), expected) << "x " << x;
  }
  EXPECT_EQ(target.bitmap.Pixel(5, 0), kGrey);
  EXPECT_EQ(target.bitmap.Pixel(5, 5), kGrey);

  // A middle part without width is refused: nothing is drawn.
  Target untouched(25, 6);
  {
    TSkinBitmapDC dc(untouched.bitmap);
    DrawSkinStrip(dc.Handle(), RECT{1, 1, 24, 5}, image, TSkinMargins{5, 0, 5, 0}, 1, 1, false, false);
    GdiFlush();
  }
  EXPECT_EQ(untouched.bitmap.Pixel(2, 2), kGrey);
}

std::vector<std::tuple<int, int, int, int>> RegionRects(HRGN region) {
  std::vector<std::tuple<int, int, int, int>> rects;
  const DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<std::uint8_t> data(size);
  if (size == 0 || GetRegionData(region, size, reinterpret_cast<RGNDATA*>(data.data())) == 0) {
    return rects;
  }
  const auto* header = reinterpret_cast<const RGNDATAHEADER*>(data.data());
  const auto* rect = reinterpret_cast<const RECT*>(data.data() + header->dwSize);
  for (DWORD i = 0; i < header->nCount; ++i) {
    rects.emplace_back(rect[i].left, rect[i].top, rect[i].right, rect[i].bottom);
  }
  return rects;
}

TEST(RegionFromBitmapTest, OpaquePixelsBecomeRectanglesMovedByTheOffsets) {
  const TSkinBitmap line = MakeBitmap(3, 1, {kMagenta, 0xFF0000, kMagenta});
  HRGN region = RegionFromBitmap(line, 10, 20, SkinKeyColour, 1, 1, 1);
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(RegionRects(region), (std::vector<std::tuple<int, int, int, int>>{{11, 20, 12, 21}}));
  DeleteObject(region);

  // The key's range reaches up by the tolerance only: (255, 1, 255) is key, while (254, 0, 255)
  // lies below it and (255, 2, 255) above it.
  const TSkinBitmap shape = MakeBitmap(4, 2, {0xFF01FF, 0x00FF00, 0x00FF00, kMagenta,
                                              0xFE00FF, kMagenta, 0xFF02FF, 0x000001});
  region = RegionFromBitmap(shape, 0, 0, SkinKeyColour, 1, 1, 1);
  EXPECT_EQ(RegionRects(region),
            (std::vector<std::tuple<int, int, int, int>>{{1, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 4, 2}}));
  DeleteObject(region);
}

TEST(RegionFromBitmapTest, AllTransparentGivesAnEmptyRegion) {
  const TSkinBitmap blank = MakeBitmap(4, 3, std::vector<std::uint32_t>(12, kMagenta));
  HRGN region = RegionFromBitmap(blank, 0, 0, SkinKeyColour, 1, 1, 1);
  ASSERT_NE(region, nullptr);
  RECT box;
  EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
  DeleteObject(region);
}

TEST(RegionFromBitmapTest, ManyRectanglesAreMergedInBatches) {
  // A checkerboard of 120 x 100 makes 6000 one-pixel rectangles: three batches of 2000.
  const int w = 120, h = 100;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = (x + y) % 2 ? kMagenta : 0;
  }
  HRGN region = RegionFromBitmap(MakeBitmap(w, h, pixels), 3, 4, SkinKeyColour, 1, 1, 1);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(PtInRegion(region, x + 3, y + 4) != 0, (x + y) % 2 == 0) << x << "," << y;
    }
  }
  DeleteObject(region);
}

TEST(BitmapTransformTest, RotationsMirrorFlipAndGrey) {
  // 3 x 2: a b c / d e f
  const std::vector<std::uint32_t> abc = {0xA, 0xB, 0xC, 0xD, 0xE, 0xF};
  TSkinBitmap bitmap = MakeBitmap(3, 2, abc);
  BitmapRotateA(bitmap);  // counter-clockwise: c f / b e / a d
  ASSERT_EQ(bitmap.Width(), 2);
  ASSERT_EQ(bitmap.Height(), 3);
  EXPECT_EQ(bitmap.Pixel(0, 0), 0xCu);
  EXPECT_EQ(bitmap.Pixel(1, 0), 0xFu);
  EXPECT_EQ(bitmap.Pixel(0, 2), 0xAu);
  BitmapRotateB(bitmap);  // back
  ASSERT_EQ(bitmap.Width(), 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bitmap.Pixel(i % 3, i / 3), abc[i]);

  BitmapRotateB(bitmap);  // clockwise: d a / e b / f c
  EXPECT_EQ(bitmap.Pixel(0, 0), 0xDu);
  EXPECT_EQ(bitmap.Pixel(1, 2), 0xCu);

  TSkinBitmap other = MakeBitmap(3, 2, abc);
  BitmapMirror(other);
  EXPECT_EQ(other.Pixel(0, 0), 0xCu);
  EXPECT_EQ(other.Pixel(2, 1), 0xDu);
  BitmapFlip(other);
  EXPECT_EQ(other.Pixel(0, 0), 0xFu);

  // A strip's frames mirrored each in its own place keep their order; a column beyond the last
  // whole frame stays.
  struct Case {
    int frames;
    std::vector<std::uint32_t> row;
  };
  const std::vector<std::uint32_t> strip = {0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7};
  for (const Case& c : {Case{1, {0x7, 0x6, 0x5, 0x4, 0x3, 0x2, 0x1}}, Case{2, {0x3, 0x2, 0x1, 0x6, 0x5, 0x4, 0x7}},
                        Case{3, {0x2, 0x1, 0x4, 0x3, 0x6, 0x5, 0x7}}, Case{0, {0x7, 0x6, 0x5, 0x4, 0x3, 0x2, 0x1}},
                        Case{7, {0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7}}}) {
    TSkinBitmap frames = MakeBitmap(7, 1, strip);
    BitmapMirrorFrames(frames, c.frames);
    std::vector<std::uint32_t> row;
    for (int x = 0; x < 7; ++x) row.push_back(frames.Pixel(x, 0));
    EXPECT_EQ(row, c.row) << c.frames << " frames";
  }

  TSkinBitmap grey = MakeBitmap(1, 1, {0x102030});
  BitmapToGray(grey);
  EXPECT_EQ(grey.Pixel(0, 0), 0x202020u);
}

TEST(SkinTextTest, WideTextHelpers) {
  const std::u16string wide = AnsiToWide("Caption");
  EXPECT_EQ(wide, u"Caption");
  EXPECT_EQ(WideCopyPrefix(wide, 3), u"Cap");
  EXPECT_EQ(WideCopyPrefix(wide, -1), u"Caption");
  EXPECT_EQ(WideCopyPrefix(wide, 50), u"Caption");
  EXPECT_EQ(ControlFromHandle(nullptr), nullptr);

  Target target(60, 20);
  TSkinBitmapDC dc(target.bitmap);
  RECT rect = {0, 0, 60, 20};
  EXPECT_GT(DrawTextCompat(dc.Handle(), u"Hi", rect, DT_SINGLELINE | DT_CALCRECT), 0);
  EXPECT_GT(rect.right, 0);
}

}  // namespace
