// The element objects of a decoded skin: each describes one kind of window part by an image strip
// (frames side by side, numbered from 1), the four margins of its nine-slice frame, and flags.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "skin/skin_bitmap.h"
#include "skin/skin_colour.h"
#include "skin/skin_render.h"

// The common element.
class TDataSkinObject {
 public:
  explicit TDataSkinObject(std::string name) : Name(std::move(name)) {}
  virtual ~TDataSkinObject() = default;
  TDataSkinObject(const TDataSkinObject&) = delete;
  TDataSkinObject& operator=(const TDataSkinObject&) = delete;

  TSkinMargins Margins() const { return {LeftWidth, TopHeight, RightWidth, BottomHeight}; }

  // Margins of the nine-slice frame, in pixels of the frame.
  std::int32_t LeftWidth = 0;
  std::int32_t TopHeight = 0;
  std::int32_t RightWidth = 0;
  std::int32_t BottomHeight = 0;
  TSkinBitmap Image;
  // Nonzero: magenta pixels are transparent.
  std::int32_t Trans = 0;
  // 1 tiles the centre, 0 stretches it.
  std::int32_t Tile = 0;
  std::string Name;
  // How many frames the image strip holds (at least 1).
  std::int32_t FrameCount = 1;
  std::int32_t Style = 0;
  // As written in the skin (-1 when absent).
  std::int32_t NormalColour = 0;
  std::int32_t MouseOverColour = 0;
  std::int32_t PressedColour = 0;
  // Parsed from colour texts.
  TSkinColour NormalColour2 = 0;
  TSkinColour MouseOverColour2 = 0;
  TSkinColour PressedColour2 = 0;
};

// An element with a second image (a chunk, a border, a glyph strip, a mirrored copy).
class TDataSkinBorder : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  TSkinBitmap Image2;
};

// The push buttons, with the check-box and radio-button images.
class TDataSkinButton : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  TSkinBitmap CheckImage;
  TSkinBitmap RadioImage;
  std::int32_t RadioButtonFrame = 0;
  std::int32_t CheckButtonFrame = 0;
  // Whether the skin gave NormalColour2, MouseOverColour2 and PressedColour2.
  bool NormalColour2Given = false;
  bool MouseOverColour2Given = false;
  bool PressedColour2Given = false;
};

// The caption text. Its margins carry TextShift (LeftWidth), TextShiftVert (TopHeight) and
// TextRightClip (RightWidth); BottomHeight is 0.
class TDataSkinTitle : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  // A caption text colour that the skin does not give.
  static constexpr TSkinColour NoTextColour = 0x1FFFFFFF;

  std::int32_t TextAlignment = 0;
  std::int32_t Textbackground = 0;
  std::int32_t FontHeight = 0;
  std::int32_t TXTBackleft = 0;
  std::int32_t TXTBackRight = 0;
  TSkinColour ActiveTextColour = NoTextColour;
  TSkinColour InactiveTextColour = NoTextColour;
};

// One caption button.
class TDataSkinSysButton : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  std::int32_t Action = 0;
  std::int32_t Align = 0;
  std::int32_t Xcoord = 0;
  std::int32_t Ycoord = 0;
  std::int32_t CombineOp = 0;
  std::int32_t Visibility = 0;
  std::int32_t Visibility1 = 0;
};

// A group box with its background placement.
class TDataSkinBoxLabel : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  std::int32_t BackgroundLeftShift = 0;
  std::int32_t BackgroundRightShift = 0;
  std::int32_t BackgroundAlignment = 0;
};
