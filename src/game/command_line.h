// The program's command-line arguments as the game reads them (the first argument switches
// window mode and the win counter).
#pragma once

#include <string>

// The first argument after the program's name, split the way Windows programs split their
// command line (blanks separate, double quotes group); empty when there is none.
const std::string& FirstArgument();
// Replaces what FirstArgument answers (tests, and a start-up that parsed it already).
void SetFirstArgument(const std::string& argument);
// The argument at `index` (1 is the first after the program's name), split as FirstArgument
// splits them; empty when there is none.
std::string CommandLineArgument(int index);
// The argument at `wanted` (0 is the program's name) of a whole command line (nullptr reads as
// empty), with the rules of the runtime's ParamStr: arguments are separated by blanks and
// control characters, double quotes group and are dropped. Empty when there is none.
std::string ParseArgument(const char* line, int wanted);
