/*
 * Splits a command line in one forward pass and quotes single arguments so that the split gives
 * them back. The program's name follows simpler rules than the arguments after it, so quoted text
 * is only fit for a place after the name. Both directions depend on the same counting of
 * backslashes before a double quote.
 */
#include "game/command_line.h"

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandLine(const char* line) {
  const char* p = line ? line : "";
  while (IsSeparator(*p)) ++p;
  // The program's name is a path: backslashes in it are folder separators, never escapes.
  std::string name;
  if (*p == '"') {
    for (++p; *p != '\0' && *p != '"'; ++p) name += *p;
    if (*p == '"') ++p;
  } else {
    for (; *p != '\0' && !IsSeparator(*p); ++p) name += *p;
  }
  std::vector<std::string> arguments{name};
  for (;;) {
    while (IsSeparator(*p)) ++p;
    if (*p == '\0') return arguments;
    std::string argument;
    bool quoted = false;
    while (*p != '\0' && (quoted || !IsSeparator(*p))) {
      std::size_t backslashes = 0;
      while (*p == '\\') {
        ++backslashes;
        ++p;
      }
      if (*p == '"') {
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          argument += '"';
        } else if (quoted && p[1] == '"') {
          // Inside quotes, a\"\"b gives a\"b: this step and the one below pass both quotes, and
          // the quoted part goes on.
          argument += '"';
          ++p;
        } else {
          quoted = !quoted;
        }
        ++p;
      } else {
        argument.append(backslashes, '\\');
        if (*p != '\0' && (quoted || !IsSeparator(*p))) argument += *p++;
      }
    }
    arguments.push_back(std::move(argument));
  }
}

std::string ParseArgument(const char* line, int wanted) {
  const std::vector<std::string> arguments = SplitCommandLine(line);
  return wanted >= 0 && static_cast<std::size_t>(wanted) < arguments.size() ? arguments[wanted] : std::string();
}

std::string QuoteArgument(const std::string& argument) {
  bool plain = !argument.empty();
  for (const char c : argument)
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\x7f') plain = false;
  if (plain) return argument;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      // Backslashes are copied at once and only counted here; a single one before a quote gets two
      // more, and the three read back as one backslash and a quote.
      ++backslashes;
    } else {
      // Backslashes before a double quote escape it: doubled, they stay backslashes.
      if (c == '"') quoted.append(backslashes + 1, '\\');
      backslashes = 0;
    }
    quoted += c;
  }
  // And before the closing quote.
  quoted.append(backslashes, '\\');
  return quoted + "\"";
}
