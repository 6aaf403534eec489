// Binary records the game keeps as registry values (the settings record, the score server's
// token): a value read as it is stored, judged before it is believed, and copied beside itself
// when it is damaged, so that what the player had is never lost to the defaults written over it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/registry.h"

// A value of the open key as it is stored.
struct TRegistryValue {
  LONG Status = ERROR_FILE_NOT_FOUND;  // the system's answer to the read
  DWORD Type = REG_NONE;
  std::vector<std::uint8_t> Bytes;

  bool Missing() const { return Status == ERROR_FILE_NOT_FOUND; }
  bool Read() const { return Status == ERROR_SUCCESS; }
};

// The value `name` of the key open in `registry`: its type and bytes, or why it could not be
// read.
TRegistryValue ReadRegistryValue(const TRegistry& registry, const std::string& name);

// Why a value that is there cannot be a binary record: it cannot be read, or it is of another
// type (text, a number...). Empty when it is binary data, whatever its size.
std::string BinaryValueProblem(const TRegistryValue& value);

// Copies `value` (its type and bytes as they were) to a free name beside `name` in the key open
// in `registry`: `name` + ".damaged", then ".damaged-2" ... ".damaged-100", never replacing a
// value that is there. `asideName` receives the name; false when no copy was made.
bool CopyValueAside(TRegistry& registry, const std::string& name, const TRegistryValue& value,
                    std::string& asideName);
