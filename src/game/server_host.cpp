/*
 * Picks the game server's host from a command-line switch, a stored value or the built-in default,
 * in that order. The two readers only extract text; the choice puts it through the validity check,
 * and text that fails falls through to the next source. The check looks at form alone and contacts
 * no server.
 */
#include "game/game_server.h"

#include <cctype>

namespace {

bool IsHostCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

bool IsValidPort(const std::string& port) {
  // Five characters at most keep std::stol in range, and the digit test shuts out the signs and
  // blanks it would accept. "00080" passes as 80; "0" and "65536" fail.
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const long value = std::stol(port);
  return value >= 1 && value <= 65535;
}

}  // namespace

std::string ServerHostFromArguments(const std::vector<std::string>& arguments) {
  for (const std::string& text : arguments)
    if (text.rfind(kGameServerSwitch, 0) == 0) return text.substr(sizeof(kGameServerSwitch) - 1);
  return std::string();
}

std::string ServerHostFromStored(const std::vector<std::uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

bool IsValidServerHost(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  std::string name = host;
  std::string port;
  if (host[0] == '[') {
    const std::size_t close = host.find(']');
    // At least two characters must stand between the brackets: "[::]" closes at index 3 and
    // passes, "[:]" closes at 2 and fails.
    if (close == std::string::npos || close < 3) return false;
    for (std::size_t i = 1; i < close; ++i) {
      const char c = host[i];
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    if (close + 1 == host.size()) return true;
    if (host[close + 1] != ':') return false;
    return IsValidPort(host.substr(close + 2));
  }
  // The first colon splits off the port, so an IPv6 address needs its brackets: "::1" leaves ":1"
  // as the port and fails.
  const std::size_t colon = host.find(':');
  if (colon != std::string::npos) {
    name = host.substr(0, colon);
    port = host.substr(colon + 1);
    if (!IsValidPort(port)) return false;
  }
  // A single trailing dot is let through, as in a fully qualified name.
  if (name.empty() || name.front() == '.' || name.front() == '-' || name.back() == '-') return false;
  for (char c : name)
    if (!IsHostCharacter(c)) return false;
  return name.find("..") == std::string::npos;
}

std::string ChooseServerHost(const std::string& switched, const std::string& stored) {
  if (IsValidServerHost(switched)) return switched;
  if (IsValidServerHost(stored)) return stored;
  return kDefaultGameServer;
}
