/*
 * Reads the process command line afresh for each request, except that the first argument is parsed
 * once, kept and replaceable; the indexed lookup and the full list both take it from there, so a
 * replacement shows in all of them.
 */
#include "game/command_line.h"

#include <windows.h>

#include <optional>

namespace {

std::optional<std::string> firstArgument;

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

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> arguments = SplitCommandLine(GetCommandLineA());
  arguments.erase(arguments.begin());
  const std::string& first = FirstArgument();
  // An argument set by SetFirstArgument appears even when the real command line has none.
  if (!arguments.empty())
    arguments.front() = first;
  else if (!first.empty())
    arguments.push_back(first);
  return arguments;
}
