/*
 * Keeps a three-state box and paints it from one of three sources: the theme, a strip drawn here
 * from the classic frame-control pictures, or an image-list item. Clicks, the space bar, the
 * accelerator and assignments from code change the box through SetState, which redraws the glyph
 * and raises OnChange; only Click goes on to the inherited click. The strip is built when a layout
 * or paint first needs it, and GlyphIndex turns state, enabled, hot, focused and pressed into a
 * cell number. LayoutContent passes that cell to the text layout, except that a themed glyph only
 * has its size laid out and is painted afterwards by DrawGlyph.
 */
#include "controls/check_box.h"

#include <vsstyle.h>

#include <algorithm>

#include "controls/bitmap_drawing.h"
#include "controls/lux_application.h"
#include "controls/resource_lists.h"
#include "controls/theme_drawing.h"
#include "framework/scope_guards.h"

namespace {

// Runs during static initialisation so that form streaming can find the class by name; the comma
// expression supplies the value, and the constant itself is never read.
[[maybe_unused]] const bool registered = (RegisterClass(TLUXCheckBox::StaticClass()), true);

bool Loading(const TComponent* c) {
  const TComponentState state = c->ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading);
}

// The frame-control pictures of the standard strip, left to right: unchecked, unchecked
// disabled, checked, checked disabled, grayed, grayed disabled.
constexpr UINT StandardCellStates[6] = {
    0, DFCS_INACTIVE, DFCS_CHECKED, DFCS_CHECKED | DFCS_INACTIVE, DFCS_BUTTON3STATE | DFCS_CHECKED,
    DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_INACTIVE};

// The theme's check-box state for each glyph index: 0..5 the hot pictures, 6..11 the normal ones,
// 12..17 the pressed ones, each as unchecked, unchecked disabled, checked, checked disabled,
// mixed, mixed disabled.
constexpr int ThemeStates[18] = {2, 4, 6, 8, 10, 12, 1, 4, 5, 8, 9, 12, 3, 4, 7, 8, 11, 12};

}  // namespace

// These values must agree with the defaults declared for TabStop and GlyphSize in
// DeclareCheckBoxProperties: a form leaves out a property that equals its default, so a mismatch
// would change boxes when they are read back.
TLUXCustomCheckBox::TLUXCustomCheckBox(TComponent* owner) : TLUXButtonControl(owner) {
  SetTabStop(true);
  SetGlyphSize(13);
}

void TLUXCustomCheckBox::DeclareCheckBoxProperties(TPropertyList& props) {
  DeclarePublishedEvents(props);
  DeclareImageProperties(props);
  DeclareColorDefaults(props, clBtnFace, true);
  DeclareTabStopDefault(props, true);
  props.Boolean("AllowGrayed", &TLUXCustomCheckBox::AllowGrayed, &TLUXCustomCheckBox::SetAllowGrayed);
  props.Object("Alignment", &TLUXCustomCheckBox::Alignment, &TLUXCustomCheckBox::SetAlignment);
  props.Boolean("Flat", &TLUXCustomCheckBox::Flat, &TLUXCustomCheckBox::SetFlat);
  props.Integer("FocusColor", &TLUXCustomCheckBox::FocusColor, &TLUXCustomCheckBox::SetFocusColor)
      .Default(0x808080)
      .Idents(IdentToColor, ColorToIdent);
  props.Enum("FocusStyle", &TLUXCustomCheckBox::FocusStyle, &TLUXCustomCheckBox::SetFocusStyle,
             LUXGlyphTextFocusStyleInfo)
      .Default(fcText);
  props.Object("Font3D", &TLUXCustomCheckBox::Font3D, &TLUXCustomCheckBox::SetFont3D);
  props.Boolean("GlyphTransparent", &TLUXCustomCheckBox::GlyphTransparent, &TLUXCustomCheckBox::SetGlyphTransparent);
  props.Integer("GlyphTransparentColor", &TLUXCustomCheckBox::GlyphTransparentColor,
                &TLUXCustomCheckBox::SetGlyphTransparentColor)
      .Default(clOlive)
      .Idents(IdentToColor, ColorToIdent);
  props.Boolean("GlyphFlat", &TLUXCustomCheckBox::GlyphFlat, &TLUXCustomCheckBox::SetGlyphFlat);
  props.Integer("GlyphNumber", &TLUXCustomCheckBox::GlyphNumber, &TLUXCustomCheckBox::SetGlyphNumber).Default(3);
  props.Integer("GlyphSize", &TLUXCustomCheckBox::GlyphSize, &TLUXCustomCheckBox::SetGlyphSize).Default(13);
  props.Boolean("ReadOnly", &TLUXCustomCheckBox::ReadOnly, &TLUXCustomCheckBox::SetReadOnly);
  props.Boolean("Transparent", &TLUXCustomCheckBox::Transparent, &TLUXCustomCheckBox::SetTransparent);
  props.Boolean("UseBitmap", &TLUXCustomCheckBox::UseBitmap, &TLUXCustomCheckBox::SetUseBitmap);
  props.Boolean("UseFocusColor", &TLUXCustomCheckBox::UseFocusColor, &TLUXCustomCheckBox::SetUseFocusColor);
  props.Event("OnChange", &TLUXCustomCheckBox::OnChange);
}

void TLUXCheckBox::DeclareProperties(TPropertyList& props) {
  DeclareCheckBoxProperties(props);
  props.Boolean("Checked", &TLUXCheckBox::Checked, &TLUXCheckBox::SetChecked);
  // A grayed box reads Checked as false, just as an unchecked one does, so only State can carry
  // the grayed value.
  props.Enum("State", &TLUXCheckBox::State, &TLUXCheckBox::SetState, CheckBoxStateEnumInfo).Default(cbUnchecked);
}

// ---- State ------------------------------------------------------------------------------------

void TLUXCustomCheckBox::SetState(TCheckBoxState value) {
  if (value == state_) return;
  // Stored before the redraw and the event, so that both the painting and an OnChange handler that
  // reads State see the new value.
  state_ = value;
  RedrawGlyph();
  if (!Loading(this)) OnChange(this);
}

void TLUXCustomCheckBox::SetCheckedValue(bool value) {
  // Compares with Checked, not with State: a grayed box already counts as not checked, so writing
  // false leaves it grayed, while writing true makes it checked.
  if (value == GetChecked()) return;
  SetState(value ? cbChecked : cbUnchecked);
  Changed();
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it the grayed step
// is skipped. A box set to grayed from code still leaves that state for checked, whatever
// AllowGrayed says.
void TLUXCustomCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TLUXCustomCheckBox::Click() {
  // The order matters to handlers: OnChange comes from Toggle, then Changed runs, then the
  // inherited click. The last two run even when CanModify refuses the toggle.
  if (CanModify()) Toggle();
  Changed();
  TLUXButtonControl::Click();
}

void TLUXCustomCheckBox::KeyDown(WORD& key, TShiftState shift) {
  TLUXButtonControl::KeyDown(key, shift);
  // The key is tested after the inherited handling, which receives it by reference, so a key
  // cleared there no longer toggles the box. Toggle is called instead of Click to keep the
  // inherited click out of it.
  if (key == VK_SPACE && CanModify() && Focused()) Toggle();
}

void TLUXCustomCheckBox::SetGlyphNumber(uint8_t value) {
  // At least 1, because BuildGlyphStrip divides the picture width by twice this number. The old
  // strip is dropped below since its cells were cut for the previous count.
  value = std::max<uint8_t>(value, 1);
  if (value == glyphNumber_) return;
  glyphNumber_ = value;
  FreeStrip();
  Invalidate();
}

// ---- Glyphs -----------------------------------------------------------------------------------

bool TLUXCustomCheckBox::IsThemed() { return LUXApplication()->ThemeActive() && CurrentCtlXP(); }

int TLUXCustomCheckBox::ThemeStateOfIndex(int index) { return ThemeStates[std::clamp(index, 0, 17)]; }

int TLUXCustomCheckBox::GlyphIndex() {
  const int states = FromImageList() ? glyphNumber_ : standardStates_;
  // A strip with fewer states shows its last one for any state beyond it: with GlyphNumber 2, a
  // grayed box (2) is taken as 1 and shows the checked picture.
  const int s = std::clamp(static_cast<int>(state_), 0, std::max(states - 1, 0));
  // Each state has an enabled and a disabled picture side by side, so a checked, disabled box
  // gives 2 * 1 + 1 = 3. The additions below then move by whole groups of six.
  int index = 2 * s + (Enabled() ? 0 : 1);
  const bool themed = IsThemed();
  if (Pressed() && (themed || (FromImageList() && DownGlyph()))) index += Flat() ? 12 : 6;
  if (Flat()) {
    if (!IsMouseAbove() && !Focused()) index += 6;
    if (themed && !IsMouseAbove() && Focused()) index += 6;
  }
  // A strip holds only so many pictures: past its end the last one shows, never what lies beyond
  // the bitmap.
  if (!themed && CellCount() > 0) index = std::min(index, CellCount() - 1);
  return index;
}

void TLUXCustomCheckBox::BuildStandardStrip() {
  if (IsThemed()) {
    SIZE size{GlyphSize(), GlyphSize()};
    const HWND window = Parent() && Parent()->HandleAllocated() ? Parent()->WindowHandle() : WindowHandle();
    const TReleaseDC screen(nullptr, GetDC(nullptr));
    if (!ThemePartSize(window, L"BUTTON", BP_CHECKBOX, CBS_CHECKEDNORMAL, screen.Get(), size) || size.cx <= 0 ||
        size.cy <= 0)
      size = SIZE{GlyphSize(), GlyphSize()};
    // The theme paints the glyph itself, so the bitmap stays empty and only the cell size counts;
    // LayoutContent and DrawGlyph both test for the themed case before using the strip.
    SetStrip(std::make_unique<TBitmap>(), size.cx, size.cy);
    return;
  }
  standardStates_ = 3;
  const int cell = std::max<int>(GlyphSize(), 1);
  const int cells = Flat() ? 12 : 6;
  auto strip = std::make_unique<TBitmap>();
  strip->SetPixelFormat(pf24bit);
  strip->SetSize(cells * cell, cell);
  TCanvas* canvas = strip->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  // The cells start out in the transparent colour, the same one LayoutContent and DrawGlyph pass
  // as the colour key.
  canvas->Brush()->SetColor(GlyphTransparentColor());
  canvas->FillRect(RECT{0, 0, cells * cell, cell});
  for (int i = 0; i < cells; ++i) {
    RECT r{i * cell, 0, (i + 1) * cell, cell};
    // A flat box gets the six pictures twice, for its hot and normal groups: with 13-pixel cells,
    // i = 8 fills x from 104 to 117 with picture 8 % 6 = 2, checked.
    DrawFrameControl(canvas->Handle(), &r, DFC_BUTTON,
                     DFCS_BUTTONCHECK | StandardCellStates[i % 6] | (GlyphFlat() ? DFCS_FLAT : 0));
  }
  SetStrip(std::move(strip), cell, cell);
}

void TLUXCustomCheckBox::BuildGlyphStrip() {
  FreeStrip();
  if (IsThemed() || !FromImageList()) {
    BuildStandardStrip();
    return;
  }
  auto picture = std::make_unique<TBitmap>();
  ImageList()->CopyImage(ListIndex(), ImageIndex(), picture.get());
  // The width is shared by two pictures per state, then by the groups: three for flat with down
  // glyphs, two for either alone. A 288-pixel picture with three states gives 288 / 6 = 48, and 48
  // / 3 = 16 for a flat box with down glyphs.
  int cellWidth = picture->Width() / (2 * glyphNumber_);
  if (DownGlyph() && Flat())
    cellWidth /= 3;
  else if (DownGlyph() || Flat())
    cellWidth /= 2;
  const int height = picture->Height();
  // A width of at least 1 keeps EnsureStrip, which takes 0 as not built, from building a too
  // narrow picture again on every call.
  SetStrip(std::move(picture), std::max(cellWidth, 1), height);
}

void TLUXCustomCheckBox::EnsureStrip() {
  if (CellWidth() <= 0) BuildGlyphStrip();
}

// The returned pointer refers to the caller's holder, which must outlive its use.
const std::string* TLUXCustomCheckBox::CaptionText(std::string& holder) {
  holder = Caption();
  return holder.empty() ? nullptr : &holder;
}

TLUXGlyphTextRects TLUXCustomCheckBox::LayoutContent(TCanvas* canvas, const RECT& rect, uint16_t flags) {
  EnsureStrip();
  std::string holder;
  const std::string* caption = CaptionText(holder);
  uint16_t layoutFlags = static_cast<uint16_t>(flags | (Enabled() ? LUXLayoutEnabled : 0) | LUXLayoutDisabledSunken);
  const bool measuring = (flags & LUXLayoutMeasure) != 0;
  // Focus is left out while measuring, so the focus style does not enter the measured size.
  if (!measuring && Focused()) layoutFlags |= static_cast<uint16_t>(FocusStyleFlags(FocusStyle()));
  const int index = GlyphIndex();
  const RECT cell{index * CellWidth(), 0, (index + 1) * CellWidth(), CellHeight()};
  TBitmap* image = nullptr;
  TColor key = clNone;
  if (IsThemed() || !GlyphStrip() || GlyphStrip()->Empty()) {
    layoutFlags |= LUXLayoutGlyphSizeOnly;
  } else {
    image = GlyphStrip();
    if (GlyphTransparent()) key = GlyphTransparentColor();
  }
  return LayoutGlyphText(canvas, caption, Font3D(), Alignment(), cell, layoutFlags, 0, false, true, image, nullptr,
                         key, rect);
}

void TLUXCustomCheckBox::DrawContent(TCanvas* canvas) {
  canvas->Brush()->SetColor(CurrentColor());
  canvas->Font()->Assign(CurrentFont());
  const TLUXGlyphTextRects rects = LayoutContent(canvas, ClientRect(), 0);
  SetLayoutRects(rects);
  if (IsThemed()) DrawGlyph(canvas, rects.Glyph);
  if (Focused() && FocusStyle() != fcNone && FocusStyle() != fcGlyph)
    DrawFocusMark(canvas, FocusStyle() == fcControl ? ClientRect() : rects.Focus);
  else if (Focused() && FocusStyle() == fcGlyph && !IsThemed())
    DrawFocusMark(canvas, rects.Glyph);
}

void TLUXCustomCheckBox::DrawGlyph(TCanvas* canvas, const RECT& rect) {
  if (IsRectEmpty(&rect)) return;
  EnsureStrip();
  PaintGlyphBackground(canvas, rect);
  int index = GlyphIndex();
  if (IsThemed()) {
    // The theme table starts with the hot pictures, so a raised box moves on by six: checked gives
    // 2 + 6 = 8, theme state 5 (normal), and when pressed, 8 + 6 = 14, theme state 7 (pressed).
    if (!Flat()) index += 6;
    const HWND window = Parent() && Parent()->HandleAllocated() ? Parent()->WindowHandle() : WindowHandle();
    DrawThemePart(window, L"BUTTON", BP_CHECKBOX, ThemeStateOfIndex(index), canvas->Handle(), rect);
  } else if (GlyphStrip() && !GlyphStrip()->Empty()) {
    const RECT cell{index * CellWidth(), 0, (index + 1) * CellWidth(), CellHeight()};
    DrawBitmapTiled(canvas, rect, GlyphStrip(), cell, GlyphTransparentColor(), nullptr,
                    GlyphTransparent() ? LUXDrawColorKey : 0);
  }
  if (FocusStyle() == fcGlyph && Focused()) DrawFocusMark(canvas, rect);
}

// ---- Messages ---------------------------------------------------------------------------------

void TLUXCustomCheckBox::WndProc(TMessage& message) {
  if (message.Msg == CM_DIALOGCHAR) {
    if (IsAccel(static_cast<char>(message.WParam), Caption()) && CanFocus()) {
      SetFocus();
      // SetFocus may not succeed, for instance when leaving the previous control is refused, so
      // the box toggles only once it really has the focus. The character counts as handled either
      // way.
      if (Focused()) Toggle();
      message.Result = 1;
      return;
    }
  }
  TLUXButtonControl::WndProc(message);
}
