// The picture a minimised window leaves in sight. A window minimised where the system hands its
// hiding to a window manager that is not there (Wine with managed windows and no window manager)
// stays on the screen as it was, while the system holds it minimised out of sight: its window
// rectangle lies off every monitor. A click on that picture reaches no window procedure, as the
// system finds no window of its own under the pointer. While such a window is still the
// foreground one (nothing took the activation from it, so nothing hid it), a low-level mouse
// hook watches for the left button going down inside the rectangle the window had, and restores
// the window (WM_SYSCOMMAND SC_RESTORE, the way back every other restore takes) instead; that
// click is spent on the restore. One window is watched at a time: only the foreground window
// qualifies. User-interface thread only: the hook runs on the thread that set it.
#pragma once

#include <windows.h>

namespace minimised_picture {

// Watches `window` while it is minimised out of sight and the foreground window, and stops
// watching it otherwise. Called when its placement or activation changes.
void Update(HWND window);
// Stops watching `window` (it is going away, or its skin comes off).
void Forget(HWND window);

}  // namespace minimised_picture
