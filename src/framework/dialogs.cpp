/*
 * Shows the system's message boxes and runs a modal input box whose template is assembled in
 * memory. The message functions go through ShowMessageBox, which picks the owner window and fills
 * in an empty caption. InputQuery writes the template with TemplateBuilder and passes an
 * InputBoxState to InputBoxProc, which fills the controls, has Layout size them, and stores the
 * entered text back on OK. The default caption is shared by all threads and is read and written
 * under one mutex.
 */
#include "framework/dialogs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "framework/exceptions.h"
#include "framework/scope_guards.h"

namespace {

// The mutex and the text are function-local statics, made on first use, so a caption can be set
// even while other static objects are still being constructed.
std::mutex& CaptionLock() {
  static std::mutex lock;
  return lock;
}

std::string& CaptionText() {
  static std::string caption;
  return caption;
}

// Builds the string from the returned length, so a failed call (0) gives an empty name. The
// directory is cut before the dot is sought, so that a dot in a folder name does no harm:
// C:\a.b\tool.exe gives tool.
std::string ProgramName() {
  char path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, n);
  size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

std::string CaptionOr(const std::string& caption) { return caption.empty() ? DialogCaption() : caption; }

// ---------------------------------------------------------------------------------------------
// The input box's dialog template, built in memory.

class TemplateBuilder {
 public:
  // Low byte first, the order in which Windows reads the template from memory.
  void Word(uint16_t w) {
    bytes_.push_back(static_cast<uint8_t>(w));
    bytes_.push_back(static_cast<uint8_t>(w >> 8));
  }
  void DWord(uint32_t d) {
    Word(static_cast<uint16_t>(d));
    Word(static_cast<uint16_t>(d >> 16));
  }
  void AlignDWord() {
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  // Appends one control. Each item must start on a DWORD boundary, yet takes 26 bytes itself, so
  // the padding comes before it. The position and size written here are placeholders that Layout
  // replaces.
  void Item(uint32_t style, uint16_t id, uint16_t classAtom) {
    AlignDWord();
    DWord(style | WS_CHILD | WS_VISIBLE);
    DWord(0);                     // extended style
    Word(0), Word(0), Word(10), Word(10);  // placed in WM_INITDIALOG
    Word(id);
    // 0xFFFF announces that the class is given as an atom instead of a name.
    Word(0xFFFF), Word(classAtom);
    Word(0);  // no text: set in WM_INITDIALOG
    Word(0);  // no creation data
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Lives on InputQuery's stack; the modal call returns after the dialog has ended, so the pointer
// the dialog keeps stays valid throughout.
struct InputBoxState {
  std::string Caption;
  std::string Prompt;
  std::string Value;
};

// Sizes everything from the font's metrics, so the texts must be set before. With an average
// character width of 5, a text height of 13 and a one-line prompt: the margin is 10, the client
// width 245, the edit field starts at 28 and is 21 high, the buttons start at 59 and are 23 high,
// and the client height is 92.
void Layout(HWND dialog, const InputBoxState& state) {
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HWND prompt = GetDlgItem(dialog, kInputBoxPromptId);
  HWND edit = GetDlgItem(dialog, kInputBoxEditId);
  HWND ok = GetDlgItem(dialog, IDOK);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  for (HWND w : {prompt, edit, ok, cancel}) SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  TEXTMETRICA tm;
  RECT r;
  {
    const TReleaseDC dc(dialog);
    // The prompt is measured in the font the controls use; otherwise the computed height would not
    // match the wrapped text.
    const TSelectObject selected(dc.Get(), font);
    GetTextMetricsA(dc.Get(), &tm);
    r = {0, 0, std::max<int>(tm.tmAveCharWidth, 4) * 45, 0};
    // DT_CALCRECT draws nothing: it sets the rectangle's height to the wrapped text and widens it
    // when a single word is longer than the line, hence the maximum taken with r.right below.
    DrawTextA(dc.Get(), state.Prompt.c_str(), static_cast<int>(state.Prompt.size()), &r,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  }
  int unit = std::max<int>(tm.tmAveCharWidth, 4);
  int lineHeight = tm.tmHeight;
  int textWidth = unit * 45;

  int margin = unit * 2;
  int clientWidth = std::max<int>(textWidth, r.right) + 2 * margin;
  int promptHeight = std::max<int>(r.bottom, lineHeight);
  int editTop = margin + promptHeight + unit;
  int editHeight = lineHeight + 8;
  int buttonWidth = unit * 12, buttonHeight = lineHeight + 10;
  int buttonTop = editTop + editHeight + margin;
  int clientHeight = buttonTop + buttonHeight + margin;

  MoveWindow(prompt, margin, margin, clientWidth - 2 * margin, promptHeight, FALSE);
  MoveWindow(edit, margin, editTop, clientWidth - 2 * margin, editHeight, FALSE);
  int centre = clientWidth / 2;
  MoveWindow(ok, centre - buttonWidth - unit / 2, buttonTop, buttonWidth, buttonHeight, FALSE);
  MoveWindow(cancel, centre + unit / 2, buttonTop, buttonWidth, buttonHeight, FALSE);

  RECT frame = {0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  // The adjusted rectangle has a negative left and top, so the window's size is the difference of
  // its edges.
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  RECT area;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK InputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<InputBoxState*>(lParam);
      // Later messages do not carry the state pointer, so it is kept in the dialog for the OK
      // branch.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      SetWindowTextA(dialog, state->Caption.c_str());
      SetDlgItemTextA(dialog, kInputBoxPromptId, state->Prompt.c_str());
      SetDlgItemTextA(dialog, IDOK, "OK");
      SetDlgItemTextA(dialog, IDCANCEL, "Cancel");
      HWND edit = GetDlgItem(dialog, kInputBoxEditId);
      // Limits what the user can type; a longer initial value set by SetWindowTextA is not cut.
      SendMessageA(edit, EM_LIMITTEXT, 255, 0);
      SetWindowTextA(edit, state->Value.c_str());
      Layout(dialog, *state);
      // Selects the whole initial value, so that typing replaces it.
      SendMessageA(edit, EM_SETSEL, 0, -1);
      SetFocus(edit);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      if (id == IDOK) {
        auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrA(dialog, DWLP_USER));
        HWND edit = GetDlgItem(dialog, kInputBoxEditId);
        int length = GetWindowTextLengthA(edit);
        std::string text(static_cast<size_t>(length) + 1, '\0');
        int got = GetWindowTextA(edit, &text[0], length + 1);
        // The reported length may exceed the number of characters copied, so the text is cut to
        // the actual count, which also drops the terminator's place.
        text.resize(static_cast<size_t>(std::max(got, 0)));
        state->Value = text;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

}  // namespace

void SetDialogCaption(const std::string& caption) {
  std::lock_guard<std::mutex> guard(CaptionLock());
  CaptionText() = caption;
}

std::string DialogCaption() {
  {
    std::lock_guard<std::mutex> guard(CaptionLock());
    // The copy is made while the lock is held. The mutex is not recursive, so a caller must not
    // hold it.
    if (!CaptionText().empty()) return CaptionText();
  }
  return ProgramName();
}

int ShowMessageBox(const std::string& text, const std::string& caption, UINT flags) {
  HWND owner = GetActiveWindow();
  // Without an owner no window would be disabled, so task-modal blocks the thread's top-level
  // windows instead.
  if (!owner) flags |= MB_TASKMODAL;
  return MessageBoxA(owner, text.c_str(), CaptionOr(caption).c_str(), flags);
}

void ShowMessage(const std::string& text) { ShowMessageBox(text, std::string(), MB_OK); }

void ShowInformation(const std::string& text, const std::string& caption) {
  ShowMessageBox(text, caption, MB_OK | MB_ICONINFORMATION);
}

void ShowWarning(const std::string& text, const std::string& caption) {
  ShowMessageBox(text, caption, MB_OK | MB_ICONWARNING);
}

void ShowError(const std::string& text, const std::string& caption) {
  ShowMessageBox(text, caption, MB_OK | MB_ICONERROR);
}

bool ConfirmOkCancel(const std::string& text, const std::string& caption) {
  // Closing the box or a failed call also counts as no.
  return ShowMessageBox(text, caption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  TemplateBuilder t;
  // The style lacks DS_SETFONT, so no font fields may follow the title; Layout sets the font. The
  // item count below must match the Item calls, whose order is also the tab order.
  t.DWord(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  t.DWord(WS_EX_DLGMODALFRAME);
  t.Word(4);  // items
  t.Word(0), t.Word(0), t.Word(100), t.Word(50);
  t.Word(0);  // no menu
  t.Word(0);  // the standard dialog class
  t.Word(0);  // no title: set in WM_INITDIALOG
  t.Item(SS_LEFT | SS_NOPREFIX, kInputBoxPromptId, 0x0082);
  t.Item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kInputBoxEditId, 0x0081);
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 0x0080);
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 0x0080);
  // The template must be DWORD aligned in memory.
  std::vector<DWORD> aligned((t.Bytes().size() + 3) / 4);
  // The template takes 134 bytes, which round up to 34 DWORDs; the two bytes left over stay zero.
  std::memcpy(aligned.data(), t.Bytes().data(), t.Bytes().size());

  // The dialog edits a copy, so the caller's value stays as it was on Cancel or failure.
  InputBoxState state{CaptionOr(caption), prompt, value};
  INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(aligned.data()),
                                           GetActiveWindow(), InputBoxProc, reinterpret_cast<LPARAM>(&state));
  if (result == -1) throw EOutOfResources("Cannot show the input box: " + SysErrorMessage(GetLastError()));
  if (result != IDOK) return false;
  value = state.Value;
  return true;
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue) {
  std::string value = defaultValue;
  // The result can be ignored because Cancel leaves the default in value; the caller cannot tell
  // that from OK on an unchanged text.
  InputQuery(caption, prompt, value);
  return value;
}
