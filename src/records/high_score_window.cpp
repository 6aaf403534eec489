#include "records/high_score_window.h"

namespace {

UnfilledHighScoreWindow unfilledWindow;
THighScoreWindow* installedWindow = &unfilledWindow;

}  // namespace

THighScoreWindow& HighScoreWindow() { return *installedWindow; }

void InstallHighScoreWindow(THighScoreWindow* window) { installedWindow = window ? window : &unfilledWindow; }
