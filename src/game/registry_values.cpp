/*
 * Reads a registry value whole into memory, says in words why it cannot serve as a binary record,
 * and stores a copy under a free name. The result of the read carries status, type and bytes, and
 * the other two functions work from it without reading the original again. Registry access goes
 * through whichever key the registry object has open at the time of the call.
 */
#include "game/registry_values.h"

#include "game/data_files.h"

TRegistryValue ReadRegistryValue(const TRegistry& registry, const std::string& name) {
  TRegistryValue value;
  HKEY key = registry.CurrentKey();
  // The value may grow between the size query and the read: asked again while it does.
  for (int attempt = 0; attempt < 8; ++attempt) {
    DWORD size = 0;
    value.Status = RegQueryValueExA(key, name.c_str(), nullptr, &value.Type, nullptr, &size);
    if (value.Status != ERROR_SUCCESS) break;
    value.Bytes.assign(size, 0);
    DWORD got = size;
    value.Status = RegQueryValueExA(key, name.c_str(), nullptr, &value.Type, size ? value.Bytes.data() : nullptr, &got);
    if (value.Status == ERROR_MORE_DATA) continue;
    if (value.Status == ERROR_SUCCESS) value.Bytes.resize(got);
    break;
  }
  // A failed read, eight rounds of ERROR_MORE_DATA included, must not leave a half-filled buffer
  // behind: bytes are present only with a successful status.
  if (!value.Read()) value.Bytes.clear();
  return value;
}

std::string BinaryValueProblem(const TRegistryValue& value) {
  // A missing value gets this answer too, so a caller that takes absence as normal tests Missing()
  // first.
  if (!value.Read()) return "it cannot be read: " + SystemErrorText(static_cast<unsigned long>(value.Status));
  if (value.Type != REG_BINARY && value.Type != REG_NONE) return "it is not binary data";
  return std::string();
}

bool CopyValueAside(TRegistry& registry, const std::string& name, const TRegistryValue& value,
                    std::string& asideName) {
  HKEY key = registry.CurrentKey();
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const std::string candidate = name + ".damaged" + (attempt == 1 ? std::string() : "-" + std::to_string(attempt));
    DWORD existingType = 0;
    DWORD existingSize = 0;
    const LONG found = RegQueryValueExA(key, candidate.c_str(), nullptr, &existingType, nullptr, &existingSize);
    if (found == ERROR_SUCCESS) continue;
    // Only "not found" proves the name free. After another error a value might be there, so
    // nothing is written.
    if (found != ERROR_FILE_NOT_FOUND) return false;
    if (RegSetValueExA(key, candidate.c_str(), 0, value.Type, value.Bytes.empty() ? nullptr : value.Bytes.data(),
                       static_cast<DWORD>(value.Bytes.size())) != ERROR_SUCCESS)
      return false;
    asideName = candidate;
    return true;
  }
  return false;
}
