// The enumerations and value ranges every painting part of the control library shares, with
// the identifiers stored forms use for them, and the tables that turn some of them into the
// system's text-drawing flags.
#pragma once

#include <cstdint>

#include "framework/classes.h"

// Scoped: the framework's panel bevel already names bvNone, bvLowered and bvRaised.
enum class TLUXBevelStyle { bvNone, bvLowered, bvRaised, bvFrameLowered, bvFrameRaised, bvNormal, bvShadow };
enum TLUXBevelMode { bmCustom, bmStandard, bmEdge, bmWindows };
enum TLUXBorderStyle {
  lsNone,
  lsSingle,
  lsLowered,
  lsRaised,
  lsRaisedspb,
  lsLoweredspb,
  lsRaisedExt,
  lsLoweredExt,
  lsFrameInset,
  lsFrameOffset,
  lsWindowBorder,
  lsSingleRaised,
  lsSingleLowered,
  lsDoubleRaised,
  lsDoubleLowered
};
enum TLUXEdgeStyle { etRaisedInner, etRaisedOuter, etSunkenInner, etSunkenOuter, etBump, etEtched, etRaised, etSunken };
enum TLUXFrameSide { fsBottom, fsLeft, fsRight, fsTop };
using TLUXFrameSides = TSet<TLUXFrameSide>;
enum TLUXTextArrange { taLeft, taLeftTop, taRight, taRightTop, taTop, taTopLeft, taBottom, taBottomLeft };
enum TLUXAlignment {
  agTopLeft,
  agTopCenter,
  agTopRight,
  agCenterLeft,
  agCenter,
  agCenterRight,
  agBottomLeft,
  agBottomCenter,
  agBottomRight
};
enum TLUXFillStyle { sfNone, sfBrushBitmap, sfBrush, sfBitmap, sfBitmapList, sfGradient };
enum TLUXTileMode { tmNone, tmCenter, tmStretch, tmTile };
enum TLUXGradientStyle {
  gstHorizontal,
  gstVertical,
  gstSquare,
  gstElliptic,
  gstTopLeft,
  gstTopRight,
  gstBottomLeft,
  gstBottomRight,
  gstTopLeftDiagonal,
  gstTopRightDiagonal
};
enum TLUXGlyphTextFocusStyle { fcControl, fcText, fcGlyph, fcGlyphText, fcNone };
enum TLUXThreeDStyle {
  tdNone,
  tdSunken,
  tdRaised,
  tdSunkenShadow,
  tdRaisedShadow,
  tdPColorSunken,
  tdPColorRaised,
  tdShadow,
  tdOutline,
  tdExtrude,
  tdExtrudeEnh
};
enum TLUXThreeDOrientation { toBottomLeft, toBottomRight, toTopLeft, toTopRight };
enum TLUXDisabledStyle { dsAuto, dsStandard, ds3d, dsNone };
enum TLUXSavePixelFormat { spfDefault, spfMono, spf4bit, spf8bit };
enum TLUXArrowPosition { apRightText, apLeftText, apRightGlyph, apLeftGlyph };
// The looks of a push button's face.
enum TLUXUserButtonStyle : uint8_t {
  ubsWin31,
  ubsWin40,
  ubsClassic,
  ubsClassicFlat,
  ubsFlat,
  ubsFlatUnColored,
  ubsNavigator,
  ubsExplorer,
  ubsExplorerColored,
  ubsIntegrated,
  ubsCombo,
  ubsOffice,
  ubsOfficeTransp,
  ubsWin40Ext
};
// The number of pictures side by side in a glyph bitmap (1 to 5 in use).
using TLUXNumGlyphs = int;

extern const TEnumInfo LUXBevelStyleInfo;
extern const TEnumInfo LUXBevelModeInfo;
extern const TEnumInfo LUXBorderStyleInfo;
extern const TEnumInfo LUXEdgeStyleInfo;
extern const TEnumInfo LUXFrameSideInfo;
extern const TEnumInfo LUXTextArrangeInfo;
extern const TEnumInfo LUXAlignmentInfo;
extern const TEnumInfo LUXFillStyleInfo;
extern const TEnumInfo LUXTileModeInfo;
extern const TEnumInfo LUXGradientStyleInfo;
extern const TEnumInfo LUXGlyphTextFocusStyleInfo;
extern const TEnumInfo LUXThreeDStyleInfo;
extern const TEnumInfo LUXThreeDOrientationInfo;
extern const TEnumInfo LUXDisabledStyleInfo;
extern const TEnumInfo LUXSavePixelFormatInfo;
extern const TEnumInfo LUXArrowPositionInfo;
extern const TEnumInfo LUXUserButtonStyleInfo;

// Value ranges. A setter given a value outside its range keeps it inside (see each setter).
struct TLUXRange {
  int Min;
  int Max;
  constexpr int Clamp(int value) const { return value < Min ? Min : value > Max ? Max : value; }
};
constexpr TLUXRange LUXAngleRange{0, 360};
constexpr TLUXRange LUXDDArrowSizeRange{2, 10};
constexpr TLUXRange LUXBevelWidthRange{0, 50};
constexpr TLUXRange LUXBorderWidthRange{0, 255};
constexpr TLUXRange LUXColorCountRange{2, 236};
constexpr TLUXRange LUXBrightnessRange{-255, 255};
constexpr TLUXRange LUXTimerIntervalRange{1, 65535};
constexpr TLUXRange LUXNumGlyphsRange{0, 5};

// The DrawText flags of an alignment: left, centre, right (0, 1, 2) plus 4 for the centre row
// and 8 for the bottom row.
unsigned AlignmentDrawTextFlags(TLUXAlignment alignment);
// The glyph-and-text layout flag of a focus style: fcText 64, fcGlyph 128, fcGlyphText 256,
// otherwise 0.
unsigned FocusStyleFlags(TLUXGlyphTextFocusStyle style);
