// The painting of a skinned window's non-client area: its four borders, the caption bar with
// its text and caption buttons, the menu bar (drawn by the window's skinned menu bar), the window
// shape of a skin whose borders hold transparent (magenta) pixels, and the buttons of skinned
// tool bars. Every picture comes from the skin model of the window's TSkinData.
//
// The border pictures: the left and right borders hold their two frames (active, inactive) side
// by side, the top and bottom borders stacked one above the other (so the frame widths read by
// the form skin are the side pictures' width and the top and bottom pictures' height divided by
// the frame count). A side's corner margins are its top and bottom heights; those of the top and
// bottom borders are their left and right widths. A border whose "Stretch" setting is 1 has its
// middle stretched, otherwise tiled.
//
// Skins come from outside: frame counts below 1 or above the picture's width count as clamped
// to the picture, a picture missing from the skin draws nothing (the frame widths the form skin
// reads from it are then 0), and no painting lets an exception out into a window procedure.
#pragma once

#include <windows.h>

#include "skin/skin_bitmap.h"

class TSkinnedForm;
class TWinSysButton;
class TDataSkinObject;

// The frame count of an element's strip, held within 1 .. the picture's width.
int StripFrameCount(const TDataSkinObject& element);

// Paints borders, caption and menu bar into `dc` (window coordinates), or into the window's own
// DC when dc is 0. Only while the form runs (phase 1 or 3) with a frame of its own (not a popup
// without caption, not an MDI child that is maximised or minimised). The current non-client
// item is forgotten afterwards (everything is shown normal again).
void PaintFrame(TSkinnedForm& form, HDC dc);

// The four border parts, as the skin's border elements are numbered.
constexpr int kBorderPartLeft = 1;
constexpr int kBorderPartRight = 2;
constexpr int kBorderPartTop = 3;
constexpr int kBorderPartBottom = 4;

// A border part rendered at a size: the active frame (1) or the inactive one (2; 1 for a
// single-frame picture). Empty for a missing picture or an empty size.
TSkinBitmap RenderBorderPart(const TSkinnedForm& form, int part, int width, int height);
// The same, copied into `dc` at `rect`; nothing for a rectangle of negative size.
void PaintBorderPart(const TSkinnedForm& form, int part, const RECT& rect, HDC dc);

// The caption text into `dc` (caption-bar coordinates: those of the window) inside `rect`, the
// caption bar between the side borders. Placement by the title's alignment: 0 at the title's
// text shift from the window's left edge (16 pixels further left on a dialog frame), 1 centred
// in the rectangle, 2 ending the title's right clip before the rectangle's width (always so for
// a right-to-left window); the text ends at that right clip at most, or, for a WS_POPUP window,
// 5 pixels before its right-aligned caption buttons. Sets CaptionTextRect.
void PaintCaptionText(TSkinnedForm& form, HDC dc, const RECT& rect);

// Decides which caption buttons show (IsCaptionButtonVisible) and where they lie; CaptionRight
// becomes the left edge of the leftmost button aligned from the right edge.
void LayoutCaptionButtons(TSkinnedForm& form);
// Every visible caption button (but those of a maximised MDI child's menu bar) in its active
// (1) or inactive (4) frame.
void PaintCaptionButtons(TSkinnedForm& form, HDC dc);
// One button's frame drawn with `dc` with its top-left corner at `at`; a system-menu button
// (action 3 or 11) shows the window's icon.
void DrawCaptionButton(const TSkinnedForm& form, const TWinSysButton& button, int frame, HDC dc, POINT at);
// A caption button in a new state (1 normal, 2 pressed, 3 hot) drawn on the window over the
// caption as last painted.
void PaintCaptionButton(TSkinnedForm& form, TWinSysButton& button, int state);

// Whether caption button `index` shows (its "Visibility" and "Visibility1" codes, then its
// action against the window's caption-button styles); stored in the button's Visible.
bool IsCaptionButtonVisible(TSkinnedForm& form, int index);

// The window region: the whole window, or, when a border picture has "Trans" set, the client
// area and the border parts without their magenta pixels. Made once per window size (again
// while a skin is re-applied, and always for an MDI child). The region belongs to the system
// once it is set: the next one replaces it, and it is never deleted here.
void UpdateWindowShape(TSkinnedForm& form);
// Takes the window region away.
void ResetWindowShape(TSkinnedForm& form);

// The face of one button of a skinned tool bar, drawn with the skin's "Buttons" element into
// `bounds` inset by 1: frame 2 when selected, 4 when focused or hot, 1 otherwise; nothing for a
// disabled or grayed button (false). `itemState` holds the custom-draw CDIS_ flags; `textColour`
// becomes the element's text colour for that frame when the skin gives one.
bool ToolButtonPainter(const TSkinnedForm& form, HDC dc, const RECT& bounds, UINT itemState, COLORREF& textColour);
