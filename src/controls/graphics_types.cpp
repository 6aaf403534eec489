/*
 * Pairs the shared enumerations with their stored identifiers and turns two of them into layout
 * flags. Each name list follows the order of its enumerators in the header, so a value added or
 * moved there needs the same change here. The flag functions stand apart from the name tables and
 * work on the enumerator values alone.
 */
#include "controls/graphics_types.h"

// The enumeration is scoped in the header, but its names are listed bare, without the type in
// front.
const TEnumInfo LUXBevelStyleInfo{
    "TLUXBevelStyle", {"bvNone", "bvLowered", "bvRaised", "bvFrameLowered", "bvFrameRaised", "bvNormal", "bvShadow"}};
const TEnumInfo LUXBevelModeInfo{"TLUXBevelMode", {"bmCustom", "bmStandard", "bmEdge", "bmWindows"}};
const TEnumInfo LUXBorderStyleInfo{
    "TLUXBorderStyle",
    {"lsNone", "lsSingle", "lsLowered", "lsRaised", "lsRaisedspb", "lsLoweredspb", "lsRaisedExt", "lsLoweredExt",
     "lsFrameInset", "lsFrameOffset", "lsWindowBorder", "lsSingleRaised", "lsSingleLowered", "lsDoubleRaised",
     "lsDoubleLowered"}};
const TEnumInfo LUXEdgeStyleInfo{"TLUXEdgeStyle",
                                 {"etRaisedInner", "etRaisedOuter", "etSunkenInner", "etSunkenOuter", "etBump",
                                  "etEtched", "etRaised", "etSunken"}};
const TEnumInfo LUXFrameSideInfo{"TLUXFrameSide", {"fsBottom", "fsLeft", "fsRight", "fsTop"}};
const TEnumInfo LUXTextArrangeInfo{
    "TLUXTextArrange", {"taLeft", "taLeftTop", "taRight", "taRightTop", "taTop", "taTopLeft", "taBottom", "taBottomLeft"}};
// Three columns to a row, top row first, so a value is row * 3 + column. AlignmentDrawTextFlags
// indexes its table by this order.
const TEnumInfo LUXAlignmentInfo{"TLUXAlignment",
                                 {"agTopLeft", "agTopCenter", "agTopRight", "agCenterLeft", "agCenter",
                                  "agCenterRight", "agBottomLeft", "agBottomCenter", "agBottomRight"}};
const TEnumInfo LUXFillStyleInfo{
    "TLUXFillStyle", {"sfNone", "sfBrushBitmap", "sfBrush", "sfBitmap", "sfBitmapList", "sfGradient"}};
const TEnumInfo LUXTileModeInfo{"TLUXTileMode", {"tmNone", "tmCenter", "tmStretch", "tmTile"}};
const TEnumInfo LUXGradientStyleInfo{"TLUXGradientStyle",
                                     {"gstHorizontal", "gstVertical", "gstSquare", "gstElliptic", "gstTopLeft",
                                      "gstTopRight", "gstBottomLeft", "gstBottomRight", "gstTopLeftDiagonal",
                                      "gstTopRightDiagonal"}};
// Zero is fcControl, not fcNone, so a zero-initialised value does not mean "no focus".
const TEnumInfo LUXGlyphTextFocusStyleInfo{"TLUXGlyphTextFocusStyle",
                                           {"fcControl", "fcText", "fcGlyph", "fcGlyphText", "fcNone"}};
const TEnumInfo LUXThreeDStyleInfo{"TLUXThreeDStyle",
                                   {"tdNone", "tdSunken", "tdRaised", "tdSunkenShadow", "tdRaisedShadow",
                                    "tdPColorSunken", "tdPColorRaised", "tdShadow", "tdOutline", "tdExtrude",
                                    "tdExtrudeEnh"}};
const TEnumInfo LUXThreeDOrientationInfo{"TLUXThreeDOrientation",
                                         {"toBottomLeft", "toBottomRight", "toTopLeft", "toTopRight"}};
const TEnumInfo LUXDisabledStyleInfo{"TLUXDisabledStyle", {"dsAuto", "dsStandard", "ds3d", "dsNone"}};
const TEnumInfo LUXSavePixelFormatInfo{"TLUXSavePixelFormat", {"spfDefault", "spfMono", "spf4bit", "spf8bit"}};
const TEnumInfo LUXArrowPositionInfo{"TLUXArrowPosition", {"apRightText", "apLeftText", "apRightGlyph", "apLeftGlyph"}};
const TEnumInfo LUXUserButtonStyleInfo{
    "TLUXUserButtonStyle",
    {"ubsWin31", "ubsWin40", "ubsClassic", "ubsClassicFlat", "ubsFlat", "ubsFlatUnColored", "ubsNavigator",
     "ubsExplorer", "ubsExplorerColored", "ubsIntegrated", "ubsCombo", "ubsOffice", "ubsOfficeTransp",
     "ubsWin40Ext"}};

// agCenterRight has the value 5, and entry 5 is 6: 2 for right plus 4 for the centre row. DrawText
// honours the centre and bottom row flags only together with DT_SINGLELINE, which is not included
// here.
unsigned AlignmentDrawTextFlags(TLUXAlignment alignment) {
  static const unsigned flags[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  // As an unsigned number a negative value becomes very large, so the single upper test catches
  // both ends; anything outside the table gets 0, the top left.
  const auto index = static_cast<unsigned>(alignment);
  return index < sizeof flags / sizeof flags[0] ? flags[index] : 0;
}

unsigned FocusStyleFlags(TLUXGlyphTextFocusStyle style) {
  // fcGlyphText has a bit of its own, 256, and is not 64 + 128, so testing for the text or glyph
  // bit does not find it. fcControl and fcNone both give 0 and cannot be told apart afterwards.
  switch (style) {
    case fcText: return 64;
    case fcGlyph: return 128;
    case fcGlyphText: return 256;
    default: return 0;
  }
}
