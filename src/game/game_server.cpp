#include "game/game_server.h"

#include <windows.h>

#include <cctype>

#include "framework/registry.h"
#include "game/command_line.h"
#include "game/common_data.h"

namespace {

bool IsHostCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

bool IsValidPort(const std::string& port) {
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const long value = std::stol(port);
  return value >= 1 && value <= 65535;
}

std::string FromCommandLine() {
  // Arguments end at the first empty one.
  for (int index = 1;; ++index) {
    const std::string argument = CommandLineArgument(index);
    if (argument.empty()) return std::string();
    if (argument.rfind(kGameServerSwitch, 0) == 0) return argument.substr(sizeof(kGameServerSwitch) - 1);
  }
}

std::string FromRegistry() {
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(kSettingsKey) || !registry.ValueExists(kGameServerValue)) return std::string();
    try {
      const std::vector<std::uint8_t> bytes = registry.ReadBinary(kGameServerValue);
      std::string text(bytes.begin(), bytes.end());
      while (!text.empty() && text.back() == '\0') text.pop_back();
      return text;
    } catch (const std::exception&) {
      return registry.ReadString(kGameServerValue);
    }
  } catch (const std::exception& e) {
    OutputDebugStringA((std::string("Game server setting: ") + e.what() + "\n").c_str());
    return std::string();
  }
}

}  // namespace

bool IsValidServerHost(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  std::string name = host;
  std::string port;
  if (host[0] == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string::npos || close < 3) return false;
    for (std::size_t i = 1; i < close; ++i) {
      const char c = host[i];
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    if (close + 1 == host.size()) return true;
    if (host[close + 1] != ':') return false;
    return IsValidPort(host.substr(close + 2));
  }
  const std::size_t colon = host.find(':');
  if (colon != std::string::npos) {
    name = host.substr(0, colon);
    port = host.substr(colon + 1);
    if (!IsValidPort(port)) return false;
  }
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

std::string GameServerHost() { return ChooseServerHost(FromCommandLine(), FromRegistry()); }

std::string GameServerUrl(const std::string& path) { return "http://" + GameServerHost() + path; }
