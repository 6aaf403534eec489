/*
 * Places a caption and a glyph in a destination rectangle and draws them, or only measures.
 * LayoutGlyphText works in one pass: it measures both parts, adds the drop-down arrow's room to
 * one of them, arranges them in a block that starts at 0, 0, moves that block into the
 * destination, and draws from the rectangles it gets. Later steps rely on widths that already hold
 * the arrow's room, so the order matters. DrawGlyphCaption feeds a whole bitmap into the same
 * path.
 */
#include "controls/glyph_caption_layout.h"

#include <algorithm>

#include "controls/bevel_drawing.h"
#include "controls/bitmap_drawing.h"
#include "controls/effect_text.h"
#include "controls/window_placement.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT SizedAt(int x, int y, int width, int height) { return RECT{x, y, x + width, y + height}; }

}  // namespace

TLUXGlyphTextRects LayoutGlyphText(TCanvas* canvas, const std::string* caption, TLUX3DCaption* effect,
                                   TLUXGlyphTextLayout* layout, const RECT& glyphSize, uint16_t layoutFlags,
                                   UINT drawTextFlags, bool wordWrap, bool showAccelChar, TBitmap* image,
                                   TBitmap* mask, TColor keyColor, const RECT& dest) {
  TLUXGlyphTextRects out;
  TLUXGlyphTextLayout defaults;
  // A null layout means the initial values of a plain layout: text right of the glyph, spacing 2,
  // top-left, no arrow.
  if (!layout) layout = &defaults;
  // An empty glyphSize counts as no glyph, even with an image or LUXLayoutGlyphSizeOnly.
  const bool hasGlyph = !IsRectEmpty(&glyphSize) && (image || (layoutFlags & LUXLayoutGlyphSizeOnly));
  const bool hasCaption = caption != nullptr;
  const int spacing = hasGlyph == hasCaption ? layout->Spacing() : 0;

  // Sizes.
  int tw = 0, th = 0, gw = 0, gh = 0;
  if (hasCaption) {
    RECT measured = dest;
    MeasureFxText(canvas->Font(), *caption, effect, 0, drawTextFlags, wordWrap, showAccelChar, measured);
    tw = Width(measured);
    th = Height(measured);
  }
  if (hasGlyph) {
    gw = Width(glyphSize);
    gh = Height(glyphSize);
  }

  // Room for a drop-down arrow beside the glyph or the caption.
  auto* button = dynamic_cast<TLUXButtonLayout*>(layout);
  const bool arrow = button && button->Arrow();
  // An ArrowSize of 3 gives an arrow 5 pixels wide; with an ArrowIndent of 3 the room is 8.
  const int arrowWidth = arrow ? button->ArrowSize() * 2 - 1 : 0;
  const int arrowRoom = arrow ? arrowWidth + button->ArrowIndent() : 0;
  const TLUXArrowPosition arrowPosition = button ? button->ArrowPosition() : apRightText;
  const bool arrowAtGlyph = arrowPosition == apRightGlyph || arrowPosition == apLeftGlyph;
  // Widening the part before arranging makes the arrow count in the block's width, so alignment
  // takes it into account.
  if (arrow) (arrowAtGlyph ? gw : tw) += arrowRoom;

  // Measuring draws nothing.
  const bool measuring = (layoutFlags & LUXLayoutMeasure) != 0;
  // LUXLayoutFocusCaption and LUXLayoutFocusGlyph are tested first below, so they still win when
  // the caller sets them.
  if (measuring) layoutFlags |= LUXLayoutFocusBoth;

  // The block and the places of caption and glyph inside it.
  const TLUXTextArrange arrange = layout->AlignText2Glyph();
  int blockWidth, blockHeight, tx = 0, ty = 0, gx = 0, gy = 0;
  // The comparison relies on the enum's order: the four side-by-side values must not come after
  // taRightTop. The lower part is centred: a caption 13 high beside a glyph 16 high gets ty = (16
  // - 13) / 2 = 1, and gy stays 0.
  if (arrange <= taRightTop) {
    blockWidth = tw + spacing + gw;
    blockHeight = std::max(th, gh);
    (th < gh ? ty : gy) = (blockHeight - std::min(th, gh)) / 2;
  } else {
    // Stacked parts centre the narrower one: a glyph 16 wide with a caption 40 wide gets gx = 12.
    blockWidth = std::max(tw, gw);
    blockHeight = th + spacing + gh;
    (tw < gw ? tx : gx) = (blockWidth - std::min(tw, gw)) / 2;
  }
  POINT t{0, 0}, g{0, 0};
  // The arrangement says where the caption stands: taLeft puts it at 0 and the glyph after it at
  // tw + spacing. The Top and Left variants hold the glyph at or one pixel from the edge; the
  // caption keeps its centred offset.
  switch (arrange) {
    case taLeft: t = {0, ty}, g = {tw + spacing, gy}; break;
    case taLeftTop: t = {0, ty}, g = {tw + spacing, 0}; break;
    case taRight: t = {gw + spacing, ty}, g = {0, gy}; break;
    case taRightTop: t = {gw + spacing, ty}, g = {0, 1}; break;
    case taTop: t = {tx, 0}, g = {gx, th + spacing}; break;
    case taTopLeft: t = {tx, 0}, g = {0, th + spacing}; break;
    case taBottom: t = {tx, gh + spacing}, g = {gx, 0}; break;
    case taBottomLeft: t = {tx, gh + spacing}, g = {0, 0}; break;
  }

  // The block in the destination. An aligned caption stands one pixel further right and down.
  const bool noAlign = (layoutFlags & LUXLayoutNoAlign) != 0;
  const RECT block = AlignRect(noAlign ? agTopLeft : layout->Alignment(), RECT{0, 0, blockWidth, blockHeight}, dest);
  const int captionNudge = noAlign ? 0 : 1;
  const int ox = layout->OffsetX(), oy = layout->OffsetY();
  // A part that is absent still takes the arrow's room when the arrow stands beside it.
  if (hasCaption || (arrow && !arrowAtGlyph)) {
    out.Caption = SizedAt(block.left + t.x + captionNudge + ox, block.top + t.y + captionNudge + oy, tw, th);
    if (layoutFlags & LUXLayoutCutCaption) {
      // The cut comes after the offsets and before the arrow is placed, so an arrow right of the
      // caption moves in with the edge. With dest.right 100, a caption from 70 to 120 ends at 100,
      // and an arrow with room 8 starts at 92.
      out.Caption.right = std::min(out.Caption.right, dest.right);
      out.Caption.bottom = std::min(out.Caption.bottom, dest.bottom);
    }
  }
  if (hasGlyph || (arrow && arrowAtGlyph)) out.Glyph = SizedAt(block.left + g.x + ox, block.top + g.y + oy, gw, gh);
  // UnionRect ignores an empty rectangle, so an absent part does not stretch the union to 0, 0.
  UnionRect(&out.Union, &out.Caption, &out.Glyph);

  // The arrow's place and what is left for the caption and the glyph themselves.
  RECT textRect = out.Caption, glyphRect = out.Glyph;
  int arrowX = 0, arrowY = 0;
  if (arrow) {
    // Only the local copies shrink; the returned rectangles keep the arrow's room. For a caption
    // from 10 to 60 and room 8, a right arrow starts at 52 where the text ends; a left arrow
    // starts at 10 and the text at 18.
    RECT& beside = arrowAtGlyph ? glyphRect : textRect;
    const RECT& laid = arrowAtGlyph ? out.Glyph : out.Caption;
    if (arrowPosition == apRightText || arrowPosition == apRightGlyph) {
      beside.right -= arrowRoom;
      arrowX = beside.right;
    } else {
      arrowX = beside.left;
      beside.left += arrowRoom;
    }
    arrowY = laid.top + (Height(laid) - button->ArrowSize()) / 2;
  }

  // The caption.
  if (hasCaption && !measuring) {
    UINT flags = drawTextFlags | DT_EXPANDTABS;
    // The mask 3 keeps DT_CENTER and DT_RIGHT and drops the vertical flags. Wrapped lines need
    // them because they can be shorter than the rectangle.
    if (wordWrap) flags |= DT_WORDBREAK | (AlignmentDrawTextFlags(layout->Alignment()) & 3);
    DrawFxText(canvas, *caption, effect, nullptr, static_cast<uint8_t>(layoutFlags & 0xFF), flags, textRect);
  }

  // The focus rectangle.
  if (layoutFlags & LUXLayoutFocusCaption) {
    // The first focus flag found decides; the glyph's rectangle alone is not widened by a pixel.
    out.Focus = out.Caption;
    InflateRect(&out.Focus, 1, 1);
  } else if (layoutFlags & LUXLayoutFocusGlyph) {
    out.Focus = out.Glyph;
  } else if (layoutFlags & LUXLayoutFocusBoth) {
    out.Focus = out.Union;
    InflateRect(&out.Focus, 1, 1);
  } else {
    out.Focus = dest;
    InflateRect(&out.Focus, -1, -1);
  }

  // The return stands after the focus step so that a measuring call gets all four rectangles.
  if (measuring) return out;
  // The arrow.
  if (arrow)
    DrawArrow(canvas, arrowX, arrowY, (layoutFlags & LUXLayoutEnabled) != 0, true, button->ArrowColor(),
              button->ArrowSize());
  // The glyph at its own size.
  if (hasGlyph && image) {
    // A mask takes precedence over the key colour. The arrow's room is already off glyphRect, so
    // it has the size of glyphSize again.
    const uint16_t flags = mask ? LUXDrawMask : keyColor != clNone ? LUXDrawColorKey : 0;
    DrawBitmapTiled(canvas, glyphRect, image, glyphSize, keyColor, mask, flags);
  }
  return out;
}

TLUXGlyphTextRects DrawGlyphCaption(TCanvas* canvas, const std::string* caption, TLUX3DCaption* effect,
                                    TLUXGlyphTextLayout* layout, uint16_t layoutFlags, UINT drawTextFlags,
                                    bool wordWrap, bool showAccelChar, TBitmap* glyph, TBitmap* mask,
                                    const RECT& dest) {
  // An empty bitmap gives a zero size, which LayoutGlyphText treats as no glyph, and its
  // transparent colour is not asked for.
  const bool empty = !glyph || glyph->Empty();
  const RECT size = empty ? RECT{0, 0, 0, 0} : RECT{0, 0, glyph->Width(), glyph->Height()};
  return LayoutGlyphText(canvas, caption, effect, layout, size, layoutFlags, drawTextFlags, wordWrap, showAccelChar,
                         empty ? nullptr : glyph, empty ? nullptr : mask, empty ? clNone : glyph->TransparentColor(),
                         dest);
}
