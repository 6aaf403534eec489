#include "app/start_up.h"

#include <windows.h>

#include <exception>

#include "app/single_instance.h"
#include "framework/forms.h"
#include "framework/guarded.h"
#include "game/command_line.h"
#include "game/window/main_form.h"
#include "game/window/view_form.h"
#include "records/window/stats_form.h"
#include "skin/skin_manager.h"

std::string StartUpFailureText(const std::string& error) { return "The game cannot start: " + error; }

std::string StoppedGameText(const std::string& error) { return "The game has stopped after an error: " + error; }

namespace {

// How long a restart waits for the instance that asked for it to close.
constexpr DWORD kRestartWaitMilliseconds = 30000;

// The main window; a window that cannot be built ends the start.
bool BuildMainWindow() {
  ReportStartStage("making the main window");
  try {
    Application->CreateForm(FormMainGame);
  } catch (const std::exception& e) {
    StartUpErrorBox(StartUpFailureText(e.what()));
    return false;
  }
  // A damaged game definition ended the start inside the main window's creation, after its
  // own message.
  return !FormMainGame->StartAborted();
}

// The statistics window and the image viewer, in that order. Neither shows on the first screen,
// so they are built once it is drawn: the player sees the game sooner. One that cannot be built
// still ends the start, the main window closing as at any end (it pays and saves first).
bool BuildLaterWindows() {
  try {
    Application->CreateForm(FormGStats);
    Application->CreateForm(FormView);
  } catch (const std::exception& e) {
    Guarded("Closing the main window after a failed start", [] { FormMainGame->Close(); });
    StartUpErrorBox(StartUpFailureText(e.what()));
    return false;
  }
  return true;
}

// Whether the player closed the game while it was starting; the start then ends, the closing
// routine having run.
bool ClosedDuringStart(const char* stage) {
  if (!FormMainGame->StartStopsHere()) return false;
  ReportStartStage(std::string("closed by the player while ") + stage);
  return true;
}

// Shows the main window, draws its first frame, makes the audio player and the other windows and
// runs the message loop; false when a failure stopped the game. A close during any of it ends
// the game there (the message loop is not entered: the close ended it).
bool RunGame() {
  try {
    ReportStartStage("showing the main window");
    FormMainGame->Show();
    Application->ProcessMessages();
    if (ClosedDuringStart("showing the main window")) return true;
    Application->OnActivate = MethodOf(FormMainGame, &TFormMainGame::AppOnActivate);
    // The first frame is drawn in a guard: the game runs on without it.
    ReportStartStage("drawing the first frame");
    Guarded("Drawing the first frame", [] { FormMainGame->PlayGreeting(); });
    // The first screen reaches the display before the audio player and the other windows are
    // made.
    Application->ProcessMessages();
    if (ClosedDuringStart("drawing the first frame")) return true;
    FormMainGame->StartAudioPlayer();
  } catch (const std::exception& e) {
    Guarded("Closing the main window after a failure", [] { FormMainGame->Close(); });
    StartUpErrorBox(StoppedGameText(e.what()));
    return false;
  }
  ReportStartStage("making the other windows");
  if (!BuildLaterWindows()) return false;
  if (ClosedDuringStart("making the other windows")) return true;
  try {
    ReportStartStage("running");
    Application->Run();
    return true;
  } catch (const std::exception& e) {
    // The closing routine pays the pending win and saves before the player hears of it.
    Guarded("Closing the main window after a failure", [] { FormMainGame->Close(); });
    StartUpErrorBox(StoppedGameText(e.what()));
    return false;
  }
}

}  // namespace

int RunProgram() {
  // A restart after the run-in-window option changed starts even though the old instance is
  // still closing: it waits for that one to end (it pays, saves and puts the display mode back
  // first) and then holds the instance block in its place.
  Application->Initialize();
  if (FirstArgument() != "/runinwindow_change_setting") {
    std::string failure;
    if (CheckPreviousInstance(Application->Handle(), 1, &failure)) {
      // Another instance runs and was brought forward; or the check itself failed, which the
      // player is told (a start never ends with nothing on the screen and nothing said).
      if (failure.empty()) return 0;
      StartUpErrorBox(StartUpFailureText(failure));
      return 1;
    }
  } else {
    TakeOverInstanceBlock(Application->Handle(), kRestartWaitMilliseconds);
  }
  Application->SetTitle("Quintessa");
  bool ranToItsEnd = BuildMainWindow();
  if (ranToItsEnd && !ClosedDuringStart("making the main window")) ranToItsEnd = RunGame();
  // The windows go before the program's own teardown (the audio player ends with the main
  // window).
  delete FormView;
  delete FormGStats;
  delete FormMainGame;
  // The skin engine's hook and manager go with the windows they dressed.
  SkinEngineFinalize();
  ReleaseInstanceGuard();
  return ranToItsEnd ? 0 : 1;
}
