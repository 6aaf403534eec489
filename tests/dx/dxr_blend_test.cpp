#include "gtest_win.h"

#include <cstring>
#include <random>
#include <vector>

#include "dx/dxr_blend.h"
#include "dx/dxr_machine.h"

namespace {

// A pixel buffer with its blender description. Rows are `pitch` bytes apart.
struct Buffer {
  std::vector<std::uint8_t> bytes;
  TDXRSurface surface{};

  Buffer(int width, int height, std::uint32_t bitCount, std::uint32_t r, std::uint32_t g, std::uint32_t b,
         std::uint32_t a = 0) {
    const int pitch = (width * static_cast<int>(bitCount) / 8 + 3) & ~3;
    bytes.assign(static_cast<size_t>(pitch) * height, 0);
    MakeRGBSurface(surface, width, height, bitCount, bytes.data(), pitch, r, g, b, a);
  }
  std::uint8_t* At(int x, int y) { return bytes.data() + y * surface.Pitch + x * static_cast<int>(surface.BitCount / 8); }
  std::uint32_t Get(int x, int y) {
    std::uint32_t v = 0;
    std::memcpy(&v, At(x, y), surface.BitCount / 8);
    return v;
  }
  void Set(int x, int y, std::uint32_t v) { std::memcpy(At(x, y), &v, surface.BitCount / 8); }
  void Fill(std::uint32_t v) {
    for (int y = 0; y < surface.Height; ++y)
      for (int x = 0; x < surface.Width; ++x) Set(x, y, v);
  }
};

Buffer Xrgb32(int w, int h) { return Buffer(w, h, 32, 0xFF0000, 0xFF00, 0xFF); }
Buffer Argb32(int w, int h) { return Buffer(w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u); }
Buffer Rgb24(int w, int h) { return Buffer(w, h, 24, 0xFF0000, 0xFF00, 0xFF); }
Buffer Rgb565(int w, int h) { return Buffer(w, h, 16, 0xF800, 0x7E0, 0x1F); }
Buffer Rgb555(int w, int h) { return Buffer(w, h, 16, 0x7C00, 0x3E0, 0x1F); }

std::uint32_t FillColor(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

TEST(DXRColorChannel, ShiftsPutTheChannelAtTheTopOfTheByte) {
  const TDXRColorChannel red5 = MakeColorChannel(0xF800, false);
  EXPECT_EQ(red5.BitCount, 5u);
  EXPECT_EQ(red5.RightShift, 8u);
  EXPECT_EQ(DecodeColorChannel(red5, 0xF800), 248u);  // not 255
  EXPECT_EQ(EncodeColorChannel(red5, 255), 0xF800u);
  EXPECT_EQ(EncodeColorChannel(red5, 7), 0u);  // low bits dropped, no rounding
  const TDXRColorChannel blue5 = MakeColorChannel(0x1F, false);
  EXPECT_EQ(blue5.RightShift, 0u);
  EXPECT_EQ(blue5.LeftShift, 3u);
  EXPECT_EQ(DecodeColorChannel(blue5, 0x1F), 248u);
  const TDXRColorChannel index = MakeColorChannel(0xF0, true);
  EXPECT_EQ(index.RightShift, 4u);
  EXPECT_EQ(index.LeftShift, 0u);
  const TDXRColorChannel none = MakeColorChannel(0, false);
  EXPECT_EQ(none.BitCount, 0u);
}

// Alpha fills: red and green in pair form, blue in single form unless the destination has alpha
// (then blue and alpha in pair form).
struct AlphaFillCase {
  const char* name;
  Buffer (*make)(int, int);
  std::uint32_t dest;
  std::uint32_t color;
  std::uint32_t expected;
};

TEST(DXRBlendFillRect, AlphaTablePerPixelFormat) {
  const AlphaFillCase cases[] = {
      // 32-bit: r (200*128 + 32*127) >> 8 = 115, g 81, b 128 + floor(-78*128/256) = 89; the
      // top byte outside the channels is cleared.
      {"xrgb32", Xrgb32, 0xFF204080, FillColor(200, 100, 50, 128), 0x00735159},
      {"argb32", Argb32, 0x80204080, FillColor(200, 100, 50, 128), 0x7F735158},
      {"rgb24", Rgb24, 0x204080, FillColor(200, 100, 50, 128), 0x735159},
      // Black at 128 over white: 5-bit 248 -> 123 -> 15, 6-bit 252 -> 125 -> 31, blue 124 -> 15.
      {"565", Rgb565, 0xFFFF, FillColor(0, 0, 0, 128), 0x7BEF},
      {"555", Rgb555, 0x7FFF, FillColor(0, 0, 0, 128), 0x3DEF},
      // Alpha 255 white over black gives 254; over white red and green 254, blue stays 255.
      {"white255/black", Xrgb32, 0x000000, FillColor(255, 255, 255, 255), 0xFEFEFE},
      {"white255/white", Xrgb32, 0xFFFFFF, FillColor(255, 255, 255, 255), 0xFEFEFF},
      // Alpha 0: red and green (d * 255) >> 8, blue unchanged.
      {"alpha0", Xrgb32, 0x804020, FillColor(255, 255, 255, 0), 0x7F3F20},
      // A 5-6-5 red 31 with alpha 0 becomes 30; blue is kept.
      {"565 alpha0", Rgb565, 0xF81F, FillColor(0, 0, 0, 0), (30u << 11) | 0x1F},
  };
  for (const AlphaFillCase& c : cases) {
    Buffer buffer = c.make(3, 2);
    buffer.Fill(c.dest);
    BlendFillRect(buffer.surface, TDXRRect{0, 0, 3, 2}, 10, c.color);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(buffer.Get(x, y), c.expected) << c.name << " at " << x << "," << y;
  }
}

TEST(DXRBlendFillRect, ClipsToTheSurfaceAndIgnoresEmptyRectangles) {
  Buffer buffer = Xrgb32(4, 4);
  BlendFillRect(buffer.surface, TDXRRect{-5, 2, 2, 10}, 1, FillColor(1, 2, 3, 0));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(buffer.Get(x, y), (y >= 2 && x < 2) ? 0x010203u : 0u) << x << "," << y;
  BlendFillRect(buffer.surface, TDXRRect{3, 0, 3, 4}, 1, 0xFFFFFF);
  BlendFillRect(buffer.surface, TDXRRect{5, 0, 9, 4}, 1, 0xFFFFFF);
  EXPECT_EQ(buffer.Get(3, 0), 0u);
}

struct CopyCase {
  const char* name;
  Buffer (*source)(int, int);
  Buffer (*dest)(int, int);
  std::uint32_t pixel;
  std::uint32_t expected;
};

TEST(DXRBlendCopyRect, CopyTableBetweenFormats) {
  const CopyCase cases[] = {
      // A raw copy between equal formats keeps every bit, the unused top byte included.
      {"same 32", Xrgb32, Xrgb32, 0xAB112233, 0xAB112233},
      {"same 565", Rgb565, Rgb565, 0x1234, 0x1234},
      // Between formats the channels are decoded to the top of a byte and encoded again.
      {"565 to 32", Rgb565, Xrgb32, 0xFFFF, 0xF8FCF8},
      {"32 to 565", Xrgb32, Rgb565, 0xFF8040, 0xFC08},
      {"555 to 565", Rgb555, Rgb565, 0x7FFF, 0xFFDF},
      {"32 to 24", Xrgb32, Rgb24, 0xAB112233, 0x112233},
      {"24 to 555", Rgb24, Rgb555, 0x112233, (2u << 10) | (4u << 5) | 6u},
  };
  for (const CopyCase& c : cases) {
    Buffer src = c.source(2, 2);
    Buffer dst = c.dest(2, 2);
    src.Fill(c.pixel);
    BlendCopyRect(dst.surface, src.surface, TDXRRect{0, 0, 2, 2}, TDXRRect{0, 0, 2, 2}, 1, 255, false, 0);
    EXPECT_EQ(dst.Get(1, 1), c.expected) << c.name;
  }
}

TEST(DXRBlendCopyRect, AlphaBlendUsesTheRequestAlphaForSourcesWithoutAlpha) {
  Buffer src = Xrgb32(2, 1);
  Buffer dst = Xrgb32(2, 1);
  src.Fill(0xC86432);  // 200, 100, 50
  dst.Fill(0x204080);
  BlendCopyRect(dst.surface, src.surface, TDXRRect{0, 0, 2, 1}, TDXRRect{0, 0, 2, 1}, 10, 128, false, 0);
  EXPECT_EQ(dst.Get(0, 0), 0x735159u);
  // A source with its own alpha blends with that alpha.
  Buffer alphaSrc = Argb32(2, 1);
  alphaSrc.Fill(0x00C86432);  // alpha 0: red and green (d * 255) >> 8, blue kept
  dst.Fill(0x204080);
  BlendCopyRect(dst.surface, alphaSrc.surface, TDXRRect{0, 0, 2, 1}, TDXRRect{0, 0, 2, 1}, 10, 255, false, 0);
  EXPECT_EQ(dst.Get(1, 0), 0x1F3F80u);
}

TEST(DXRBlendCopyRect, ColourKeySkipsMatchingSourcePixels) {
  // 16 bits: black source pixels leave the destination.
  Buffer src16 = Rgb565(2, 1);
  Buffer dst16 = Rgb565(2, 1);
  src16.Set(0, 0, 0x0000);
  src16.Set(1, 0, 0x1234);
  dst16.Fill(0xAAAA);
  BlendCopyRect(dst16.surface, src16.surface, TDXRRect{0, 0, 2, 1}, TDXRRect{0, 0, 2, 1}, 1, 255, true, 0);
  EXPECT_EQ(dst16.Get(0, 0), 0xAAAAu);
  EXPECT_EQ(dst16.Get(1, 0), 0x1234u);
  // 32 bits: bits 24-31 are not compared, so a pixel whose low 24 bits are 0 matches key 0.
  Buffer src32 = Xrgb32(3, 1);
  Buffer dst32 = Xrgb32(3, 1);
  src32.Set(0, 0, 0xFF000000);
  src32.Set(1, 0, 0x00000001);
  src32.Set(2, 0, 0x00000000);
  dst32.Fill(0x555555);
  for (int blend : {1, 10}) {
    dst32.Fill(0x555555);
    BlendCopyRect(dst32.surface, src32.surface, TDXRRect{0, 0, 3, 1}, TDXRRect{0, 0, 3, 1}, blend, 255, true, 0);
    EXPECT_EQ(dst32.Get(0, 0), 0x555555u) << blend;
    EXPECT_NE(dst32.Get(1, 0), 0x555555u) << blend;
    EXPECT_EQ(dst32.Get(2, 0), 0x555555u) << blend;
  }
  // 24 bits compare the three stored bytes.
  Buffer src24 = Rgb24(2, 1);
  Buffer dst24 = Rgb24(2, 1);
  src24.Set(0, 0, 0x0000FF);
  src24.Set(1, 0, 0x0001FF);
  dst24.Fill(0x777777);
  BlendCopyRect(dst24.surface, src24.surface, TDXRRect{0, 0, 2, 1}, TDXRRect{0, 0, 2, 1}, 1, 255, true, 0xFF);
  EXPECT_EQ(dst24.Get(0, 0), 0x777777u);
  EXPECT_EQ(dst24.Get(1, 0), 0x0001FFu);
}

// A source whose pixel x is x, to see which columns land where.
Buffer Columns(int width, int height) {
  Buffer b = Xrgb32(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.Set(x, y, static_cast<std::uint32_t>(x | (y << 8)));
  return b;
}

TEST(DXRBlendCopyRect, HalvingTakesEverySecondColumn) {
  Buffer src = Columns(100, 2);
  Buffer dst = Xrgb32(50, 1);
  EXPECT_EQ(BlendMulDiv(100, 65536, 50), 131072);
  BlendCopyRect(dst.surface, src.surface, TDXRRect{0, 0, 50, 1}, TDXRRect{0, 0, 100, 2}, 1, 255, false, 0);
  for (int x = 0; x < 50; ++x) EXPECT_EQ(dst.Get(x, 0) & 0xFF, static_cast<std::uint32_t>(2 * x));
}

TEST(DXRBlendCopyRect, ClippedColumnsMoveTheSourceStart) {
  Buffer src = Columns(40, 1);
  Buffer dst = Xrgb32(20, 1);
  dst.Fill(0xEEEEEE);
  // Destination from -10 to 10, source 0..40: dx = 2, the first ten columns are cut.
  BlendCopyRect(dst.surface, src.surface, TDXRRect{-10, 0, 10, 1}, TDXRRect{0, 0, 40, 1}, 1, 255, false, 0);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(dst.Get(x, 0), static_cast<std::uint32_t>(20 + 2 * x));
  EXPECT_EQ(dst.Get(10, 0), 0xEEEEEEu);
}

TEST(DXRBlendCopyRect, NothingForSourceRectanglesOutsideOrEmptyRectangles) {
  Buffer src = Columns(8, 8);
  Buffer dst = Xrgb32(8, 8);
  dst.Fill(0xEEEEEE);
  const TDXRRect whole{0, 0, 8, 8};
  BlendCopyRect(dst.surface, src.surface, whole, TDXRRect{0, 0, 9, 8}, 1, 255, false, 0);
  BlendCopyRect(dst.surface, src.surface, whole, TDXRRect{-1, 0, 8, 8}, 1, 255, false, 0);
  BlendCopyRect(dst.surface, src.surface, whole, TDXRRect{3, 0, 3, 8}, 1, 255, false, 0);
  BlendCopyRect(dst.surface, src.surface, TDXRRect{4, 4, 2, 6}, whole, 1, 255, false, 0);
  BlendCopyRect(dst.surface, src.surface, TDXRRect{-9, 0, 0, 8}, whole, 1, 255, false, 0);
  BlendCopyRect(dst.surface, src.surface, TDXRRect{8, 8, 12, 12}, whole, 1, 255, false, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(dst.Get(x, y), 0xEEEEEEu);
}

TEST(DXRBlendCopyRect, StretchingUpRepeatsSourcePixelsAndRows) {
  Buffer src = Columns(2, 2);
  Buffer dst = Xrgb32(4, 4);
  BlendCopyRect(dst.surface, src.surface, TDXRRect{0, 0, 4, 4}, TDXRRect{0, 0, 2, 2}, 1, 255, false, 0);
  EXPECT_EQ(dst.Get(1, 1), 0x000u);
  EXPECT_EQ(dst.Get(2, 1), 0x001u);
  EXPECT_EQ(dst.Get(3, 3), 0x101u);
}

// ---- The span machine itself. ----

TEST(DXRMachine, CopyNeverReadsTheDestination) {
  TDXRMachine m;
  Buffer src = Xrgb32(4, 1);
  Buffer dst = Rgb565(4, 1);
  m.Destination = &dst.surface;
  m.Textures[0].Surface = &src.surface;
  m.CompilePipeline(m.MakeBlendNode(1, m.MakeTextureNode(0), m.MakeDestinationNode()));
  ASSERT_NE(m.CompiledRoot(), nullptr);
  EXPECT_EQ(m.CompiledRoot()->Kind, DXR_NODE_TEXTURE);
  EXPECT_FALSE(m.ReadsDestination());
  EXPECT_TRUE(m.Textures[0].Enabled);
  // Alpha blending does read it.
  m.CompilePipeline(m.MakeBlendNode(10, m.MakeTextureNode(0), m.MakeDestinationNode()));
  EXPECT_TRUE(m.ReadsDestination());
}

TEST(DXRMachine, OptimiserDropsZeroOperands) {
  TDXRMachine m;
  Buffer dst = Xrgb32(2, 1);
  m.Destination = &dst.surface;
  struct Case {
    int operation;
    bool zeroFirst;
    TDXRNodeKind expectedKind;
  };
  const Case cases[] = {
      {3, false, DXR_NODE_DESTINATION},  // add, zero second: operand 1 (the destination here)
      {3, true, DXR_NODE_CONSTANT},      // add, zero first: operand 2
      {4, false, DXR_NODE_DESTINATION},  // first minus second, zero second: operand 1
      {4, true, DXR_NODE_BLEND},         // zero first operand: not reduced
      {5, true, DXR_NODE_CONSTANT},      // second minus first, zero first: operand 2
      {5, false, DXR_NODE_BLEND},
      {2, false, DXR_NODE_ZERO},         // operand 2
      {0, false, DXR_NODE_ZERO},
      {12, true, DXR_NODE_ZERO},         // operand 1
  };
  for (const Case& c : cases) {
    m.Initialize();
    m.Destination = &dst.surface;
    TDXRNode* zero = m.MakeZeroNode();
    TDXRNode* other = c.zeroFirst ? m.MakeConstantNode(1 << 8, 2 << 8, 3 << 8, 0) : m.MakeDestinationNode();
    m.CompilePipeline(c.zeroFirst ? m.MakeBlendNode(c.operation, zero, other) : m.MakeBlendNode(c.operation, other, zero));
    ASSERT_NE(m.CompiledRoot(), nullptr) << c.operation;
    EXPECT_EQ(m.CompiledRoot()->Kind, c.expectedKind) << "operation " << c.operation;
    EXPECT_EQ(m.CompiledRoot()->Channels, 7) << "the reduced node keeps the node's channel set";
  }
}

// The seventeen operations on one pixel: s = (200, 100, 50, alpha 64), d = (32, 64, 128, 96) on
// a destination with alpha, so every channel is computed in its pair form.
TEST(DXRMachine, OperationTable) {
  struct Case {
    int operation;
    std::uint32_t expected;  // a r g b
  };
  const Case cases[] = {
      {0, 0x00000000},
      {1, 0x40C86432},
      {2, 0x60204080},
      {3, 0xA0E8A4B2},   // min(255, s + d)
      {4, 0x00A82400},   // max(0, s - d)
      {5, 0x2000004E},   // max(0, d - s)
      {6, 0x18191919},   // (s d) >> 8: 25, 25, 25, alpha 24
      {7, 0x1032190C},   // (s a) >> 8 with a = 64: 50, 25, 12, alpha 16
      {8, 0x7052598C},   // min(255, (s a >> 8) + d)
      {9, 0x50002774},   // max(0, d - (s a >> 8))
      {10, 0x5749486C},  // (s a + d (255 - a)) >> 8
      {11, 0x479D5A45},  // (s (255 - a) + d a) >> 8
      {12, 0x40C86432},
      {13, 0x60C86432},  // colour of s, alpha of d
      {14, 0x40191919},  // (s d) >> 8 for colour, alpha of s
      {15, 0x18191919},
      {16, 0x60E8A4B2},  // add colour, alpha of d
  };
  for (const Case& c : cases) {
    Buffer dst = Argb32(1, 1);
    dst.Set(0, 0, 0x60204080);
    TDXRMachine m;
    m.Destination = &dst.surface;
    TDXRNode* s = m.MakeConstantNode(200 << 8, 100 << 8, 50 << 8, 64 << 8);
    m.CompilePipeline(m.MakeBlendNode(c.operation, s, m.MakeDestinationNode()));
    m.RunSpan(1);
    EXPECT_EQ(dst.Get(0, 0), c.expected) << "operation " << c.operation;
  }
}

TEST(DXRMachine, RunningOutOfNodesStaysSafe) {
  Buffer dst = Xrgb32(2, 1);
  dst.Fill(0x102030);
  TDXRMachine m;
  m.Destination = &dst.surface;
  TDXRNode* tree = m.MakeDestinationNode();
  for (int i = 0; i < 200; ++i) {
    TDXRNode* next = m.MakeBlendNode(4, nullptr, tree);  // max(0, 0 - d)
    if (next == nullptr) break;
    tree = next;
  }
  // The zero first operands could not be made once the nodes ran out: they read as zero.
  m.CompilePipeline(tree);
  ASSERT_TRUE(m.HasRoutine());
  m.RunSpan(2);
  EXPECT_EQ(dst.Get(1, 0), 0u);
}

TEST(DXRMachine, TextureWithoutAlphaTakesAlphaFromItsDefaultColour) {
  Buffer src = Xrgb32(1, 1);
  Buffer dst = Xrgb32(1, 1);
  src.Set(0, 0, 0xFFFFFF);
  TDXRMachine m;
  m.Destination = &dst.surface;
  m.Textures[0].Surface = &src.surface;
  m.Textures[0].Addressing = DXR_ADDRESS_DIRECT;
  m.Textures[0].Default = TDXRColor{0, 0, 0, 0};  // alpha 0: the destination stays (almost)
  m.CompilePipeline(m.MakeBlendNode(10, m.MakeTextureNode(0), m.MakeDestinationNode()));
  m.RunSpan(1);
  EXPECT_EQ(dst.Get(0, 0), 0u);
  EXPECT_EQ(m.Textures[0].Channels, 7) << "the texture delivers red, green and blue; alpha is its default";
}

TEST(DXRMachine, WrapAddressingRepeatsAtThePowerOfTwoBelowTheSize) {
  Buffer src = Columns(100, 60);
  Buffer dst = Xrgb32(70, 1);
  TDXRMachine m;
  m.Destination = &dst.surface;
  TDXRTexture& t = m.Textures[0];
  t.Surface = &src.surface;
  t.Addressing = DXR_ADDRESS_WRAP;
  t.DX = 65536;
  t.Y = 33 << 16;  // row 33 wraps to row 1
  m.CompilePipeline(m.MakeTextureNode(0));
  m.RunSpan(70);
  EXPECT_EQ(dst.Get(0, 0), 0x100u);
  EXPECT_EQ(dst.Get(63, 0), 0x13Fu);
  EXPECT_EQ(dst.Get(64, 0), 0x100u);
  EXPECT_EQ(dst.Get(69, 0), 0x105u);
}

TEST(DXRMachine, DitheringRaisesAFiveBitChannelByTheMatrix) {
  // Value 4 into a 5-bit channel: f = 2, raised by 8 at p = 0 and p = 3, giving 1; else 0.
  Buffer dst = Rgb565(2, 2);
  TDXRMachine m;
  for (int y = 0; y < 2; ++y) {
    m.Initialize();
    m.Destination = &dst.surface;
    m.Dither = true;
    m.SpanY = y;
    m.CompilePipeline(m.MakeConstantNode(4 << 8, 0, 0, 0));
    m.RunSpan(2);
  }
  EXPECT_EQ(dst.Get(0, 0) >> 11, 1u);  // p = 0
  EXPECT_EQ(dst.Get(0, 1) >> 11, 0u);  // p = 1
  EXPECT_EQ(dst.Get(1, 0) >> 11, 0u);  // p = 2
  EXPECT_EQ(dst.Get(1, 1) >> 11, 1u);  // p = 3
}

TEST(DXRMachine, DepthTestSkipsAndStores) {
  Buffer dst = Xrgb32(3, 1);
  std::vector<std::uint8_t> zbytes(8, 0);
  TDXRSurface z{};
  MakeRGBSurface(z, 3, 1, 16, zbytes.data(), 8, 0xFFFF, 0, 0, 0);
  const std::uint16_t stored[3] = {5, 10, 20};
  std::memcpy(zbytes.data(), stored, 6);
  TDXRMachine m;
  m.Destination = &dst.surface;
  m.Depth.Surface = &z;
  m.Depth.Compare = DXR_DEPTH_SKIP_LESS;  // skip where the stored depth is less than the span's
  m.Depth.Write = true;
  m.Depth.Z = std::int64_t(10) << 32;
  m.CompilePipeline(m.MakeConstantNode(255 << 8, 0, 0, 0));
  m.RunSpan(3);
  EXPECT_EQ(dst.Get(0, 0), 0u);
  EXPECT_EQ(dst.Get(1, 0), 0xFF0000u);
  EXPECT_EQ(dst.Get(2, 0), 0xFF0000u);
  std::uint16_t after[3];
  std::memcpy(after, zbytes.data(), 6);
  EXPECT_EQ(after[0], 5);
  EXPECT_EQ(after[2], 10);
}

TEST(DXRMachine, IndexedSourcesAreDecodedThroughTheirPalette) {
  std::vector<std::uint8_t> pixels = {0, 1, 2, 3};
  TDXRSurface src{};
  MakeIndexedSurface(src, 4, 1, 8, pixels.data(), 4, 0xFF, 0);
  src.Palette[2] = TDXRPaletteEntry{10, 20, 30, 0};
  Buffer dst = Xrgb32(4, 1);
  BlendCopyRect(dst.surface, src, TDXRRect{0, 0, 4, 1}, TDXRRect{0, 0, 4, 1}, 1, 255, false, 0);
  EXPECT_EQ(dst.Get(2, 0), 0x0A141Eu);
}

// The specialised spans and the general routine give the same pixels: wrap addressing on a
// power-of-two texture reads the same texels as direct addressing but always takes the general
// routine.
TEST(DXRMachine, SpecialisedSpansMatchTheGeneralRoutine) {
  Buffer (*formats[])(int, int) = {Xrgb32, Argb32, Rgb24, Rgb565, Rgb555};
  std::mt19937 random(7);
  for (auto makeSource : formats) {
    for (auto makeDest : formats) {
      for (int operation : {1, 10}) {
        for (bool keyed : {false, true}) {
          Buffer src = makeSource(64, 1);
          Buffer a = makeDest(32, 1), b = makeDest(32, 1);
          for (int x = 0; x < 64; ++x) src.Set(x, 0, random() & (x % 5 == 0 ? 0 : 0xFFFFFFFF));
          for (int x = 0; x < 32; ++x) a.Set(x, 0, random());
          b.bytes = a.bytes;
          b.surface.Bits = b.bytes.data();
          for (int pass = 0; pass < 2; ++pass) {
            TDXRMachine m;
            m.Destination = pass == 0 ? &a.surface : &b.surface;
            TDXRTexture& t = m.Textures[0];
            t.Surface = &src.surface;
            t.DX = 2 * 65536 - 1;
            t.Addressing = pass == 0 ? DXR_ADDRESS_DIRECT : DXR_ADDRESS_WRAP;
            t.ColorKeyEnabled = keyed;
            t.Default = TDXRColor{100 << 8, 100 << 8, 100 << 8, 100 << 8};
            m.CompilePipeline(m.MakeBlendNode(operation, m.MakeTextureNode(0), m.MakeDestinationNode()));
            m.RunSpan(32);
          }
          EXPECT_EQ(a.bytes, b.bytes) << "operation " << operation << " keyed " << keyed << " "
                                      << src.surface.BitCount << " to " << a.surface.BitCount;
        }
      }
    }
  }
  // Fills: a constant source through the specialised fill and alpha fill, against dithering off
  // but a depth surface that passes everything (which takes the general routine).
  for (auto makeDest : formats) {
    for (int operation : {1, 10}) {
      Buffer a = makeDest(16, 1), b = makeDest(16, 1);
      for (int x = 0; x < 16; ++x) a.Set(x, 0, random());
      b.bytes = a.bytes;
      b.surface.Bits = b.bytes.data();
      std::vector<std::uint8_t> zbytes(64, 0);
      TDXRSurface z{};
      MakeRGBSurface(z, 16, 1, 32, zbytes.data(), 64, 0xFFFFFFFF, 0, 0, 0);
      for (int pass = 0; pass < 2; ++pass) {
        TDXRMachine m;
        m.Destination = pass == 0 ? &a.surface : &b.surface;
        if (pass == 1) m.Depth.Surface = &z;
        m.CompilePipeline(m.MakeBlendNode(operation, m.MakeConstantNode(200 << 8, 30 << 8, 99 << 8, 77 << 8),
                                          m.MakeDestinationNode()));
        m.RunSpan(16);
      }
      EXPECT_EQ(a.bytes, b.bytes) << "fill operation " << operation << " to " << a.surface.BitCount;
    }
  }
}

}  // namespace

namespace {

TEST(DXRRenderOption, MMXSwitchGivesTheSamePixels) {
  const bool initial = RenderUsesMMX();
  std::vector<std::uint32_t> results[2];
  for (int pass = 0; pass < 2; ++pass) {
    SetRenderOption(DXR_OPTION_MMX, pass);
    EXPECT_EQ(RenderUsesMMX(), pass == 1 && __builtin_cpu_supports("mmx"));
    Buffer src = Columns(16, 2);
    Buffer dst = Rgb565(8, 2);
    dst.Fill(0x1234);
    BlendCopyRect(dst.surface, src.surface, TDXRRect{0, 0, 8, 2}, TDXRRect{0, 0, 16, 2}, 10, 77, false, 0);
    for (int x = 0; x < 8; ++x) results[pass].push_back(dst.Get(x, 1));
  }
  EXPECT_EQ(results[0], results[1]);
  SetRenderOption(DXR_OPTION_MMX, initial);
}

}  // namespace

namespace {

TEST(DXRBlendCopyRect, IndexedSurfacesCopyTheirIndexes) {
  std::vector<std::uint8_t> from = {0, 7, 200, 0}, to = {9, 9, 9, 9};
  TDXRSurface src{}, dst{};
  MakeIndexedSurface(src, 4, 1, 8, from.data(), 4, 0xFF, 0);
  MakeIndexedSurface(dst, 4, 1, 8, to.data(), 4, 0xFF, 0);
  BlendCopyRect(dst, src, TDXRRect{0, 0, 4, 1}, TDXRRect{0, 0, 4, 1}, 1, 255, true, 0);
  EXPECT_EQ(to, (std::vector<std::uint8_t>{9, 7, 200, 9}));
  // A 4-bit source into an 8-bit destination: the index itself, leftmost pixel in the high half.
  std::vector<std::uint8_t> nibbles = {0x3C, 0x00};
  TDXRSurface small{};
  MakeIndexedSurface(small, 2, 1, 4, nibbles.data(), 4, 0x0F, 0);
  BlendCopyRect(dst, small, TDXRRect{0, 0, 2, 1}, TDXRRect{0, 0, 2, 1}, 1, 255, false, 0);
  EXPECT_EQ(to[0], 3);
  EXPECT_EQ(to[1], 12);
}

}  // namespace
