// The faces of push buttons in the library's button styles: the classic faces drawn with the
// system's edges and plain pens, the office look, and the faces the visual-styles theme draws.
//
// A face is drawn for one face state (also the glyph state of button_glyphs.h): 0 up,
// 1 disabled, 2 hot, 3 down and latched, 4 pressed, 5 to 8 further states of the same looks;
// states 3, 4, 6 and 7 look pressed, 1 and 7 disabled. The face flags say what else shows.
#pragma once

#include <windows.h>

#include <cstdint>

#include "controls/graphics_types.h"
#include "framework/graphics.h"

// Face flags.
constexpr uint16_t LUXFaceWin31Corners = 0x01;   // ubsWin31: the four corner pixels cleared
constexpr uint16_t LUXFaceFocused = 0x02;        // dark outer frame while not pressed, focus rectangle
constexpr uint16_t LUXFaceWin40Full3D = 0x04;    // ubsWin40 with the full three-dimensional look
constexpr uint16_t LUXFaceSunkenEdge = 0x08;     // ubsWin40 full look pressed: a sunken edge
constexpr uint16_t LUXFaceFillInterior = 0x10;   // edges fill the interior (BF_MIDDLE)
constexpr uint16_t LUXFaceDefault = 0x20;        // the default button: dark outer frame
constexpr uint16_t LUXFaceHot = 0x40;            // the mouse is above
constexpr uint16_t LUXFaceDropDown = 0x80;       // toolbar theme: the drop-down part
constexpr uint16_t LUXFaceSplitDropDown = 0x100; // toolbar theme: the split drop-down part
constexpr uint16_t LUXFaceThemed = 0x200;        // draw through the theme

// Face states.
constexpr uint8_t LUXFaceStateUp = 0;
constexpr uint8_t LUXFaceStateDisabled = 1;
constexpr uint8_t LUXFaceStateHot = 2;
constexpr uint8_t LUXFaceStateDown = 3;
constexpr uint8_t LUXFaceStatePressed = 4;

bool FaceStateLooksPressed(uint8_t state);
bool FaceStateLooksDisabled(uint8_t state);

// The classic face in rect, which becomes the content rectangle (the face shrunk by 3, and by 4
// for ubsWin31; moved by one pixel right and down when pressed). Returns true.
bool DrawButtonFace(TCanvas* canvas, bool hot, RECT& rect, TColor color, uint16_t faceFlags, uint8_t faceState,
                    TLUXUserButtonStyle style);

// With LUXFaceThemed and a theme for the window, the style's theme part (a combo box button, a
// toolbar button or a push button) with a focus rectangle; true. Otherwise the office styles are
// drawn flat (false; the content moves by one pixel when pressed) and every other style by
// DrawButtonFace.
bool DrawThemedButtonFace(HWND window, TCanvas* canvas, bool hot, TColor color, uint16_t faceFlags,
                          uint8_t faceState, TLUXUserButtonStyle style, RECT& rect);
