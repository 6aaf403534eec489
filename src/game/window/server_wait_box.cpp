/*
 * Shows a modal box with a text, a progress bar and a Cancel button while a server request runs.
 * ShowServerWaitBox hands BoxProc a state record on its own stack; the box builds its controls at
 * the start and then polls the wait on a timer. Each tick either moves the bar or, once the wait
 * is done, closes the box. Cancel only asks the wait to stop, so a box that was shown gives
 * control back after the request has ended, not at the click.
 */
#include "game/window/server_wait_box.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/dialogs.h"
#include "game/data_files.h"

namespace {

constexpr UINT_PTR kPollTimer = 1;
// Also about the longest a finished request goes unnoticed before the box closes, as long as the
// thread handles its messages.
constexpr UINT kPollMs = 100;

// The client area's layout in pixels.
constexpr int kMargin = 12;
constexpr int kInnerWidth = 320;
constexpr int kTextHeight = 20;
constexpr int kBarHeight = 18;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;

// Lives in ShowServerWaitBox, which stays inside the modal call as long as the box needs it.
// `Cancelled` is read again after the box is gone, for the final answer.
struct TBoxState {
  TServerWait* Wait = nullptr;
  bool Cancelled = false;
};

// Null until WM_INITDIALOG has stored the pointer. The timer and the Cancel button are both made
// after that, so their messages find it set.
TBoxState* StateOf(HWND box) { return reinterpret_cast<TBoxState*>(GetWindowLongPtrA(box, DWLP_USER)); }

void MakeChild(HWND box, const char* windowClass, const char* text, DWORD style, int id, const RECT& place) {
  // For a child window the menu parameter carries the control's id, by which the later
  // SendDlgItemMessageA and GetDlgItem calls find it.
  HWND child = CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, box,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  if (child) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

// The line, the bar and the button, and the box sized round them over the middle of its owner.
void Build(HWND box, const TServerWait& wait) {
  // With these sizes the bar starts at 12 + 20 + 6 = 38 and the button at 38 + 18 + 12 = 68, in a
  // client area of 344 x 106.
  const int barTop = kMargin + kTextHeight + 6;
  const int buttonTop = barTop + kBarHeight + kMargin;
  const int clientWidth = kInnerWidth + 2 * kMargin;
  const int clientHeight = buttonTop + kButtonHeight + kMargin;
  MakeChild(box, "STATIC", kServerWaitText, SS_LEFT | SS_NOPREFIX, kServerWaitTextId,
            RECT{kMargin, kMargin, kMargin + kInnerWidth, kMargin + kTextHeight});
  MakeChild(box, PROGRESS_CLASSA, "", 0, kServerWaitBarId,
            RECT{kMargin, barTop, kMargin + kInnerWidth, barTop + kBarHeight});
  const int buttonLeft = (clientWidth - kButtonWidth) / 2;
  MakeChild(box, "BUTTON", "Cancel", BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL,
            RECT{buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight});
  // The bar's range is a signed 32-bit number, the limit a 64-bit one; ShowProgress caps the
  // position the same way.
  const int limit = static_cast<int>(std::min<std::uint64_t>(wait.Limit(), INT32_MAX));
  SendDlgItemMessageA(box, kServerWaitBarId, PBM_SETRANGE32, 0, limit);

  RECT frame{0, 0, clientWidth, clientHeight};
  // Grows the client size by caption and borders. Left and top turn negative on the way, so the
  // window's size is taken from the differences.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(box, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(box, GWL_EXSTYLE)));
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT over;
  HWND owner = GetWindow(box, GW_OWNER);
  // Without an owner, or when its place cannot be read, the box is centred on the desktop's work
  // area.
  if (!owner || !GetWindowRect(owner, &over)) SystemParametersInfoA(SPI_GETWORKAREA, 0, &over, 0);
  SetWindowPos(box, nullptr, over.left + (over.right - over.left - width) / 2,
               over.top + (over.bottom - over.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowProgress(HWND box, const TServerWait& wait) {
  // A request may run past its limit before it reports its end; the bar then stays full.
  const std::uint64_t done = std::min(wait.Elapsed(), wait.Limit());
  const WPARAM position = static_cast<WPARAM>(std::min<std::uint64_t>(done, INT32_MAX));
  SendDlgItemMessageA(box, kServerWaitBarId, PBM_SETPOS, position, 0);
}

INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(box, DWLP_USER, lParam);
      TBoxState* state = reinterpret_cast<TBoxState*>(lParam);
      SetWindowTextA(box, DialogCaption().c_str());
      Build(box, *state->Wait);
      ShowProgress(box, *state->Wait);
      SetTimer(box, kPollTimer, kPollMs, nullptr);
      SetFocus(GetDlgItem(box, IDCANCEL));
      return FALSE;  // the focus is set
    }
    case WM_TIMER: {
      if (wParam != kPollTimer) return FALSE;
      TBoxState* state = StateOf(box);
      if (state->Wait->Done()) {
        KillTimer(box, kPollTimer);
        // Both results are nonzero, which leaves 0 and -1 to mean that the dialog could not be
        // shown.
        EndDialog(box, state->Cancelled ? IDCANCEL : IDOK);
      } else {
        ShowProgress(box, *state->Wait);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      // The button, Esc and the close box; the box stays until the request has ended.
      if (LOWORD(wParam) != IDCANCEL) return FALSE;
      TBoxState* state = StateOf(box);
      // The wait is told to cancel once. From here on the answer is Cancelled, even if the request
      // still completes before the next tick.
      if (!state->Cancelled) {
        state->Cancelled = true;
        state->Wait->Cancel();
        SetDlgItemTextA(box, kServerWaitTextId, kServerWaitCancellingText);
        EnableWindow(GetDlgItem(box, IDCANCEL), FALSE);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

TServerWaitEnd ShowServerWaitBox(HWND owner, TServerWait& wait) {
  // A request that has already ended needs no box, so none flashes up.
  if (wait.Done()) return TServerWaitEnd::Done;
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
  // The progress bar's window class has to be registered before Build creates the bar.
  InitCommonControlsEx(&controls);
  // An empty template (no items, no menu, the dialog class, no title): the children are made
  // when the box starts. Dialog templates are read as words on a 4-byte boundary.
  alignas(4) WORD words[12] = {};
  // Visible from the start: a dialog without it shows only once its thread's queue runs empty.
  const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  // The words follow DLGTEMPLATE: style in 0 and 1, extended style in 2 and 3, item count in 4,
  // position in 5 and 6, size in 7 and 8, then empty menu, class and title. Those not set here
  // stay zero.
  words[0] = LOWORD(style);
  words[1] = HIWORD(style);
  words[7] = 200;  // width and height in dialog units, until the box sizes itself
  words[8] = 60;
  TBoxState state;
  state.Wait = &wait;
  const INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(words),
                                                 owner, BoxProc, reinterpret_cast<LPARAM>(&state));
  if (result == -1 || result == 0) {
    // The error code is fetched before any other system call here can replace it. The wait is not
    // cancelled on this path, so the caller still has to deal with the request.
    const std::string why = SystemErrorText(GetLastError());
    OutputDebugStringA(("Score upload: the wait box cannot be shown: " + why + "\n").c_str());
    return TServerWaitEnd::NotShown;
  }
  return state.Cancelled ? TServerWaitEnd::Cancelled : TServerWaitEnd::Done;
}
