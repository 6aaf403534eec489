// Colours, pens, brushes and fonts.
#include "framework/graphics.h"

#include <cstdio>
#include <cstring>

#include "framework/format.h"
#include "framework/scope_guards.h"

// ---------------------------------------------------------------------------------------------
// Colours

COLORREF ColorToRGB(TColor color) {
  // clNone and clDefault are tested by value first, since the tests below would otherwise take
  // them for a system colour or a plain RGB number.
  if (color == clNone) return RGB(0, 0, 0);
  if (color == clDefault) return GetSysColor(COLOR_WINDOW);
  // The top bit marks a system colour whose low byte is the GetSysColor index: $8000000F gives
  // index 15, COLOR_BTNFACE. The lookup happens at each call, so the result follows the user's
  // current colour scheme.
  if (static_cast<uint32_t>(color) & 0x80000000u) return GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0x00FFFFFF);
}

namespace {

struct ColorName {
  TColor Value;
  const char* Name;
};

// Both lookups below scan this table from the top. If two names share a value, IdentToColor
// accepts both, but ColorToIdent gives back the earlier one, so the order of entries decides which
// name is written.
const ColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

}  // namespace

// Leaves ident untouched when the colour has no name.
bool ColorToIdent(TColor color, std::string& ident) {
  for (const ColorName& c : kColorNames)
    if (c.Value == color) {
      ident = c.Name;
      return true;
    }
  return false;
}

bool IdentToColor(const std::string& ident, TColor& color) {
  for (const ColorName& c : kColorNames)
    if (SameText(ident, c.Name)) {
      color = c.Value;
      return true;
    }
  return false;
}

std::string ColorToString(TColor color) {
  std::string ident;
  if (ColorToIdent(color, ident)) return ident;
  char buffer[16];
  // Eight padded hex digits after "$" are the longest form StringToColor reads back, and with the
  // terminator they take 10 of the 16 bytes.
  std::snprintf(buffer, sizeof buffer, "$%.8X", static_cast<unsigned>(color));
  return buffer;
}

// Tries a colour name, then "$" with hex digits, then a decimal number. Text that fits none of
// these, empty text included, throws EConvertError.
TColor StringToColor(const std::string& text) {
  std::string t = Trim(text);
  TColor color;
  if (IdentToColor(t, color)) return color;
  int64_t value = 0;
  bool ok = false;
  if (!t.empty() && t[0] == '$') {
    // One to eight digits after the "$" keep the value within 32 bits; "$" alone and nine digits
    // are both refused.
    ok = t.size() >= 2 && t.size() <= 9;
    for (size_t i = 1; ok && i < t.size(); ++i) {
      char c = t[i];
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) ok = false;
      // After a bad digit this adds -1, but ok is already false, so the loop ends and the value is
      // never used.
      value = value * 16 + d;
    }
  } else {
    // The range spans signed and unsigned 32-bit numbers, because a colour with the top bit set
    // can be written either way: -2147483633 and 2147483663 both become $8000000F.
    ok = TryStrToInt64(t, value) && value >= INT32_MIN && value <= UINT32_MAX;
  }
  if (!ok) throw EConvertError("'" + text + "' is not a valid colour");
  return static_cast<TColor>(static_cast<uint32_t>(value));
}

// ---------------------------------------------------------------------------------------------
// Enumeration names

const TEnumInfo PenStyleInfo{"TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"}};
const TEnumInfo PenModeInfo{"TPenMode",
                            {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
                             "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
                             "pmNotMask", "pmXor", "pmNotXor"}};
const TEnumInfo BrushStyleInfo{"TBrushStyle", {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                               "bsBDiagonal", "bsCross", "bsDiagCross"}};
const TEnumInfo FontStyleInfo{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
const TEnumInfo FontPitchInfo{"TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}};

// ---------------------------------------------------------------------------------------------
// Graphics objects

TGraphicsObject::~TGraphicsObject() {
  if (handle_) DeleteObject(handle_);
}

// The GDI object is made on first use and kept until a property changes. If MakeHandle fails,
// nothing is kept and the next call tries again.
HGDIOBJ TGraphicsObject::ObjectHandle() const {
  if (!handle_) handle_ = MakeHandle();
  return handle_;
}

void TGraphicsObject::Changed() {
  // Listeners (canvases) select the object out of their contexts before it is deleted.
  HGDIOBJ old = handle_;
  // Cleared before OnChange so that a listener asking for the handle gets one built from the new
  // properties, not the one about to be deleted.
  handle_ = nullptr;
  OnChange(this);
  if (old) DeleteObject(old);
}

// Takes ownership: a later Changed, another AdoptHandle or the destructor deletes the handle, so
// the caller must not. Passing the handle already held keeps it alive, as neither deletion below
// applies to it.
void TGraphicsObject::AdoptHandle(HGDIOBJ handle) {
  HGDIOBJ old = handle_;
  handle_ = nullptr;
  OnChange(this);
  // A listener that asked for the handle meanwhile made one from the properties: it gives way.
  if (handle_ && handle_ != handle && handle_ != old) DeleteObject(handle_);
  handle_ = handle;
  if (old && old != handle) DeleteObject(old);
}

// ---------------------------------------------------------------------------------------------
// Pen

void TPen::DeclareProperties(TPropertyList& props) {
  props.Integer("Color", &TPen::Color, &TPen::SetColor).Default(clBlack).Idents(IdentToColor, ColorToIdent);
  props.Enum("Mode", &TPen::Mode, &TPen::SetMode, PenModeInfo).Default(pmCopy);
  props.Enum("Style", &TPen::Style, &TPen::SetStyle, PenStyleInfo).Default(psSolid);
  props.Integer("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

void TPen::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  Changed();
}

void TPen::SetWidth(int width) {
  // Clamped before the comparison, so setting -5 on a pen of width 0 counts as no change.
  if (width < 0) width = 0;
  if (width_ == width) return;
  width_ = width;
  Changed();
}

void TPen::SetStyle(TPenStyle style) {
  if (style_ == style) return;
  style_ = style;
  Changed();
}

void TPen::SetMode(TPenMode mode) {
  if (mode_ == mode) return;
  // MakeHandle does not use the mode; going through Changed is what tells the listeners about it.
  mode_ = mode;
  Changed();
}

void TPen::Assign(TPersistent* source) {
  if (auto pen = dynamic_cast<TPen*>(source)) {
    // The fields are copied directly, not through the setters, so listeners hear of one change
    // instead of up to four.
    color_ = pen->color_;
    width_ = pen->width_;
    style_ = pen->style_;
    mode_ = pen->mode_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

HGDIOBJ TPen::MakeHandle() const {
  // Indexed by TPenStyle, so the entries must stay in the order of that enumeration.
  static const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
  LOGPEN pen{};
  pen.lopnStyle = static_cast<UINT>(styles[style_]);
  pen.lopnWidth.x = width_;
  // A system colour is resolved here, and the pen keeps that RGB value until the handle is next
  // rebuilt.
  pen.lopnColor = ColorToRGB(color_);
  return CreatePenIndirect(&pen);
}

// ---------------------------------------------------------------------------------------------
// Brush

TBrush::~TBrush() {
  if (pattern_) DeleteObject(pattern_);
}

void TBrush::DeclareProperties(TPropertyList& props) {
  props.Integer("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite).Idents(IdentToColor, ColorToIdent);
  props.Enum("Style", &TBrush::Style, &TBrush::SetStyle, BrushStyleInfo).Default(bsSolid);
}

void TBrush::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  // A new colour turns a clear brush solid. To get a clear brush with a given colour, set Color
  // first and Style second; setting the colour it already has returns above and leaves it clear.
  if (style_ == bsClear) style_ = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style_ == style) return;
  style_ = style;
  Changed();
}

void TBrush::SetBitmap(TBitmap* bitmap) {
  // Only the pointer is kept and the brush never frees the bitmap, so it must stay alive while set
  // here. There is no test for an equal pointer: setting the same bitmap again picks up its
  // changed contents. With nullptr the brush goes back to Color and Style.
  bitmap_ = bitmap;
  Changed();  // the brush handle goes first, then the pattern it was made from
  if (pattern_) {
    DeleteObject(pattern_);
    pattern_ = nullptr;
  }
}

void TBrush::Assign(TPersistent* source) {
  if (auto brush = dynamic_cast<TBrush*>(source)) {
    color_ = brush->color_;
    style_ = brush->style_;
    // Both brushes now point to the same bitmap, but each makes its own pattern copy in
    // MakeHandle.
    bitmap_ = brush->bitmap_;
    Changed();
    if (pattern_) {
      DeleteObject(pattern_);
      pattern_ = nullptr;
    }
    return;
  }
  TGraphicsObject::Assign(source);
}

HGDIOBJ TBrush::MakeHandle() const {
  // A bitmap with contents wins over Color and Style; an empty one is passed over and the brush is
  // made from those two.
  if (bitmap_ && !bitmap_->Empty()) {
    // The brush keeps its own copy of the pattern so that it stays valid when the bitmap changes.
    if (pattern_) DeleteObject(pattern_);
    pattern_ = static_cast<HBITMAP>(CopyImage(bitmap_->Handle(), IMAGE_BITMAP, 0, 0, 0));
    return CreatePatternBrush(pattern_);
  }
  LOGBRUSH brush{};
  brush.lbColor = ColorToRGB(color_);
  switch (style_) {
    case bsSolid: brush.lbStyle = BS_SOLID; break;
    case bsClear: brush.lbStyle = BS_HOLLOW; break;
    default:
      brush.lbStyle = BS_HATCHED;
      // The subtraction relies on the hatched styles following bsHorizontal in the order of the
      // HS_ constants: bsCross is four places on and gives 4, HS_CROSS.
      brush.lbHatch = static_cast<ULONG_PTR>(style_ - bsHorizontal);  // HS_HORIZONTAL ... HS_DIAGCROSS
      break;
  }
  return CreateBrushIndirect(&brush);
}

// ---------------------------------------------------------------------------------------------
// Font

int ScreenPixelsPerInch() {
  // Measured once, on the first call, and kept for the life of the program. The fallback to 96
  // also keeps zero out of the font code's MulDiv divisions.
  static int ppi = [] {
    const TReleaseDC screen(nullptr);
    const int value = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
    return value > 0 ? value : 96;
  }();
  return ppi;
}

TFont::TFont() : name_("MS Sans Serif"), pixelsPerInch_(ScreenPixelsPerInch()) {
  // A negative height asks GDI for character height rather than cell height. Eight points at 96
  // pixels per inch is 10.67, which MulDiv rounds to 11, so the height is -11.
  height_ = -MulDiv(8, pixelsPerInch_, 72);
}

void TFont::DeclareProperties(TPropertyList& props) {
  props.Integer("Charset", &TFont::Charset, &TFont::SetCharset).Default(DEFAULT_CHARSET);
  props.Integer("Color", &TFont::Color, &TFont::SetColor).Default(clWindowText).Idents(IdentToColor, ColorToIdent);
  // The starting height depends on the screen's resolution, so no fixed number could serve as its
  // default.
  props.Integer("Height", &TFont::Height, &TFont::SetHeight).NoDefault();
  props.String("Name", &TFont::Name, &TFont::SetName);
  props.Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, FontPitchInfo).Default(fpDefault);
  // Size is worked out from Height, so storing it would only repeat that value in rounded form.
  props.Integer("Size", &TFont::Size, &TFont::SetSize).NotStored();
  props.Set("Style", &TFont::Style, &TFont::SetStyle, FontStyleInfo);
}

void TFont::SetName(const std::string& name) {
  if (name.empty() || name_ == name) return;
  // Cut to 31 characters, which with the terminator fills lfFaceName. An empty name is ignored
  // above, leaving the font as it was.
  name_ = name.substr(0, LF_FACESIZE - 1);
  Changed();
}

// Rounds to whole points: height -11 at 96 pixels per inch is 8.25 and reads as 8. A positive
// (cell) height reads as a negative size, and SetSize turns a negative size into a positive height
// again.
int TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, pixelsPerInch_, 72)); }

void TFont::SetHeight(int height) {
  if (height_ == height) return;
  height_ = height;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  // The colour is not part of the GDI font: the handle stays, listeners are told.
  OnChange(this);
}

void TFont::SetStyle(TFontStyles style) {
  if (style_ == style) return;
  style_ = style;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch_ == pitch) return;
  pitch_ = pitch;
  Changed();
}

void TFont::SetCharset(int charset) {
  if (charset_ == charset) return;
  charset_ = charset;
  Changed();
}

// Reads the properties back from an existing font and then takes the handle over. On a null handle
// or one GetObject cannot read, nothing changes and the handle stays the caller's. Color is left
// alone, as a GDI font has none.
void TFont::SetHandle(HFONT font) {
  if (!font) return;
  LOGFONTA lf{};
  if (GetObjectA(font, sizeof lf, &lf) == 0) return;
  name_ = lf.lfFaceName;
  height_ = lf.lfHeight;
  TFontStyles style;
  // Weights below 700, such as semi-bold 600, count as not bold. The adopted handle still draws
  // with its real weight until a property change rebuilds the font from the properties.
  if (lf.lfWeight >= FW_BOLD) style.Include(fsBold);
  if (lf.lfItalic) style.Include(fsItalic);
  if (lf.lfUnderline) style.Include(fsUnderline);
  if (lf.lfStrikeOut) style.Include(fsStrikeOut);
  style_ = style;
  charset_ = lf.lfCharSet;
  // The low two bits hold the pitch; the rest of the byte is the font family, which is not kept.
  switch (lf.lfPitchAndFamily & 3) {
    case VARIABLE_PITCH: pitch_ = fpVariable; break;
    case FIXED_PITCH: pitch_ = fpFixed; break;
    default: pitch_ = fpDefault; break;
  }
  // Comes last so that listeners see the new properties. Changed would instead drop this font for
  // one rebuilt from the properties.
  AdoptHandle(font);
}

// The target keeps its own pixelsPerInch_ and converts the height when the two differ: -16 at 96
// is 12 points, which becomes -20 at 120.
void TFont::Assign(TPersistent* source) {
  if (auto font = dynamic_cast<TFont*>(source)) {
    if (font == this) return;
    name_ = font->name_;
    // Heights are kept in points across resolutions, as the size is what was chosen.
    height_ = font->pixelsPerInch_ == pixelsPerInch_ ? font->height_
                                                      : -MulDiv(font->Size(), pixelsPerInch_, 72);
    color_ = font->color_;
    style_ = font->style_;
    pitch_ = font->pitch_;
    charset_ = font->charset_;
    // Without a handle the source has nothing beyond its properties, so the plain Changed below is
    // enough.
    if (font->HandleAllocated()) {
      // Carries LOGFONT fields the properties do not cover (an escapement).
      LOGFONTA lf{};
      if (GetObjectA(font->Handle(), sizeof lf, &lf) != 0) {
        lf.lfHeight = height_;
        // A new font is created from the source's description, so each object owns and deletes its
        // own handle. AdoptHandle tells the listeners, hence the return before Changed.
        AdoptHandle(CreateFontIndirectA(&lf));
        return;
      }
    }
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

HGDIOBJ TFont::MakeHandle() const {
  // Fields not set below stay zero: no escapement, and a width GDI chooses to match the height.
  LOGFONTA lf{};
  lf.lfHeight = height_;
  lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = style_.Contains(fsItalic);
  lf.lfUnderline = style_.Contains(fsUnderline);
  lf.lfStrikeOut = style_.Contains(fsStrikeOut);
  lf.lfCharSet = static_cast<BYTE>(charset_);
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = pitch_ == fpVariable ? VARIABLE_PITCH : pitch_ == fpFixed ? FIXED_PITCH : DEFAULT_PITCH;
  // Copies at most 31 characters, so the last byte of the zeroed array remains as the terminator.
  std::strncpy(lf.lfFaceName, name_.c_str(), LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}
