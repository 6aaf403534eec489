// libFuzzer target for the command line and the game server's host. The first input byte
// chooses what the rest is:
//   0  a whole command line, split into arguments (`SplitCommandLine`, the rules of Windows
//      programs) and searched for the "/server=" switch, as the game does at start-up;
//   1  the registry value of the server host, bytes as the registry gives them.
// The split always names a program (perhaps empty), no argument is longer than the line, and
// `ParseArgument` answers the split's arguments and nothing past them. The arguments written
// back with `QuoteArgument` after a program's name read back as the same list (the restart's
// promise). Whatever the source, the host chosen is a valid host (or the default) that makes a
// page address of this host and no other: it holds only letters, digits, '-', '.', ':' and the
// brackets of an IPv6 address, at most 253 characters.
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
  const std::vector<std::string> split = SplitCommandLine(line.c_str());
  if (split.empty()) std::abort();
  std::string written = "quintessa.exe";
  for (std::size_t index = 0; index < split.size(); ++index) {
    if (split[index].size() > line.size()) std::abort();
    if (index > 0) written += " " + QuoteArgument(split[index]);
  }
  // Each look-up splits the whole line again: the first, the last and the one past it.
  const int last = static_cast<int>(split.size()) - 1;
  if (ParseArgument(line.c_str(), 0) != split.front() || ParseArgument(line.c_str(), last) != split.back() ||
      !ParseArgument(line.c_str(), last + 1).empty())
    std::abort();
  std::vector<std::string> reread = SplitCommandLine(written.c_str());
  reread.front() = split.front();
  if (reread != split) std::abort();
  const std::string switched = ServerHostFromArguments(std::vector<std::string>(split.begin() + 1, split.end()));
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
