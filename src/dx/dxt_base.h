// TDXTBase: composes an RGB texture image channel by channel from pictures, optionally with its
// mip levels made by filtered resampling.
//
// Each destination channel (red, green, blue, alpha) is described by a letter naming where its
// values come from in its picture, R, G or B (that channel), Y (the luminance, 0.299 R + 0.587 G
// + 0.114 B, rounded) or N (none: the channel is absent), optionally followed by a digit 1..8
// giving its bit count (8 when absent). The image's pixel holds alpha in its top bits, then red,
// green and blue, in the fewest of 8, 16, 24 or 32 bits.
#pragma once

#include <string>

#include "dx/dx_texture_image.h"
#include "framework/exceptions.h"

class TDIB;

FRAMEWORK_EXCEPTION(EDXTBaseError, Exception);

enum TDXTBaseChannel { dxtRed, dxtGreen, dxtBlue, dxtAlpha };

class TDXTBase {
 public:
  TDXTBase();
  TDXTBase(const TDXTBase&) = delete;
  TDXTBase& operator=(const TDXTBase&) = delete;

  // Where a destination channel takes its values: Picture (not owned; nullptr: the first picture
  // given to any channel) and the description above (letters in either case). A letter other than
  // R, G, B, N or Y raises EDXTBaseError "Invalid channel type(%s)" with the letter; a bit count
  // outside 1..8 the same with the whole description.
  void SetChannel(TDXTBaseChannel Channel, TDIB* Picture, const std::string& Type);

  // Also make the mip levels (each half the size of the one before, down to 1 x 1), resampled
  // with MipMapFilter (0..6).
  bool MipMaps = false;
  int MipMapFilter = 1;

  // Fills Image. The size is that of the first picture given; other pictures are resampled to
  // it. Without any picture, or without any channel that is present: EDXTBaseError "No image
  // found".
  void Build(TDXTextureImage& Image);

 private:
  struct ChannelSource {
    TDIB* Picture = nullptr;
    char Letter = 'N';
    int Bits = 8;
  };
  ChannelSource channels_[4];
};
