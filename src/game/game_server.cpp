/*
 * Asks the command line and the registry on each call, even when the switch already decides, and
 * lets ChooseServerHost pick; empty text stands for a source without a host.
 */
#include "game/game_server.h"

#include <windows.h>

#include "framework/registry.h"
#include "game/command_line.h"
#include "game/common_data.h"

namespace {

std::string FromCommandLine() { return ServerHostFromArguments(CommandLineArguments()); }

std::string FromRegistry() {
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(kSettingsKey) || !registry.ValueExists(kGameServerValue)) return std::string();
    try {
      // When this throws, the value is read as text; if that throws too, the outer handler logs it
      // and returns empty text.
      return ServerHostFromStored(registry.ReadBinary(kGameServerValue));
    } catch (const std::exception&) {
      return registry.ReadString(kGameServerValue);
    }
  } catch (const std::exception& e) {
    OutputDebugStringA((std::string("Game server setting: ") + e.what() + "\n").c_str());
    return std::string();
  }
}

}  // namespace

std::string GameServerHost() { return ChooseServerHost(FromCommandLine(), FromRegistry()); }

std::string GameServerUrl(const std::string& path) { return "http://" + GameServerHost() + path; }
