#include "game/command_line.h"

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
