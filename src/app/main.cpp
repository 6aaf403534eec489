// The game's entry point: the single-instance guard, the main window and the message loop.
#include <windows.h>

#include <string>

#include "app/single_instance.h"
#include "framework/forms.h"
#include "game/command_line.h"
#include "game/window/main_form.h"
#include "game/window/view_form.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A restart after the run-in-window option changed starts even though the old instance is
  // still closing.
  if (FirstArgument() != "/runinwindow_change_setting") {
    Application->Initialize();
    if (CheckPreviousInstance(Application->Handle(), 1)) return 0;
  }
  Application->Initialize();
  Application->SetTitle("Quintessa");
  // The main window, the statistics window (it comes with the records) and the image viewer, in
  // that order.
  try {
    Application->CreateForm(FormMainGame);
    Application->CreateForm(FormView);
  } catch (const std::exception&) {
    // A window that could not be built is left out; the others still run.
  }
  if (FormMainGame) {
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
  delete FormMainGame;
  ReleaseInstanceGuard();
  return 0;
}
