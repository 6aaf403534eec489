// TDXTextureImage: one image of a texture as the Direct3D path loads it into a texture surface.
// Either palette-indexed (type 0: 1, 2, 4 or 8 bits per pixel, an index mask and 256 palette
// entries) or RGB (type 1: 8, 16, 24 or 32 bits per pixel and four channel masks: red, green,
// blue, alpha). Rows are stored top row first, Pitch bytes apart; pixels of fewer than 8 bits
// fill each byte from its most significant bit. An image may carry sub-images: its own smaller
// mip levels, or an alpha image whose values give its alpha.
//
// Pure C++ (no Win32), so that the "dxt:" reader that fills it can be fuzzed natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dx/pixel_format.h"

constexpr int DXTPaletteImage = 0;
constexpr int DXTRGBImage = 1;

// What a sub-image is to its parent.
enum class TDXTextureImageKind : std::uint32_t { MipLevel = 0, AlphaImage = 1 };

// One colour channel of an RGB image: its mask, and the run of set bits that starts at the
// mask's lowest set bit (0 bits: the channel is absent).
struct TDXTextureImageChannel {
  std::uint32_t Mask = 0;
  int BitCount = 0;
  int Shift = 0;
};

// A colour with 8-bit channels.
struct TDXTColor {
  std::uint8_t Red = 0, Green = 0, Blue = 0, Alpha = 255;
  bool operator==(const TDXTColor& o) const {
    return Red == o.Red && Green == o.Green && Blue == o.Blue && Alpha == o.Alpha;
  }
};

// The most pixel memory one image may hold: 256 MiB (an 8192 x 8192 picture of 32 bits). Larger
// sizes in data are taken as damage.
constexpr std::int64_t MaxDXTImageBytes = std::int64_t(1) << 28;

// The row pitch an image of this layout needs: Pitch itself, or for Pitch 0 the rows rounded up to
// whole 32-bit words. -1 when the layout is impossible: an unknown type, a bit count the type does
// not hold, a width or height below 1, a pitch shorter than a row, or more than MaxDXTImageBytes.
std::int64_t DXTImagePitch(int ImageType, std::int64_t Width, std::int64_t Height, int BitCount, std::int64_t Pitch);

class TDXTextureImage {
 public:
  TDXTextureImage() = default;
  TDXTextureImage(const TDXTextureImage&) = delete;
  TDXTextureImage& operator=(const TDXTextureImage&) = delete;

  // Back to an empty image: no pixels, no sub-images, no name, not transparent.
  void Clear();
  // New zeroed pixels for this layout (see DXTImagePitch; Pitch 0 computes it). Raises
  // std::invalid_argument for an impossible layout. Sub-images are kept.
  void SetSize(int ImageType, int Width, int Height, int BitCount, int Pitch = 0);

  int ImageType() const { return imageType_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitCount() const { return bitCount_; }
  int Pitch() const { return pitch_; }
  bool Empty() const { return pixels_.empty(); }

  // Row Y, 0 the top row; nullptr outside the image.
  std::uint8_t* ScanLine(int Y);
  const std::uint8_t* ScanLine(int Y) const;
  // The raw pixel value (a palette index before the index mask, or the packed RGB word); 0
  // outside the image, where writes are ignored.
  std::uint32_t Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, std::uint32_t Value);

  // Palette images: the index mask (applied when a pixel is read as a colour) and the palette.
  std::uint32_t IndexMask = 0xFF;
  TRGBQuads Palette{};

  // RGB images: red, green, blue and alpha.
  const TDXTextureImageChannel& Channel(int Index) const { return channels_[Index]; }
  void SetChannelMasks(std::uint32_t Red, std::uint32_t Green, std::uint32_t Blue, std::uint32_t Alpha);
  bool HasAlphaChannel() const { return imageType_ == DXTRGBImage && channels_[3].BitCount > 0; }

  // The colour of a pixel. Palette images read the entry at (index and IndexMask), alpha 255;
  // RGB images widen each channel to 8 bits by repeating its top bits, alpha 255 without an alpha
  // channel. An alpha image among the sub-images gives the alpha instead: the green of its colour
  // (the grey level of a grey picture) at the same place, scaled to the alpha image's size.
  TDXTColor PixelColor(int X, int Y) const;
  // The pixel value nearest to a colour: for palette images the first of the reachable entries
  // (2^bit count) with the smallest sum of squared red, green and blue differences; for RGB images
  // each channel's top bits put through its mask.
  std::uint32_t ColorToPixel(const TDXTColor& Color) const;
  void SetPixelColor(int X, int Y, const TDXTColor& Color) { SetPixel(X, Y, ColorToPixel(Color)); }

  // Transparency: TransparentColor is a framework colour (red in the low byte).
  bool Transparent = false;
  std::uint32_t TransparentColor = 0;
  std::string Name;

  // The image's place among its parent's sub-images, and a second value stored with it in the
  // file (kept, not used).
  TDXTextureImageKind Kind = TDXTextureImageKind::MipLevel;
  std::uint32_t Level = 0;

  // Sub-images in order; counted and found by kind and position among that kind.
  TDXTextureImage& AddSubImage(TDXTextureImageKind Kind);
  void AddSubImage(std::unique_ptr<TDXTextureImage> Image);
  int SubImageCount() const { return static_cast<int>(subImages_.size()); }
  int SubImageCount(TDXTextureImageKind Kind) const;
  // nullptr when there is no such sub-image.
  TDXTextureImage* SubImage(TDXTextureImageKind Kind, int Index) const;

 private:
  int imageType_ = DXTRGBImage;
  int width_ = 0;
  int height_ = 0;
  int bitCount_ = 0;
  int pitch_ = 0;
  std::vector<std::uint8_t> pixels_;
  TDXTextureImageChannel channels_[4];
  std::vector<std::unique_ptr<TDXTextureImage>> subImages_;
};

// One pixel of a texture-image row: 1, 2 and 4 bits fill each byte from its most significant
// bit; 16, 24 and 32 bits are little-endian values (24 bits: the low byte first).
std::uint32_t ReadTexturePixel(const std::uint8_t* Row, int X, int BitCount);
void WriteTexturePixel(std::uint8_t* Row, int X, int BitCount, std::uint32_t Value);

// A channel value of BitCount bits widened to 8 bits (its top bits repeated below it; wider
// channels keep their top 8 bits), and an 8-bit value narrowed to BitCount bits (its top bits;
// wider channels repeat the value below it).
std::uint32_t WidenChannel(std::uint32_t Value, int BitCount);
std::uint32_t NarrowChannel(std::uint32_t Value, int BitCount);
// The channel description of a mask.
TDXTextureImageChannel DescribeChannel(std::uint32_t Mask);
