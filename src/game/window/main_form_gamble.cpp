// The main window's hooks that the gamble answers: its text routine on the reel display, the
// picture sliding in over the screen, and the automatic gamble at the end of a feature.
#include "game/window/main_form_hooks.h"
#include "records/gamble.h"
#include "records/window/gamble_screens.h"

void TFormMainGame::Hooks::DrawPlainText(const std::string& text, const std::string& font, std::int32_t size,
                                         std::int32_t x, std::int32_t y, std::int32_t colour, bool bold,
                                         bool italic) {
  if (TGambleScreens* screens = form_.GambleScreens())
    screens->DrawPlainText(text, font, size, x, y, colour, 0, bold, italic);
}

void TFormMainGame::Hooks::SlideInImageOverScreen(const std::string& picture, bool stopEarly, bool clear,
                                                  bool darken, bool copyReel) {
  if (TGambleScreens* screens = form_.GambleScreens())
    screens->SlideInImageOverScreen(picture, 0, stopEarly, clear, darken, copyReel);
}

void TFormMainGame::Hooks::AutoGambleAfterWin() {
  if (Gamble) Gamble->AutoGambleAfterWin();
}
