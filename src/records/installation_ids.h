// The installation's identifiers, sent as the query keys GRC and H to the game's server. They are
// random texts made on first use and kept in the registry under the game's key of
// HKEY_LOCAL_MACHINE, so that the server knows the same installation again; nothing about the
// machine or the player goes into them. A stored value of the wrong size or type is replaced by a
// new pair; when the registry refuses the write, the pair made stays for this run.
#pragma once

#include <string>

constexpr char kInstallationIdsValue[] = "{B7A2E6C4-3D51-4F8A-9C0E-5E21D7F4A913}";

struct TInstallationIds {
  std::string First;   // GRC: 32 upper-case hexadecimal digits
  std::string Second;  // H: 32 upper-case hexadecimal digits
};

// The installation's identifiers (read once, then kept for the run).
const TInstallationIds& InstallationIds();
// Forgets the identifiers read, so that the next call reads the registry again (tests).
void ForgetInstallationIds();
