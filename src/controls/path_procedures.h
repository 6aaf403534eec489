// Folders of the system and of the program, with or without a trailing backslash.
#pragma once

#include <string>

#include "framework/classes.h"

enum TLUXPathPrefix { ppWindows, ppSystem, ppProgram, ppFixed };
extern const TEnumInfo LUXPathPrefixInfo;

// The Windows folder, the system folder and the folder for temporary files as the system
// reports them (read into a 260-character buffer).
std::string GetWindowsPath();
std::string GetSystemPath();
std::string GetTempPathText();
// The folder of the running program, ending in a backslash.
std::string GetProgramPath();

// The folder a prefix names: for ppWindows, ppSystem and ppProgram with or without a trailing
// backslash as asked; ppFixed is always the empty text.
std::string BuildPrefixedPath(TLUXPathPrefix prefix, bool withBackslash);
