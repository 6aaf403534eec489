// Composing texture images channel by channel from pictures.
#include "gtest_win.h"

#include <string>

#include "dx/dib.h"
#include "dx/dxt_base.h"

namespace {

// A 24-bit picture whose pixel (x, y) has red 10 + 40x + y, green 200 - 30x - 7y, blue 5 + 60y.
void Paint(TDIB& Picture, int Width, int Height) {
  Picture.SetSize(Width, Height, 24);
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      Picture.SetPixels(X, Y, (10 + 40 * X + Y) | ((200 - 30 * X - 7 * Y) << 8) | ((5 + 60 * Y) << 16));
}

TEST(DXTBase, OnePictureInFiveSixFive) {
  TDIB Picture;
  Paint(Picture, 3, 2);
  TDXTBase Base;
  Base.SetChannel(dxtRed, &Picture, "R5");
  Base.SetChannel(dxtGreen, nullptr, "g6");
  Base.SetChannel(dxtBlue, nullptr, "B5");
  TDXTextureImage Image;
  Base.Build(Image);
  EXPECT_EQ(Image.ImageType(), DXTRGBImage);
  EXPECT_EQ(Image.BitCount(), 16);
  EXPECT_EQ(Image.Channel(0).Mask, 0xF800u);
  EXPECT_EQ(Image.Channel(1).Mask, 0x07E0u);
  EXPECT_EQ(Image.Channel(2).Mask, 0x001Fu);
  EXPECT_FALSE(Image.HasAlphaChannel());
  // (2, 1): red 91 -> 11, green 133 -> 33, blue 65 -> 8.
  EXPECT_EQ(Image.Pixel(2, 1), (11u << 11) | (33u << 5) | 8u);
  EXPECT_EQ(Image.SubImageCount(), 0);
}

TEST(DXTBase, ChannelsFromSeveralPicturesLuminanceAndAlpha) {
  TDIB Colour, Grey;
  Paint(Colour, 2, 2);
  Grey.SetSize(1, 1, 24);
  Grey.SetPixels(0, 0, 0x102030);  // red 0x30, green 0x20, blue 0x10 everywhere once resized
  TDXTBase Base;
  Base.SetChannel(dxtRed, &Colour, "G");
  Base.SetChannel(dxtGreen, &Grey, "Y");
  Base.SetChannel(dxtBlue, &Colour, "N");
  Base.SetChannel(dxtAlpha, &Colour, "R4");
  TDXTextureImage Image;
  Base.Build(Image);
  // Green in bits 0-7, red in 8-15, alpha in 16-19: 20 bits held in 24.
  EXPECT_EQ(Image.BitCount(), 24);
  EXPECT_EQ(Image.Channel(1).Mask, 0xFFu);
  EXPECT_EQ(Image.Channel(0).Mask, 0xFF00u);
  EXPECT_EQ(Image.Channel(2).Mask, 0u);
  EXPECT_EQ(Image.Channel(3).Mask, 0xF0000u);
  // Luminance of (0x30, 0x20, 0x10): (48 x 299 + 32 x 587 + 16 x 114 + 500) / 1000 = 35.
  // (1, 1): red from green 163, alpha from red 51 -> 3.
  EXPECT_EQ(Image.Pixel(1, 1), (3u << 16) | (163u << 8) | 35u);
  EXPECT_EQ(Image.Pixel(0, 0), (0u << 16) | (200u << 8) | 35u);
}

TEST(DXTBase, MipLevelsHalveDownToOnePixel) {
  TDIB Picture;
  Paint(Picture, 4, 2);
  TDXTBase Base;
  Base.SetChannel(dxtRed, &Picture, "R");
  Base.SetChannel(dxtGreen, &Picture, "N");
  Base.SetChannel(dxtBlue, &Picture, "N");
  Base.MipMaps = true;
  Base.MipMapFilter = 0;
  TDXTextureImage Image;
  Base.Build(Image);
  EXPECT_EQ(Image.BitCount(), 8);
  ASSERT_EQ(Image.SubImageCount(TDXTextureImageKind::MipLevel), 2);
  const TDXTextureImage* Half = Image.SubImage(TDXTextureImageKind::MipLevel, 0);
  const TDXTextureImage* One = Image.SubImage(TDXTextureImageKind::MipLevel, 1);
  EXPECT_EQ(Half->Width(), 2);
  EXPECT_EQ(Half->Height(), 1);
  EXPECT_EQ(Half->Level, 1u);
  EXPECT_EQ(One->Width(), 1);
  EXPECT_EQ(One->Height(), 1);
  EXPECT_EQ(One->Level, 2u);
  // Red runs 10, 50, 90, 130 on the top row and one more below. Box-filtered across to two
  // columns (a third each of columns 1, 0, 1 and of 2, 3, 3): 36.67 -> 37 and 116.67 -> 117 on
  // top, 38 and 118 below; then the two rows averaged: 37.5 -> 38, 117.5 -> 118.
  EXPECT_EQ(Image.Pixel(3, 1), 131u);
  EXPECT_EQ(Half->Pixel(0, 0), 38u);
  EXPECT_EQ(Half->Pixel(1, 0), 118u);
}

TEST(DXTBase, WrongDescriptionsAndMissingPicturesAreRefused) {
  TDIB Picture;
  Paint(Picture, 1, 1);
  TDXTBase Base;
  const struct {
    const char* Type;
    const char* Message;
  } Wrong[] = {{"Q", "Invalid channel type(Q)"}, {"x8", "Invalid channel type(x)"}, {"R9", "Invalid channel type(R9)"},
               {"G0", "Invalid channel type(G0)"}, {"B12", "Invalid channel type(B12)"}, {"", "Invalid channel type()"}};
  for (const auto& W : Wrong) {
    try {
      Base.SetChannel(dxtRed, &Picture, W.Type);
      ADD_FAILURE() << W.Type << " was taken";
    } catch (const EDXTBaseError& Error) {
      EXPECT_EQ(Error.Message(), W.Message);
    }
  }
  TDXTextureImage Image;
  TDXTBase NoPicture;
  NoPicture.SetChannel(dxtRed, nullptr, "R");
  try {
    NoPicture.Build(Image);
    ADD_FAILURE() << "built without a picture";
  } catch (const EDXTBaseError& Error) {
    EXPECT_EQ(Error.Message(), "No image found");
  }
  TDXTBase NoChannel;
  for (TDXTBaseChannel C : {dxtRed, dxtGreen, dxtBlue, dxtAlpha}) NoChannel.SetChannel(C, &Picture, "N");
  EXPECT_THROW(NoChannel.Build(Image), EDXTBaseError);
}

}  // namespace
