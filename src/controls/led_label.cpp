/*
 * Draws text as rows of LED characters, each cell made of sixteen segment polygons, and wraps that
 * renderer in a label control. A character becomes a bit mask in which bit k lights polygon k; the
 * unlit look of a cell is kept in a template bitmap and copied under each character. The renderer
 * reports changes through OnChange, and the label then sizes itself and repaints. Polygons and
 * template are derived from the sizes and colours, so a setter that alters those calls Rebuild
 * before Change.
 */
#include "controls/led_label.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/messages.h"
#include "framework/scope_guards.h"

namespace {

// The comma expression runs the registration while statics are initialised; the constant exists
// only to carry it.
[[maybe_unused]] const bool registered = (RegisterClass(TLUXLEDLabel::StaticClass()), true);

// To the nearest whole number, halves to the even one.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

int Sign(int value) { return (value > 0) - (value < 0); }

// The six corners run clockwise from the left tip, giving a bar length + 2a wide and 2a high: (4,
// 2, 7, 1) spans x from 4 to 13 and y from 2 to 4.
TLUXLEDPolygon Horizontal(int x, int y, int length, int a) {
  TLUXLEDPolygon p;
  p.Points = {POINT{x, y + a},          POINT{x + a, y},     POINT{x + a + length, y},
              POINT{x + 2 * a + length, y + a}, POINT{x + a + length, y + 2 * a}, POINT{x + a, y + 2 * a}};
  return p;
}

TLUXLEDPolygon Vertical(int x, int y, int length, int a) {
  TLUXLEDPolygon p;
  p.Points = {POINT{x + a, y},          POINT{x + 2 * a, y + a}, POINT{x + 2 * a, y + a + length},
              POINT{x + a, y + 2 * a + length}, POINT{x, y + a + length}, POINT{x, y + a}};
  return p;
}

// A slanted band from (x, y) to (x + dx, y + dy), cut by half a thickness at both ends; the signs
// of dx and dy choose its direction. A run of zero either way leaves no slope and gives an Empty
// polygon, which FillPolygon skips: thickness 2 with a horizontal size of 4 makes dx = 2 - 4 / 2 =
// 0.
TLUXLEDPolygon Diagonal(int x, int y, int dx, int dy, int thickness) {
  TLUXLEDPolygon p;
  if (dx == 0 || dy == 0) {
    p.Empty = true;
    return p;
  }
  const int sx = RoundEven(Sign(dx) * thickness / 2.0);
  const int sy = RoundEven(Sign(dy) * thickness / 2.0);
  p.Points = {POINT{x, y},           POINT{x + sx, y},      POINT{x + dx, y + dy - sy},
              POINT{x + dx, y + dy}, POINT{x + dx - sx, y + dy}, POINT{x, y + sy}};
  return p;
}

// A square needs four corners, so the last one is repeated to fill the six places; the repeats add
// no area.
TLUXLEDPolygon Dot(int x, int y, int thickness) {
  TLUXLEDPolygon p;
  const POINT last{x, y - 1};
  p.Points = {POINT{x + thickness, y - 1}, POINT{x + thickness, y + thickness - 1}, POINT{x, y + thickness - 1}, last,
              last, last};
  return p;
}

struct TMaskEntry {
  const char* Characters;
  uint16_t Mask;
};

// Lower-case letters are looked up as their capitals.
const TMaskEntry kMasks[] = {
    {"\"", 0x0082}, {"'", 0x0080},   {"(<", 0x1400}, {")>", 0x0A00}, {"*", 0x1F80},  {"+", 0x0188},
    {"-", 0x0008},  {".", 0x8000},   {"/", 0x0C00},  {"0", 0x1277},  {"1I", 0x0180}, {"2", 0x005D},
    {"3", 0x006D},  {"4", 0x002E},   {"5S", 0x006B}, {"6G", 0x007B}, {"7", 0x0025},  {"8", 0x007F},
    {"9", 0x006F},  {":", 0xA000},   {"=", 0x0048},  {"A", 0x003F},  {"B", 0x01ED}, {"C[", 0x0053},
    {"D", 0x01E5},  {"E", 0x005B},   {"F", 0x001B},  {"H", 0x003E},  {"J", 0x0074}, {"K", 0x141A},
    {"L", 0x0052},  {"M", 0x0636},   {"N", 0x1236},  {"O", 0x0077},  {"P", 0x001F}, {"Q", 0x1077},
    {"R", 0x101F},  {"T", 0x0181},   {"U", 0x0076},  {"V", 0x0C12},  {"W", 0x1836}, {"X", 0x1E00},
    {"Y", 0x0700},  {"Z", 0x0C41},   {"\\", 0x1200}, {"]", 0x0065},  {"_", 0x0040},
};

// The checker of every renderer's unlit segments and the two colours it was last drawn for:
// background where x + y is odd, the unlit colour where it is even.
struct TLEDChecker {
  std::unique_ptr<TBitmap> Bitmap;
  TColor Background = 0;
  TColor InActive = 0;
};

// One bitmap serves every renderer and is redrawn in place when the colours differ. The caller
// borrows it and must use its pixels before a call with other colours.
TBitmap* LEDChecker(TColor background, TColor inActive) {
  static TLEDChecker checker;
  // The bitmap is tested first because both stored colours start at 0: a first request for 0 and 0
  // would otherwise count as already drawn.
  if (checker.Bitmap && checker.Background == background && checker.InActive == inActive) return checker.Bitmap.get();
  if (!checker.Bitmap) {
    checker.Bitmap = std::make_unique<TBitmap>();
    checker.Bitmap->SetPixelFormat(pf24bit);
    // An even side keeps the checker unbroken when the bitmap is repeated as a pattern: column 7
    // and column 0 of the next copy differ in parity.
    checker.Bitmap->SetSize(8, 8);
  }
  const HDC dc = checker.Bitmap->Canvas()->Handle();
  const COLORREF odd = ColorToRGB(background), even = ColorToRGB(inActive);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixelV(dc, x, y, (x + y) % 2 != 0 ? odd : even);
  GdiFlush();
  checker.Background = background;
  checker.InActive = inActive;
  return checker.Bitmap.get();
}

// Moves a copy of the points, so the cell-relative polygon can be used again for the next
// character. Outline and fill come from the pen and brush the caller has selected.
void FillPolygon(HDC dc, const TLUXLEDPolygon& polygon, int dx, int dy) {
  if (polygon.Empty) return;
  std::array<POINT, 6> points = polygon.Points;
  for (POINT& p : points) {
    p.x += dx;
    p.y += dy;
  }
  Polygon(dc, points.data(), static_cast<int>(points.size()));
}

}  // namespace

// The order of the result is a contract with the masks: moving an entry changes what every
// character looks like. With sizes 2, 7 and 9 the bars start at y = 2 (top), 4 (upper), 15
// (middle), 17 (lower) and 28 (bottom).
TLUXLEDPolygons LUXLEDSegmentPolygons(int thickness, int horzSize, int vertSize) {
  const int t = thickness, h = horzSize, v = vertSize;
  const int a = t / 2, hh = h / 2;
  // The left edge of the centre bars, whose axis c + a lies midway between the outer verticals:
  // sizes 2 and 7 give c = 15 / 2 = 7 and an axis at 8, between axes at 3 and 14.
  const int c = (4 * t + h) / 2;
  const int d = c + RoundEven(1.5 * t);
  return TLUXLEDPolygons{
      Horizontal(2 * t, t, h, a),                  // 0 top
      Vertical(t, 2 * t, v, a),                    // 1 upper left
      Vertical(3 * t + h, 2 * t, v, a),            // 2 upper right
      Horizontal(2 * t, 3 * t + v, h, a),          // 3 middle
      Vertical(t, 4 * t + v, v, a),                // 4 lower left
      Vertical(3 * t + h, 4 * t + v, v, a),        // 5 lower right
      Horizontal(2 * t, 5 * t + 2 * v, h, a),      // 6 bottom
      Vertical(c, 2 * t, v, a),                    // 7 upper centre
      Vertical(c, 4 * t + v, v, a),                // 8 lower centre
      Diagonal(c - a, 2 * t + v, t - hh, t - v, t),   // 9 upper-left diagonal
      Diagonal(d, 2 * t + v, hh - t, t - v, t),       // 10 upper-right diagonal
      Diagonal(c - a, 5 * t + v, t - hh, v - t, t),   // 11 lower-left diagonal
      Diagonal(d, 5 * t + v, hh - t, v - t, t),       // 12 lower-right diagonal
      Dot(c - 1, 3 * t + v, t),                    // 13 middle dot
      Dot(c - 1, t, t),                            // 14 top dot
      Dot(c - 1, 5 * t + 2 * v, t),                // 15 bottom dot
  };
}

// A character without an entry gives 0, which lights nothing; DrawText still gives it a cell of
// unlit segments.
uint16_t LUXLEDCharacterMask(char character) {
  const char upper = character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
  if (upper == 0) return 0;
  for (const TMaskEntry& entry : kMasks)
    for (const char* c = entry.Characters; *c; ++c)
      if (*c == upper) return entry.Mask;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// TLUXLED

// The sizes a stored form leaves out are the ones a new renderer starts with.
constexpr int kDefaultHorzsize = 7;
constexpr int kDefaultVertsize = 9;

// Only the polygons are made here; the template bitmap waits for the first Rebuild, which DrawText
// calls if no setter has.
TLUXLED::TLUXLED() : horzSize_(kDefaultHorzsize), vertSize_(kDefaultVertsize) {
  polygons_ = LUXLEDSegmentPolygons(thickness_, horzSize_, vertSize_);
}

TLUXLED::~TLUXLED() = default;

// The background colour is not declared, because the owning label supplies it from its own Color.
void TLUXLED::DeclareProperties(TPropertyList& props) {
  props.Integer("ActiveColor", &TLUXLED::ActiveColor, &TLUXLED::SetActiveColor)
      .Default(0x00FF00)
      .Idents(IdentToColor, ColorToIdent);
  props.Boolean("DisabledDigits", &TLUXLED::DisabledDigits, &TLUXLED::SetDisabledDigits).Default(1);
  props.Integer("Horzsize", &TLUXLED::Horzsize, &TLUXLED::SetHorzsize).Default(kDefaultHorzsize);
  props.Integer("InActiveColor", &TLUXLED::InActiveColor, &TLUXLED::SetInActiveColor)
      .Default(0x008000)
      .Idents(IdentToColor, ColorToIdent);
  props.Integer("Thickness", &TLUXLED::Thickness, &TLUXLED::SetThickness).Default(2);
  props.Integer("Vertsize", &TLUXLED::Vertsize, &TLUXLED::SetVertsize).Default(kDefaultVertsize);
}

TColor TLUXLED::LEDColor(int index) const {
  switch (index) {
    case 0: return activeColor_;
    case 1: return inActiveColor_;
    default: return backgroundColor_;
  }
}

// An index other than 0 or 1 means the background. An unchanged colour returns without a
// notification, which the label's colour message handling has to allow for.
void TLUXLED::SetLEDColor(int index, TColor value) {
  TColor& field = index == 0 ? activeColor_ : index == 1 ? inActiveColor_ : backgroundColor_;
  if (field == value) return;
  field = value;
  Rebuild();
  Change();
}

uint8_t TLUXLED::LEDSize(int index) const {
  switch (index) {
    case 1: return horzSize_;
    case 2: return thickness_;
    default: return vertSize_;
  }
}

void TLUXLED::SetLEDSize(int index, int value) {
  // Clamped before it is narrowed and compared: 256 becomes 255 instead of wrapping to 0, and 300
  // on a field already at 255 changes nothing.
  const auto size = static_cast<uint8_t>(std::clamp(value, 0, 255));
  uint8_t& field = index == 1 ? horzSize_ : index == 2 ? thickness_ : vertSize_;
  if (field == size) return;
  field = size;
  Rebuild();
  Change();
}

// No Rebuild is needed: the flag only decides whether DrawText lights segments, and the template
// holds unlit ones.
void TLUXLED::SetDisabledDigits(bool value) {
  if (value == disabledDigits_) return;
  disabledDigits_ = value;
  Change();
}

void TLUXLED::BlinkOff() {
  blink_ = false;
  Change();
}

// The background colour and the blink state stay as they are, so a copied renderer keeps the
// background of the label it belongs to.
void TLUXLED::Assign(TPersistent* source) {
  if (auto* led = dynamic_cast<TLUXLED*>(source)) {
    horzSize_ = led->horzSize_;
    vertSize_ = led->vertSize_;
    thickness_ = led->thickness_;
    disabledDigits_ = led->disabledDigits_;
    activeColor_ = led->activeColor_;
    inActiveColor_ = led->inActiveColor_;
    Rebuild();
    Change();
    return;
  }
  TLUXObject::Assign(source);
}

void TLUXLED::Rebuild() {
  polygons_ = LUXLEDSegmentPolygons(thickness_, horzSize_, vertSize_);
  if (!template_) {
    template_ = std::make_unique<TBitmap>();
    template_->SetPixelFormat(pf24bit);
  }
  template_->SetSize(CellWidth(), CellHeight());
  // With a cell width or height of 0 there is nothing to draw on; DrawText tests for the empty
  // template again before copying it.
  if (template_->Empty()) return;
  const HDC dc = template_->Canvas()->Handle();
  const RECT cell{0, 0, CellWidth(), CellHeight()};
  const TGdiObject<HBRUSH> background(CreateSolidBrush(ColorToRGB(backgroundColor_)));
  FillRect(dc, &cell, background.Get());
  const TGdiObject<HBRUSH> checker(CreatePatternBrush(LEDChecker(backgroundColor_, inActiveColor_)->Handle()));
  // Without a pen the unlit segments are filled but not outlined; DrawText outlines the lit ones,
  // so they cover the unlit shape beneath.
  const TSelectObject pen(dc, GetStockObject(NULL_PEN));
  const TSelectObject brush(dc, checker.Get());
  SetBrushOrgEx(dc, 0, 0, nullptr);
  for (const TLUXLEDPolygon& polygon : polygons_) FillPolygon(dc, polygon, 0, 0);
  GdiFlush();
}

// Walks the text once for both drawing and measuring: without draw or a canvas, dc stays null and
// only rows_ and columns_ are worked out. Both start at 1, so an empty text still measures one
// cell.
void TLUXLED::DrawText(TCanvas* canvas, const RECT& rect, bool draw, bool enabled, const std::string& text) {
  rows_ = 1;
  columns_ = 1;
  text_ = text;
  const bool sevenSegments = vertSize_ < 4 || horzSize_ < 4;
  // With DisabledDigits on, a disabled label shows only unlit segments; with it off, the text is
  // lit either way.
  const bool lit = !disabledDigits_ || enabled;
  const int cellWidth = CellWidth(), cellHeight = CellHeight();
  const HDC dc = draw && canvas ? canvas->Handle() : nullptr;
  // Lit segments: outlined and filled in the active colour.
  const TGdiObject<HPEN> pen(dc ? CreatePen(PS_SOLID, 1, ColorToRGB(activeColor_)) : nullptr);
  const TGdiObject<HBRUSH> brush(dc ? CreateSolidBrush(ColorToRGB(activeColor_)) : nullptr);
  const TSelectObject selectedPen(dc, pen.Get());
  const TSelectObject selectedBrush(dc, brush.Get());
  int column = 0;
  int y = rect.top;
  for (const char ch : text) {
    // Unsigned, so that characters from 128 up take a cell instead of turning negative and being
    // skipped as control characters.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == 13) {
      ++rows_;
      y = rect.top + (rows_ - 1) * cellHeight;
      column = 0;
      continue;
    }
    // Other control characters take no cell, so a carriage return followed by a line feed breaks
    // the row once.
    if (byte < 32) continue;
    const int x = rect.left + column * cellWidth;
    if (dc) {
      if (!template_ || template_->Empty()) Rebuild();
      if (template_ && !template_->Empty())
        BitBlt(dc, x, y, cellWidth, cellHeight, template_->Canvas()->Handle(), 0, 0, SRCCOPY);
      if (lit) {
        // In the dark half of a blink the mask is 0, so the unlit segments stay visible.
        uint16_t mask = blink_ && !blinkPhase_ ? 0 : LUXLEDCharacterMask(ch);
        // Cells this small keep only polygons 0 to 6, the seven classic bars: the mask of 0 drops
        // its diagonals, from 0x1277 to 0x77.
        if (sevenSegments) mask &= 0x7F;
        for (int k = 0; k < 16; ++k)
          if (mask & (1u << k)) FillPolygon(dc, polygons_[k], x, y);
      }
    }
    ++column;
    columns_ = std::max(columns_, column);
  }
  if (blink_) blinkPhase_ = !blinkPhase_;
}

// Runs DrawText without a canvas and sizes by the longest row: "12", a carriage return and "345"
// give 2 rows and 3 columns.
RECT TLUXLED::MeasureText(const std::string& text, int borderWidth) {
  DrawText(nullptr, RECT{0, 0, 0, 0}, false, true, text);
  return RECT{0, 0, columns_ * CellWidth() + 2 * borderWidth + 1, rows_ * CellHeight() + 2 * borderWidth};
}

// ---------------------------------------------------------------------------------------------
// TLUXLEDCustomLabel

const TEnumInfo LUXLEDStyleInfo{"TLUXLEDStyle", {"lsString", "lsInteger"}};

TLUXLEDCustomLabel::TLUXLEDCustomLabel(TComponent* owner)
    : TLUXGraphicControl(owner), led_(std::make_unique<TLUXLED>()) {
  led_->OnChange = [this](TObject*) { RepaintRequest(); };
  TControlStyle style = ControlStyle();
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetTransparent(false);
  SetColor(clBlack);
}

// The callback holds this label's pointer, so it is cut before the members are destroyed.
TLUXLEDCustomLabel::~TLUXLEDCustomLabel() { led_->OnChange = nullptr; }

// Copies the settings into the label's own renderer, which keeps its OnChange link; a null value
// is ignored.
void TLUXLEDCustomLabel::SetLED(TLUXLED* value) {
  if (value) led_->Assign(value);
}

// Values outside 1 to 255 are ignored, not clamped, so digits_ is never set to 0 here.
void TLUXLEDCustomLabel::SetDigits(int value) {
  if (value <= 0 || value > 255 || value == digits_) return;
  digits_ = static_cast<uint8_t>(value);
  RepaintRequest();
}

void TLUXLEDCustomLabel::SetValue(int32_t value) {
  if (value == value_) return;
  value_ = value;
  // Repaint is enough, without sizing: in lsInteger the text is digits_ characters long whatever
  // the value.
  if (style_ == lsInteger && !ComponentState().Contains(csLoading)) Repaint();
}

void TLUXLEDCustomLabel::SetStyle(TLUXLEDStyle value) {
  if (value == style_) return;
  style_ = value;
  RepaintRequest();
}

void TLUXLEDCustomLabel::SetAutoSize(bool value) {
  if (value == AutoSize()) return;
  TLUXGraphicControl::SetAutoSize(value);
  RepaintRequest();
}

std::string TLUXLEDCustomLabel::DisplayText() const {
  if (style_ == lsString) return Caption();
  // The sign comes first and the zeros after it: -5 in three digits is "-05".
  const int64_t value = value_;
  // Negated in 64 bits, because -2147483648 has no positive counterpart in 32.
  const std::string digits = std::to_string(value < 0 ? -value : value);
  const std::string sign = value < 0 ? "-" : "";
  // A number that does not fit shows as dashes: -100 in three digits is "---". The test also keeps
  // the count of zeros below from going under 0.
  if (sign.size() + digits.size() > digits_) return std::string(digits_, '-');
  return sign + std::string(digits_ - sign.size() - digits.size(), '0') + digits;
}

// Does nothing while loading, when properties are still arriving; Loaded calls it again once they
// are in.
void TLUXLEDCustomLabel::AdjustSize() {
  if (!AutoSize() || ComponentState().Contains(csLoading)) return;
  const RECT extent = led_->MeasureText(DisplayText(), Bevel()->BevelExtend());
  if (extent.right != Width() || extent.bottom != Height()) SetBounds(Left(), Top(), extent.right, extent.bottom);
}

void TLUXLEDCustomLabel::RepaintRequest() {
  // The renderer's colour is brought in line while painting: that must not paint again.
  if (Painting()) return;
  AdjustSize();
  TLUXGraphicControl::RepaintRequest();
}

void TLUXLEDCustomLabel::Loaded() {
  TLUXGraphicControl::Loaded();
  AdjustSize();
}

void TLUXLEDCustomLabel::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_COLORCHANGED:
      // The renderer sends no notification for a colour it already has, so the label repaints
      // itself here; otherwise the renderer's OnChange leads to RepaintRequest.
      if (led_->BackgroundColor() == Color())
        RepaintRequest();
      else
        led_->SetBackgroundColor(Color());
      return;
    case CM_TEXTCHANGED:
      RepaintRequest();
      return;
    default:
      break;
  }
  TLUXGraphicControl::WndProc(message);
}

// Draws into an off-screen picture the size of the area inside the bevel, then puts it on the
// canvas in one step. Text that is larger than the picture is cut off at its right and bottom
// edges.
void TLUXLEDCustomLabel::Paint() {
  if (ComponentState().Contains(csLoading)) return;
  const TPaintingScope painting(*this);
  const RECT content = Bevel()->PaintBevel(Canvas(), ClientRect(), Transparent());
  if (IsRectEmpty(&content)) return;
  const int width = content.right - content.left, height = content.bottom - content.top;
  TBitmap picture;
  picture.SetPixelFormat(pf24bit);
  picture.SetSize(width, height);
  TCanvas* canvas = picture.Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(RECT{0, 0, width, height});
  // May notify the label through OnChange; the painting scope above makes RepaintRequest ignore
  // that.
  led_->SetBackgroundColor(Color());
  led_->DrawText(canvas, RECT{0, 0, width, height}, true, Enabled(), DisplayText());
  GdiFlush();
  if (Transparent()) {
    // Pixels in the label's colour drop out, including the background half of the checker, so
    // unlit segments show as separate dots over the parent.
    picture.SetTransparentColor(Color());
    picture.SetTransparent(true);
  }
  Canvas()->Draw(content.left, content.top, &picture);
}

void TLUXLEDLabel::DeclareProperties(TPropertyList& props) {
  DeclarePublishedEvents(props);
  props.Boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize).Default(0);
  props.Object("Bevel", &TLUXGraphicControl::Bevel, &TLUXGraphicControl::SetBevel);
  // Black and opaque are what the constructor sets; the two have to change together, or a stored
  // form that leaves the defaults out would load differently.
  DeclareColorDefaults(props, clBlack, false);
  props.Integer("Digits", &TLUXLEDCustomLabel::Digits, &TLUXLEDCustomLabel::SetDigits).Default(2);
  props.Object("LED", &TLUXLEDCustomLabel::LED, &TLUXLEDCustomLabel::SetLED);
  props.Enum("Style", &TLUXLEDCustomLabel::Style, &TLUXLEDCustomLabel::SetStyle, LUXLEDStyleInfo).Default(lsString);
  props.Boolean("Transparent", &TLUXBaseGraphicControl::Transparent, &TLUXBaseGraphicControl::SetTransparent)
      .Default(0);
  props.Integer("Value", &TLUXLEDCustomLabel::Value, &TLUXLEDCustomLabel::SetValue);
}
