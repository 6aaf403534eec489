/*
 * Holds the pixels of one texture image and turns them into colours and back. SetSize checks a
 * layout through DXTImagePitch and allocates the rows; ScanLine, Pixel and SetPixel then reach
 * them by coordinates. PixelColor reads a raw value and sends it through the palette or the
 * channel masks, while ColorToPixel goes the other way. Palette, IndexMask and the channel masks
 * are set apart from the size, so they must be in place before colours are read or written.
 */
#include "dx/dx_texture_image.h"

#include <cstring>
#include <stdexcept>

std::int64_t DXTImagePitch(int ImageType, std::int64_t Width, std::int64_t Height, int BitCount, std::int64_t Pitch) {
  bool BitCountHeld;
  if (ImageType == DXTPaletteImage)
    BitCountHeld = BitCount == 1 || BitCount == 2 || BitCount == 4 || BitCount == 8;
  else if (ImageType == DXTRGBImage)
    BitCountHeld = BitCount == 8 || BitCount == 16 || BitCount == 24 || BitCount == 32;
  else
    return -1;
  if (!BitCountHeld || Width < 1 || Height < 1 || Pitch < 0) return -1;
  // Width and height come from 32-bit fields: their products fit in 64 bits.
  if (Width > MaxDXTImageBytes || Height > MaxDXTImageBytes) return -1;
  // The bytes the pixels fill, against a default pitch rounded up to 32-bit words: 5 pixels of 24
  // bits need 15 bytes and get a pitch of 16. A given pitch need not be a multiple of 4, only long
  // enough.
  const std::int64_t RowBytes = (Width * BitCount + 7) / 8;
  const std::int64_t Result = Pitch == 0 ? (Width * BitCount + 31) / 32 * 4 : Pitch;
  // The pitch is held to the limit before it is multiplied, so the product stays within 2^56.
  if (Result < RowBytes || Result > MaxDXTImageBytes || Result * Height > MaxDXTImageBytes) return -1;
  return Result;
}

// Value must have no bits above BitCount, or they would spill into the copy before; ChannelOf
// masks them off. The 5-bit value 18 (10010) becomes 1001010010 after two rounds, and dropping the
// lowest two bits leaves 10010100, 148. Full scale stays full scale: 31 gives 255.
std::uint32_t WidenChannel(std::uint32_t Value, int BitCount) {
  if (BitCount <= 0) return 0;
  if (BitCount >= 8) return (Value >> (BitCount - 8)) & 0xFF;
  // Repeat the channel's bits until eight are filled: 5 bits abcde become abcdeabc.
  std::uint32_t Result = 0;
  int Filled = 0;
  while (Filled < 8) {
    Result = (Result << BitCount) | Value;
    Filled += BitCount;
  }
  return (Result >> (Filled - 8)) & 0xFF;
}

// 200 narrowed to 5 bits is 200 >> 3 = 25. For 10 bits the byte is written twice and cut: 0x80
// becomes 0x8080, and >> 6 gives 514.
std::uint32_t NarrowChannel(std::uint32_t Value, int BitCount) {
  if (BitCount <= 0) return 0;
  Value &= 0xFF;
  if (BitCount <= 8) return Value >> (8 - BitCount);
  std::uint64_t Result = 0;
  int Filled = 0;
  while (Filled < BitCount) {
    Result = (Result << 8) | Value;
    Filled += 8;
  }
  return static_cast<std::uint32_t>(Result >> (Filled - BitCount));
}

// 0x07E0 gives Shift 5 and BitCount 6. In a mask with gaps only the lowest run counts: 0xF0F0
// gives Shift 4 and BitCount 4, while Mask keeps all its bits.
TDXTextureImageChannel DescribeChannel(std::uint32_t Mask) {
  TDXTextureImageChannel C;
  C.Mask = Mask;
  // Without a set bit the search below would run past bit 31.
  if (Mask == 0) return C;
  while (!((Mask >> C.Shift) & 1)) ++C.Shift;
  while (C.Shift + C.BitCount < 32 && ((Mask >> (C.Shift + C.BitCount)) & 1)) ++C.BitCount;
  return C;
}

// Resets the public fields too, so that a loader that gave up leaves nothing behind for the next
// one.
void TDXTextureImage::Clear() {
  imageType_ = DXTRGBImage;
  width_ = height_ = bitCount_ = pitch_ = 0;
  pixels_.clear();
  pixels_.shrink_to_fit();
  for (TDXTextureImageChannel& C : channels_) C = TDXTextureImageChannel{};
  IndexMask = 0xFF;
  Palette = TRGBQuads{};
  Transparent = false;
  TransparentColor = 0;
  Name.clear();
  Kind = TDXTextureImageKind::MipLevel;
  Level = 0;
  subImages_.clear();
}

void TDXTextureImage::SetSize(int ImageType, int Width, int Height, int BitCount, int Pitch) {
  // Checked before anything changes: an impossible layout raises and leaves the image as it was.
  const std::int64_t Effective = DXTImagePitch(ImageType, Width, Height, BitCount, Pitch);
  if (Effective < 0) throw std::invalid_argument("Texture image layout is impossible");
  pixels_.assign(static_cast<std::size_t>(Effective * Height), 0);
  imageType_ = ImageType;
  width_ = Width;
  height_ = Height;
  bitCount_ = BitCount;
  pitch_ = static_cast<int>(Effective);
}

std::uint8_t* TDXTextureImage::ScanLine(int Y) {
  // An image without pixels has height 0, so each row is refused here and pixels_ is not touched.
  if (Y < 0 || Y >= height_) return nullptr;
  return pixels_.data() + static_cast<std::size_t>(Y) * static_cast<std::size_t>(pitch_);
}

const std::uint8_t* TDXTextureImage::ScanLine(int Y) const {
  if (Y < 0 || Y >= height_) return nullptr;
  return pixels_.data() + static_cast<std::size_t>(Y) * static_cast<std::size_t>(pitch_);
}

namespace {

// Where a pixel of fewer than 8 bits lies: its byte, and how far its bits sit above bit 0 (the
// leftmost pixel in the highest bits).
struct SubBytePixel {
  int Byte;
  int Shift;
  std::uint32_t Mask;  // the pixel's bits, unshifted
};

// For X = 5 at 2 bits there are 4 pixels to a byte: byte 1, second pixel from the left, so shift 8
// - 2 * 2 = 4 and mask 3.
SubBytePixel Locate(int X, int BitCount) {
  const int PerByte = 8 / BitCount;
  return SubBytePixel{X / PerByte, 8 - BitCount * (X % PerByte + 1), (1u << BitCount) - 1};
}

}  // namespace

// Checks no bounds: the caller makes sure that X lies within the row, as Pixel does.
std::uint32_t ReadTexturePixel(const std::uint8_t* Row, int X, int BitCount) {
  switch (BitCount) {
    case 1:
    case 2:
    case 4: {
      const SubBytePixel P = Locate(X, BitCount);
      return (Row[P.Byte] >> P.Shift) & P.Mask;
    }
    case 8:
      return Row[X];
    case 16:
      return Row[2 * X] | (Row[2 * X + 1] << 8);
    case 24:
      return Row[3 * X] | (Row[3 * X + 1] << 8) | (Row[3 * X + 2] << 16);
    case 32: {
      std::uint32_t Value;
      // Copied because a row with an odd pitch need not be aligned for a 32-bit read.
      std::memcpy(&Value, Row + 4 * X, 4);
      return Value;
    }
    default:
      return 0;
  }
}

void WriteTexturePixel(std::uint8_t* Row, int X, int BitCount, std::uint32_t Value) {
  switch (BitCount) {
    case 1:
    case 2:
    case 4: {
      const SubBytePixel P = Locate(X, BitCount);
      std::uint8_t& Byte = Row[P.Byte];
      // Clears only this pixel's bits and keeps its neighbours: writing 3 to pixel 1 of a 4-bit
      // row whose byte is 0xFF leaves 0xF3.
      Byte = static_cast<std::uint8_t>((Byte & ~(P.Mask << P.Shift)) | ((Value & P.Mask) << P.Shift));
      break;
    }
    case 8:
      Row[X] = static_cast<std::uint8_t>(Value);
      break;
    case 16:
      Row[2 * X] = static_cast<std::uint8_t>(Value);
      Row[2 * X + 1] = static_cast<std::uint8_t>(Value >> 8);
      break;
    case 24:
      Row[3 * X] = static_cast<std::uint8_t>(Value);
      Row[3 * X + 1] = static_cast<std::uint8_t>(Value >> 8);
      Row[3 * X + 2] = static_cast<std::uint8_t>(Value >> 16);
      break;
    case 32:
      std::memcpy(Row + 4 * X, &Value, 4);
      break;
    default:
      break;
  }
}

std::uint32_t TDXTextureImage::Pixel(int X, int Y) const {
  const std::uint8_t* Row = ScanLine(Y);
  if (X < 0 || X >= width_ || !Row) return 0;
  return ReadTexturePixel(Row, X, bitCount_);
}

void TDXTextureImage::SetPixel(int X, int Y, std::uint32_t Value) {
  std::uint8_t* Row = ScanLine(Y);
  if (X < 0 || X >= width_ || !Row) return;
  WriteTexturePixel(Row, X, bitCount_, Value);
}

void TDXTextureImage::SetChannelMasks(std::uint32_t Red, std::uint32_t Green, std::uint32_t Blue,
                                      std::uint32_t Alpha) {
  // The order red, green, blue, alpha is fixed: OwnColor and ColorToPixel rely on these indices.
  channels_[0] = DescribeChannel(Red);
  channels_[1] = DescribeChannel(Green);
  channels_[2] = DescribeChannel(Blue);
  channels_[3] = DescribeChannel(Alpha);
}

namespace {

// With mask 0xF800, pixel 0x9000 shifts down to 18 and widens to 148. An absent channel yields 0.
// The full 32-bit run is a case of its own because shifting by 32 is undefined.
std::uint8_t ChannelOf(const TDXTextureImageChannel& C, std::uint32_t Pixel) {
  // A mask with gaps has bits above its run: only the run counts.
  const std::uint32_t Run = C.BitCount >= 32 ? 0xFFFFFFFFu : (1u << C.BitCount) - 1;
  return static_cast<std::uint8_t>(WidenChannel(((Pixel & C.Mask) >> C.Shift) & Run, C.BitCount));
}

// The colour of a pixel from the image's own data, without an alpha image.
TDXTColor OwnColor(const TDXTextureImage& Image, int X, int Y) {
  const std::uint32_t Value = Image.Pixel(X, Y);
  TDXTColor Result;
  if (Image.ImageType() == DXTPaletteImage) {
    // The last mask keeps the index within the 256 entries whatever IndexMask holds.
    const TRGBQuad& Entry = Image.Palette[(Value & Image.IndexMask) & 0xFF];
    Result.Red = Entry.rgbRed;
    Result.Green = Entry.rgbGreen;
    Result.Blue = Entry.rgbBlue;
    return Result;
  }
  Result.Red = ChannelOf(Image.Channel(0), Value);
  Result.Green = ChannelOf(Image.Channel(1), Value);
  Result.Blue = ChannelOf(Image.Channel(2), Value);
  // Without an alpha channel the default of 255 must stay; ChannelOf would return 0, fully
  // transparent.
  if (Image.Channel(3).BitCount > 0) Result.Alpha = ChannelOf(Image.Channel(3), Value);
  return Result;
}

}  // namespace

TDXTColor TDXTextureImage::PixelColor(int X, int Y) const {
  TDXTColor Result = OwnColor(*this, X, Y);
  if (const TDXTextureImage* Alpha = SubImage(TDXTextureImageKind::AlphaImage, 0)) {
    if (!Alpha->Empty() && width_ > 0 && height_ > 0) {
      // Scales the position, rounding down: X = 130 in a 256-wide image reads column 32 of a
      // 64-wide alpha image. The product is taken in 64 bits so that it cannot overflow.
      const int AX = static_cast<int>(static_cast<std::int64_t>(X) * Alpha->Width() / width_);
      const int AY = static_cast<int>(static_cast<std::int64_t>(Y) * Alpha->Height() / height_);
      // Uses OwnColor rather than PixelColor, so sub-images of the alpha image have no say.
      Result.Alpha = OwnColor(*Alpha, AX, AY).Green;
    }
  }
  return Result;
}

std::uint32_t TDXTextureImage::ColorToPixel(const TDXTColor& Color) const {
  if (imageType_ == DXTPaletteImage) {
    // A pixel of 4 bits can name only the first 16 entries, so later ones are not considered even
    // if they match better. Alpha plays no part in the choice.
    const int Reachable = bitCount_ >= 8 ? 256 : (1 << bitCount_);
    int Best = 0;
    long BestDistance = -1;
    for (int I = 0; I < Reachable; ++I) {
      const long DR = static_cast<long>(Palette[I].rgbRed) - Color.Red;
      const long DG = static_cast<long>(Palette[I].rgbGreen) - Color.Green;
      const long DB = static_cast<long>(Palette[I].rgbBlue) - Color.Blue;
      const long Distance = DR * DR + DG * DG + DB * DB;
      // The strict comparison keeps the first of equally near entries; -1 marks that none has been
      // measured yet.
      if (BestDistance < 0 || Distance < BestDistance) {
        Best = I;
        BestDistance = Distance;
      }
    }
    return static_cast<std::uint32_t>(Best);
  }
  const std::uint8_t Values[4] = {Color.Red, Color.Green, Color.Blue, Color.Alpha};
  std::uint32_t Result = 0;
  for (int I = 0; I < 4; ++I) {
    const TDXTextureImageChannel& C = channels_[I];
    if (C.BitCount == 0) continue;
    // Red 200 under mask 0xF800 becomes 25 << 11 = 0xC800.
    Result |= (NarrowChannel(Values[I], C.BitCount) << C.Shift) & C.Mask;
  }
  return Result;
}

TDXTextureImage& TDXTextureImage::AddSubImage(TDXTextureImageKind SubKind) {
  auto Image = std::make_unique<TDXTextureImage>();
  Image->Kind = SubKind;
  // The reference stays good when the list grows, since the list moves the pointers and not the
  // images. It ends with Clear or with the parent.
  TDXTextureImage& Made = *Image;
  subImages_.push_back(std::move(Image));
  return Made;
}

void TDXTextureImage::AddSubImage(std::unique_ptr<TDXTextureImage> Image) {
  // Null is dropped here, so the searches below can use each entry unchecked.
  if (Image) subImages_.push_back(std::move(Image));
}

int TDXTextureImage::SubImageCount(TDXTextureImageKind SubKind) const {
  int Count = 0;
  for (const auto& Image : subImages_)
    if (Image->Kind == SubKind) ++Count;
  return Count;
}

TDXTextureImage* TDXTextureImage::SubImage(TDXTextureImageKind SubKind, int Index) const {
  for (const auto& Image : subImages_) {
    if (Image->Kind != SubKind) continue;
    // Counts down over images of the wanted kind only, so Index 0 is the first of that kind
    // wherever it stands in the list.
    if (Index-- == 0) return Image.get();
  }
  return nullptr;
}
