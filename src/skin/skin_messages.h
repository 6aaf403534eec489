// The skin engine's private window messages. Every part of the engine uses these numbers: a
// skinned window, popup menu or control answers WM_SKIN_QUERY with 1, which is how the engine
// tells a window it already skins from one it does not.
#pragma once

#include <windows.h>

// Posted to a skinned top-level window: paint the skinned frame again.
constexpr UINT WM_SKIN_NCREPAINT = 0x3502;
// Posted by the skin manager right after a window was attached (wParam 0, lParam 1000): skin
// the window's controls and start its hover timer.
constexpr UINT WM_SKIN_START = 0x3503;
// Sent to any window: a skinned window answers 1, every other window what its own procedure
// answers (normally 0).
constexpr UINT WM_SKIN_QUERY = 0x3504;
// Sent to a skinned control: wParam greater than 0 turns its skin painting on, otherwise off.
constexpr UINT WM_SKIN_ENABLE = 0x3506;
// Posted to a skinned window when a caption button whose action the engine does not carry out
// itself is clicked; wParam is the button's action number.
constexpr UINT WM_SKIN_BUTTON = 0x3514;
// Sent to a skinned window to ask whether caption button number wParam is shown (visibility
// codes 1000 to 2000); an answer of 1 or more means shown.
constexpr UINT WM_SKIN_BUTTONVISIBLE = 0x3515;
