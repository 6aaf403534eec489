// The game's entry point: the single-instance guard, the main window and the message loop.
#include <windows.h>

#include <string>

#include "app/single_instance.h"
#include "framework/forms.h"
#include "game/command_line.h"
#include "game/window/main_form.h"
#include "game/window/view_form.h"
#include "records/window/stats_form.h"

namespace {

// Makes one of the program's windows; one that cannot be built is left out (said on the debug
// channel) and the others still run.
template <class T>
void MakeWindow(const char* what, T*& window) {
  try {
    Application->CreateForm(window);
  } catch (const std::exception& error) {
    OutputDebugStringA((std::string("The ") + what + " window could not be made: " + error.what() + "\n").c_str());
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A restart after the run-in-window option changed starts even though the old instance is
  // still closing.
  if (FirstArgument() != "/runinwindow_change_setting") {
    Application->Initialize();
    if (CheckPreviousInstance(Application->Handle(), 1)) return 0;
  }
  Application->Initialize();
  Application->SetTitle("Quintessa");
  // The main window, the statistics window and the image viewer, in that order. A window that
  // could not be built is left out; the others still run.
  MakeWindow("main", FormMainGame);
  MakeWindow("statistics", FormGStats);
  MakeWindow("image viewer", FormView);
  if (FormMainGame) {
    UpdateInstanceWindow(FormMainGame->Handle());
    FormMainGame->Show();
    Application->ProcessMessages();
    Application->OnActivate = MethodOf(FormMainGame, &TFormMainGame::AppOnActivate);
    try {
      FormMainGame->PlayGreeting();
    } catch (const std::exception&) {
    }
    Application->Run();
  }
  // The windows go before the program's own teardown (the audio player ends with the main
  // window).
  delete FormView;
  delete FormGStats;
  delete FormMainGame;
  ReleaseInstanceGuard();
  return 0;
}
