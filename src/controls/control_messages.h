// The control library's own window messages. Controls send them to themselves and to their
// children (never through the system's message queue unless said), so their numbers only have to
// stay clear of the framework's CM_ and CN_ ranges; the numbers are fixed because controls of
// other parts of the program (panels, buttons, the skin engine) handle them too.
#pragma once

#include <windows.h>

// The control's transparency changed: a windowless control repaints, a windowed one makes its
// window again (its erase behaviour depends on the style).
constexpr UINT CM_LUXTRANSPARENTCHANGED = 45261;
// Sent by a transparent windowed control to its children when the picture behind it moved; the
// children that keep a copy of their background take it again.
constexpr UINT CM_LUXPARENTBACKCHANGED = 45262;
// Posted by a windowed control to itself when it gained or lost the focus, so that the deferred
// notifications run once the focus change is complete.
constexpr UINT CM_LUXFOCUSGAINED = 45263;
constexpr UINT CM_LUXFOCUSLOST = 45264;
// The control's bevel was replaced; controls that size themselves by their frame listen for it.
constexpr UINT CM_LUXBEVELCHANGED = 45265;
// A windowed control's background moved under it; a transparent one passes
// CM_LUXPARENTBACKCHANGED on to its children.
constexpr UINT CM_LUXBACKGROUNDMOVED = 45268;
// The theme changed (the theme flag of a control, or the application's theming).
constexpr UINT CM_LUXTHEMECHANGED = 45270;
