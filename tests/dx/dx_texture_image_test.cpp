// Texture images: the "dxt:" reader on files built byte by byte, the colour arithmetic of palette
// and RGB images, and the loaders (the registered list, BMP files, pictures).
#include "gtest_win.h"

#include <cstdint>
#include <string>
#include <vector>

#include "dx/dib.h"
#include "dx/dx_texture_image.h"
#include "dx/dx_texture_image_loaders.h"
#include "dx/dxt_format.h"
#include "framework/streams.h"

#include "dib_test_support.h"

namespace {

using dxtest::Bytes;
using dxtest::Put32;
using dxtest::operator+;

// A chunk is a 32-bit id, a 32-bit size that counts the body alone, then the body. With an empty
// body it is therefore 8 bytes long, which is the length the tests below cut off to drop an end
// chunk.
Bytes Chunk(std::uint32_t Id, const Bytes& Body) {
  Bytes B;
  Put32(B, Id);
  Put32(B, static_cast<std::uint32_t>(Body.size()));
  return B + Body;
}

Bytes DWords(std::initializer_list<std::uint32_t> Values) {
  Bytes B;
  for (std::uint32_t V : Values) Put32(B, V);
  return B;
}

// One type byte and four 32-bit values, 17 bytes in all. A pitch of 0 leaves the reader to work
// out the row length itself.
Bytes Header(int Type, std::uint32_t Width, std::uint32_t Height, std::uint32_t Bits, std::uint32_t Pitch) {
  return Bytes{static_cast<std::uint8_t>(Type)} + DWords({Width, Height, Bits, Pitch});
}

// Index mask, 4 unused bytes, then 256 entries whose bytes all differ from their neighbours'.
Bytes PaletteBlock(std::uint32_t IndexMask) {
  // Each entry is stored as blue, green, red and a zero. The casts wrap at 256: entry 12 becomes
  // 84, 157 and 94, because 12 * 29 + 2 = 350 and 350 - 256 = 94.
  Bytes B = DWords({IndexMask, 0xDEADBEEF});
  for (int I = 0; I < 256; ++I) {
    B.push_back(static_cast<std::uint8_t>(I * 7));
    B.push_back(static_cast<std::uint8_t>(I * 13 + 1));
    B.push_back(static_cast<std::uint8_t>(I * 29 + 2));
    B.push_back(0);
  }
  return B;
}

// The compression number comes before the rows inside the same chunk, and 0 means the rows are
// stored as they are. Row padding is not added here, so the caller must supply it.
Bytes Pixels(const Bytes& Rows, std::uint32_t Compression = 0) { return Chunk(258, DWords({Compression}) + Rows); }
// An empty chunk 1 closes a block, so whatever belongs to the image has to be joined on before
// this call.
Bytes Block(const Bytes& Chunks) { return Chunks + Chunk(1, {}); }
// A nested image is wrapped exactly as the top-level one is in File: chunk 2, the number 256, then
// the block.
Bytes SubImage(const Bytes& BlockBytes) { return Chunk(2, DWords({256}) + BlockBytes); }
// The signature takes 5 bytes and the version 4, so with nothing in Before the first chunk starts
// at offset 9. The damage cases slice a good file at 5 and 9 for that reason.
Bytes File(const Bytes& BlockBytes, const Bytes& Before = {}) {
  return Bytes{'d', 'x', 't', ':', 0} + DWords({256}) + Before + Chunk(2, DWords({256}) + BlockBytes) + Chunk(0, {});
}

// The masks stand in the order red, green, blue, alpha; a zero mask means the channel is absent.
Bytes RGB565Header(std::uint32_t Width, std::uint32_t Height, std::uint32_t Pitch = 0) {
  return Header(1, Width, Height, 16, Pitch) + DWords({0xF800, 0x07E0, 0x001F, 0});
}

// 5 x 3 at 4 bits (rows of 3 bytes padded to 4), named "cells", transparent magenta.
Bytes PaletteFile() {
  // The name ends at the zero, so the trailing x must not show up in it.
  Bytes Name{'c', 'e', 'l', 'l', 's', 0, 'x'};
  // The header chunk has to come before the pixels. In the rows, the low half of each third byte
  // lies past the width of 5, and 0xAA, 0xBB and 0xCC are padding that would surface as pixels if
  // the pitch were wrong.
  return File(Block(Chunk(257, Header(0, 5, 3, 4, 0) + PaletteBlock(0x0F)) + Chunk(260, Name) +
                    Chunk(261, Bytes{1} + DWords({0x00FF00FF})) +
                    Pixels(Bytes{0x12, 0x34, 0x50, 0xAA, 0x67, 0x89, 0xA0, 0xBB, 0xBC, 0xDE, 0xF0, 0xCC})));
}

void Read(const Bytes& Data, TDXTextureImage& Image) { ReadDXTFile(Data.data(), Data.size(), Image); }

// Success gives the text "read", so good and damaged files can share one table of expected
// strings. An exception of another type is not caught here and fails the test.
std::string ErrorOf(const Bytes& Data) {
  TDXTextureImage Image;
  try {
    Read(Data, Image);
  } catch (const EDXTFormatError& Error) {
    return Error.what();
  }
  return "read";
}

TEST(DXTFile, APaletteImageWithItsNameAndTransparency) {
  TDXTextureImage Image;
  Read(PaletteFile(), Image);
  EXPECT_EQ(Image.ImageType(), DXTPaletteImage);
  EXPECT_EQ(Image.Width(), 5);
  EXPECT_EQ(Image.Height(), 3);
  EXPECT_EQ(Image.BitCount(), 4);
  // The header said 0: 5 pixels of 4 bits are 20 bits, so 3 bytes, rounded up to 4.
  EXPECT_EQ(Image.Pitch(), 4);
  EXPECT_EQ(Image.IndexMask, 0x0Fu);
  EXPECT_EQ(Image.Name, "cells");
  EXPECT_TRUE(Image.Transparent);
  EXPECT_EQ(Image.TransparentColor, 0x00FF00FFu);
  // The leftmost pixel of a byte is its high half; rows start at their own pitch.
  EXPECT_EQ(Image.Pixel(0, 0), 1u);
  EXPECT_EQ(Image.Pixel(1, 0), 2u);
  EXPECT_EQ(Image.Pixel(4, 0), 5u);
  EXPECT_EQ(Image.Pixel(0, 1), 6u);
  // Row 2 starts at byte 2 * 4 = 8 with 0xBC 0xDE; pixel 3 is the low half of the second byte.
  EXPECT_EQ(Image.Pixel(3, 2), 0xEu);
  EXPECT_EQ(Image.Pixel(5, 0), 0u);  // outside
  const TDXTColor Entry = Image.PixelColor(1, 2);  // index 0xC
  EXPECT_EQ(Entry.Blue, static_cast<std::uint8_t>(12 * 7));
  EXPECT_EQ(Entry.Green, static_cast<std::uint8_t>(12 * 13 + 1));
  EXPECT_EQ(Entry.Red, static_cast<std::uint8_t>(12 * 29 + 2));
  // Palette entries carry no alpha here, so the colour comes back opaque.
  EXPECT_EQ(Entry.Alpha, 255);
}

TEST(DXTFile, MipLevelsAndAnAlphaImageAreSubImagesFoundByKind) {
  // Chunk 259 holds the kind and the level, and kind 1 is the alpha image. Its only non-empty mask
  // is the green one, so the alpha values 0x40 and 0xC0 are found there.
  const Bytes Alpha = Block(Chunk(259, DWords({1, 0})) + Chunk(257, Header(1, 2, 1, 8, 0) + DWords({0, 0xFF, 0, 0})) +
                            Pixels(Bytes{0x40, 0xC0, 0, 0}));
  const Bytes Level1 = Block(Chunk(259, DWords({0, 1})) + Chunk(257, RGB565Header(2, 1)) +
                             Pixels(Bytes{0x1F, 0x00, 0xE0, 0x07}));
  // Without a chunk 259 the sub-image counts as a mip level, which is why two of them are expected
  // below.
  const Bytes Level2 = Block(Chunk(257, RGB565Header(1, 1)) + Pixels(Bytes{0x00, 0xF8, 0, 0}));
  // The base is 4 x 2 with a pitch of 10 (two bytes of padding per row).
  const Bytes Base = Chunk(257, RGB565Header(4, 2, 10)) +
                     Pixels(Bytes{0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF, 0x99, 0x99,
                                  0x10, 0x84, 0x00, 0x00, 0x08, 0x42, 0xEF, 0x7B, 0x77, 0x77});
  TDXTextureImage Image;
  // Chunks 77 and 999 are ids the reader does not know; it must step over them by their size, both
  // before the image and between sub-images.
  Read(File(Block(Base + SubImage(Level1) + SubImage(Alpha) + Chunk(999, Bytes{1, 2, 3}) + SubImage(Level2)),
            Chunk(77, Bytes{9, 9})),
       Image);
  EXPECT_EQ(Image.Pitch(), 10);
  EXPECT_EQ(Image.SubImageCount(), 3);
  EXPECT_EQ(Image.SubImageCount(TDXTextureImageKind::MipLevel), 2);
  EXPECT_EQ(Image.SubImageCount(TDXTextureImageKind::AlphaImage), 1);
  // This has to stop the test on failure, since the following lines dereference the result.
  ASSERT_NE(Image.SubImage(TDXTextureImageKind::MipLevel, 1), nullptr);
  EXPECT_EQ(Image.SubImage(TDXTextureImageKind::MipLevel, 0)->Width(), 2);
  EXPECT_EQ(Image.SubImage(TDXTextureImageKind::MipLevel, 0)->Level, 1u);
  EXPECT_EQ(Image.SubImage(TDXTextureImageKind::MipLevel, 1)->Width(), 1);
  EXPECT_EQ(Image.SubImage(TDXTextureImageKind::MipLevel, 2), nullptr);
  EXPECT_EQ(Image.SubImage(TDXTextureImageKind::AlphaImage, 0)->Width(), 2);

  // 5-6-5 channels widen by repeating their top bits; the alpha image (half as wide) gives alpha.
  const TDXTColor Red = Image.PixelColor(0, 0);
  // Red 31 of 31 widens to 255. Base column 0 maps to alpha column 0, giving 0x40.
  EXPECT_EQ(Red, (TDXTColor{255, 0, 0, 0x40}));
  // Column 2 of 4 maps to column 2 * 2 / 4 = 1 of the alpha image, hence 0xC0.
  const TDXTColor Blue = Image.PixelColor(2, 0);
  EXPECT_EQ(Blue, (TDXTColor{0, 0, 255, 0xC0}));
  // Five-bit 16 is 10000 and widens to 10000100, 0x84; six-bit 32 is 100000 and widens to
  // 10000010, 0x82. Row 1 of 2 falls on the single row of the alpha image.
  const TDXTColor Grey = Image.PixelColor(0, 1);  // 0x8410: 16, 32, 16
  EXPECT_EQ(Grey, (TDXTColor{0x84, 0x82, 0x84, 0x40}));
  const TDXTColor Mid = Image.PixelColor(3, 1);  // 0x7BEF: 15, 31, 15
  EXPECT_EQ(Mid, (TDXTColor{0x7B, 0x7D, 0x7B, 0xC0}));
}

TEST(DXTFile, DamagedFilesAreRefused) {
  const std::string Invalid = "DXT file is invalid";
  const Bytes Good = PaletteFile();
  // Exactly the size a 5 x 3 image at 4 bits needs, 3 rows of 4 bytes, so cases using it fail for
  // their own defect and not for missing pixels.
  const Bytes Rows12(12, 0x11);
  const Bytes PaletteHeader = Chunk(257, Header(0, 5, 3, 4, 0) + PaletteBlock(0x0F));
  // The innermost block is already one level, so wrapping it MaxDXTNesting times gives one level
  // too many; Shallow is wrapped once less and lands on the limit.
  Bytes Deep = Block(Chunk(257, RGB565Header(1, 1)) + Pixels(Bytes{0, 0, 0, 0}));
  for (int I = 0; I < MaxDXTNesting; ++I) Deep = Block(Chunk(257, RGB565Header(1, 1)) + Pixels(Bytes{0, 0, 0, 0}) + SubImage(Deep));
  // Sixteen levels of blocks are read; seventeen are refused.
  Bytes Shallow = Block(Chunk(257, RGB565Header(1, 1)) + Pixels(Bytes{0, 0, 0, 0}));
  for (int I = 0; I < MaxDXTNesting - 1; ++I)
    Shallow = Block(Chunk(257, RGB565Header(1, 1)) + Pixels(Bytes{0, 0, 0, 0}) + SubImage(Shallow));
  // Most cases change one thing in a valid file. Some sit right at a boundary: 11 pixel bytes are
  // one short of 12, and masks 0xF800 and 0x0FE0 share only bit 11. At 16 bits, 16384 x 8193 is
  // one row above 256 MiB, while 8192 x 8192 at 32 bits is exactly 256 MiB and is refused because
  // only 64 bytes follow. The compression number is reported as signed, so 0xFFFFFFFB reads as -5.
  const struct {
    const char* What;
    Bytes Data;
    std::string Expected;
  } Cases[] = {
      {"good", Good, "read"},
      {"nesting at the limit", File(Shallow), "read"},
      {"empty", Bytes{}, Invalid},
      {"no zero after the signature", Bytes{'d', 'x', 't', ':', 'x'} + Bytes(Good.begin() + 5, Good.end()), Invalid},
      {"another signature", Bytes{'d', 'x', 't', ';', 0} + Bytes(Good.begin() + 5, Good.end()), Invalid},
      {"version 255", Bytes{'d', 'x', 't', ':', 0} + DWords({255}) + Bytes(Good.begin() + 9, Good.end()), Invalid},
      {"cut in the version", Bytes(Good.begin(), Good.begin() + 7), Invalid},
      {"cut before the end chunk", Bytes(Good.begin(), Good.end() - 8), Invalid},
      {"cut inside the end chunk", Bytes(Good.begin(), Good.end() - 3), Invalid},
      {"a chunk longer than the file", Bytes{'d', 'x', 't', ':', 0} + DWords({256, 2, 1000, 256}), Invalid},
      {"no image block", Bytes{'d', 'x', 't', ':', 0} + DWords({256}) + Chunk(2, DWords({255})) + Chunk(0, {}),
       Invalid},
      {"image type 2", File(Block(Chunk(257, Header(2, 5, 3, 4, 0) + PaletteBlock(15)) + Pixels(Rows12))), Invalid},
      {"a 16-bit palette", File(Block(Chunk(257, Header(0, 5, 3, 16, 0) + PaletteBlock(15)) + Pixels(Rows12))),
       Invalid},
      {"a 4-bit RGB image", File(Block(Chunk(257, Header(1, 1, 1, 4, 0) + DWords({8, 4, 2, 1})) + Pixels(Bytes(4)))),
       Invalid},
      {"width 0", File(Block(Chunk(257, Header(0, 0, 3, 4, 0) + PaletteBlock(15)) + Pixels(Rows12))), Invalid},
      {"a pitch shorter than a row", File(Block(Chunk(257, Header(0, 5, 3, 4, 2) + PaletteBlock(15)) + Pixels(Rows12))),
       Invalid},
      {"a palette cut short", File(Block(Chunk(257, Header(0, 5, 3, 4, 0) + DWords({15})) + Pixels(Rows12))), Invalid},
      {"masks cut short", File(Block(Chunk(257, Header(1, 1, 1, 16, 0) + DWords({0xF800})) + Pixels(Bytes(4)))),
       Invalid},
      {"a mask outside the pixel", File(Block(Chunk(257, Header(1, 1, 1, 16, 0) + DWords({0x1F0000, 0x7E0, 0x1F, 0})) +
                                               Pixels(Bytes(4)))),
       Invalid},
      {"two channels sharing bits", File(Block(Chunk(257, Header(1, 1, 1, 16, 0) + DWords({0xF800, 0x0FE0, 0x1F, 0})) +
                                                Pixels(Bytes(4)))),
       Invalid},
      {"pixels short of a row", File(Block(PaletteHeader + Pixels(Bytes(11)))), Invalid},
      {"pixels before the header", File(Block(Pixels(Rows12) + PaletteHeader)), Invalid},
      {"no pixels", File(Block(PaletteHeader)), Invalid},
      {"two headers", File(Block(PaletteHeader + PaletteHeader + Pixels(Rows12))), Invalid},
      {"a sub-image of kind 2", File(Block(PaletteHeader + Pixels(Rows12) + SubImage(Block(Chunk(259, DWords({2, 0})) +
                                                                                           Chunk(257, RGB565Header(1, 1)) +
                                                                                           Pixels(Bytes(4)))))),
       Invalid},
      {"a damaged sub-image", File(Block(PaletteHeader + Pixels(Rows12) + SubImage(Block(Chunk(257, RGB565Header(1, 1)))))),
       Invalid},
      {"a block without its end", Bytes{'d', 'x', 't', ':', 0} + DWords({256}) +
                                      Chunk(2, DWords({256}) + PaletteHeader + Pixels(Rows12)) + Chunk(0, {}),
       Invalid},
      {"nesting too deep", File(Deep), Invalid},
      {"compression 1", File(Block(PaletteHeader + Pixels(Rows12, 1))), "Decompression error (1)"},
      {"compression -5", File(Block(PaletteHeader + Pixels(Rows12, 0xFFFFFFFB))), "Decompression error (-5)"},
      {"a huge picture without its bytes",
       File(Block(Chunk(257, Header(1, 8192, 8192, 32, 0) + DWords({0xFF0000, 0xFF00, 0xFF, 0})) + Pixels(Bytes(64)))),
       Invalid},
      {"a picture above 256 MiB", File(Block(Chunk(257, Header(1, 16384, 8193, 16, 0) + DWords({0xF800, 0x7E0, 0x1F, 0})) +
                                             Pixels(Bytes(64)))),
       Invalid},
  };
  // A mismatch prints the name of its case and the loop goes on to the rest.
  for (const auto& C : Cases) EXPECT_EQ(ErrorOf(C.Data), C.Expected) << C.What;
}

TEST(DXTFile, TheFirstImageBlockIsTheImage) {
  const Bytes Second = Block(Chunk(257, RGB565Header(1, 1)) + Pixels(Bytes{1, 2, 3, 4}));
  Bytes Data = PaletteFile();
  Data.resize(Data.size() - 8);  // without the end chunk
  // The second block is valid in itself, so only its position can rule it out. The byte after the
  // end chunk must not disturb the read.
  Data = Data + Chunk(2, DWords({256}) + Second) + Chunk(0, {}) + Bytes{0xAB};
  TDXTextureImage Image;
  Read(Data, Image);
  EXPECT_EQ(Image.ImageType(), DXTPaletteImage);
  EXPECT_EQ(Image.SubImageCount(), 0);
}

TEST(DXTTextureImage, PaletteColoursGoToTheNearestReachableEntryTheFirstOnTies) {
  TDXTextureImage Image;
  // Two bits per pixel limit the search to entries 0 to 3.
  Image.SetSize(DXTPaletteImage, 2, 1, 2);  // four entries reachable
  Image.Palette[0] = TRGBQuad{0, 0, 0, 0};
  Image.Palette[1] = TRGBQuad{100, 100, 100, 0};
  Image.Palette[2] = TRGBQuad{110, 90, 100, 0};  // red 100, green 90, blue 110
  Image.Palette[3] = TRGBQuad{100, 100, 100, 0};  // the same as entry 1: never chosen
  Image.Palette[9] = TRGBQuad{1, 2, 3, 0};       // unreachable with 2 bits
  // Entry 9 matches this colour exactly but cannot be stored in 2 bits, so black at a squared
  // distance of 9 + 4 + 1 = 14 wins.
  EXPECT_EQ(Image.ColorToPixel(TDXTColor{3, 2, 1, 255}), 0u);
  EXPECT_EQ(Image.ColorToPixel(TDXTColor{100, 100, 100, 0}), 1u);
  // Distances are sums of squares: entry 1 gives 0 + 25 + 25 and entry 2 gives the same.
  EXPECT_EQ(Image.ColorToPixel(TDXTColor{100, 95, 105, 255}), 1u);  // 1: 50, 2: 50 -> the first
  EXPECT_EQ(Image.ColorToPixel(TDXTColor{100, 90, 110, 255}), 2u);
  Image.SetPixelColor(1, 0, TDXTColor{101, 89, 111, 255});
  EXPECT_EQ(Image.Pixel(1, 0), 2u);
  // Both pixels share one byte at 2 bits each, so writing the second must leave the bits of the
  // first alone.
  EXPECT_EQ(Image.Pixel(0, 0), 0u);
}

TEST(DXTTextureImage, RGBColoursGoThroughTheMasks) {
  TDXTextureImage Image;
  Image.SetSize(DXTRGBImage, 1, 1, 16);
  Image.SetChannelMasks(0x0F00, 0x00F0, 0x000F, 0xF000);  // 4-4-4-4
  // Each channel keeps its top four bits, A, C, E and 1, and moves them under its mask; alpha
  // lands in the highest four.
  EXPECT_EQ(Image.ColorToPixel(TDXTColor{0xAB, 0xCD, 0xEF, 0x12}), 0x1ACEu);
  Image.SetPixelColor(0, 0, TDXTColor{0xAB, 0xCD, 0xEF, 0x12});
  EXPECT_EQ(Image.PixelColor(0, 0), (TDXTColor{0xAA, 0xCC, 0xEE, 0x11}));
  EXPECT_TRUE(Image.HasAlphaChannel());
  EXPECT_THROW(Image.SetSize(DXTRGBImage, 1, 1, 4), std::invalid_argument);
  // Narrow values repeat their bits from the top: 101 becomes 10110110, 0xB6. Values wider than 8
  // bits lose their low bits: 0x201 is 1000000001 and leaves 10000000, 0x80.
  const struct {
    std::uint32_t Value;
    int Bits;
    std::uint32_t Wide;
  } Widen[] = {{1, 1, 0xFF}, {0x15, 5, 0xAD}, {0x2A, 6, 0xAA}, {0x5, 3, 0xB6}, {0x3FF, 10, 0xFF}, {0x201, 10, 0x80}};
  for (const auto& W : Widen) EXPECT_EQ(WidenChannel(W.Value, W.Bits), W.Wide) << W.Value << "/" << W.Bits;
  EXPECT_EQ(NarrowChannel(0xAD, 5), 0x15u);
  // Going to more than 8 bits repeats the top bits as well, so 0xAB gains a final A.
  EXPECT_EQ(NarrowChannel(0xAB, 12), 0xABAu);
  EXPECT_EQ(DescribeChannel(0x07E0).Shift, 5);
  EXPECT_EQ(DescribeChannel(0x07E0).BitCount, 6);
}

// ---------------------------------------------------------------------------------------------
// Loaders

TMemoryStream* StreamOf(const Bytes& Data, int Lead = 0) {
  // Lead puts filler bytes before the data and leaves the stream positioned after them, so a
  // loader that reads from offset 0 instead of the current position fails. The caller owns the
  // returned stream.
  auto* Stream = new TMemoryStream;
  Bytes All(static_cast<size_t>(Lead), 0x5A);
  All = All + Data;
  Stream->WriteBuffer(All.data(), static_cast<int32_t>(All.size()));
  Stream->SetPosition(Lead);
  return Stream;
}

TEST(DXTextureImageLoaders, EachRegisteredFormatIsRecognisedFromTheStreamPosition) {
  std::unique_ptr<TMemoryStream> Dxt(StreamOf(PaletteFile(), 3));
  TDXTextureImage Image;
  LoadDXTextureImage(Image, *Dxt);
  EXPECT_EQ(Image.Name, "cells");

  TDIB Picture;
  Picture.SetSize(3, 2, 24);
  Picture.SetPixels(2, 1, 0x123456);
  TMemoryStream Bmp;
  Bmp.WriteBuffer("xy", 2);
  Picture.SaveToStream(Bmp);
  Bmp.SetPosition(2);
  // The image still holds the palette file; the empty name checked next shows that a load replaces
  // the old contents.
  LoadDXTextureImage(Image, Bmp);
  EXPECT_EQ(Image.Name, "");
  EXPECT_EQ(Image.ImageType(), DXTRGBImage);
  EXPECT_EQ(Image.Width(), 3);
  // At 24 bits the lowest byte of the value given to SetPixels comes back as red, unlike the
  // 32-bit picture in the last test, where it is blue.
  EXPECT_EQ(Image.PixelColor(2, 1), (TDXTColor{0x56, 0x34, 0x12, 255}));
}

TEST(DXTextureImageLoaders, UnknownDataAreRefusedAndTheStreamPutBack) {
  std::unique_ptr<TMemoryStream> Stream(StreamOf(Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 2}, 4));
  TDXTextureImage Image;
  try {
    LoadDXTextureImage(Image, *Stream);
    ADD_FAILURE() << "unknown data were loaded";
  } catch (const EDXTextureImageError& Error) {
    EXPECT_EQ(Error.Message(), "Graphic format not suported");
  }
  // The position before the call was 4, after the filler, so going back to 0 would be wrong too.
  EXPECT_EQ(Stream->Position(), 4);
  EXPECT_TRUE(Image.Empty());

  // A damaged "dxt:" file is its loader's: its own message, not "not supported".
  Bytes Damaged = PaletteFile();
  // The two closing chunks take 16 bytes, so the cut reaches 14 bytes into the pixel chunk. The
  // signature stays whole, and the file is still recognised as "dxt:".
  Damaged.resize(Damaged.size() - 30);
  std::unique_ptr<TMemoryStream> Cut(StreamOf(Damaged));
  try {
    LoadDXTextureImage(Image, *Cut);
    ADD_FAILURE() << "a damaged file was loaded";
  } catch (const EDXTextureImageError& Error) {
    EXPECT_EQ(Error.Message(), "DXT file is invalid");
  }
  EXPECT_TRUE(Image.Empty());
}

TEST(DXTextureImageLoaders, ALoaderCanBeAddedAndTakenAway) {
  // Static storage lets the lambda count its calls without capturing anything.
  static int Calls = 0;
  const TDXTextureImageLoader Mine = [](TStream&, TDXTextureImage& Image) {
    ++Calls;
    Image.SetSize(DXTRGBImage, 7, 1, 8);
    return true;
  };
  std::unique_ptr<TMemoryStream> Stream(StreamOf(Bytes{1, 2, 3}));
  // The list outlives this test, so the loader has to be taken out again below or it could claim
  // data in later loads.
  RegisterDXTextureImageLoader(Mine);
  TDXTextureImage Image;
  LoadDXTextureImage(Image, *Stream);
  EXPECT_EQ(Image.Width(), 7);
  UnregisterDXTextureImageLoader(Mine);
  Stream->SetPosition(0);
  // The same bytes now find no loader, and the count after it shows that the removed one was not
  // asked.
  EXPECT_THROW(LoadDXTextureImage(Image, *Stream), EDXTextureImageError);
  EXPECT_EQ(Calls, 1);
}

TEST(DXTextureImageLoaders, PicturesBecomePaletteOrRGBImages) {
  TDXTextureImage Image;
  TDIB Four;
  Four.SetSize(3, 1, 4);
  Four.ColorTable[5] = TRGBQuad{9, 8, 7, 0};
  Four.UpdatePalette();
  Four.SetPixels(1, 0, 5);
  DXTextureImageFromDIB(Four, Image);
  EXPECT_EQ(Image.ImageType(), DXTPaletteImage);
  EXPECT_EQ(Image.BitCount(), 4);
  EXPECT_EQ(Image.IndexMask, 15u);
  EXPECT_EQ(Image.Pixel(1, 0), 5u);
  // The table entry was written as blue 9, green 8, red 7, so the colour reads in the opposite
  // order.
  EXPECT_EQ(Image.PixelColor(1, 0), (TDXTColor{7, 8, 9, 255}));
  EXPECT_FALSE(Image.Transparent);

  TDIB Sixteen;
  // The format is set before the size, so that the picture is created with the 5-6-5 layout.
  Sixteen.PixelFormat = PixelFormat565();
  Sixteen.SetSize(2, 2, 16);
  Sixteen.SetPixels(1, 1, 0x07E0);
  DXTextureImageFromDIB(Sixteen, Image);
  EXPECT_EQ(Image.Channel(1).Mask, 0x07E0u);
  EXPECT_EQ(Image.PixelColor(1, 1), (TDXTColor{0, 255, 0, 255}));
  EXPECT_EQ(Image.PixelColor(0, 0), (TDXTColor{0, 0, 0, 255}));

  TDIB ThirtyTwo;
  ThirtyTwo.SetSize(2, 1, 32);
  ThirtyTwo.SetPixels(0, 0, 0x80102030);
  DXTextureImageFromDIB(ThirtyTwo, Image);
  EXPECT_TRUE(Image.HasAlphaChannel());
  EXPECT_EQ(Image.PixelColor(0, 0), (TDXTColor{0x10, 0x20, 0x30, 0x80}));
  // One pixel with a non-zero top byte gives the whole picture an alpha channel, so this untouched
  // pixel becomes fully transparent.
  EXPECT_EQ(Image.PixelColor(1, 0).Alpha, 0);
  // With all top bytes zero there is no alpha channel and pixels read as opaque. The image is
  // reused, so an alpha mask left from the previous conversion would show here.
  ThirtyTwo.SetPixels(0, 0, 0x00102030);
  DXTextureImageFromDIB(ThirtyTwo, Image);
  EXPECT_FALSE(Image.HasAlphaChannel());
  EXPECT_EQ(Image.PixelColor(1, 0).Alpha, 255);
}

}  // namespace
