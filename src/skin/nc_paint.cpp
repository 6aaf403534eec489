/*
 * Draws a skinned window's border, caption and caption buttons, decides where and whether each
 * button shows, and cuts the window to the skin's outline. PaintFrame refreshes the window size
 * kept in the form, draws the sides and bottom, then composes the caption off-screen: text first,
 * then the button layout that depends on the text's rectangle, then the buttons. The form carries
 * results between calls: CaptionBackground serves later repaints of one button, CaptionBitmap
 * gives UpdateWindowShape the painted top edge, and CaptionRight limits a WS_POPUP window's text
 * in the next paint.
 */
#include "skin/nc_paint.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "framework/guarded.h"
#include "skin/nc_object.h"
#include "skin/skin_data.h"
#include "skin/skin_manager.h"
#include "skin/skin_render.h"
#include "skin/skinned_form.h"

namespace {

using Form = TSkinnedForm;
using Button = TWinSysButton;

// The frames of a border part's picture, and of a caption button's strip beyond the states
// (1 normal, 2 pressed, 3 hot) it shares with every non-client item.
constexpr int kBorderFrameActive = 1;
constexpr int kBorderFrameInactive = 2;
constexpr int kButtonFrameNormal = 1;
// The same fourth frame is the hot look of a button that sits in the menu bar, see
// PaintCaptionButton.
constexpr int kButtonFrameInactive = 4;
constexpr int kButtonStateHot = 3;

// Where a caption button lies ("Align").
constexpr int kAlignFromLeft = 0;
constexpr int kAlignFromRight = 1;
constexpr int kAlignBeforeText = 2;
constexpr int kAlignBeforeTextToo = 8;
constexpr int kAlignAfterText = 3;
constexpr int kAlignAfterTextToo = 9;
constexpr int kAlignMdiMenuBar = 100;

// When a caption button shows ("Visibility", "Visibility1"); codes not named here hide it.
constexpr int kVisibleUsually = 0;
constexpr int kVisibleMaximised = 1;
constexpr int kVisibleNotMaximised = 2;
constexpr int kVisibleActive = 3;
constexpr int kVisibleInactive = 4;
constexpr int kVisibleMaximizeBox = 6;
constexpr int kVisibleNoMaximizeBox = 7;
constexpr int kVisibleMinimizeBox = 8;
constexpr int kVisibleNoMinimizeBox = 9;
constexpr int kVisibleMdiMenuBar = 100;
constexpr int kVisibleDialogFrame = 200;
constexpr int kVisibleAlwaysFirst = 201, kVisibleAlwaysLast = 999;
constexpr int kVisibleAskFirst = 1000, kVisibleAskLast = 2000;

// The caption text's horizontal placement ("TextAlignment").
constexpr int kTextAtShift = 0;
constexpr int kTextCentred = 1;
constexpr int kTextAtRightClip = 2;
// A WS_POPUP window's caption text ends this far before its right-aligned caption buttons,
// once they stand at least one pixel further right.
constexpr int kPopupTextGap = 5;
// A dialog frame's text at the title's shift moves this far left.
constexpr int kDialogTextShift = 16;
// The longest window text a window without Unicode text is asked for.
constexpr int kWindowTextLimit = 1000;

// A border element's "Stretch" setting (kept in its Tile) and "Trans" flag: the middle stretched
// rather than tiled, the magenta pixels left out of the picture.
constexpr int kStretchedMiddle = 1;
constexpr int kKeyed = 1;
// A keyed border part shapes the window only when it is at least this thick (or long).
constexpr int kShapedPartMinimum = 2;

// The frames of the skin's tool-bar button picture.
constexpr int kToolFrameNormal = 1;
constexpr int kToolFramePressed = 2;
constexpr int kToolFrameHot = 4;

// Must hold before form.SkinData->Skin() is read: the form may have no skin data, or data whose
// skin is still pending.
bool Parsed(const TSkinnedForm& form) { return form.SkinData && !form.SkinData->SkinPending(); }

// Null means that there is nothing to draw for the part: no parsed skin, a border the skin does
// not define, or an unknown part number. The pointer belongs to the skin model.
const TDataSkinBorder* BorderElement(const TSkinnedForm& form, int part) {
  if (!Parsed(form)) return nullptr;
  const TSkinModel& skin = form.SkinData->Skin();
  switch (part) {
    case kBorderPartLeft: return skin.Left.get();
    case kBorderPartRight: return skin.Right.get();
    case kBorderPartTop: return skin.Top.get();
    case kBorderPartBottom: return skin.Bottom.get();
    default: return nullptr;
  }
}

// Copies a whole picture into `dc` at (x, y).
void Blit(HDC dc, int x, int y, const TSkinBitmap& picture) {
  // RenderBorderPart returns an empty picture for a missing element or a zero size, so callers can
  // pass its result here unchecked.
  if (picture.Empty()) return;
  TSkinBitmapDC source(picture);
  BitBlt(dc, x, y, picture.Width(), picture.Height(), source.Handle(), 0, 0, SRCCOPY);
}

// The window's text as wide text: a Unicode window's through the wide call, any other window's
// through WM_GETTEXT (at most 1000 characters) in the skin's code page.
std::u16string WindowText(const TSkinnedForm& form) {
  if (UseWideText && form.Unicode) {
    const int length = GetWindowTextLengthW(form.Handle);
    // One unit more than the reported length leaves room for the terminator: for a length of 5 the
    // buffer has 6 units, the call returns 5 and the text is cut to 5. The count returned by the
    // second call decides, as the text may have changed in between.
    std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
    const int got = GetWindowTextW(form.Handle, reinterpret_cast<LPWSTR>(&text[0]), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
  }
  char buffer[kWindowTextLimit + 1] = {};
  SendMessageA(form.Handle, WM_GETTEXT, kWindowTextLimit, reinterpret_cast<LPARAM>(buffer));
  // With -1 as the source length the count includes the terminator, so "Hello" gives 6 and an
  // empty text gives 1. Hence the test for 1 or less, and the cut to length - 1 after the
  // conversion.
  const int length = MultiByteToWideChar(TextCodePage, 0, buffer, -1, nullptr, 0);
  if (length <= 1) return std::u16string();
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(TextCodePage, 0, buffer, -1, reinterpret_cast<LPWSTR>(&text[0]), length);
  text.resize(static_cast<std::size_t>(length - 1));
  return text;
}

// Renders the sides, caption and bottom: the caption bar is composed off-screen (its corners
// show the side borders' top parts) and kept in CaptionBitmap.
void PaintCaption(TSkinnedForm& form, HDC dc, const TSkinBitmap& left, const TSkinBitmap& right) {
  const int w = form.FrameWidth;
  const int h = form.BorderTop;
  if (w < 1 || h < 1) {
    form.CaptionBitmap.Clear();
    return;
  }
  form.CaptionBitmap.SetSize(w, h);
  TSkinBitmapDC caption(form.CaptionBitmap);
  // The side pictures are as tall as the whole window; the bitmap is only BorderTop high, so just
  // their upper parts land in the corners.
  Blit(caption.Handle(), 0, 0, left);
  Blit(caption.Handle(), w - form.BorderRight, 0, right);
  const RECT inner{form.BorderLeft, 0, w - form.BorderRight, h};
  PaintBorderPart(form, kBorderPartTop, inner, caption.Handle());
  PaintCaptionText(form, caption.Handle(), inner);
  // GDI may batch drawing calls. The flush makes the bitmap complete before its pixels are copied.
  // The copy is taken with the text but before the buttons, so that PaintCaptionButton can put a
  // clean background under a new button frame.
  GdiFlush();
  form.CaptionBackground.Assign(form.CaptionBitmap);
  // Needs the CaptionTextRect that PaintCaptionText has just stored, and sets the Visible and Rect
  // that PaintCaptionButtons reads; the three calls cannot be reordered.
  LayoutCaptionButtons(form);
  PaintCaptionButtons(form, caption.Handle());
  GdiFlush();
  BitBlt(dc, 0, 0, w, h, caption.Handle(), 0, 0, SRCCOPY);
}

bool HasMaximizeBox(const TSkinnedForm& form) { return (form.ButtonFlags & Form::kButtonMaximizeBox) != 0; }
bool HasMinimizeBox(const TSkinnedForm& form) { return (form.ButtonFlags & Form::kButtonMinimizeBox) != 0; }
bool HasSystemMenu(const TSkinnedForm& form) { return (form.ButtonFlags & Form::kButtonSystemMenu) != 0; }

bool ActiveChildMaximizedInBar(const TSkinnedForm& form) {
  return form.MdiRole == Form::kMdiFrame && SkinManager && SkinManager->MdiMaximized && form.MenuBarHeight > 0;
}

// One visibility code's answer; `first` for "Visibility", otherwise for "Visibility1".
bool CodeAnswer(TSkinnedForm& form, int index, int code, bool first) {
  const int action = form.Buttons[static_cast<std::size_t>(index)]->Action();
  if (code >= kVisibleAlwaysFirst && code <= kVisibleAlwaysLast) return true;
  // The window is asked with a synchronous message, so its own code runs in the middle of the
  // layout. Only the "Visibility" code asks; as "Visibility1" the same code simply agrees.
  if (code >= kVisibleAskFirst && code <= kVisibleAskLast)
    return !first || SendMessageA(form.Handle, WM_SKIN_BUTTONVISIBLE, static_cast<WPARAM>(index), 0) >= 1;
  switch (code) {
    case kVisibleUsually: return !first || action != Button::kActionClose || HasSystemMenu(form);
    case kVisibleMaximised: return form.SizeState == Form::kSizeMaximised;
    case kVisibleNotMaximised: return form.SizeState != Form::kSizeMaximised;
    case kVisibleActive: return form.Active;
    case kVisibleInactive: return !form.Active;
    case kVisibleMaximizeBox: return HasMaximizeBox(form) && (!first || HasSystemMenu(form));
    case kVisibleNoMaximizeBox: return !HasMaximizeBox(form);
    case kVisibleMinimizeBox: return HasMinimizeBox(form) && (!first || HasSystemMenu(form));
    case kVisibleNoMinimizeBox: return !HasMinimizeBox(form);
    case kVisibleMdiMenuBar: return ActiveChildMaximizedInBar(form);
    case kVisibleDialogFrame: return !form.IsDialog && form.FrameKind == Form::kFrameDialog;
    default: return false;  // -1, 5, 10..99, 101..199, above 2000, other negatives
  }
}

}  // namespace

int StripFrameCount(const TDataSkinObject& element) {
  // Keeps the count usable as a divisor and each frame at least one pixel wide: a FrameCount of 0
  // gives 1, and a FrameCount of 5 on a picture 3 pixels wide gives 3. An empty picture also gives
  // 1.
  return std::clamp(element.FrameCount, 1, std::max(1, element.Image.Width()));
}

TSkinBitmap RenderBorderPart(const TSkinnedForm& form, int part, int width, int height) {
  const TDataSkinBorder* element = BorderElement(form, part);
  if (!element || element->Image.Empty() || width < 1 || height < 1) return TSkinBitmap();
  // The sides hold their frames side by side, the top and bottom stacked: the count is held
  // within the strip's length in that direction.
  const bool stacked = part == kBorderPartTop || part == kBorderPartBottom;
  const int length = stacked ? element->Image.Height() : element->Image.Width();
  const int frames = std::clamp(element->FrameCount, 1, std::max(1, length));
  // A strip with a single frame has no inactive look, so an inactive window shows frame 1 as well.
  const int frame = form.Active || frames == 1 ? kBorderFrameActive : kBorderFrameInactive;
  // The border's Stretch setting is kept in Tile: any other value than a stretched middle tiles.
  const bool tile = element->Tile != kStretchedMiddle;
  return RenderFrame(RECT{0, 0, width, height}, element->Image, element->Margins(), frame, frames, tile, stacked);
}

void PaintBorderPart(const TSkinnedForm& form, int part, const RECT& rect, HDC dc) {
  // Only a reversed rectangle is turned away here; one with no width or height passes and yields
  // an empty picture, which Blit ignores.
  if (rect.right < rect.left || rect.bottom < rect.top) return;
  Blit(dc, rect.left, rect.top, RenderBorderPart(form, part, rect.right - rect.left, rect.bottom - rect.top));
}

void PaintFrame(TSkinnedForm& form, HDC dc) {
  if (form.Phase != TSkinnedForm::kPhaseRunning && form.Phase != TSkinnedForm::kPhaseReapplying) return;
  // Popup-kind frames are not painted by this function, nor is an MDI child that is maximised or
  // minimised.
  if (form.FrameKind == Form::kFramePopup || (form.MdiRole == Form::kMdiChild && form.SizeState != Form::kSizeNormal) ||
      !Parsed(form))
    return;
  Guarded("Painting a skinned window's frame", [&] {
    // A window DC is fetched, and later released, only when the caller gave none. A DC passed in
    // stays the caller's; its origin has to be the window's top-left corner, since all positions
    // below count from there.
    const TReleaseDC windowDC(form.Handle, dc ? nullptr : GetWindowDC(form.Handle));
    const HDC target = dc ? dc : windowDC.Get();
    if (!target) return;
    // The size is read afresh at every paint, because the border parts, the caption and the
    // right-aligned buttons are all placed from FrameWidth and FrameHeight.
    GetWindowRect(form.Handle, &form.WindowRect);
    form.FrameWidth = form.WindowRect.right - form.WindowRect.left;
    form.FrameHeight = form.WindowRect.bottom - form.WindowRect.top;
    const int w = form.FrameWidth, h = form.FrameHeight;

    const TSkinBitmap left = RenderBorderPart(form, kBorderPartLeft, form.BorderLeft, h);
    const TSkinBitmap right = RenderBorderPart(form, kBorderPartRight, form.BorderRight, h);
    Blit(target, 0, 0, left);
    Blit(target, w - form.BorderRight, 0, right);
    PaintBorderPart(form, kBorderPartBottom, RECT{form.BorderLeft, h - form.BorderBottom, w - form.BorderRight, h},
                    target);
    // The sides are handed on so that the caption's corners repeat the pictures just drawn,
    // without rendering them twice.
    PaintCaption(form, target, left, right);
    if (form.MenuBar && form.MenuBarHeight > 0)
      form.MenuBar->Paint(target, RECT{form.BorderLeft, form.BorderTop, w - form.BorderRight,
                                       form.BorderTop + form.MenuBarHeight});
  });
  // The buttons have just been drawn in their normal or inactive frame. With no current item, the
  // next pointer move over a button counts as entering it and paints it hot; PointerMove would
  // otherwise return at once for the item that was current.
  form.CurrentItem = nullptr;
}

void PaintCaptionText(TSkinnedForm& form, HDC dc, const RECT& rect) {
  if (!Parsed(form)) return;
  const TSkinModel& skin = form.SkinData->Skin();
  const TDataSkinTitle* title = skin.Title.get();
  if (!title) return;
  const std::u16string text = form.CaptionPrefix + WindowText(form) + form.CaptionSuffix;
  const TSelectObject font(dc, form.CaptionFont ? static_cast<HGDIOBJ>(form.CaptionFont) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, SkinColourToRGB(form.Active ? skin.TitleTextActive : skin.TitleTextNoActive));
  const UINT flags = DT_SINGLELINE | DT_END_ELLIPSIS | (form.RightToLeft ? DT_RIGHT : 0u);

  // Measured whole: an ellipsis would cut the text to the empty rectangle it is measured in.
  RECT measured{0, 0, 0, 0};
  // The skin's text background adds its left and right margins to the measured width: a text of 80
  // with margins of 10 and 10 takes up 100.
  DrawTextCompat(dc, text, measured, (flags & ~static_cast<UINT>(DT_END_ELLIPSIS)) | DT_CALCRECT | DT_NOCLIP);
  const int textWidth = (measured.right - measured.left) + title->TXTBackleft + title->TXTBackRight;
  const int textHeight = measured.bottom - measured.top;
  const int rectWidth = rect.right - rect.left;
  const int rectHeight = rect.bottom - rect.top;
  const int shift = title->LeftWidth, shiftVert = title->TopHeight, rightClip = title->RightWidth;

  // A right-to-left window ignores the skin's alignment and places its text at the right clip.
  const int alignment = form.RightToLeft ? kTextAtRightClip : title->TextAlignment;
  int left = 0;
  switch (alignment) {
    case kTextAtShift: left = shift; break;
    // With rect.left 4, a rectangle 400 wide and a text width of 100, the text starts at 4 + 300 /
    // 2 = 154 and ends at 254.
    case kTextCentred: left = rect.left + (rectWidth - textWidth) / 2; break;
    case kTextAtRightClip: left = rectWidth - rightClip - textWidth; break;
    default: left = rect.left; break;
  }
  int right = left + textWidth;
  // CaptionRight comes from an earlier LayoutCaptionButtons, since the buttons are laid out after
  // the text. With the leftmost right-aligned button at 300 the text ends at 295 at the latest.
  // Other windows stop at the title's right clip instead.
  if ((form.Style & WS_POPUP) && form.CaptionRight > kPopupTextGap)
    right = std::min(right, form.CaptionRight - kPopupTextGap);
  else
    right = std::min(right, rectWidth - rightClip);
  // Only the left edge moves, after the right one is settled: a text from 20 to 120 becomes 4 to
  // 120, so the rectangle grows by 16.
  if (form.FrameKind == Form::kFrameDialog && alignment == kTextAtShift) left -= kDialogTextShift;
  // For a bar 30 high at 0, a text 16 high and a TopHeight of 4, the top is 0 + 7 + 2 = 9.
  const int top = rect.top + (rectHeight - textHeight) / 2 + shiftVert / 2;
  // Stored before the test for an empty width, because buttons aligned to the text need an anchor
  // even when the text has no room and is not drawn.
  form.CaptionTextRect = RECT{left, top, right, top + textHeight};
  if (right <= left) return;

  if (!title->Image.Empty()) {
    DrawSkinStrip(dc, RECT{left, rect.top, right, rect.bottom}, title->Image,
                  TSkinMargins{title->TXTBackleft, 0, title->TXTBackRight, 0},
                  form.Active ? kBorderFrameActive : kBorderFrameInactive,
                  StripFrameCount(*title), true, false);
  }
  // Takes off the margins that were added to the text width, so a text that was not shortened gets
  // exactly its measured width; a shortened one ends in an ellipsis.
  RECT textRect{left + title->TXTBackleft, top, right - title->TXTBackRight, top + textHeight};
  DrawTextCompat(dc, text, textRect, flags);
}

// Gives each visible button its rectangle in window coordinates and records in CaptionRight the
// left edge of the leftmost right-aligned button. Hidden buttons and those without a picture keep
// their old Rect.
void LayoutCaptionButtons(TSkinnedForm& form) {
  int rightAligned = -1;
  for (std::size_t i = 0; i < form.Buttons.size(); ++i) {
    TWinSysButton& button = *form.Buttons[i];
    const TDataSkinSysButton& d = button.Description;
    // The visibility test also stores its answer in the button, so every button has to go through
    // it here before the painting reads Visible.
    if (!IsCaptionButtonVisible(form, static_cast<int>(i)) || d.Image.Empty()) continue;
    // The strip holds its frames side by side: 64 pixels with 4 frames make a button 16 wide.
    const int w = d.Image.Width() / StripFrameCount(d);
    const int h = d.Image.Height();
    POINT at{0, 0};
    switch (d.Align) {
      case kAlignFromLeft: at = POINT{d.Xcoord, d.Ycoord}; break;
      case kAlignFromRight:
        // Xcoord is the distance from the window's right edge to the button's left edge. In a
        // window 400 wide, Xcoords of 30 and 60 give 370 and 340, and 340 becomes CaptionRight.
        at = POINT{form.FrameWidth - d.Xcoord, d.Ycoord};
        rightAligned = rightAligned < 0 ? at.x : std::min(rightAligned, static_cast<int>(at.x));
        break;
      case kAlignBeforeText:
      // The button's own width is taken off too: text starting at 154, a width of 16 and an Xcoord
      // of 2 put it at 136, with its right edge 2 pixels before the text.
      case kAlignBeforeTextToo: at = POINT{form.CaptionTextRect.left - w - d.Xcoord, d.Ycoord}; break;
      case kAlignAfterText:
      case kAlignAfterTextToo: at = POINT{form.CaptionTextRect.right + d.Xcoord, d.Ycoord}; break;
      case kAlignMdiMenuBar: {
        int margin = 0;
        if (Parsed(form) && form.SkinData->Skin().MenuBar) margin = form.SkinData->Skin().MenuBar->LeftWidth;
        // Centred in the menu bar below the caption, ignoring Ycoord: with BorderTop 30, a bar 20
        // high and a button 16 high, y is 32.
        at.y = form.BorderTop + (form.MenuBarHeight - h) / 2;
        at.x = form.RightToLeft ? d.Xcoord + form.BorderLeft + margin
                                : form.FrameWidth - d.Xcoord - form.BorderRight - margin;
        break;
      }
      default: break;
    }
    button.Rect = RECT{at.x, at.y, at.x + w, at.y + h};
  }
  // -1 stands for no right-aligned button found; CaptionRight then keeps its earlier value.
  if (rightAligned >= 0) form.CaptionRight = rightAligned;
}

void DrawCaptionButton(const TSkinnedForm& form, const TWinSysButton& button, int frame, HDC dc, POINT at) {
  const TDataSkinSysButton& d = button.Description;
  // The window's icon has no frames, so pressed, hot and inactive states look alike. Without an
  // icon the button falls back to its skin picture.
  if (Button::ShowsIcon(d.Action) && form.WindowIcon) {
    DrawIconEx(dc, at.x, at.y, form.WindowIcon, form.IconSize, form.IconSize, 0, nullptr, DI_NORMAL);
    return;
  }
  if (d.Image.Empty()) return;
  const int frames = StripFrameCount(d);
  const RECT rect{at.x, at.y, at.x + d.Image.Width() / frames, at.y + d.Image.Height()};
  DrawFrameStretched(dc, rect, d.Image, frame, frames, true);
}

void PaintCaptionButtons(TSkinnedForm& form, HDC dc) {
  for (const auto& button : form.Buttons) {
    const TDataSkinSysButton& d = button->Description;
    // Buttons of the MDI menu bar lie below the caption bitmap that is being composed, so they are
    // left out here.
    if (!button->Visible || d.Image.Empty() || d.Visibility == kVisibleMdiMenuBar) continue;
    // The inactive look needs a fourth frame; a strip of three shows its normal frame in an
    // inactive window as well.
    const int frame =
        form.Active || StripFrameCount(d) < kButtonFrameInactive ? kButtonFrameNormal : kButtonFrameInactive;
    DrawCaptionButton(form, *button, frame, dc, POINT{button->Rect.left, button->Rect.top});
  }
}

// Repaints one button straight onto the window after a change of state, without composing the
// whole caption again. The state serves directly as the frame number, except for the hot menu-bar
// button.
void PaintCaptionButton(TSkinnedForm& form, TWinSysButton& button, int state) {
  if (!button.Visible || !Parsed(form)) return;
  Guarded("Painting a caption button", [&] {
    const TDataSkinSysButton& d = button.Description;
    // The hot look of a button in a maximised MDI child's menu bar is its fourth frame.
    const int frame = state == kButtonStateHot && d.Visibility == kVisibleMdiMenuBar ? kButtonFrameInactive : state;
    const RECT& r = button.Rect;
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w < 1 || h < 1) return;
    const TReleaseDC windowDC(form.Handle, GetWindowDC(form.Handle));
    if (!windowDC) return;
    // Composed on the caption as it was painted, so that no part of the old frame stays where
    // the new one is transparent. What lies outside the caption bar is left as it is on screen.
    TSkinBitmap face;
    // The face starts out entirely in the key colour, so whatever neither the background nor the
    // button covers is left out by the final transparent copy.
    face.SetSize(w, h, 0xFF00FF);
    {
      // This inner block ends the DC before the face is used as a source, since GDI lets a bitmap
      // be selected into only one DC at a time.
      TSkinBitmapDC faceDC(face);
      if (d.Visibility != kVisibleMdiMenuBar && !form.CaptionBackground.Empty()) {
        TSkinBitmapDC background(form.CaptionBackground);
        // Only the overlap with the caption is copied: a button 16 wide at x 390 on a caption 400
        // wide gets 10 columns of background, and the other 6 keep the key colour.
        const int copyW = std::min<int>(w, form.CaptionBackground.Width() - r.left);
        const int copyH = std::min<int>(h, form.CaptionBackground.Height() - r.top);
        if (copyW > 0 && copyH > 0 && r.left >= 0 && r.top >= 0)
          BitBlt(faceDC.Handle(), 0, 0, copyW, copyH, background.Handle(), r.left, r.top, SRCCOPY);
      }
      DrawCaptionButton(form, button, frame, faceDC.Handle(), POINT{0, 0});
      GdiFlush();
    }
    TransparentBlit(windowDC.Get(), r, face, SkinKeyColour);
  });
}

// Besides answering, it stores the result in the button's Visible, which painting and the mouse
// handling of TNCObject rely on. An index out of range answers false and changes nothing.
bool IsCaptionButtonVisible(TSkinnedForm& form, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= form.Buttons.size()) return false;
  TWinSysButton& button = *form.Buttons[static_cast<std::size_t>(index)];
  const TDataSkinSysButton& d = button.Description;
  bool visible = CodeAnswer(form, index, d.Visibility, true) && CodeAnswer(form, index, d.Visibility1, false);
  // The action can only narrow what the codes allow: a maximise button with a code that always
  // shows, such as 201, still stays hidden in a window without a maximise box.
  switch (d.Action) {
    case Button::kActionMaximize: visible = visible && HasMaximizeBox(form); break;
    case Button::kActionMinimize: visible = visible && HasMinimizeBox(form); break;
    case Button::kActionSystemMenu:
    case Button::kActionSystemMenuToo:
    case Button::kActionSystemMenuAlso: visible = visible && form.FrameKind != Form::kFrameDialog; break;
    default: break;
  }
  button.Visible = visible;
  return visible;
}

namespace {

// A border part's contribution to the window shape: its non-magenta pixels when its picture is
// keyed ("Trans" 1), else its whole rectangle.
HRGN BorderRegion(const TSkinnedForm& form, int part, const RECT& at, bool keyed) {
  const int w = at.right - at.left, h = at.bottom - at.top;
  if (keyed) {
    TSkinBitmap picture;
    // The painted caption is used only if its size matches the present window; after a resize that
    // has not been painted yet, the top border is rendered by itself.
    if (part == kBorderPartTop && form.CaptionBitmap.Width() == form.FrameWidth && form.CaptionBitmap.Height() == h) {
      // The caption as painted, its buttons and text included.
      picture.SetSize(w, h);
      TSkinBitmapDC dest(picture);
      TSkinBitmapDC source(form.CaptionBitmap);
      // CaptionBitmap spans the whole window width while the top part starts after the left
      // border, hence the source offset of at.left.
      BitBlt(dest.Handle(), 0, 0, w, h, source.Handle(), at.left, 0, SRCCOPY);
      GdiFlush();
    } else {
      picture = RenderBorderPart(form, part, w, h);
    }
    if (!picture.Empty()) return RegionFromBitmap(picture, at.left, at.top, SkinKeyColour, 1, 1, 1);
  }
  // Also reached when a keyed picture turns out empty, so a missing picture leaves a full
  // rectangle and not a hole in the window.
  return CreateRectRgn(at.left, at.top, at.right, at.bottom);
}

}  // namespace

void UpdateWindowShape(TSkinnedForm& form) {
  if (form.Phase == TSkinnedForm::kPhaseFinished || !Parsed(form)) return;
  if (form.MdiRole == Form::kMdiChild && form.SizeState != Form::kSizeNormal) return;
  RECT window{};
  if (!GetWindowRect(form.Handle, &window)) return;
  const int w = window.right - window.left, h = window.bottom - window.top;
  if (w <= 0 || h <= 0) return;
  // Setting a region makes the system redraw the window, so the same size is not shaped twice. MDI
  // children and a skin being reapplied are shaped again regardless.
  if (w == form.ShapeWidth && h == form.ShapeHeight && form.MdiRole != Form::kMdiChild &&
      form.Phase != TSkinnedForm::kPhaseReapplying)
    return;
  Guarded("Shaping a skinned window", [&] {
    const TSkinModel& skin = form.SkinData->Skin();
    auto trans = [](const std::unique_ptr<TDataSkinBorder>& b) { return b ? b->Trans : 0; };
    const bool anyKeyed = trans(skin.Left) || trans(skin.Right) || trans(skin.Top) || trans(skin.Bottom);
    form.FrameWidth = w;
    form.FrameHeight = h;
    TGdiObject<HRGN> region;
    // Without any flagged border the shape is the plain window rectangle. A non-zero flag on one
    // border is enough to build the shape part by part, though only the value 1 cuts out a part's
    // key-coloured pixels.
    if (!anyKeyed) {
      region.Reset(CreateRectRgn(0, 0, w, h));
    } else {
      const int L = form.BorderLeft, T = form.BorderTop, R = form.BorderRight, B = form.BorderBottom;
      // The shape starts as the area inside the borders and each part is joined to it. A 400 by
      // 300 window with borders of 4 and a top of 30 starts at (4,30)-(396,296). A popup-kind
      // frame keeps only this inner area.
      region.Reset(CreateRectRgn(L, T, w - R, h - B));
      if (form.FrameKind != Form::kFramePopup && region) {
        auto add = [&](HRGN part) {
          if (!part) return;
          // CombineRgn copies the part's area into the target, so the part's handle is deleted at
          // once.
          CombineRgn(region.Get(), region.Get(), part, RGN_OR);
          DeleteObject(part);
        };
        constexpr int thick = kShapedPartMinimum;
        add(BorderRegion(form, kBorderPartLeft, RECT{0, 0, L, h}, trans(skin.Left) == kKeyed && h >= thick));
        add(BorderRegion(form, kBorderPartRight, RECT{w - R, 0, w, h}, trans(skin.Right) == kKeyed && h >= thick));
        add(BorderRegion(form, kBorderPartBottom, RECT{L, h - B, w - R, h},
                         trans(skin.Bottom) == kKeyed && B >= thick));
        add(BorderRegion(form, kBorderPartTop, RECT{L, 0, w - R, T},
                         trans(skin.Top) == kKeyed && T >= thick && w - L - R > 0));
      }
    }
    if (!region) return;
    form.ShapeWidth = w;
    form.ShapeHeight = h;
    // From here on the region is the system's: it frees it when it is replaced or taken away.
    if (SetWindowRgn(form.Handle, region.Get(), TRUE)) {
      form.Region = region.Detach();
      form.RegionSet = true;
    } else {
      form.Region = nullptr;
      form.RegionSet = false;
    }
  });
}

// Returns the window to its unshaped form. The old region is not deleted, as the system owns it.
void ResetWindowShape(TSkinnedForm& form) {
  if (!form.RegionSet) return;
  form.CaptionBitmap.Clear();
  SetWindowRgn(form.Handle, nullptr, form.MdiRole == Form::kMdiChild);
  form.Region = nullptr;
  form.RegionSet = false;
  // Zero sizes make the next UpdateWindowShape build a region even if the window has not changed
  // size.
  form.ShapeWidth = form.ShapeHeight = 0;
}

// Returns true when the skin drew the button face; false leaves the drawing to the caller.
// textColour is changed only when the skin gives a colour for the state, so the caller has to fill
// it in beforehand.
bool ToolButtonPainter(const TSkinnedForm& form, HDC dc, const RECT& bounds, UINT itemState, COLORREF& textColour) {
  if (form.Phase != TSkinnedForm::kPhaseRunning || !Parsed(form)) return false;
  const TDataSkinButton* element = form.SkinData->Skin().Buttons.get();
  if (!element || element->Image.Empty()) return false;
  int frame = kToolFrameNormal;
  // The item state may carry several flags at once: pressed is tested before hot or focused, and
  // both before disabled.
  if (itemState & CDIS_SELECTED) {
    frame = kToolFramePressed;
    if (element->PressedColour2Given) textColour = SkinColourToRGB(element->PressedColour2);
  } else if (itemState & (CDIS_FOCUS | CDIS_HOT)) {
    frame = kToolFrameHot;
    if (element->MouseOverColour2Given) textColour = SkinColourToRGB(element->MouseOverColour2);
  } else if (itemState & (CDIS_GRAYED | CDIS_DISABLED)) {
    return false;
  } else if (element->NormalColour2Given) {
    textColour = SkinColourToRGB(element->NormalColour2);
  }
  // The face stays one pixel inside the bounds on each side, so a 24 by 24 button gets a 22 by 22
  // face.
  const RECT face{bounds.left + 1, bounds.top + 1, bounds.right - 1, bounds.bottom - 1};
  DrawSkinElement(dc, face, element->Image, element->Margins(), frame, StripFrameCount(*element), element->Trans == kKeyed,
                  false, false);
  return true;
}
