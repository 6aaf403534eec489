// The computer name that a score upload carries (query key N, blanks removed). The main window
// installs its system-information component `Windowcontrol` here as the source while it exists;
// whenever nothing is installed (no main window), the name comes straight from the system.
#pragma once

#include <functional>
#include <string>

using TComputerNameSource = std::function<std::string()>;

// Installs the source of the computer name; an empty function puts the system's back.
void SetComputerNameSource(TComputerNameSource source);
// The computer name from the installed source (the system's by default: GetComputerNameA, or
// "(Unknown)" when the system cannot tell).
std::string UploadComputerName();
