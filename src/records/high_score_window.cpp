/*
 * Keeps the pointer behind HighScoreWindow(), which is never null because the unfilled window
 * stands in for nullptr.
 */
#include "records/high_score_window.h"

#include "game/game_hooks.h"

namespace {

UnfilledHighScoreWindow unfilledWindow;
THighScoreWindow* installedWindow = &unfilledWindow;

}  // namespace

THighScoreWindow& HighScoreWindow() { return *installedWindow; }

void InstallHighScoreWindow(THighScoreWindow* window) { installedWindow = window ? window : &unfilledWindow; }

bool THighScoreWindow::WaitForServer(TServerWait& wait) {
  // Done is asked before the first pause, so a request that has already ended costs no wait.
  while (!wait.Done()) {
    wait.Pause(100);
    Hooks().ProcessMessages();
  }
  return true;
}
