// libFuzzer target for the command line and the game server's host. The first input byte
// chooses what the rest is:
//   0  a whole command line, split into arguments (`ParseArgument`, the rules of the runtime's
//      ParamStr) and searched for the "/server=" switch, as the game does at start-up;
//   1  the registry value of the server host, bytes as the registry gives them.
// An argument holds no double quote and no blank or control character outside the quotes that
// grouped it, and no argument lies past the end of the line. Whatever the source, the host
// chosen is a valid host (or the default) that makes a page address of this host and no other:
// it holds only letters, digits, '-', '.', ':' and the brackets of an IPv6 address, at most 253
// characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/command_line.h"
#include "game/game_server.h"

namespace {

void CheckHost(const std::string& host) {
  if (host.empty() || host.size() > 253) std::abort();
  for (const char c : host) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '.' || c == ':' || c == '[' || c == ']';
    if (!allowed) std::abort();
  }
  if (host != kDefaultGameServer && !IsValidServerHost(host)) std::abort();
}

void CommandLine(const std::string& line) {
  // A line of n characters holds at most n / 2 + 1 arguments.
  const int past = static_cast<int>(line.size() / 2) + 2;
  for (int index = 0; index < past; ++index) {
    const std::string argument = ParseArgument(line.c_str(), index);
    if (argument.size() > line.size() || argument.find('"') != std::string::npos) std::abort();
  }
  if (!ParseArgument(line.c_str(), past).empty()) std::abort();
  const std::string switched = ServerHostFromArguments([&](int index) { return ParseArgument(line.c_str(), index); });
  const std::string chosen = ChooseServerHost(switched, std::string());
  CheckHost(chosen);
  if (IsValidServerHost(switched) != (chosen == switched)) std::abort();
}

void Stored(const std::vector<std::uint8_t>& bytes) {
  const std::string stored = ServerHostFromStored(bytes);
  if (!stored.empty() && stored.back() == '\0') std::abort();
  const std::string chosen = ChooseServerHost(std::string(), stored);
  CheckHost(chosen);
  if (IsValidServerHost(stored) != (chosen == stored)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    // The runtime's line ends at its first zero.
    std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    line = line.c_str();
    CommandLine(line);
  } else {
    Stored(std::vector<std::uint8_t>(data + 1, data + size));
  }
  return 0;
}
