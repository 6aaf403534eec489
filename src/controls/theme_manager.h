// The theme manager: one window-procedure component without owner, made with the application
// object, that keeps the application's themed flag in step with the system's theme. Having no
// owner it hooks no window; a window procedure that does see the messages hands them to
// its WndProc.
#pragma once

#include "controls/wndproc_component.h"

class TLUXXPThemeManager : public TLUXWndProcComponent {
  DECLARE_CLASS(TLUXXPThemeManager, TLUXWndProcComponent)
 public:
  explicit TLUXXPThemeManager(TComponent* owner) : TLUXWndProcComponent(owner) {}

  // WM_CREATE: the themed flag becomes UseThemes. WM_THEMECHANGED: while the theme is active,
  // theming is switched off and on again so that every window picks up the new theme. No
  // message is passed on.
  void WndProc(TMessage& message) override;
};

// The program's theme manager (made with the application object).
TLUXXPThemeManager* LUXThemeManager();
