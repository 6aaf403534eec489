#include "game/command_line.h"

#include <windows.h>

#include <optional>

namespace {

std::optional<std::string> firstArgument;

// The argument at `wanted` (0 is the program's name), with the rules of the runtime's ParamStr:
// arguments are separated by blanks and control characters, double quotes group and are dropped.
std::string ParseArgument(const char* line, int wanted) {
  int index = 0;
  const char* p = line ? line : "";
  for (;;) {
    while (*p != '\0' && static_cast<unsigned char>(*p) <= ' ') ++p;
    if (*p == '\0') return std::string();
    std::string argument;
    while (*p != '\0' && static_cast<unsigned char>(*p) > ' ') {
      if (*p == '"') {
        ++p;
        while (*p != '\0' && *p != '"') argument += *p++;
        if (*p == '"') ++p;
      } else {
        argument += *p++;
      }
    }
    if (index == wanted) return argument;
    ++index;
  }
}

}  // namespace

const std::string& FirstArgument() {
  if (!firstArgument) firstArgument = ParseArgument(GetCommandLineA(), 1);
  return *firstArgument;
}

void SetFirstArgument(const std::string& argument) { firstArgument = argument; }

std::string CommandLineArgument(int index) {
  if (index == 1) return FirstArgument();
  return index > 1 ? ParseArgument(GetCommandLineA(), index) : std::string();
}
