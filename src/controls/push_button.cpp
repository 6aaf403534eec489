/*
 * Turns a system button into an owner-drawn one: CreateParams asks for BS_OWNERDRAW, WndProc
 * catches the reflected draw request, and DrawButton works out the face state and paints
 * background, face, glyph and caption. Mouse messages drive the hot look and the repeat timer,
 * whose ticks call Click. Setters that alter the look only invalidate, and the next paint reads
 * the fields. Painting, hover tracking and repeating share mouseInside_ and faceState_, so a
 * change in one touches the others. TLUXButton puts a menu behind the click and keeps the button
 * pressed while the menu is open.
 */
#include "controls/push_button.h"

#include "controls/button_faces.h"
#include "controls/button_glyphs.h"
#include "controls/button_styles.h"
#include "controls/client_timer.h"
#include "controls/control_messages.h"
#include "controls/font_type.h"
#include "controls/glyph_caption_layout.h"
#include "controls/lux_application.h"
#include "controls/resource_lists.h"
#include "controls/theme_library.h"
#include "framework/filer.h"
#include "framework/forms.h"
#include "framework/menus.h"

namespace {

// True while the component is being filled from a form. Side effects between properties wait until
// then, so that one stored value does not overwrite another.
bool Reading(const TComponent* c) {
  const TComponentState state = c->ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading);
}

// Copies the picture behind the control from the background provider of its parent into the
// rectangle; false when the parent offers none.
bool CopyParentBackground(TControl* control, TCanvas* canvas, const RECT& rect) {
  bool parentIsProvider = false;
  ILUXBackground* provider = FindBackgroundProvider(control->Parent(), parentIsProvider);
  if (!provider || !provider->BackMapped()) return false;
  // Left and Top count from the parent's corner, so the sum is the rectangle's corner in the
  // parent: a button at 10, 20 painting from 0, 0 asks for the picture at 10, 20.
  const POINT corner{control->Left() + rect.left, control->Top() + rect.top};
  // The provider may paint the area itself; its bitmap is copied only when it declines.
  if (provider->BackDrawArea(canvas, rect, corner)) return true;
  TBitmap* bitmap = provider->BackBitmap();
  if (!bitmap || bitmap->Empty()) return false;
  const POINT from = parentIsProvider ? provider->BackOffset(corner) : corner;
  BitBlt(canvas->Handle(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
         bitmap->Canvas()->Handle(), from.x, from.y, SRCCOPY);
  return true;
}

// The old stored names of the button's look: "Style" chose between automatic, classic and the
// newer look.
TLUXUserButtonStyle OldStyleOf(const std::string& ident) {
  if (SameText(ident, "nbsWin31")) return ubsWin40;  // the style numbered 1
  if (SameText(ident, "nbsWin40")) return ubsClassic;  // the style numbered 2
  return ubsWin40;                                      // nbsAutoDetect and anything else
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLUXCustomButton

TLUXCustomButton::TLUXCustomButton(TComponent* owner)
    : TButton(owner),
      canvas_(std::make_unique<TCanvas>()),
      layout_(std::make_unique<TLUXButtonLayout>()),
      fontFX_(std::make_unique<TLUXFxCaption>()),
      image_(this, [this] {
        // List, item number and picture number arrive one by one from a form, so the glyph is not
        // taken at each of them but once, in Loaded.
        if (!Reading(this)) TakeGlyphFromList();
      }),
      glyph_(std::make_unique<TLUXGlyph>()) {
  layout_->OnChange = [this](TObject*) { Invalidate(); };
  fontFX_->OnChange = [this](TObject* sender) { FontFXChanged(sender); };
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
  SetBoundsFields(Left(), Top(), 75, 25);
}

// The handlers are cut before the members are destroyed, so that a change reported during teardown
// cannot call into a half-destroyed button. The button also gives up MouseControl, which would
// otherwise go on pointing at it.
TLUXCustomButton::~TLUXCustomButton() {
  Destroying();
  OnMouseEnter = nullptr;
  OnMouseExit = nullptr;
  StopRepeat();
  if (MouseControl() == this) SetMouseControl(nullptr);
  layout_->OnChange = nullptr;
  fontFX_->OnChange = nullptr;
  glyph_->OnChange = nullptr;
}

// The defaults for the button's own fields repeat the initial values in the class, such as 500 for
// repeatingDelay_ and 100 for repeatingInterval_. The two places have to be changed together.
void TLUXCustomButton::DeclareProperties(TPropertyList& props) {
  props.String("About", &TLUXCustomButton::About, &TLUXCustomButton::SetAbout).NotStored();
  props.Enum("ButtonStyle", &TLUXCustomButton::ButtonStyle, &TLUXCustomButton::SetButtonStyle,
             LUXUserButtonStyleInfo)
      .Default(ubsWin40);
  props.Boolean("CtlXP", &TLUXCustomButton::CtlXP, &TLUXCustomButton::SetCtlXP).Default(true);
  props.Object("ButtonLayout", &TLUXCustomButton::ButtonLayout, &TLUXCustomButton::SetButtonLayout);
  props.Object("FontFX", &TLUXCustomButton::FontFX, &TLUXCustomButton::SetFontFX);
  props.Object("Glyph", &TLUXCustomButton::Glyph, &TLUXCustomButton::SetGlyph);
  props.Integer("NumGlyphs", &TLUXCustomButton::NumGlyphs, &TLUXCustomButton::SetNumGlyphs).Default(1);
  props.Object("ImageList", &TLUXCustomButton::ImageList, &TLUXCustomButton::SetImageList).IsStored =
      [](const TObject* o) { return static_cast<const TLUXCustomButton*>(o)->image_.ListStored(); };
  props.Integer("ImageIndex", &TLUXCustomButton::ImageIndex, &TLUXCustomButton::SetImageIndex);
  props.Integer("ListIndex", &TLUXCustomButton::ListIndex, &TLUXCustomButton::SetListIndex);
  props.Boolean("UseCaption", &TLUXCustomButton::UseCaption, &TLUXCustomButton::SetUseCaption).Default(true);
  props.Boolean("MultiLine", &TLUXCustomButton::MultiLine, &TLUXCustomButton::SetMultiLine);
  props.Boolean("RepeatedClick", &TLUXCustomButton::RepeatedClick, &TLUXCustomButton::SetRepeatedClick);
  props.Integer("RepeatingDelay", &TLUXCustomButton::RepeatingDelay, &TLUXCustomButton::SetRepeatingDelay)
      .Default(500);
  props.Integer("RepeatingInterval", &TLUXCustomButton::RepeatingInterval,
                &TLUXCustomButton::SetRepeatingInterval)
      .Default(100);
  props.Boolean("UseGlobalTimer", &TLUXCustomButton::UseGlobalTimer, &TLUXCustomButton::SetUseGlobalTimer);
  props.Boolean("HideHint", &TLUXCustomButton::HideHint, &TLUXCustomButton::SetHideHint).Default(true);
  props.Event("OnMouseEnter", &TLUXCustomButton::OnMouseEnter);
  props.Event("OnMouseExit", &TLUXCustomButton::OnMouseExit);
}

void TLUXCustomButton::DefineProperties(TFiler* filer) {
  TButton::DefineProperties(filer);
  image_.DefineProperties(filer);
  // Older forms named the look differently; they are read, never written.
  filer->DefineProperty(
      "Style", [this](TReader& reader) { SetButtonStyle(OldStyleOf(reader.ReadIdent())); }, nullptr, false);
  filer->DefineProperty(
      "ExtStyle",
      [this](TReader& reader) {
        // Both values start from the current ones, so whatever ReadButtonStyleIdent leaves
        // untouched stays as it was. They go back through the setters, which also update the glyph
        // and repaint.
        TLUXUserButtonStyle style = buttonStyle_;
        bool themed = ctlXP_;
        ReadButtonStyleIdent(reader, style, themed);
        SetButtonStyle(style);
        SetCtlXP(themed);
      },
      nullptr, false);
}

// ---- Properties -------------------------------------------------------------------------------

void TLUXCustomButton::SetButtonStyle(TLUXUserButtonStyle value) {
  if (value == buttonStyle_) return;
  buttonStyle_ = value;
  // The glyph keeps its own uncoloured flag, so it has to be set with each change of style;
  // writing buttonStyle_ alone would leave the glyph in the old colouring.
  glyph_->SetUncolored(value == ubsFlatUnColored || value == ubsNavigator || value == ubsExplorer);
  Invalidate();
}

void TLUXCustomButton::SetCtlXP(bool value) {
  if (value == ctlXP_) return;
  ctlXP_ = value;
  // Calls the virtual ThemeChanged instead of Invalidate, so that a derived class that overrides
  // it learns of this switch too.
  ThemeChanged();
}

TBitmap* TLUXCustomButton::Glyph() const { return glyph_->Glyph(); }

void TLUXCustomButton::SetGlyph(TBitmap* value) {
  // The list is let go before the new glyph is set. The change callback of image_ empties the
  // glyph when there is no list, so in the other order it could wipe out the new picture.
  if (!Reading(this) && image_.List()) image_.SetList(nullptr);
  glyph_->SetGlyph(value);
}

TLUXNumGlyphs TLUXCustomButton::NumGlyphs() const { return glyph_->NumGlyphs(); }

void TLUXCustomButton::SetNumGlyphs(TLUXNumGlyphs value) { glyph_->SetNumGlyphs(value); }

void TLUXCustomButton::SetUseCaption(bool value) {
  if (value == useCaption_) return;
  useCaption_ = value;
  Invalidate();
}

void TLUXCustomButton::SetMultiLine(bool value) {
  if (value == multiLine_) return;
  multiLine_ = value;
  Invalidate();
}

void TLUXCustomButton::TakeGlyphFromList() {
  // Stays empty when there is no list or no picture chosen; handing it over then clears the old
  // glyph instead of leaving it on show.
  TBitmap picture;
  if (TLUXCustomImageList* list = image_.List(); list && !image_.Empty())
    list->CopyImage(image_.ListIndex(), image_.ImageIndex(), &picture);
  glyph_->SetGlyph(&picture);
}

// Rotated captions need a TrueType face: an effect that turns the text brings one, a font
// without one takes the turn away.
void TLUXCustomButton::FontFXChanged(TObject*) {
  if (!Reading(this)) {
    // The button stops following its parent's font on a change of the effect, even without a turn,
    // so that a face chosen here is not replaced by the parent's.
    SetParentFont(false);
    if (fontFX_->Angle() != 0 && !FontIsTrueType(Font())) Font()->SetName("Arial");
  }
  Invalidate();
}

// Here the font was chosen last, so the font wins and the angle falls to 0; in FontFXChanged the
// effect wins and the face becomes Arial. The change to Arial comes back here as a font change and
// passes the test, so the angle survives.
void TLUXCustomButton::EnsureTrueTypeAfterFontChange() {
  if (Reading(this)) return;
  if (fontFX_->Angle() != 0 && !FontIsTrueType(Font())) fontFX_->SetAngle(0);
}

// Worked out anew at each call and not stored, so a switch of the application's theming needs no
// more than a repaint.
bool TLUXCustomButton::DrawsThemed() {
  return CanBeThemed() && LUXApplication()->Themed() && ThemeLibraryLoaded() && LUXApplication()->UseThemes() &&
         ctlXP_;
}

// Both DrawButton and WM_ERASEBKGND ask this. Where it is true the erase is skipped, because
// DrawButton fills the whole rectangle itself; if the two answers differed, the button would
// flicker or show stale pixels.
bool TLUXCustomButton::ShowsBackground() {
  return buttonStyle_ == ubsExplorer || buttonStyle_ == ubsExplorerColored || buttonStyle_ == ubsOfficeTransp ||
         DrawsThemed();
}

// ---- Painting ---------------------------------------------------------------------------------

void TLUXCustomButton::PaintBackground(TCanvas* canvas, const RECT& rect) {
  // Without a picture from the parent the area is filled with the button's own colour, so the
  // rectangle is covered either way.
  if (CopyParentBackground(this, canvas, rect)) return;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(rect);
}

void TLUXCustomButton::DrawButton(const DRAWITEMSTRUCT& item) {
  // The device context is only lent for this one message. The handle is therefore cleared on the
  // normal way out as well as after an exception, or canvas_ would keep a context that is no
  // longer valid.
  canvas_->SetHandle(item.hDC);
  try {
    RECT rect = ClientRect();
    // The order of the tests decides: disabled goes before pressed, and pressed before hot. A
    // button held down under the mouse is painted pressed, state 4, not hot, state 2.
    if (!Enabled())
      faceState_ = LUXFaceStateDisabled;
    else if (item.itemState & ODS_SELECTED)
      faceState_ = LUXFaceStatePressed;
    else if (mouseInside_)
      faceState_ = LUXFaceStateHot;
    else
      faceState_ = LUXFaceStateUp;

    const bool themed = DrawsThemed();
    // The flags are gathered bit by bit: a focused or default button starts with 3 instead of 1,
    // and the system's focus state adds 32, which makes 35 before the hot and themed bits.
    uint16_t flags = (focusedOrDefault_ || Focused() || Default()) ? 3 : 1;
    if (item.itemState & ODS_FOCUS) flags |= 32;
    if (mouseInside_) flags |= LUXFaceHot;
    if (themed) flags |= LUXFaceThemed;

    if (ShowsBackground()) PaintBackground(canvas_.get(), rect);
    DrawThemedButtonFace(WindowHandle(), canvas_.get(), mouseInside_, Color(), flags, faceState_, buttonStyle_, rect);

    // The combo style shows neither glyph nor caption. Without a theme it gets an arrow from a
    // temporary layout, so the button's own layout_ stays unchanged; with a theme nothing is added
    // to the face.
    if (buttonStyle_ != ubsCombo) {
      canvas_->Font()->Assign(Font());
      DrawGlyphAndCaption(canvas_.get(), rect, faceState_);
    } else if (!themed) {
      TLUXButtonLayout arrow;
      arrow.SetArrow(true);
      arrow.SetArrowSize(4);
      arrow.SetArrowIndent(0);
      if (faceState_ == LUXFaceStateHot) arrow.SetArrowColor(clHighlight);
      DrawGlyphCaption(canvas_.get(), nullptr, nullptr, &arrow, Enabled() ? LUXLayoutEnabled : 0, 0, false, false,
                       nullptr, nullptr, rect);
    }
  } catch (...) {
    canvas_->SetHandle(nullptr);
    throw;
  }
  canvas_->SetHandle(nullptr);
}

void TLUXCustomButton::DrawGlyphAndCaption(TCanvas* canvas, const RECT& rect, uint8_t state) {
  const std::string caption = Caption();
  const uint16_t layoutFlags = static_cast<uint16_t>((Enabled() ? LUXLayoutEnabled : 0) | LUXLayoutDisabledSunken);
  glyph_->Draw(canvas, useCaption_ ? &caption : nullptr, layout_.get(), fontFX_.get(), state, layoutFlags, 0,
               multiLine_, true, rect);
}

// ---- Mouse, keys and repeat -------------------------------------------------------------------

void TLUXCustomButton::MouseEnter() {
  // faceState_ is the state of the last paint, so the handler runs only if the button was last
  // drawn up, not disabled or pressed. mouseInside_ is set afterwards, so the handler still reads
  // MouseInside as false.
  if (faceState_ == LUXFaceStateUp) OnMouseEnter(this);
  mouseInside_ = true;
  Invalidate();
}

void TLUXCustomButton::MouseExit() {
  OnMouseExit(this);
  if (mouseInside_) {
    mouseInside_ = false;
    // Set at once, without waiting for the repaint: MouseEnter tests this state, and a mouse that
    // returned before the paint would otherwise find it hot and skip OnMouseEnter.
    faceState_ = LUXFaceStateUp;
    Invalidate();
  }
  if (hideHint_ && Application) Application->HideHint();
}

// The timer begins with the delay, and the first tick on the button changes it to the interval:
// with the defaults, clicks come at about 500, 600 and 700 ms. A timer that is already running is
// kept.
void TLUXCustomButton::StartRepeat() {
  if (repeatTimer_) return;
  repeatTimer_ = std::make_unique<TLUXTimer>(repeatingDelay_, useGlobalTimer_, true,
                                             [this](TObject* sender) { RepeatTick(sender); });
}

void TLUXCustomButton::StopRepeat() {
  if (!repeatTimer_) return;
  // Switched off and unhooked before it is freed, so that no late tick reaches the button.
  repeatTimer_->SetEnabled(false);
  repeatTimer_->OnTimer = nullptr;
  repeatTimer_.reset();
}

void TLUXCustomButton::RepeatTick(TObject*) {
  // With the pointer off the button the timer runs on without clicking, so the repeat resumes when
  // the pointer comes back.
  if (!mouseInside_ || !repeatTimer_) return;
  // Comes before Click, because a click handler may hide the button, and VisibleChanging then
  // frees the timer.
  repeatTimer_->SetInterval(repeatingInterval_);
  Click();
}

void TLUXCustomButton::VisibleChanging() {
  TButton::VisibleChanging();
  // Visible still gives the old value at this point. A hidden button must not stay hot or go on
  // clicking.
  if (Visible()) {  // about to hide
    mouseInside_ = false;
    StopRepeat();
  }
}

void TLUXCustomButton::CreateParams(TCreateParams& params) {
  TButton::CreateParams(params);
  focusedOrDefault_ = Default();
  // The button types are numbers in one shared field, not separate bits, so the old type is
  // cleared before BS_OWNERDRAW goes in. That also wipes the default-button type, which is why the
  // look was saved in focusedOrDefault_ just before.
  params.Style = (params.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
}

void TLUXCustomButton::WndProc(TMessage& message) {
  // In the form designer and during destruction the button raises no hover events and starts no
  // repeat.
  const bool quiet = ComponentState().Contains(csDesigning) || ComponentState().Contains(csDestroying);
  switch (message.Msg) {
    case CN_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
      message.Result = TRUE;
      return;
    case BM_SETSTYLE:
      // The default-button switch must not turn the owner-drawn button into a plain one: it only
      // changes the look.
      focusedOrDefault_ = (message.WParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      Invalidate();
      message.Result = 0;
      return;
    case WM_ERASEBKGND:
      if (ShowsBackground()) {
        message.Result = 1;
        return;
      }
      break;
    case WM_LBUTTONDBLCLK:
      // The second press of a quick pair arrives as a double click. Treated as a plain press, it
      // pushes the button again, so quick clicking loses no clicks.
      message.Msg = WM_LBUTTONDOWN;
      break;
    case WM_LBUTTONUP:
      // The repeat ends before the inherited handler deals with the release, so no tick falls in
      // with the click on release.
      StopRepeat();
      break;
    case CM_MOUSEENTER:
      TButton::WndProc(message);
      if (!quiet) MouseEnter();
      return;
    case CM_MOUSELEAVE:
      TButton::WndProc(message);
      if (!quiet) MouseExit();
      return;
    case CM_ENABLEDCHANGED:
      TButton::WndProc(message);
      Invalidate();
      return;
    case CM_FONTCHANGED:
      TButton::WndProc(message);
      EnsureTrueTypeAfterFontChange();
      Invalidate();
      return;
    case CM_LUXTHEMECHANGED:
      ThemeChanged();
      return;
    case WM_THEMECHANGED:
      TButton::WndProc(message);
      ThemeChanged();
      return;
    default:
      break;
  }
  TButton::WndProc(message);
  // Reads message.Msg after the switch, so a double click rewritten to WM_LBUTTONDOWN starts the
  // repeat as well.
  if (message.Msg == WM_LBUTTONDOWN && repeatedClick_ && !quiet) StartRepeat();
}

void TLUXCustomButton::Loaded() {
  TButton::Loaded();
  // Makes up for the callback that was held back during reading. Without a list, a glyph stored in
  // the form stays as it was read.
  if (image_.List()) TakeGlyphFromList();
}

void TLUXCustomButton::Notification(TComponent* component, TOperation operation) {
  TButton::Notification(component, operation);
  if (operation == opRemove) image_.Removed(component);
}

// ---------------------------------------------------------------------------------------------
// TLUXButton

void TLUXButton::DeclareProperties(TPropertyList& props) {
  props.Object("DropDownMenu", &TLUXButton::DropDownMenu, &TLUXButton::SetDropDownMenu);
  props.Integer("DropDownIndent", &TLUXButton::DropDownIndent, &TLUXButton::SetDropDownIndent);
  props.Boolean("DropDownRight", &TLUXButton::DropDownRight, &TLUXButton::SetDropDownRight);
  props.Event("OnDropDown", &TLUXButton::OnDropDown);
}

void TLUXButton::SetDropDownMenu(TPopupMenu* menu) {
  if (menu == dropDownMenu_) return;
  // The menu is not owned. The free notification lets Notification clear the pointer when the menu
  // is destroyed; the request to the old menu is withdrawn, since its end no longer matters here.
  if (dropDownMenu_) dropDownMenu_->RemoveFreeNotification(this);
  dropDownMenu_ = menu;
  if (menu) menu->FreeNotification(this);
}

void TLUXButton::Notification(TComponent* component, TOperation operation) {
  TLUXCustomButton::Notification(component, operation);
  if (operation == opRemove && component && component == dropDownMenu_) dropDownMenu_ = nullptr;
}

void TLUXButton::Click() {
  // While the menu is open, a further click takes the inherited way and does not open a second
  // one. On the menu way the inherited Click is not reached, so OnClick is called here.
  if (dropDownMenu_ && !dropDownInProgress_) {
    OnClick(this);
    DropDown();
    return;
  }
  TLUXCustomButton::Click();
}

// For a button of 75 x 25 with an indent of 4, the menu opens at 4, 25 in the button's own
// coordinates, or at 75, 4 with dropDownRight_.
POINT TLUXButton::DropDownPoint() const {
  if (dropDownRight_) return ClientToScreen(POINT{Width(), dropDownIndent_});
  return ClientToScreen(POINT{dropDownIndent_, Height()});
}

void TLUXButton::DropDown() {
  const HWND window = Handle();
  if (!Focused() && !Default() && CanFocus()) SetFocus();
  SendMessageA(window, BM_SETSTATE, 1, 0);
  // Draws the pressed face now, before the menu takes over the message handling.
  Repaint();
  dropDownInProgress_ = true;
  // Whatever the menu or its handlers do, the button comes back up.
  struct Finish {
    TLUXButton* Button;
    HWND Window;
    ~Finish() {
      MSG msg;
      // Throws away mouse messages queued for the button while the menu was up; otherwise the
      // click that closed the menu could press the button and open it again.
      while (PeekMessageA(&msg, Window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
      }
      if (HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
      Button->dropDownInProgress_ = false;
      Button->SetFaceState(LUXFaceStateUp);
      if (IsWindow(Window)) SendMessageA(Window, BM_SETSTATE, 0, 0);
    }
  } finish{this, window};
  OnDropDown(this);
  // Worked out after OnDropDown, because that handler may move the button or change the indent. It
  // may also replace or remove the menu, hence the fresh test below.
  const POINT at = DropDownPoint();
  if (dropDownMenu_) dropDownMenu_->Popup(at.x, at.y);
}
