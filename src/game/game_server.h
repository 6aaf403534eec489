// The game's web server: the one host that the browser window's pages, the score upload and the
// jackpot client talk to. The player or the operator sets it, in this order of precedence:
//   - the command-line switch "/server=HOST" (any position), for one run;
//   - the registry value "GameServerHost" under the game's key "SOFTWARE\MICROSOFT\DIRECTX\" of
//     HKEY_LOCAL_MACHINE, holding the host as text (binary or string value);
//   - otherwise kDefaultGameServer.
// HOST is a name or address with an optional ":port"; anything else (a path, a scheme, blanks)
// is refused and the next source is asked, so that no setting can turn a page address into
// another site's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr char kDefaultGameServer[] = "localhost";
constexpr char kGameServerSwitch[] = "/server=";
constexpr char kGameServerValue[] = "GameServerHost";

// Whether `host` is a host name, an IPv4 address or a bracketed IPv6 address, with an optional
// port of 1..65535.
bool IsValidServerHost(const std::string& host);
// The first valid of the switch's host and the stored host, else the default.
std::string ChooseServerHost(const std::string& switched, const std::string& stored);
// The host of the first of `arguments` (those after the program's name, empty ones among them)
// that begins with the switch; empty when none does.
std::string ServerHostFromArguments(const std::vector<std::string>& arguments);
// The host text of the registry value's bytes (zeros at its end dropped).
std::string ServerHostFromStored(const std::vector<std::uint8_t>& bytes);
// The host in force now (read afresh each call).
std::string GameServerHost();
// "http://" + the host + `path` (a path starting with "/").
std::string GameServerUrl(const std::string& path);
