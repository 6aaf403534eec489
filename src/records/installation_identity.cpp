/*
 * Gets a pair of random hexadecimal identifiers from one registry value, drawing and storing a new
 * pair when the stored one does not pass. InstallationIds loads the pair on its first call and
 * answers from memory afterwards. The stored value is checked for size and then for characters,
 * and whatever fails falls through to a fresh draw. Exceptions from reading or writing the value
 * end in a debug line, while a failing random source throws to the caller.
 */
#include "records/installation_identity.h"

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/registry.h"
#include "game/common_data.h"

const char kInstallationValue[] = "{3C5E8A41-7B2D-4F96-9E0A-D81B62C4F7A5}";

// RtlGenRandom: the system's cryptographic random source.
extern "C" BOOLEAN WINAPI SystemFunction036(PVOID buffer, ULONG length);

namespace {

constexpr std::size_t kIdLength = 32;

std::string NewId() {
  unsigned char bytes[kIdLength / 2] = {};
  if (!SystemFunction036(bytes, sizeof(bytes))) throw std::runtime_error("the system's random source failed");
  static const char digits[] = "0123456789ABCDEF";
  std::string id;
  for (unsigned char b : bytes) {
    // High half first: the byte 0xA7 adds "A7", so 16 bytes make the 32 digits that
    // IsInstallationId asks for.
    id += digits[b >> 4];
    id += digits[b & 15];
  }
  return id;
}

void Report(const std::string& text) { OutputDebugStringA(("Installation identifiers: " + text + "\n").c_str()); }

std::unique_ptr<TInstallationIds> cached;

}  // namespace

bool IsInstallationId(const std::string& text) {
  if (text.size() != kIdLength) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

TInstallationIds LoadOrCreateInstallationIds(const std::string& key, const std::string& valueName) {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  // Stays true when the read throws after the key has opened, so the new pair is still written
  // over the value.
  bool open = false;
  try {
    open = registry.OpenKey(key, true);
    if (open && registry.GetDataSize(valueName) == static_cast<int>(2 * kIdLength)) {
      const std::vector<std::uint8_t> bytes = registry.ReadBinary(valueName);
      TInstallationIds stored{std::string(bytes.begin(), bytes.begin() + kIdLength),
                              std::string(bytes.begin() + kIdLength, bytes.end())};
      if (IsInstallationId(stored.GRC) && IsInstallationId(stored.H)) return stored;
      Report("the stored value is damaged; new identifiers replace it");
    }
  } catch (const std::exception& e) {
    Report(std::string("reading failed: ") + e.what());
  }

  TInstallationIds fresh{NewId(), NewId()};
  // Two draws of 128 bits never meet in practice; a source that repeats itself is not random.
  if (fresh.GRC == fresh.H) throw std::runtime_error("the system's random source repeats itself");
  if (!open) {
    Report("the key " + key + " cannot be opened; the identifiers serve this run only");
    return fresh;
  }
  try {
    // 64 characters without a terminator, exactly the size the next read demands.
    const std::string both = fresh.GRC + fresh.H;
    registry.WriteBinaryData(valueName, both.data(), static_cast<int>(both.size()));
  } catch (const std::exception& e) {
    Report(std::string("storing failed (the identifiers serve this run only): ") + e.what());
  }
  return fresh;
}

const TInstallationIds& InstallationIds() {
  // Assigned only once loading succeeds, so a throw leaves the cache empty and the next call tries
  // again.
  if (!cached) cached = std::make_unique<TInstallationIds>(LoadOrCreateInstallationIds(kSettingsKey, kInstallationValue));
  return *cached;
}

void ForgetInstallationIds() { cached.reset(); }
