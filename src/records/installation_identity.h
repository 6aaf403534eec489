// The two texts that identify this installation to the game's servers: GRC and H, sent with
// score uploads and jackpot polls. They are drawn once per installation from the system's random
// source (nothing about the machine or the player goes into them) and kept as one binary
// registry value under the game's key, so that every later run sends the same two.
//
// Each is 32 upper-case hexadecimal digits (128 random bits): plain characters that pass through
// a query unchanged.
#pragma once

#include <string>

// The registry value that keeps them: 64 bytes, GRC's 32 digits then H's.
extern const char kInstallationValue[];

struct TInstallationIds {
  std::string GRC;
  std::string H;
};

// Reads the identifiers from `valueName` under `key` of HKEY_LOCAL_MACHINE. When the value is
// missing or does not hold two identifiers (wrong size, other characters), new ones are drawn and
// stored there. When they cannot be stored, the new ones serve this call only (written to the
// debug channel).
TInstallationIds LoadOrCreateInstallationIds(const std::string& key, const std::string& valueName);

// This installation's identifiers under the game's key, read once per run.
const TInstallationIds& InstallationIds();
// Forgets the identifiers read this run (tests that replace the registry value).
void ForgetInstallationIds();

// Whether `text` is an identifier: exactly 32 upper-case hexadecimal digits.
bool IsInstallationId(const std::string& text);
