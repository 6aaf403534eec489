/*
 * Paints check boxes and radio buttons from the skin's glyph strips, and supplies check-box frames
 * to a control that draws its own glyphs. For a hooked box, BeforeMessage answers the paint
 * messages through PaintMessage, which calls Draw. Draw gathers the state from the window and the
 * published properties, turns it into a 1-based frame with CheckFrame or RadioFrame, and leaves
 * the painting to the shared DrawBox. AfterMessage repaints once the native button has handled a
 * message that changes its look. The glyph supplier attaches without a hook and copies its frames
 * on attaching and again on Refresh.
 */
#include "skin/skin_check_boxes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/graphics.h"
#include "framework/messages.h"
#include "skin/skin_control_drawing.h"
#include "skin/skin_data.h"
#include "skin/skin_properties.h"
#include "skin/skin_render.h"

namespace {

int Height(const RECT& r) { return r.bottom - r.top; }

// The library's controls post this to themselves when they lose the focus.
constexpr UINT kDeferredFocusLost = 0xB0D0;

bool RepaintsBox(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK || msg == CM_EXIT ||
         msg == kDeferredFocusLost;
}

// Maps a frame of the short 4-frame order to its place in a longer strip: checked 2 becomes 5,
// unchecked disabled 3 becomes 4, checked disabled 4 becomes 8. Frame 1 is the same in both.
int RemapEightOrTwelve(int frame) {
  switch (frame) {
    case 2: return 5;
    case 3: return 4;
    case 4: return 8;
    default: return frame;
  }
}

// Draws a box's caption with every glyph at the advance GDI measures for it. Under Wine the
// glyphs DrawText places run wider than the extent GDI reports for the same text (a 23-letter
// caption at 11 pixels ended 4 pixels past it), and a box that sized itself to the reported
// extent would cut the end of its caption off. A caption DrawText would format (tabs, line
// breaks, an accelerator's "&") is left to it.
void DrawCaption(HDC dc, const std::u16string& text, RECT rect, UINT alignment) {
  if (text.empty()) return;
  if (text.find_first_of(u"\t\r\n&") != std::u16string::npos) {
    DrawTextCompat(dc, text, rect, alignment | DT_EXPANDTABS);
    return;
  }
  const auto* chars = reinterpret_cast<LPCWSTR>(text.c_str());
  const int count = static_cast<int>(text.size());
  std::vector<int> ends(text.size());
  SIZE extent{};
  // With a null fit pointer GDI ignores the width limit of 0 and fills `ends` with the running
  // width up to each character.
  if (!GetTextExtentExPointW(dc, chars, count, 0, nullptr, ends.data(), &extent)) {
    DrawTextCompat(dc, text, rect, alignment | DT_EXPANDTABS);
    return;
  }
  std::vector<int> advances(text.size());
  // Running widths become single advances: ends of 6, 11 and 19 give 6, 5 and 8.
  for (int i = 0; i < count; ++i) advances[i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
  int x = rect.right - extent.cx;
  // Example with a rectangle from 18 to 100: an extent of 60 gives x 40 and the caption starts at
  // 18; an extent of 82 gives x 18 and it starts at 17. A wider caption also stops at 17 and loses
  // its end.
  if (!(alignment & DT_RIGHT)) {
    // The library's own layout sets a box's caption one pixel closer to its glyph than this text
    // rectangle does and sizes the box to end where the caption's advances end; a caption that
    // reaches the rectangle's end starts where that layout put it, so that the last glyph's
    // overhang (a "w" inks one column past its advance) stays in the box.
    x = std::min(rect.left, std::max(rect.left - 1, x - 1));
    // The clip rectangle moves along with the start, otherwise the first pixel column would be
    // clipped away.
    rect.left = x;
  }
  ExtTextOutW(dc, x, rect.top, ETO_CLIPPED, &rect, chars, static_cast<UINT>(count), advances.data());
}

// Paints a box: the parent's colour, the glyph frame beside the text. `radio` chooses the radio
// button's placement rules.
void DrawBox(const TSkinControl& control, HDC dc, const RECT& rect, const TSkinBitmap& image, int frameCount,
             int frame, bool radio, const std::u16string& text) {
  // Callers must have checked that frameCount is at least 1 and that a frame is at least one pixel
  // wide.
  const int fw = image.Width() / frameCount;
  const int fh = image.Height();
  const DWORD style = control.Style();
  RECT glyph{};
  RECT textRect{};
  UINT alignment;
  glyph.top = rect.top + (Height(rect) - fh) / 2;
  glyph.bottom = glyph.top + fh;
  if (style & BS_LEFTTEXT) {
    // Narrow glyphs are centred in a nominal column, wide ones sit at a fixed offset. A 10-pixel
    // radio glyph ends (14 - 10) / 2 = 2 pixels before the right edge, a 15-pixel one 1 pixel
    // before it.
    if (radio)
      glyph.right = fw < 15 ? rect.right - (14 - fw) / 2 : rect.right - 1;
    else
      glyph.right = fw < 16 ? rect.right - (15 - fw) / 2 : rect.right - 1;
    glyph.left = glyph.right - fw;
    // The caption gives up a fixed 18 pixels on the glyph's side, whatever the frame width, so
    // captions line up across skins.
    textRect = RECT{rect.left, rect.top, rect.right - 18, rect.bottom};
    alignment = DT_RIGHT;
  } else {
    // A 13-pixel glyph starts at the left edge for a radio button, (14 - 13) / 2 = 0, and one
    // pixel in for a check box.
    if (radio)
      glyph.left = fw < 15 ? rect.left + (14 - fw) / 2 : rect.left;
    else
      glyph.left = fw < 15 ? rect.left + (14 - fw) / 2 + 1 : rect.left + 2;
    glyph.right = glyph.left + fw;
    textRect = RECT{rect.left + 18, rect.top, rect.right, rect.bottom};
    alignment = DT_LEFT;
  }
  // The background comes first because the caption is drawn transparently and would otherwise pile
  // up on the previous one.
  FillParentColor(control, dc, rect);
  DrawStripFrame(dc, glyph, frameCount, frame, image);

  const TSelectObject font(dc, control.ControlFont());
  // The colours and mode are put back at the end, since the DC may belong to whoever sent the
  // paint message.
  const COLORREF back = SetBkColor(dc, control.FaceColour());
  const int mode = SetBkMode(dc, TRANSPARENT);
  TControl* framework = control.FrameworkControl();
  const COLORREF colour = SetTextColor(
      dc, framework && framework->Font() ? ColorToRGB(framework->Font()->Color()) : SkinColourToRGB(control.Skin().ButtonText));
  // Centres one line of text, so the font must already be selected when ZeroHeight measures the
  // DC: a 20-pixel box and a height of 12 move the text down by 4.
  OffsetRect(&textRect, 0, (Height(textRect) - ZeroHeight(dc)) / 2);
  DrawCaption(dc, text, textRect, alignment);
  SetTextColor(dc, colour);
  SetBkMode(dc, mode);
  SetBkColor(dc, back);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TSkinCheckBox

int TSkinCheckBox::CheckFrame(UINT buttonState, int propertyFrame, bool dataAware, int checkState, bool disabled,
                              int frameCount) {
  // Each later rule overrides the earlier ones: the window's own check bit, then the published
  // property, then the last BM_SETCHECK of a data-aware control.
  int frame = (buttonState & BST_CHECKED) ? 2 : 1;
  if (propertyFrame > 0) frame = propertyFrame;
  // checkState is one above the BST_ value, so 1 and 2 are already frames, but 3 (indeterminate)
  // has to become 4 because frame 3 is unchecked disabled.
  if (dataAware && checkState != 0) frame = checkState == 3 ? 4 : checkState;
  if (disabled) frame += 2;
  const bool indeterminate = (buttonState & BST_INDETERMINATE) != 0;
  // Replaces the disabled offset too, so in a short strip an indeterminate box shows frame 4
  // whether enabled or not.
  if (indeterminate) frame = 4;
  // Checked and disabled gives 2 + 2 = 4, which becomes 8 here. Indeterminate skips the remapping
  // because a 12-frame strip has separate frames for it, 9 enabled and 12 disabled.
  if (frameCount == 12) frame = indeterminate ? (disabled ? 12 : 9) : RemapEightOrTwelve(frame);
  return frame;
}

bool TSkinCheckBox::HasImage() const { return Skin().Buttons && !Skin().Buttons->CheckImage.Empty(); }

void TSkinCheckBox::AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) {
  TSkinControl::AttachFrameworkControl(form, skin, canvas, recolour);
  // Runs even when the base call returned early for a box already attached, so attaching again
  // forgets the last BM_SETCHECK.
  CheckState = 0;
  NoMouseForward = 0;
}

bool TSkinCheckBox::BeforeMessage(TMessage& message) {
  // The base goes first because it handles window destruction and the skin query. False means the
  // message is finished and the native button must not get it.
  const bool passOn = TSkinControl::BeforeMessage(message);
  if (!passOn) return false;
  // Without the skin's check-box strip the box keeps its own painting.
  if (!HasImage()) return true;
  switch (message.Msg) {
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(Handle, &client);
      // WM_ERASEBKGND carries its DC in wParam; the result 1 tells Windows that the background is
      // done.
      FillParentColor(*this, reinterpret_cast<HDC>(message.WParam), client);
      message.Result = 1;
      return false;
    }
    case WM_PAINT:
    case WM_PRINT:
      PaintMessage(message);
      return false;
    default:
      return true;
  }
}

void TSkinCheckBox::AfterMessage(TMessage& message) {
  // By now the native button has stored the new state, so the repaint reads it back correctly. The
  // wParam is kept one higher so that 0 can mean that no BM_SETCHECK has come.
  if (message.Msg == BM_SETCHECK) {
    CheckState = static_cast<int>(message.WParam) + 1;
    Repaint();
    return;
  }
  // A native button may paint itself directly on these messages, outside WM_PAINT, so the skin's
  // look has to be drawn over it again.
  if (RepaintsBox(message.Msg)) {
    Repaint();
    return;
  }
  TSkinControl::AfterMessage(message);
}

void TSkinCheckBox::Draw(HDC dc, const RECT& rect) {
  if (!HasImage()) return;
  const TDataSkinButton& buttons = *Skin().Buttons;
  // A frame count of zero in the skin would otherwise divide by zero on the next line.
  const int count = std::max(1, static_cast<int>(buttons.CheckButtonFrame));
  if (buttons.CheckImage.Width() / count < 1) return;
  const UINT state = static_cast<UINT>(SendMessageA(Handle, BM_GETSTATE, 0, 0));
  int propertyFrame = 0;
  bool dataAware = false;
  if (Control) {
    // "State" takes precedence over "Checked" because it can also express the grayed state.
    if (HasProp(Control, "State")) {
      const std::string value = GetPropLower(Control, "State");
      // "uncheck" must be tested before "check", which it contains.
      if (value.find("uncheck") != std::string::npos)
        propertyFrame = 1;
      else if (value.find("check") != std::string::npos)
        propertyFrame = 2;
      else if (value.find("gray") != std::string::npos)
        propertyFrame = 4;
    } else if (HasProp(Control, "Checked")) {
      propertyFrame = GetPropLower(Control, "Checked") == "true" ? 2 : 1;
    }
    dataAware = HasProp(Control, "DataField");
  }
  const int frame = CheckFrame(state, propertyFrame, dataAware, CheckState, (Style() & WS_DISABLED) != 0, count);
  std::u16string text = WindowText();
  if (text.empty() && Control) text = GetPropWide(Control, "Caption");
  DrawBox(*this, dc, rect, buttons.CheckImage, count, frame, false, text);
}

// ---------------------------------------------------------------------------------------------
// TSkinRadioButton

int TSkinRadioButton::RadioFrame(bool checked, bool disabled, int frameCount) {
  // In an 8-frame strip, checked gives 2 and then 5; checked and disabled gives 4 and then 8.
  int frame = checked ? 2 : 1;
  if (disabled) frame += 2;
  if (frameCount == 8) frame = RemapEightOrTwelve(frame);
  return frame;
}

bool TSkinRadioButton::HasImage() const { return Skin().Buttons && !Skin().Buttons->RadioImage.Empty(); }

bool TSkinRadioButton::BeforeMessage(TMessage& message) {
  const bool passOn = TSkinControl::BeforeMessage(message);
  if (!passOn) return false;
  // Unlike the check box, WM_ERASEBKGND is left to the native button; DrawBox fills the whole
  // rectangle anyway.
  if (HasImage() && (message.Msg == WM_PAINT || message.Msg == WM_PRINT)) {
    PaintMessage(message);
    return false;
  }
  return true;
}

void TSkinRadioButton::AfterMessage(TMessage& message) {
  if (message.Msg == BM_SETCHECK || RepaintsBox(message.Msg)) {
    Repaint();
    return;
  }
  TSkinControl::AfterMessage(message);
}

void TSkinRadioButton::Draw(HDC dc, const RECT& rect) {
  if (!HasImage()) return;
  const TDataSkinButton& buttons = *Skin().Buttons;
  const int count = std::max(1, static_cast<int>(buttons.RadioButtonFrame));
  if (buttons.RadioImage.Width() / count < 1) return;
  bool checked = (SendMessageA(Handle, BM_GETCHECK, 0, 0) & 1) != 0;
  // A published "Checked" overrides what the window reports.
  if (Control && HasProp(Control, "Checked")) checked = GetPropLower(Control, "Checked") == "true";
  const int frame = RadioFrame(checked, (Style() & WS_DISABLED) != 0, count);
  const std::u16string text = Control ? GetPropWide(Control, "Caption") : WindowText();
  DrawBox(*this, dc, rect, buttons.RadioImage, count, frame, true, text);
}

// ---------------------------------------------------------------------------------------------
// TSkinObjImage

TSkinBitmap BuildCheckGlyphCells(const TDataSkinButton& buttons) {
  TSkinBitmap cells;
  const TSkinBitmap& image = buttons.CheckImage;
  const int count = std::max(1, static_cast<int>(buttons.CheckButtonFrame));
  const int fw = image.Width() / count;
  // The empty result tells HandOverGlyphs to leave the control's glyphs alone.
  if (image.Empty() || fw < 1) return cells;
  const int fh = image.Height();
  cells.SetSize(9 * fw, fh, 0xFF00FF);
  TSkinBitmapDC target(cells);
  TSkinBitmapDC source(image);
  auto put = [&](int cell, int frame) {
    // A frame the strip lacks leaves its cell magenta. Otherwise frames count from 1 and cells
    // from 0: with 13-pixel frames, put(4, 2) copies from x 13 to x 52.
    if (frame > count) return;
    BitBlt(target.Handle(), cell * fw, 0, fw, fh, source.Handle(), (frame - 1) * fw, 0, SRCCOPY);
  };
  put(0, 1);
  put(3, 1);
  put(1, 2);
  put(4, 2);
  put(6, 3);
  put(7, 4);
  if (count == 5) {
    put(2, 5);
    put(5, 5);
    put(8, 5);
  }
  return cells;
}

void TSkinObjImage::HandOverGlyphs() {
  if (GlyphMode != 1 || !Control || !Skin().Buttons) return;
  const TSkinBitmap cells = BuildCheckGlyphCells(*Skin().Buttons);
  if (cells.Empty()) return;
  // The cast gives null for a missing object as well as for one that is not a bitmap.
  auto* target = dynamic_cast<TBitmap*>(GetPropObject(Control, "CustomGlyphs"));
  if (!target) return;
  TBitmap glyphs;
  glyphs.SetPixelFormat(pf24bit);
  glyphs.SetSize(cells.Width(), cells.Height());
  {
    TSkinBitmapDC source(cells);
    BitBlt(glyphs.Canvas()->Handle(), 0, 0, cells.Width(), cells.Height(), source.Handle(), 0, 0, SRCCOPY);
  }
  target->Assign(&glyphs);
  // Passed as decimal text. Red and blue are equal in magenta, so the byte order of the colour
  // does not matter.
  SetPropByName(Control, "transparentcolor", std::to_string(0xFF00FF));
  // Switching off and on again makes the property change even when it was already true, as it is
  // on a Refresh.
  SetPropByName(Control, "UseCustomGlyphs", "false");
  SetPropByName(Control, "UseCustomGlyphs", "true");
}

// Does not call the base version, so the control is neither hooked nor recoloured. HandOverGlyphs
// has to come after the assignments because it reads Control and SkinData.
void TSkinObjImage::AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool) {
  if (Attached) return;
  SkinData = skin;
  SkinForm = form;
  Canvas = canvas;
  Control = dynamic_cast<TControl*>(Owner());
  if (auto* windowed = dynamic_cast<TWinControl*>(Control)) Handle = windowed->WindowHandle();
  Register();
  HandOverGlyphs();
  Attached = true;
  State = kStateAttached;
}

void TSkinObjImage::RestoreColour() {
  // Undoes the handover by switching the custom glyphs off; the bitmap already assigned stays in
  // the control.
  if (GlyphMode == 1) SetPropByName(Control, "UseCustomGlyphs", "false");
}

void TSkinObjImage::Refresh() { HandOverGlyphs(); }
