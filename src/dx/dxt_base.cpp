/*
 * Composes a texture image whose channels may each come from a different picture. SetChannel
 * records a picture, a letter and a bit count per channel; Build then works out one pixel layout
 * for the whole image and composes the main level and the mip levels with it. The source pictures
 * are only borrowed, so they must live until Build has returned.
 */
#include "dx/dxt_base.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "dx/dib.h"
#include "dx/dx_messages.h"
#include "framework/format.h"

namespace {

// The pictures of one level, each at the level's size and 24 bits.
class LevelPictures {
 public:
  LevelPictures(int Width, int Height, int Filter) : width_(Width), height_(Height), filter_(Filter) {}

  // Slots are keyed by the picture's address, so channels that share a picture share one converted
  // copy. The work is done on the copy, which leaves the source picture as it was.
  TDIB& Of(TDIB* Picture) {
    std::unique_ptr<TDIB>& Slot = pictures_[Picture];
    if (!Slot) {
      Slot = std::make_unique<TDIB>();
      Slot->Assign(Picture);
      if (Slot->Width() != width_ || Slot->Height() != height_) {
        Slot->Resize(width_, height_, filter_);
      } else if (Slot->BitCount() != 24) {
        // Build reads three bytes per pixel, blue first, so a picture that already has the right
        // size must still be brought to 24 bits.
        Slot->PixelFormat = PixelFormat888();
        Slot->SetBitCount(24);
      }
    }
    return *Slot;
  }

 private:
  int width_, height_, filter_;
  std::map<TDIB*, std::unique_ptr<TDIB>> pictures_;
};

std::uint32_t ChannelValue(char Letter, const std::uint8_t* BGR) {
  switch (Letter) {
    case 'R':
      return BGR[2];
    case 'G':
      return BGR[1];
    case 'B':
      return BGR[0];
    default:  // 'Y'
      // The weights add up to 1000 and the 500 rounds: pure green gives (255 * 587 + 500) / 1000 =
      // 150.
      return (BGR[2] * 299u + BGR[1] * 587u + BGR[0] * 114u + 500u) / 1000u;
  }
}

}  // namespace

TDXTBase::TDXTBase() = default;

void TDXTBase::SetChannel(TDXTBaseChannel Channel, TDIB* Picture, const std::string& Type) {
  // Refuse always throws; the checks below rely on it not returning, as Type[0] is read right
  // after the empty test.
  const auto Refuse = [](const std::string& What) {
    throw EDXTBaseError(Format(dxmsg::SInvalidChannelType, {What}));
  };
  if (Type.empty()) Refuse(Type);
  const char Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Type[0])));
  if (Letter != 'R' && Letter != 'G' && Letter != 'B' && Letter != 'N' && Letter != 'Y') Refuse(Type.substr(0, 1));
  int Bits = 8;
  if (Type.size() > 2 || (Type.size() == 2 && (Type[1] < '1' || Type[1] > '8'))) Refuse(Type);
  if (Type.size() == 2) Bits = Type[1] - '0';
  // Stored only after every check, so a refused description leaves the channel's earlier setting
  // in place.
  channels_[Channel] = ChannelSource{Picture, Letter, Bits};
}

void TDXTBase::Build(TDXTextureImage& Image) {
  TDIB* Main = nullptr;
  // The search goes in channel order, red to alpha, not in the order of the SetChannel calls. A
  // channel with letter N can still supply the main picture and so the size.
  for (const ChannelSource& C : channels_)
    if (!Main && C.Picture && !C.Picture->Empty()) Main = C.Picture;
  int Total = 0;
  for (const ChannelSource& C : channels_)
    if (C.Letter != 'N') Total += C.Bits;
  if (!Main || Total == 0) throw EDXTBaseError(dxmsg::SNoImageFound);

  // Blue at the bottom, then green, red and alpha.
  std::uint32_t Masks[4] = {};
  int Shift = 0;
  for (int Channel : {dxtBlue, dxtGreen, dxtRed, dxtAlpha}) {
    const ChannelSource& C = channels_[Channel];
    if (C.Letter == 'N') continue;
    // With R5, G6 and B5 the masks come out as blue 0x1F, green 0x7E0 and red 0xF800. Four
    // channels of at most 8 bits never pass bit 31.
    Masks[Channel] = ((1u << C.Bits) - 1) << Shift;
    Shift += C.Bits;
  }
  // Rounded up to whole bytes: 15 bits in all make a 16-bit pixel.
  const int BitCount = (Total + 7) / 8 * 8;

  const auto Compose = [&](TDXTextureImage& Level, int Width, int Height) {
    Level.SetSize(DXTRGBImage, Width, Height, BitCount);
    Level.SetChannelMasks(Masks[dxtRed], Masks[dxtGreen], Masks[dxtBlue], Masks[dxtAlpha]);
    LevelPictures Pictures(Width, Height, MipMapFilter);
    for (int Channel = dxtRed; Channel <= dxtAlpha; ++Channel) {
      const ChannelSource& C = channels_[Channel];
      if (C.Letter == 'N') continue;
      const TDXTextureImageChannel& Target = Level.Channel(Channel);
      TDIB& Picture = Pictures.Of(C.Picture && !C.Picture->Empty() ? C.Picture : Main);
      for (int Y = 0; Y < Height; ++Y) {
        const auto* Row = static_cast<const std::uint8_t*>(Picture.ScanLine(Y));
        for (int X = 0; X < Width; ++X) {
          const std::uint32_t Value = NarrowChannel(ChannelValue(C.Letter, Row + 3 * X), Target.BitCount);
          // Each channel's pass adds its bits to those of the earlier passes; the masks do not
          // overlap, so no pass disturbs another.
          Level.SetPixel(X, Y, Level.Pixel(X, Y) | (Value << Target.Shift));
        }
      }
    }
  };

  // Cleared only after the checks above, so a Build refused there leaves Image untouched.
  Image.Clear();
  int Width = Main->Width(), Height = Main->Height();
  Compose(Image, Width, Height);
  std::uint32_t Number = 0;
  // Sizes halve down to 1 separately: 8 x 2, 4 x 1, 2 x 1, 1 x 1. Every level is resampled from
  // the source pictures, not from the level before.
  while (MipMaps && (Width > 1 || Height > 1)) {
    Width = std::max(Width / 2, 1);
    Height = std::max(Height / 2, 1);
    TDXTextureImage& Level = Image.AddSubImage(TDXTextureImageKind::MipLevel);
    Level.Level = ++Number;
    Compose(Level, Width, Height);
  }
}
