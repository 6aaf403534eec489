/*
 * Brings the application's theming up to date when a window is created or the system theme
 * changes.
 */
#include "controls/theme_manager.h"

#include "controls/lux_application.h"

void TLUXXPThemeManager::WndProc(TMessage& message) {
  TLUXApplication* application = LUXApplication();
  if (message.Msg == WM_CREATE) {
    application->SetThemed(application->UseThemes());
  } else if (message.Msg == WM_THEMECHANGED && application->ThemeActive()) {
    application->SetApplicationThemed(false);
    application->SetApplicationThemed(true);
  }
}

TLUXXPThemeManager* LUXThemeManager() {
  // Made on the first call; nothing here deletes it.
  static TLUXXPThemeManager* const manager = new TLUXXPThemeManager(nullptr);
  return manager;
}
