/*
 * Keeps a count of live forms: each new one sets WS_EX_TOOLWINDOW on the application window, and
 * the last one destroyed clears it.
 */
#include "dx/dx_form.h"

namespace {

int liveForms = 0;

HWND ApplicationWindow() { return Application ? Application->Handle() : nullptr; }

void ChangeApplicationExStyle(LONG add, LONG remove) {
  HWND window = ApplicationWindow();
  if (!window) return;
  const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
  // Removal is applied last, so a bit in both masks ends up cleared.
  SetWindowLongA(window, GWL_EXSTYLE, (style | add) & ~remove);
}

}  // namespace

TDXForm::TDXForm(TComponent* AOwner) : TForm(AOwner) {
  ++liveForms;
  ChangeApplicationExStyle(WS_EX_TOOLWINDOW, 0);
}

TDXForm::~TDXForm() {
  if (--liveForms == 0) ChangeApplicationExStyle(0, WS_EX_TOOLWINDOW);
}

int TDXForm::LiveCount() { return liveForms; }

void TDXForm::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.ExStyle |= WS_EX_APPWINDOW;
}

void TDXForm::WndProc(TMessage& Message) {
  // The low four bits of a system command are the system's own (Win32 documentation).
  if (Message.Msg == WM_SYSCOMMAND && (Message.WParam & 0xFFF0) == SC_MINIMIZE) {
    // A WParam of 0xF022 also gets here, masked to 0xF020. Returning early keeps the command from
    // TForm::WndProc.
    DefaultHandler(Message);
    SetWindowState(wsMinimized);
    return;
  }
  TForm::WndProc(Message);
}
