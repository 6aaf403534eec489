#include "game/window/restart_command.h"

#include "game/command_line.h"

namespace {

bool ChoosesWindowMode(const std::string& argument) { return argument == "/w" || argument == "/W"; }

std::string Quoted(const std::string& argument) {
  std::string plain;
  for (char c : argument)
    if (c != '"') plain += c;
  const bool blank = plain.empty() || plain.find_first_of(" \t") != std::string::npos;
  return blank ? "\"" + plain + "\"" : plain;
}

}  // namespace

std::string RestartArguments(const std::string& restartSwitch, const std::vector<std::string>& given) {
  std::string line = restartSwitch;
  for (const std::string& argument : given) {
    if (ChoosesWindowMode(argument) || argument == restartSwitch) continue;
    line += " " + Quoted(argument);
  }
  return line;
}

std::vector<std::string> GivenArguments() {
  std::vector<std::string> given;
  for (int index = 1;; ++index) {
    std::string argument = CommandLineArgument(index);
    if (argument.empty()) break;
    given.push_back(std::move(argument));
  }
  return given;
}
