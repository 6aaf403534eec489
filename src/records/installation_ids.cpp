/*
 * Keeps 32 raw bytes in the registry and turns them into two 32-digit texts each time they are
 * read. Any 32 bytes give well-formed texts, so a stored value has to pass for size and be
 * readable, but its content is not checked. InstallationIds reads or creates the pair once, then
 * answers from memory until ForgetInstallationIds.
 */
#include "records/installation_ids.h"

#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "framework/registry.h"
#include "game/common_data.h"

namespace {

constexpr std::size_t kIdBytes = 16;

std::optional<TInstallationIds> known;

std::string Hex(const std::uint8_t* bytes, std::size_t count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

std::vector<std::uint8_t> NewRandomBytes() {
  std::vector<std::uint8_t> bytes;
  for (int half = 0; half < 2; ++half) {
    GUID guid{};
    CoCreateGuid(&guid);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&guid);
    bytes.insert(bytes.end(), raw, raw + kIdBytes);
  }
  return bytes;
}

TInstallationIds FromBytes(const std::vector<std::uint8_t>& bytes) {
  return TInstallationIds{Hex(bytes.data(), kIdBytes), Hex(bytes.data() + kIdBytes, kIdBytes)};
}

TInstallationIds ReadOrMake() {
  try {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (registry.OpenKey(kSettingsKey, true)) {
      if (registry.GetDataSize(kInstallationIdsValue) == static_cast<int>(2 * kIdBytes)) {
        // Caught here because the outer handler would skip the write below: a value that cannot be
        // read as binary still gets replaced.
        try {
          const std::vector<std::uint8_t> bytes = registry.ReadBinary(kInstallationIdsValue);
          if (bytes.size() == 2 * kIdBytes) return FromBytes(bytes);
        } catch (const std::exception&) {
          // Not a binary value: replaced below.
        }
      }
      const std::vector<std::uint8_t> bytes = NewRandomBytes();
      // A throw here drops these bytes: the last line of the function draws another pair, which
      // lives only in memory.
      registry.WriteBinaryData(kInstallationIdsValue, bytes.data(), static_cast<int>(bytes.size()));
      return FromBytes(bytes);
    }
  } catch (const std::exception& e) {
    OutputDebugStringA((std::string("The installation identifiers could not be kept: ") + e.what() + "\n").c_str());
  }
  return FromBytes(NewRandomBytes());
}

}  // namespace

const TInstallationIds& InstallationIds() {
  if (!known) known = ReadOrMake();
  return *known;
}

// References obtained from InstallationIds earlier must not be used after this.
void ForgetInstallationIds() { known.reset(); }
