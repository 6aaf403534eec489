/*
 * Draws labels that fit themselves to their text, can twinkle, pass the focus on by accelerator
 * and open web or mail links. The base class holds the shared state and leads changes to
 * RepaintRequest, which refits the label and then redraws it. Two branches supply AdjustSize and
 * Paint: one adds a bevel and turned text, the other the link behaviour. Both measure with
 * CalcFxTextRect and draw through the LUXEffectTextProcs pointers, which are tested before use.
 * The sizing and painting flags break the loops in which a resize or a paint would trigger itself
 * again.
 */
#include "controls/labels.h"

#include <shellapi.h>

#include <algorithm>

#include "controls/caption.h"
#include "controls/client_timer.h"
#include "controls/effect_text.h"
#include "controls/font_type.h"
#include "controls/text_procedures.h"
#include "framework/filer.h"
#include "framework/forms.h"
#include "framework/messages.h"

namespace {

// Sets a flag for its life.
class TLUXFlagScope {
 public:
  // The destructor sets the flag to false and does not restore an earlier value, so a scope may
  // only be opened while the flag is down. The users test the flag first and return when it is up.
  explicit TLUXFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~TLUXFlagScope() { flag_ = false; }
  TLUXFlagScope(const TLUXFlagScope&) = delete;
  TLUXFlagScope& operator=(const TLUXFlagScope&) = delete;

 private:
  bool& flag_;
};

[[maybe_unused]] const bool registered =
    (RegisterClasses({TLUXLabel::StaticClass(), TLUXSimpleLabel::StaticClass()}), true);

// ShellExecute reports success as a value above 32, which is what Click tests for. Without an
// application object the call has no owner window.
INT_PTR ShellOpen(const std::string& target) {
  const HWND window = Application ? Application->Handle() : nullptr;
  return reinterpret_cast<INT_PTR>(ShellExecuteA(window, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

// A text shorter than the prefix yields a shorter head and simply does not match, so no length
// check is needed.
bool StartsWithText(const std::string& text, const char* prefix) {
  const std::string head = text.substr(0, std::char_traits<char>::length(prefix));
  return SameText(head, prefix);
}

// A web or mail address as a link may open it; `mailToAtSign` lets a plain text with an at sign
// stand for a mail address. Empty for anything else.
std::string LinkAddress(const std::string& text, bool mailToAtSign) {
  // Works as a list of accepted forms: a text that matches none of them falls through to the empty
  // string, so a file path or program name is not passed on to the shell. Trimming comes first, or
  // a blank at either end would make the loop below refuse the whole text.
  const std::string address = Trim(text);
  if (address.empty()) return std::string();
  // Blanks and control characters make the shell split or reinterpret the text.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= ' ') return std::string();
  if (StartsWithText(address, "http://") || StartsWithText(address, "https://")) return address;
  // The prefix itself is 7 characters long, so a bare "mailto:" with nothing behind it counts as
  // no address.
  if (StartsWithText(address, "mailto:")) return address.size() > 7 ? address : std::string();
  if (StartsWithText(address, "www.")) return "http://" + address;
  // A colon means another scheme or a drive letter, and a slash of either kind means a path. So
  // "a@b" becomes "mailto:a@b", while "x:a@b" and "dir/a@b" give an empty result.
  const bool hasScheme = address.find(':') != std::string::npos;
  if (mailToAtSign && !hasScheme && address.find('@') != std::string::npos && address.find('\\') == std::string::npos &&
      address.find('/') == std::string::npos)
    return "mailto:" + address;
  return std::string();
}

uint16_t TimerInterval(int32_t milliseconds) {
  // Clamped before the cast: narrowed to 16 bits as it is, 70000 would wrap round to 4464.
  return static_cast<uint16_t>(std::clamp<int32_t>(milliseconds, LUXTimerIntervalRange.Min, LUXTimerIntervalRange.Max));
}

// The clip rectangle of a text rectangle, in device coordinates.
RECT DeviceRect(TCanvas* canvas, RECT rect) {
  // A RECT is laid out as two POINTs in a row, so one call converts both corners. The parameter is
  // a copy, and the caller's logical rectangle stays usable for drawing.
  LPtoDP(canvas->Handle(), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Compares by the order of the enumerators, so reordering TLUXAlignment would change which texts
// the Paint methods send through AlignTextRect.
bool CentreOrBottomRow(TLUXAlignment alignment) { return alignment >= agCenterLeft; }

}  // namespace

const TEnumInfo LUXLabelOptionInfo{"TLUXLabelOption", {"loPathEllipsis", "loEndEllipsis", "loEditControl"}};
const TEnumInfo LUXJumpModesInfo{"TLUXJumpModes", {"jmInternet", "jmApplication", "jmNone", "jmCustom"}};

// Links are opened through this pointer, so another opener can be put in its place. Click takes a
// null pointer as result 0, a failure.
TLUXShellOpenProc LUXShellOpen = ShellOpen;

// Judges a text as a jmInternet label would: a plain text with an at sign is accepted as a mail
// address.
std::string LUXLinkAddress(const std::string& text) { return LinkAddress(text, true); }

UINT LabelOptionsDrawTextFlags(TLUXLabelOptions options) {
  UINT flags = 0;
  if (options.Contains(loPathEllipsis)) flags |= DT_PATH_ELLIPSIS;
  if (options.Contains(loEndEllipsis)) flags |= DT_END_ELLIPSIS;
  if (options.Contains(loEditControl)) flags |= DT_EDITCONTROL;
  return flags;
}

// ---------------------------------------------------------------------------------------------
// TLUXBaseLabel

TLUXBaseLabel::TLUXBaseLabel(TComponent* owner) : TLUXBaseGraphicControl(owner) {
  // Goes with the default of 1 declared for AutoSize in DeclareLabelProperties; the two have to
  // change together.
  TLUXBaseGraphicControl::SetAutoSize(true);
}

// The timer calls back into TwinkleStep, so it goes first, while the label is still whole.
TLUXBaseLabel::~TLUXBaseLabel() { twinkleTimer_.reset(); }

void TLUXBaseLabel::DeclareLabelProperties(TPropertyList& props) {
  DeclarePublishedEvents(props);
  props.Enum("Alignment", &TLUXBaseLabel::Alignment, &TLUXBaseLabel::SetAlignment, LUXAlignmentInfo).Default(agTopLeft);
  props.Boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize).Default(1);
  props.Object("FocusControl", &TLUXBaseLabel::FocusControl, &TLUXBaseLabel::SetFocusControl);
  props.Boolean("MultiLine", &TLUXBaseLabel::MultiLine, &TLUXBaseLabel::SetMultiLine).Default(0);
  props.Set("Options", &TLUXBaseLabel::Options, &TLUXBaseLabel::SetOptions, LUXLabelOptionInfo).Default(0);
  props.Boolean("ShowAccelChar", &TLUXBaseLabel::ShowAccelChar, &TLUXBaseLabel::SetShowAccelChar).Default(1);
  props.Boolean("Transparent", &TLUXBaseGraphicControl::Transparent, &TLUXBaseGraphicControl::SetTransparent)
      .Default(1);
  props.Boolean("Twinkle", &TLUXBaseLabel::Twinkle, &TLUXBaseLabel::SetTwinkle).Default(0);
  props.Integer("TwinkleColor", &TLUXBaseLabel::TwinkleColor, &TLUXBaseLabel::SetTwinkleColor)
      .Default(clNone)
      .Idents(IdentToColor, ColorToIdent);
  props.Integer("TwinkleInVisible", &TLUXBaseLabel::TwinkleInVisible, &TLUXBaseLabel::SetTwinkleInVisible).Default(700);
  props.Integer("TwinkleVisible", &TLUXBaseLabel::TwinkleVisible, &TLUXBaseLabel::SetTwinkleVisible).Default(700);
}

// Index 0 is AutoSize, 1 MultiLine, 2 ShowAccelChar, and any other index Twinkle. SetLabelFlag
// compares against this getter, so both must keep the same numbering.
bool TLUXBaseLabel::LabelFlag(int index) const {
  switch (index) {
    case 0: return AutoSize();
    case 1: return multiLine_;
    case 2: return showAccelChar_;
    default: return twinkle_;
  }
}

void TLUXBaseLabel::SetLabelFlag(int index, bool value) {
  // An unchanged value stops here, so setting Twinkle to true again does not restart the running
  // period.
  if (value == LabelFlag(index)) return;
  switch (index) {
    case 0:
      TLUXBaseGraphicControl::SetAutoSize(value);
      // Fits the label at once when the flag goes on. When it goes off, AdjustSize returns without
      // doing anything and the label keeps its last size.
      AdjustSize();
      break;
    case 1:
      multiLine_ = value;
      RepaintRequest();
      break;
    case 2:
      showAccelChar_ = value;
      RepaintRequest();
      break;
    default:
      twinkle_ = value;
      twinkleTimer_.reset();
      if (value) {
        // The first period is the visible one, in step with the shown state that switching off
        // leaves behind.
        twinkleTimer_ = std::make_unique<TLUXTimer>(TimerInterval(twinkleVisible_), useGlobalTimer_, Enabled(),
                                                     MethodOf(this, &TLUXBaseLabel::TwinkleStep));
      } else {
        // Twinkling may stop in its hidden half; without this the text would stay hidden for good.
        twinkleShown_ = true;
        RepaintRequest();
      }
      break;
  }
}

void TLUXBaseLabel::SetAlignment(TLUXAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  RepaintRequest();
}

void TLUXBaseLabel::SetOptions(TLUXLabelOptions value) {
  if (value == options_) return;
  options_ = value;
  RepaintRequest();
}

void TLUXBaseLabel::SetTwinkleColor(TColor value) {
  if (value == twinkleColor_) return;
  twinkleColor_ = value;
  // The colour is in use only during the hidden half. At other times the next hidden step picks it
  // up without an extra repaint.
  if (!twinkleShown_) RepaintRequest();
}

void TLUXBaseLabel::SetFocusControl(TWinControl* control) {
  focusControl_ = control;
  // The control is not owned. This request brings the notice on which Notification clears the
  // pointer.
  if (control) control->FreeNotification(this);
}

void TLUXBaseLabel::TwinkleStep(TObject*) {
  if (!twinkleTimer_) return;
  // Flipped before the interval is chosen, so the new interval belongs to the state just entered:
  // with TwinkleVisible 700 and TwinkleInVisible 300, going hidden sets 300.
  twinkleShown_ = !twinkleShown_;
  // Each period lasts as long as its own property says: shown for TwinkleVisible, hidden for
  // TwinkleInVisible.
  twinkleTimer_->SetInterval(TimerInterval(twinkleShown_ ? twinkleVisible_ : twinkleInVisible_));
  RepaintRequest();
}

// Returns false when no text is to be drawn, which is the case in the hidden half with clNone as
// the twinkle colour. With another twinkle colour the text alternates between two colours and does
// not vanish.
bool TLUXBaseLabel::CaptionColorNow(TColor& color) {
  if (twinkleShown_) {
    color = Font()->Color();
    return true;
  }
  color = twinkleColor_;
  return twinkleColor_ != clNone;
}

void TLUXBaseLabel::FillBackground(TCanvas* canvas, const RECT& client) {
  if (Transparent()) return;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(client);
}

UINT TLUXBaseLabel::CaptionTextFlags() const {
  UINT flags = LabelOptionsDrawTextFlags(Options()) | AlignmentDrawTextFlags(Alignment()) | DT_WORDBREAK | DT_EXPANDTABS;
  // With DT_NOPREFIX an ampersand is drawn as it stands; without it, DrawText swallows the
  // ampersand and underlines the next character.
  if (!ShowAccelChar()) flags |= DT_NOPREFIX;
  return flags;
}

bool TLUXBaseLabel::SetCaptionColours(TCanvas* canvas) {
  TColor color;
  // On false, Paint ends after the background is filled, so the hidden half shows the label
  // without its text.
  if (!CaptionColorNow(color)) return false;
  canvas->Brush()->SetColor(Color());
  canvas->Font()->SetColor(color);
  return true;
}

void TLUXBaseLabel::FontChanged(TObject*) {
  // While properties are being read the font may still change several times; Loaded hands the
  // final one to the canvas.
  if (!ComponentState().Contains(csReading)) Canvas()->SetFont(Font());
  RepaintRequest();
}

void TLUXBaseLabel::RepaintRequest() {
  // A change notified from within Paint would otherwise resize the label and ask for another paint
  // in the middle of the current one.
  if (Painting()) return;
  AdjustSize();
  TLUXBaseGraphicControl::RepaintRequest();
}

// Both conditions are needed: an opaque label without text still has its background to fill.
bool TLUXBaseLabel::PaintsNothing() { return Transparent() && GetLabelText().empty(); }

void TLUXBaseLabel::Loaded() {
  TLUXBaseGraphicControl::Loaded();
  Canvas()->SetFont(Font());
  // AdjustSize turns down calls while the label is loading, so the first fit with the final font
  // and text takes place here, after the inherited Loaded.
  AdjustSize();
}

void TLUXBaseLabel::Notification(TComponent* component, TOperation operation) {
  TLUXBaseGraphicControl::Notification(component, operation);
  // Without this, the next accelerator would call CanFocus on a freed control.
  if (operation == opRemove && component && component == focusControl_) focusControl_ = nullptr;
}

void TLUXBaseLabel::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_FONTCHANGED:
      FontChanged(Font());
      return;
    case CM_TEXTCHANGED:
      AdjustSize();
      RepaintRequest();
      return;
    case CM_DIALOGCHAR:
      // A matching accelerator is answered with 1 even when the control cannot take the focus at
      // the moment. A label without a focus control, a disabled one, or one with ShowAccelChar off
      // answers 0.
      if (showAccelChar_ && focusControl_ && Enabled() &&
          IsAccel(static_cast<char>(message.WParam), GetLabelText())) {
        if (focusControl_->CanFocus()) focusControl_->SetFocus();
        message.Result = 1;
        return;
      }
      message.Result = 0;
      return;
    default:
      break;
  }
  TLUXBaseGraphicControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TLUXCustomLabel

TLUXCustomLabel::TLUXCustomLabel(TComponent* owner)
    : TLUXBaseLabel(owner), bevel_(std::make_unique<TLUXBevel>()), fontFX_(std::make_unique<TLUXFxCaption>()) {
  bevel_->OnChange = [this](TObject*) { RepaintRequest(); };
  // The sender is passed on because FontChanged has to know whether the effects or the font itself
  // changed. The bevel has no bearing on the font and goes straight to a repaint.
  fontFX_->OnChange = [this](TObject* sender) { FontChanged(sender); };
}

TLUXCustomLabel::~TLUXCustomLabel() {
  bevel_->OnChange = nullptr;
  fontFX_->OnChange = nullptr;
}

void TLUXCustomLabel::SetBevel(TLUXBevel* value) {
  // Copies the settings into the label's own bevel, so the argument stays with the caller. Null is
  // ignored.
  if (value) bevel_->Assign(value);
}

void TLUXCustomLabel::SetFontFX(TLUXFxCaption* value) {
  if (value) fontFX_->Assign(value);
}

// When angle and typeface do not go together, the latest change wins: an angle set on a font that
// is not TrueType switches the face to Arial, while choosing such a font for a turned label sets
// the angle back to 0.
void TLUXCustomLabel::FontChanged(TObject* sender) {
  // The system turns only outline fonts.
  if (fontFX_->Angle() != 0 && !FontIsTrueType(Font())) {
    if (sender == fontFX_.get()) {
      Font()->SetName("Arial");  // notifies again, with a TrueType face
      // The nested notification from SetName has already run through this method with the new
      // face, so going on would only do the same work twice.
      return;
    }
    if (sender == Font()) fontFX_->SetAngle(0);
  }
  TLUXBaseLabel::FontChanged(sender);
}

// A bevel takes up visible room even around an empty text, so it alone is reason enough to paint.
bool TLUXCustomLabel::PaintsNothing() { return TLUXBaseLabel::PaintsNothing() && bevel_->BevelExtend() == 0; }

void TLUXCustomLabel::AdjustSize() {
  // Besides labels of fixed size, this keeps out the nested call that SetBounds can cause, and
  // calls during loading, when text, font and options may be incomplete.
  if (!AutoSize() || Sizing() || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
  const TLUXFlagScope sizing(SizingFlag());
  RECT rect = ClientRect();
  // The rectangle goes in as the current client area and comes back as the space needed, including
  // the room for the bevel.
  CalcFxTextRect(Font(), GetLabelText(), fontFX_.get(), bevel_->BevelExtend(), LabelOptionsDrawTextFlags(Options()),
                 MultiLine(), ShowAccelChar(), rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // SetBounds runs only for a real difference, so repeated fits with the same text leave the
  // bounds alone.
  if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
}

void TLUXCustomLabel::Paint() {
  if (ComponentState().Contains(csLoading) || Painting() || PaintsNothing()) return;
  const std::string text = GetLabelText();
  const TPaintingScope painting(*this);
  TCanvas* canvas = Canvas();
  const RECT client = ClientRect();
  FillBackground(canvas, client);
  RECT textRect = client;
  uint8_t effectFlags = Enabled() ? LUXTextEnabled : 0;
  // Declared outside the block below because `clipRect` may point to it until DrawFxText has run.
  RECT clip{};
  const RECT* clipRect = nullptr;
  if (bevel_->BevelExtend() != 0) {
    // PaintBevel returns the area left inside the bevel. The text is laid out in it and also
    // clipped to it, so long or turned text cannot run over the border.
    textRect = bevel_->PaintBevel(canvas, client, Transparent() || bevel_->BorderColor() == Color());
    effectFlags |= LUXTextClip;
    clip = DeviceRect(canvas, textRect);
    clipRect = &clip;
  }
  const TLUXEffectTextProcs& procs = LUXEffectTextProcs();
  const bool turned = fontFX_->Angle() != 0;
  UINT flags = 0;
  // With AutoSize the client area already has the size of the text, which leaves no spare room to
  // align in.
  if (!AutoSize()) {
    if (!MultiLine() || turned) flags |= DT_SINGLELINE;
    // DrawText obeys vertical alignment for single lines only, so upright text needs its rectangle
    // moved just when it is multi-line and in a centre or bottom row. Turned text needs it for
    // every alignment but top left.
    if (((turned && Alignment() != agTopLeft) || (!turned && MultiLine() && CentreOrBottomRow(Alignment()))) &&
        procs.AlignTextRect)
      textRect = procs.AlignTextRect(canvas, Font(), text, fontFX_.get(), Alignment(), flags, ShowAccelChar(),
                                     MultiLine(), textRect);
  }
  // Added only after the alignment step, so AlignTextRect receives at most the single-line flag.
  flags |= CaptionTextFlags();
  if (!SetCaptionColours(canvas)) return;
  if (procs.DrawFxText) procs.DrawFxText(canvas, text, fontFX_.get(), clipRect, effectFlags, flags, textRect);
}

void TLUXLabel::DeclareProperties(TPropertyList& props) {
  DeclareLabelProperties(props);
  props.Object("Bevel", &TLUXCustomLabel::Bevel, &TLUXCustomLabel::SetBevel);
  props.Object("FontFX", &TLUXCustomLabel::FontFX, &TLUXCustomLabel::SetFontFX);
}

// ---------------------------------------------------------------------------------------------
// TLUXCustomSimpleLabel

TLUXCustomSimpleLabel::TLUXCustomSimpleLabel(TComponent* owner)
    : TLUXBaseLabel(owner), font3D_(std::make_unique<TLUX3DCaption>()) {
  font3D_->OnChange = [this](TObject* sender) { FontChanged(sender); };
}

TLUXCustomSimpleLabel::~TLUXCustomSimpleLabel() { font3D_->OnChange = nullptr; }

void TLUXCustomSimpleLabel::SetFont3D(TLUX3DCaption* value) {
  if (value) font3D_->Assign(value);
}

void TLUXCustomSimpleLabel::SetFontSmoothing(bool value) {
  if (value == fontSmoothing_) return;
  fontSmoothing_ = value;
  ApplyFontSmoothing();
}

void TLUXCustomSimpleLabel::ApplyFontSmoothing() {
  // Taking the new font notifies a font change, which comes back here.
  if (smoothing_) return;
  const TLUXFlagScope smoothing(smoothing_);
  LOGFONTA font{};
  // GetObject gives 0 when it cannot describe the font; the font is then left as it is.
  if (GetObjectA(Font()->Handle(), sizeof font, &font) == 0) return;
  const BYTE quality = fontSmoothing_ ? ANTIALIASED_QUALITY : DEFAULT_QUALITY;
  // Only a font of another quality is made again, not one at every change or paint.
  if (font.lfQuality == quality) return;
  font.lfQuality = quality;
  // If no font can be made, the label goes on with its current handle.
  if (HFONT made = CreateFontIndirectA(&font)) Font()->SetHandle(made);
}

void TLUXCustomSimpleLabel::FontChanged(TObject* sender) {
  // Must come before the inherited call, which copies the font to the canvas. Changes of the 3D
  // caption cannot alter the font's quality and skip this.
  if (sender == Font()) ApplyFontSmoothing();
  TLUXBaseLabel::FontChanged(sender);
}

void TLUXCustomSimpleLabel::SetJumpMode(TLUXJumpModes value) {
  if (value == jumpMode_) return;
  jumpMode_ = value;
  // While a form loads, going on would overwrite the font colour and underline read from it with
  // black and none.
  if (value == jmNone && ComponentState().Contains(csLoading)) return;
  const bool designing = ComponentState().Contains(csDesigning);
  // A working copy: the underline is changed in it and handed back by the single SetStyle at the
  // end.
  TFontStyles style = Font()->Style();
  if (value == jmNone) {
    if (!designing) SetCursor(crDefault);
    Font()->SetColor(clBlack);
    if (jumpUnderline_) style.Exclude(fsUnderline);
  } else {
    // Presses are counted anew each time a link mode is entered.
    clickCount_ = 0;
    Font()->SetColor(inActiveColor_);
    if (jumpUnderline_) style.Include(fsUnderline);
    if (!designing) SetCursor(crHandPoint);
  }
  Font()->SetStyle(style);
}

void TLUXCustomSimpleLabel::Loaded() {
  TLUXBaseLabel::Loaded();
  // Put off until everything is read, because SetJumpMode applies the inactive colour and the
  // underline setting, and these may come later in the form than the old mark.
  if (storedLink_) SetJumpMode(jmInternet);
}

void TLUXCustomSimpleLabel::DefineProperties(TFiler* filer) {
  TLUXBaseLabel::DefineProperties(filer);
  // Older forms marked a link with "UseAsJump"; it is read, never written.
  filer->DefineProperty(
      "UseAsJump", [this](TReader& reader) { storedLink_ = reader.ReadBoolean(); }, [](TWriter&) {}, false);
}

void TLUXCustomSimpleLabel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TLUXBaseLabel::MouseDown(button, shift, x, y);
  if (button != mbLeft || !LinkMode()) return;
  ++clickCount_;
  Font()->SetColor(activeColor_);
}

void TLUXCustomSimpleLabel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TLUXBaseLabel::MouseUp(button, shift, x, y);
  if (button == mbLeft && storedLink_) Font()->SetColor(inActiveColor_);
}

void TLUXCustomSimpleLabel::Click() {
  // jmNone and jmCustom keep the ordinary click. The two opening modes replace it and do not call
  // the inherited one.
  if (jumpMode_ != jmInternet && jumpMode_ != jmApplication) {
    TLUXBaseLabel::Click();
    return;
  }
  // A blank Jump falls back to the caption, so a label that shows its own address needs no second
  // copy of it.
  const std::string text = IsBlankString(jump_) ? Caption() : jump_;
  // In jmApplication mode a plain "a@b" is refused; it has to be written with "mailto:" in front.
  const std::string address = LinkAddress(text, jumpMode_ == jmInternet);
  if (address.empty()) {
    // A refused text leaves the label enabled and in its mode, unlike a failed opening further
    // down.
    OutputDebugStringA(("Label " + Name() + ": not a web or mail address, not opened: " + text + "\n").c_str());
    return;
  }
  const INT_PTR result = LUXShellOpen ? LUXShellOpen(address) : 0;
  // A result of 32 or less means failure, 33 or more success. A jmInternet label that fails loses
  // its link look and is disabled; a jmApplication label stays as it is and can be clicked again.
  if (jumpMode_ == jmInternet && result <= 32) {
    SetJumpMode(jmNone);
    SetEnabled(false);
  }
}

void TLUXCustomSimpleLabel::AdjustSize() {
  if (!AutoSize() || Sizing() || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
  const TLUXFlagScope sizing(SizingFlag());
  RECT rect = ClientRect();
  // The 0 stands where the label with a bevel passes its width: there is no border to leave room
  // for here.
  CalcFxTextRect(Font(), GetLabelText(), font3D_.get(), 0, LabelOptionsDrawTextFlags(Options()), MultiLine(),
                 ShowAccelChar(), rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
}

void TLUXCustomSimpleLabel::Paint() {
  if (ComponentState().Contains(csLoading) || Painting() || PaintsNothing()) return;
  const std::string text = GetLabelText();
  const TPaintingScope painting(*this);
  TCanvas* canvas = Canvas();
  const RECT client = ClientRect();
  FillBackground(canvas, client);
  RECT textRect = client;
  const TLUXEffectTextProcs& procs = LUXEffectTextProcs();
  UINT flags = 0;
  // Multi-line text in a centre or bottom row has to be placed by moving its rectangle, for
  // DrawText's vertical flags work on single lines only. Multi-line text in the top row needs
  // neither step.
  if (MultiLine() && CentreOrBottomRow(Alignment())) {
    if (procs.AlignTextRect)
      textRect = procs.AlignTextRect(canvas, Font(), text, nullptr, Alignment(), flags, ShowAccelChar(), true, textRect);
  } else if (!MultiLine()) {
    flags |= DT_SINGLELINE;
  }
  flags |= CaptionTextFlags();
  if (!SetCaptionColours(canvas)) return;
  // The clip rectangle is null because there is no bevel that the text must keep off.
  if (procs.DrawFxText) procs.DrawFxText(canvas, text, font3D_.get(), nullptr, Enabled() ? LUXTextEnabled : 0, flags, textRect);
}

void TLUXSimpleLabel::DeclareProperties(TPropertyList& props) {
  DeclareLabelProperties(props);
  props.Integer("ActiveColor", &TLUXCustomSimpleLabel::ActiveColor, &TLUXCustomSimpleLabel::SetActiveColor)
      .Default(clPurple)
      .Idents(IdentToColor, ColorToIdent);
  props.Object("Font3D", &TLUXCustomSimpleLabel::Font3D, &TLUXCustomSimpleLabel::SetFont3D);
  props.Boolean("FontSmoothing", &TLUXCustomSimpleLabel::FontSmoothing, &TLUXCustomSimpleLabel::SetFontSmoothing)
      .Default(0);
  props.Integer("InActiveColor", &TLUXCustomSimpleLabel::InActiveColor, &TLUXCustomSimpleLabel::SetInActiveColor)
      .Default(clBlue)
      .Idents(IdentToColor, ColorToIdent);
  props.String("Jump", &TLUXCustomSimpleLabel::Jump, &TLUXCustomSimpleLabel::SetJump);
  props.Enum("JumpMode", &TLUXCustomSimpleLabel::JumpMode, &TLUXCustomSimpleLabel::SetJumpMode, LUXJumpModesInfo)
      .Default(jmNone);
  props.Boolean("JumpUnderline", &TLUXCustomSimpleLabel::JumpUnderline, &TLUXCustomSimpleLabel::SetJumpUnderline)
      .Default(1);
}
