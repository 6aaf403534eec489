/*
 * Draws push buttons, bitmap buttons and speed buttons from the skin's five-frame button strip and
 * runs their hot and pressed states. Messages set the kHot and kPressed bits in ButtonState, a
 * repaint follows, and Draw turns the bits, together with states such as focus and enabled, into a
 * frame number that also picks the text colour. Each Draw composes into work_ and copies the
 * result in one step. A windowed button handles its press and raises the click itself, whereas a
 * speed button leaves both to the control it hooks. Without a button strip in the skin, Draw
 * returns without painting.
 */
#include "skin/skin_buttons.h"

#include <windowsx.h>

#include <algorithm>
#include <cctype>

#include "framework/graphics.h"
#include "framework/guarded.h"
#include "framework/stdctrls.h"
#include "skin/skin_control_drawing.h"
#include "skin/skin_data.h"
#include "skin/skin_messages.h"
#include "skin/skin_properties.h"
#include "skin/skin_render.h"
#include "skin/skinned_form.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The button type in the low four bits of a button's style.
bool IsDefaultPushButton(DWORD style) { return (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

TSkinControl* HoverOf(TSkinnedForm* form) { return form ? static_cast<TSkinControl*>(form->HoverControl) : nullptr; }

// The caption drawn centred as a push button's: measured, centred vertically and 1 pixel up.
void DrawButtonCaption(HDC dc, const RECT& rect, const std::u16string& text, COLORREF colour) {
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old = SetTextColor(dc, colour);
  RECT measure = rect;
  // Centring by a vertical flag works on single lines only, so the wrapped text is measured first.
  // Both calls need the same wrapping flags, or the measured height would not fit. A 13-pixel text
  // in a 25-pixel button starts at (25 - 13) / 2 - 1 = 5.
  DrawTextCompat(dc, text, measure, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT);
  const int h = Height(measure);
  RECT r = rect;
  r.top = rect.top + (Height(rect) - h) / 2 - 1;
  r.bottom = r.top + h;
  DrawTextCompat(dc, text, r, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS);
  SetTextColor(dc, old);
  SetBkMode(dc, mode);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TSkinButton

int TSkinButton::ButtonFrame(bool focused, bool isDefault, int buttonState, bool enabled) {
  // Later tests win, so their order sets the priority: disabled, pressed, hot, default, focused,
  // normal. A focused default button goes through 1 and 4 and shows frame 5; pressed, it ends at
  // 2.
  int frame = 1;
  if (focused) frame = 4;
  if (isDefault) frame = 5;
  if (buttonState & kPressed)
    frame = 2;
  else if (buttonState & kHot)
    frame = 4;
  if (!enabled) frame = 3;
  return frame;
}

std::u16string TSkinButton::CaptionLines(const std::u16string& caption) {
  std::u16string text = caption;
  // Only the first pair of bars breaks the line: "One||Two||Three" becomes "One" and "Two||Three".
  const std::size_t at = text.find(u"||");
  if (at != std::u16string::npos) text.replace(at, 2, u"\r\n");
  return text;
}

void TSkinButton::AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) {
  TSkinControl::AttachFrameworkControl(form, skin, canvas, recolour);
  if (!Control) return;
  std::string name = Control->ClassName();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Matched in lower case by the start of the class name. For these classes Press does not call
  // OnMouseDown.
  if (name.rfind("trz", 0) == 0 || name.rfind("tel", 0) == 0) NoMouseForward = 1;
}

void TSkinButton::Press(const TMessage& message) {
  if (GetFocus() != Handle) SetFocus(Handle);
  ButtonState |= kPressed;
  // Painted before the handler runs, so the button looks pressed however long the handler takes.
  PaintNow(nullptr);
  if (NoMouseForward || !Control) return;
  POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  // The message packs each coordinate into 16 signed bits, which cannot reach across a control
  // larger than 32768 pixels, so the cursor's position is asked for instead.
  if (Control->Width() > 32768 || Control->Height() > 32768) {
    GetCursorPos(&point);
    point = Control->ScreenToClient(point);
  }
  Control->OnMouseDown(Control, mbLeft, MouseShiftState(message.WParam), point.x, point.y);
}

// A framework button is clicked through Click, other controls through OnClick. A plain window
// button has neither, so its parent gets the WM_COMMAND that a native click would bring; it is
// posted, so this returns without waiting for the parent to act on it.
void TSkinButton::ClickControl() {
  if (Control) {
    if (auto* button = dynamic_cast<TButton*>(Control))
      button->Click();
    else
      Control->OnClick(Control);
    return;
  }
  if (!Handle) return;
  const int id = GetDlgCtrlID(Handle);
  PostMessageA(GetParent(Handle), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Handle));
}

void TSkinButton::MakeHot() {
  ButtonState |= kHot;
  TSkinControl* hover = HoverOf(SkinForm);
  if (hover && hover != this) {
    // The previous hover control is told that the mouse has left, so that it drops its hot look.
    // Its leave handler may set the form's HoverControl to null, and the assignment further down
    // then fills it with this button.
    if (hover->Control)
      hover->Control->Perform(CM_MOUSELEAVE, 0, 0);
    else if (hover->Handle)
      SendMessageA(hover->Handle, CM_MOUSELEAVE, 0, 0);
  }
  if (SkinForm && HoverOf(SkinForm) != this) SkinForm->HoverControl = this;
  Repaint();
}

bool TSkinButton::HasImage() const { return Skin().Buttons && !Skin().Buttons->Image.Empty(); }

bool TSkinButton::BeforeMessage(TMessage& message) {
  // Without the skin's button strip the button paints, and is pressed, as its own.
  if (!HasImage()) return TSkinControl::BeforeMessage(message);
  switch (message.Msg) {
    case WM_PAINT:
      PaintMessage(message);
      return false;
    case WM_ERASEBKGND:
      message.Result = 1;
      return false;
    // A double click counts as a press, since the system sends it in place of the second
    // WM_LBUTTONDOWN.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press(message);
      message.Result = 0;
      return false;
    default:
      return TSkinControl::BeforeMessage(message);
  }
}

void TSkinButton::AfterMessage(TMessage& message) {
  switch (message.Msg) {
    case CM_MOUSEENTER:
      if (!ControlEnabled) return;
      ButtonState |= kHot;
      Repaint();
      if (SkinForm) SkinForm->HoverControl = this;
      return;
    case CM_MOUSELEAVE:
      if (!ControlEnabled) return;
      // Leaving clears kPressed too, so a mouse button released after that does not click.
      ButtonState &= ~(kHot | kPressed);
      Repaint();
      if (SkinForm && HoverOf(SkinForm) == this) SkinForm->HoverControl = nullptr;
      return;
    case WM_LBUTTONUP:
      if (!(ButtonState & kPressed)) return;
      // The pressed look is taken back before the click, whose handler may run long or open a
      // dialog. Nothing here uses the button after ClickControl.
      ButtonState &= ~kPressed;
      Repaint();
      ClickControl();
      return;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (message.WParam != VK_SPACE) return;
      if (message.Msg == WM_KEYDOWN)
        ButtonState |= kPressed;
      else
        ButtonState &= ~kPressed;
      Repaint();
      return;
    case WM_MOUSEMOVE:
      // The first move stands in when no CM_MOUSEENTER came; later moves find kHot set and do no
      // work.
      if (!(ButtonState & kHot)) MakeHot();
      return;
    default:
      TSkinControl::AfterMessage(message);
      return;
  }
}

// Buttons is dereferenced unchecked, so HasImage must have been true. A framework control starts
// from its own font colour, replaced only by colours the skin really gives; a plain window takes
// the skin's colours as they are. Frame 5 has no colour of its own and keeps the starting one.
COLORREF TSkinButton::TextColour(int frame) const {
  const TDataSkinButton& buttons = *Skin().Buttons;
  if (TControl* control = FrameworkControl()) {
    COLORREF colour = control->Font() ? ColorToRGB(control->Font()->Color()) : GetSysColor(COLOR_BTNTEXT);
    if (frame == 1 && buttons.NormalColour2Given) colour = SkinColourToRGB(buttons.NormalColour2);
    if (frame == 4 && buttons.MouseOverColour2Given) colour = SkinColourToRGB(buttons.MouseOverColour2);
    if (frame == 2 && buttons.PressedColour2Given) colour = SkinColourToRGB(buttons.PressedColour2);
    if (frame == 3) colour = GetSysColor(COLOR_BTNSHADOW);
    return colour;
  }
  COLORREF colour = SkinColourToRGB(Skin().ButtonText);
  if (frame == 1) colour = SkinColourToRGB(buttons.NormalColour2);
  if (frame == 4) colour = SkinColourToRGB(buttons.MouseOverColour2);
  if (frame == 2) colour = SkinColourToRGB(buttons.PressedColour2);
  if (frame == 3) colour = RGB(0x80, 0x80, 0x80);
  return colour;
}

void TSkinButton::DrawFace(HDC dc, const RECT& rect, int frame) {
  FillFaceColor(*this, dc, rect);
  DrawSkinPart(dc, rect, 5, frame, *Skin().Buttons);
}

void TSkinButton::Draw(HDC dc, const RECT& rect) {
  if (!HasImage()) return;
  const DWORD style = Style();
  Focused = GetFocus() == Handle;
  ControlEnabled = !(style & WS_DISABLED);
  const bool isDefault = IsDefaultPushButton(style);
  std::u16string caption;
  if (Control) {
    caption = GetPropWide(Control, "Caption");
    MultiLine = GetPropLower(Control, "MultiLine") == "true";
  } else {
    caption = WindowText();
  }
  const int frame = ButtonFrame(Focused, isDefault, ButtonState, ControlEnabled);
  work_.SetSize(Width(rect), Height(rect));
  if (work_.Empty()) return;
  const RECT local{0, 0, Width(rect), Height(rect)};
  TSkinBitmapDC work(work_);
  DrawFace(work.Handle(), local, frame);
  const TSelectObject font(work.Handle(), ControlFont());
  DrawButtonCaption(work.Handle(), local, CaptionLines(caption), TextColour(frame));
  BitBlt(dc, rect.left, rect.top, Width(rect), Height(rect), work.Handle(), 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------------------------------------
// Glyph layout

TGlyphLayoutResult LayoutGlyphAndText(const TGlyphLayoutRequest& in) {
  // Places both parts along one axis and centres them on the other. Example with the glyph on the
  // left: a 75 x 25 button, a 16 x 16 glyph, a 30 x 13 text, margin -1 and spacing 4. Glyph.y =
  // (25 - 16 + 1) / 2 = 5 and Text.y = 6; margin = (75 - 50) / 2 = 12, so the glyph starts at x =
  // 12 and the text at 12 + 16 + 4 = 32.
  TGlyphLayoutResult out;
  const bool across = in.Layout == 0 || in.Layout == 1;  // glyph beside the text
  // Along the layout's axis: the client's length and the glyph's and text's lengths.
  const int length = across ? in.Width : in.Height;
  const int glyph = across ? in.GlyphWidth : in.GlyphHeight;
  const int text = across ? in.TextWidth : in.TextHeight;
  if (across) {
    out.Glyph.y = (in.Height - in.GlyphHeight + 1) / 2;
    out.Text.y = (in.Height - in.TextHeight + 1) / 2;
  } else {
    out.Glyph.x = (in.Width - in.GlyphWidth + 1) / 2;
    out.Text.x = (in.Width - in.TextWidth + 1) / 2;
  }
  int margin = in.Margin;
  int spacing = in.Spacing;
  // With only one part there is no gap to work out, so a lone 16-pixel glyph with margin -1 is
  // centred at (75 - 16) / 2 = 29.
  if (text == 0 || glyph == 0) spacing = 0;
  // A margin or spacing of -1 is worked out here. In the example, margin 5 with free spacing gives
  // (75 - 5 - 16 - 30) / 2 = 12, which puts the text midway in the space left over. With both
  // free, the space is split in three: (75 - 46) / 3 = 9 before and between, the rest after.
  // Centred ignores a given margin.
  if (margin != -1 && !in.Centred) {
    if (spacing == -1) spacing = ((length - margin - glyph) - text) / 2;
  } else if (spacing != -1) {
    margin = (length - (glyph + spacing + text)) / 2;
    if (in.SpeedButton) margin += 1;
  } else {
    margin = (length - (glyph + text)) / 3;
    spacing = margin;
  }
  switch (in.Layout) {
    // Mirrored from the far edge: with margin 12 and spacing 4, the glyph starts at 75 - 12 - 16 =
    // 47 and the text at 47 - 4 - 30 = 13.
    case 1:
      out.Glyph.x = in.Width - margin - in.GlyphWidth;
      out.Text.x = out.Glyph.x - spacing - in.TextWidth;
      out.TextAlignment = DT_RIGHT;
      break;
    case 2:
      out.Glyph.y = margin;
      out.Text.y = margin + in.GlyphHeight + spacing;
      out.TextAlignment = DT_CENTER;
      break;
    case 3:
      out.Glyph.y = in.Height - margin - in.GlyphHeight;
      out.Text.y = out.Glyph.y - spacing - in.TextHeight;
      out.TextAlignment = DT_CENTER;
      break;
    default:
      out.Glyph.x = margin;
      out.Text.x = margin + in.GlyphWidth + spacing;
      out.TextAlignment = DT_LEFT;
      break;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// TSkinBitButton

namespace {

int LayoutIndex(const std::string& layout) {
  if (layout == "blglyphright") return 1;
  if (layout == "blglyphtop") return 2;
  if (layout == "blglyphbottom") return 3;
  return 0;
}

// Frame `frame` (1-based) of a glyph picture holding `count` frames side by side, as a bitmap of
// its own, or an empty bitmap.
TSkinBitmap GlyphFrame(TBitmap* glyph, int count, int frame) {
  TSkinBitmap out;
  if (!glyph || glyph->Empty() || count < 1) return out;
  const int frameWidth = glyph->Width() / count;
  if (frameWidth < 1) return out;
  // A strip without the wanted state falls back to its first frame. Three frames in 48 pixels are
  // 16 wide each, so frame 3 is copied from x = 32.
  if (frame > count) frame = 1;
  out.SetSize(frameWidth, glyph->Height());
  TSkinBitmapDC dc(out);
  BitBlt(dc.Handle(), 0, 0, frameWidth, glyph->Height(), glyph->Canvas()->Handle(), (frame - 1) * frameWidth, 0,
         SRCCOPY);
  return out;
}

}  // namespace

// The caller must have selected the font and text colour into `dc`, as the caption is measured and
// drawn with them.
void TSkinBitButton::DrawGlyphAndText(HDC dc, const RECT& rect, int glyphFrame, bool speedButton, bool enabled) {
  TObject* self = FrameworkControl();
  auto* glyph = dynamic_cast<TBitmap*>(GetPropObject(self, "Glyph"));
  int count = static_cast<int>(GetPropOrd(self, "NumGlyphs"));
  if (count < 1) count = 1;
  TSkinBitmap picture = GlyphFrame(glyph, count, glyphFrame);
  // Only a real second frame is greyed; with a single frame, GlyphFrame has fallen back to the
  // normal picture, which stays as it is.
  if (!picture.Empty() && glyphFrame == 2 && count >= 2) BitmapToGray(picture);
  const std::u16string caption = GetPropWide(self, "Caption");

  TGlyphLayoutRequest request;
  request.Layout = LayoutIndex(GetPropLower(self, "Layout"));
  request.Margin = static_cast<int>(GetPropOrd(self, "Margin"));
  request.Spacing = static_cast<int>(GetPropOrd(self, "Spacing"));
  request.Width = Width(rect);
  request.Height = Height(rect);
  request.GlyphWidth = picture.Width();
  request.GlyphHeight = picture.Height();
  request.Centred = !speedButton && GetPropLower(self, "Alignment") == "tacenter";
  request.SpeedButton = speedButton;
  if (!caption.empty()) {
    RECT measure{0, 0, request.Width, request.Height};
    DrawTextCompat(dc, caption, measure, DT_CALCRECT | DT_WORDBREAK);
    request.TextWidth = Width(measure);
    request.TextHeight = Height(measure);
  }
  const TGlyphLayoutResult layout = LayoutGlyphAndText(request);
  if (!picture.Empty()) {
    const RECT at{rect.left + layout.Glyph.x, rect.top + layout.Glyph.y, rect.left + layout.Glyph.x + picture.Width(),
                  rect.top + layout.Glyph.y + picture.Height()};
    // The glyph's transparent colour is its bottom-left pixel.
    const std::uint32_t key = picture.Pixel(0, picture.Height() - 1);
    TransparentBlit(dc, at, picture, ColourOfPixel(key));
  }
  if (caption.empty()) return;
  const int mode = SetBkMode(dc, TRANSPARENT);
  RECT textRect{rect.left + layout.Text.x, rect.top + layout.Text.y, rect.left + layout.Text.x + request.TextWidth,
                rect.top + layout.Text.y + request.TextHeight};
  DrawTextCompat(dc, caption, textRect, DT_WORDBREAK | layout.TextAlignment);
  SetBkMode(dc, mode);
}

void TSkinBitButton::Draw(HDC dc, const RECT& rect) {
  if (!HasImage()) return;
  Focused = GetFocus() == Handle;
  ControlEnabled = !(Style() & WS_DISABLED);
  const bool isDefault = GetPropLower(Control, "Default") == "true";
  const int frame = ButtonFrame(Focused, isDefault, ButtonState, ControlEnabled);
  // The glyph strip holds normal, disabled and pressed in that order, unlike the button strip, so
  // 2 and 3 change places; hot, focused and default buttons use the first.
  const int glyphFrame = frame == 2 ? 3 : frame == 3 ? 2 : 1;
  work_.SetSize(Width(rect), Height(rect));
  if (work_.Empty()) return;
  const RECT local{0, 0, Width(rect), Height(rect)};
  TSkinBitmapDC work(work_);
  DrawFace(work.Handle(), local, frame);
  const TSelectObject font(work.Handle(), ControlFont());
  const COLORREF old = SetTextColor(work.Handle(), TextColour(frame));
  DrawGlyphAndText(work.Handle(), local, glyphFrame, false, ControlEnabled);
  SetTextColor(work.Handle(), old);
  BitBlt(dc, rect.left, rect.top, Width(rect), Height(rect), work.Handle(), 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------------------------------------
// TSkinSpeedButton

int TSkinSpeedButton::SpeedButtonFrame(int buttonState, bool enabled, bool down) {
  // Down is tested last, so a button that is down shows frame 2 even when disabled. Focus and
  // default play no part here.
  int frame = 1;
  if (buttonState & kPressed)
    frame = 2;
  else if (buttonState & kHot)
    frame = 4;
  if (!enabled) frame = 3;
  if (down) frame = 2;
  return frame;
}

void TSkinSpeedButton::AttachSpeedButton(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas) {
  if (Attached) return;
  SkinForm = form;
  SkinData = skin;
  Canvas = canvas;
  GraphicControl = dynamic_cast<TControl*>(Owner());
  if (!GraphicControl) return;
  HookControl(GraphicControl);
  Register();
  GraphicControl->Invalidate();
  Attached = true;
  State = kStateAttached;
}

bool TSkinSpeedButton::BeforeMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT: {
      if (!HasImage()) return true;
      const RECT rect{0, 0, GraphicControl->Width(), GraphicControl->Height()};
      // The device context comes in WParam; without one nothing is drawn, but the message still
      // ends here.
      if (message.WParam)
        Guarded("Painting a skinned speed button", [&] { Draw(reinterpret_cast<HDC>(message.WParam), rect); });
      message.Result = 0;
      return false;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The control handles the press first, so that a Down state it changes is in place when
      // PaintNow reads it.
      CallPrevious(message);
      ButtonState |= kPressed;
      PaintNow(nullptr);
      return false;
    case WM_NCDESTROY:
    case CM_RELEASE:
      UnhookControl();
      CallPrevious(message);
      State = kStateFinished;
      return false;
    case WM_SKIN_QUERY:
      message.Result = 1;
      return false;
    default:
      return true;
  }
}

void TSkinSpeedButton::AfterMessage(TMessage& message) {
  switch (message.Msg) {
    case CM_MOUSEENTER:
      ButtonState |= kHot;
      PaintNow(nullptr);
      return;
    case CM_MOUSELEAVE:
      ButtonState &= ~(kHot | kPressed);
      if (GraphicControl->Visible()) PaintNow(nullptr);
      return;
    case WM_LBUTTONUP:
      // No click is raised here, because the press was passed on to the control itself.
      ButtonState &= ~kPressed;
      PaintNow(nullptr);
      return;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (message.WParam != VK_SPACE) return;
      if (message.Msg == WM_KEYDOWN)
        ButtonState |= kPressed;
      else
        ButtonState &= ~kPressed;
      PaintNow(nullptr);
      return;
    default:
      return;
  }
}

void TSkinSpeedButton::PaintNow(HDC) {
  // The control has no window of its own and draws through its parent's, so it needs a parent and
  // must be visible. The argument is not used.
  if (!GraphicControl || !SkinData || !GraphicControl->Visible() || !GraphicControl->Parent()) return;
  const RECT rect{0, 0, GraphicControl->Width(), GraphicControl->Height()};
  Guarded("Painting a skinned speed button", [&] {
    HWND window = nullptr;
    HDC dc = GraphicControl->GetDeviceContext(window);
    if (!dc) return;
    TReleaseDC release(window, dc);
    Draw(dc, rect);
  });
}

void TSkinSpeedButton::Draw(HDC dc, const RECT& rect) {
  if (!HasImage()) return;
  const bool enabled = GetPropLower(GraphicControl, "Enabled") == "true";
  const bool down = GetPropLower(GraphicControl, "Down") == "true";
  const int frame = SpeedButtonFrame(ButtonState, enabled, down);
  const bool flat = GetPropLower(GraphicControl, "Flat") == "true";
  work_.SetSize(Width(rect), Height(rect));
  if (work_.Empty()) return;
  const RECT local{0, 0, Width(rect), Height(rect)};
  TSkinBitmapDC work(work_);
  FillFaceColor(*this, work.Handle(), local);
  // A flat button shows the strip only while pressed, down or hot; otherwise the plain face colour
  // stays.
  if (!flat || frame == 2 || frame == 4) DrawSkinPart(work.Handle(), local, 5, frame, *Skin().Buttons);
  const TSelectObject font(work.Handle(), GraphicControl->Font() ? GraphicControl->Font()->Handle() : nullptr);
  auto* glyph = dynamic_cast<TBitmap*>(GetPropObject(GraphicControl, "Glyph"));
  const COLORREF colour = TextColour(frame);
  if (glyph && !glyph->Empty()) {
    const int glyphFrame = frame == 2 ? 3 : frame == 3 ? 2 : 1;
    const COLORREF old = SetTextColor(work.Handle(), colour);
    DrawGlyphAndText(work.Handle(), local, glyphFrame, true, enabled);
    SetTextColor(work.Handle(), old);
  } else {
    DrawButtonCaption(work.Handle(), local, CaptionLines(GetPropWide(GraphicControl, "Caption")), colour);
  }
  BitBlt(dc, rect.left, rect.top, Width(rect), Height(rect), work.Handle(), 0, 0, SRCCOPY);
}
