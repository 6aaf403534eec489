// The program's command-line arguments as the game reads them (the first argument switches
// window mode and the win counter), and how a command line is written so that it reads back the
// same.
#pragma once

#include <string>
#include <vector>

// The first argument after the program's name, split as SplitCommandLine splits the program's
// command line; empty when there is none.
const std::string& FirstArgument();
// Replaces what FirstArgument answers (tests, and a start-up that parsed it already).
void SetFirstArgument(const std::string& argument);
// The argument at `index` (1 is the first after the program's name), split as FirstArgument
// splits them; empty when there is none (and when that argument is itself empty).
std::string CommandLineArgument(int index);
// Every argument after the program's name, in order, empty ones included (the first as
// FirstArgument answers it).
std::vector<std::string> CommandLineArguments();

// A whole command line (nullptr reads as empty) split as Windows programs split theirs
// (CommandLineToArgvW and the C runtime), which is also how Wine writes a program's arguments
// into its command line: the program's name first (up to the next double quote when it starts
// with one, else up to the first blank or tab; empty for an empty line), then the arguments.
// Arguments are separated by blanks and tabs; double quotes group and are dropped; inside a
// quoted part two double quotes stand for one; 2n backslashes before a double quote stand for n
// and the quote groups, 2n + 1 stand for n and a double quote; other backslashes and every other
// character (control characters too) are kept as they are. An unclosed quote runs to the end.
std::vector<std::string> SplitCommandLine(const char* line);
// The argument at `wanted` (0 is the program's name) of SplitCommandLine(line); empty when there
// is none.
std::string ParseArgument(const char* line, int wanted);
// `argument` written for a command line so that SplitCommandLine reads it back unchanged (as an
// argument after the program's name): as it is when it holds no blank, control character or
// double quote and is not empty, else in double quotes with its quotes and the backslashes
// before them escaped.
std::string QuoteArgument(const std::string& argument);
