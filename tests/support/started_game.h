// The game's main window started as the program starts it: built, shown, then greeted (its first
// frame), with the messages each step leaves run before the next. For the window tests of the
// game and of its records.
#pragma once

#include "framework/forms.h"
#include "game/window/main_form.h"

// Shows a main window already built and plays its greeting.
inline void ShowAndGreet(TFormMainGame* form) {
  form->Show();
  Application->ProcessMessages();
  form->PlayGreeting();
  Application->ProcessMessages();
}

// Builds the main window and starts it; null when it could not be built.
inline TFormMainGame* StartMainWindow() {
  TFormMainGame* form = nullptr;
  Application->CreateForm(form);
  if (form) ShowAndGreet(form);
  return form;
}
