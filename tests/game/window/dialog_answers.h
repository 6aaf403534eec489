// Answers the program's own dialogs (message boxes and input boxes of this thread) as a player
// would, from a thread timer that runs inside each dialog's message loop: an input box gets the
// text typed into its field, then the chosen button is pressed. What each dialog said is kept.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/dialogs.h"

struct TDialogAnswer {
  std::string Typed;  // for an input box: the text put into its field
  int Button = IDOK;  // IDOK or IDCANCEL
  // What the dialog showed.
  std::string Caption;
  std::string Text;  // an input box's prompt, a message box's message
  bool InputBox = false;
  bool Answered = false;
};

class DialogAnswers {
 public:
  explicit DialogAnswers(std::vector<TDialogAnswer> answers) : answers_(std::move(answers)) {
    active_ = this;
    timer_ = SetTimer(nullptr, 0, 15, Tick);
  }
  ~DialogAnswers() {
    KillTimer(nullptr, timer_);
    active_ = nullptr;
  }
  DialogAnswers(const DialogAnswers&) = delete;
  DialogAnswers& operator=(const DialogAnswers&) = delete;

  const TDialogAnswer& operator[](std::size_t i) const { return answers_.at(i); }
  std::size_t Answered() const { return next_; }

 private:
  static BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (std::string(cls) == "#32770" && IsWindowVisible(window)) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }
  static std::string TextOf(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogAnswers* self = active_;
    if (!self || self->next_ >= self->answers_.size()) return;
    // One answer per dialog: the last one answered must have gone first.
    if (self->last_ && IsWindow(self->last_)) return;
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    TDialogAnswer& answer = self->answers_[self->next_++];
    answer.Caption = TextOf(box);
    if (HWND prompt = GetDlgItem(box, kInputBoxPromptId)) {
      answer.InputBox = true;
      answer.Text = TextOf(prompt);
      SetDlgItemTextA(box, kInputBoxEditId, answer.Typed.c_str());
    } else if (HWND message = GetDlgItem(box, 0xFFFF)) {
      answer.Text = TextOf(message);
    }
    answer.Answered = true;
    self->last_ = box;
    HWND button = GetDlgItem(box, answer.Button);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer.Button, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }

  std::vector<TDialogAnswer> answers_;
  std::size_t next_ = 0;
  HWND last_ = nullptr;
  UINT_PTR timer_ = 0;
  static inline DialogAnswers* active_ = nullptr;
};
