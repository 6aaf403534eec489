// Message boxes and input boxes.
//
// Message boxes are the system's (MessageBoxA), owned by the active window of the calling
// thread. Input boxes are a small dialog built in memory at run time (a "#32770" window with a
// prompt, an edit field, OK and Cancel): Enter is OK, Escape and the close box are Cancel.
// A caption left empty is the application's title (SetDialogCaption, which the application
// object calls when its Title changes; the program's file name without extension until then).
#pragma once

#include <windows.h>

#include <string>

void SetDialogCaption(const std::string& caption);
std::string DialogCaption();

// MessageBoxA with the caption rule above; returns the button chosen (IDOK ...).
int ShowMessageBox(const std::string& text, const std::string& caption, UINT flags);
void ShowMessage(const std::string& text);  // information box with the application's caption
void ShowInformation(const std::string& text, const std::string& caption = std::string());
void ShowWarning(const std::string& text, const std::string& caption = std::string());
void ShowError(const std::string& text, const std::string& caption = std::string());
// An OK/Cancel question: true for OK.
bool ConfirmOkCancel(const std::string& text, const std::string& caption = std::string());

// Asks for a text: true and the text entered in value for OK, false (value unchanged) for
// Cancel.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// The text entered, or the default when the box was cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue);

// Control ids of the input box, for code that drives it (tests, skins).
constexpr int kInputBoxPromptId = 100;
constexpr int kInputBoxEditId = 101;
