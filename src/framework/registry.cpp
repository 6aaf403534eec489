/*
 * Reads and writes registry keys and values through the Win32 ANSI calls, with at most one key
 * held open per object. Methods that take a key path let BaseFor split it into a parent handle and
 * a relative part; value methods act on the key OpenKey left open, or on the root when there is
 * none. The typed readers get their bytes and type from ReadRaw and check the type themselves. The
 * replacement for the machine root is looked up at each use, so changing it does not move a key
 * that is already open.
 */
#include "framework/registry.h"

#include <cstring>

#include "framework/scope_guards.h"

namespace {

// Opening a predefined root without a subkey can hand back the same predefined handle, so CloseKey
// uses this test to leave such handles alone.
bool IsRootKey(HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS ||
         key == HKEY_CURRENT_CONFIG || key == HKEY_PERFORMANCE_DATA || key == HKEY_DYN_DATA;
}

std::string TrimSlashes(std::string path) {
  while (!path.empty() && path.front() == '\\') path.erase(0, 1);
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

// Shared by all TRegistry objects and borrowed from the caller, so CloseKey never closes it.
HKEY machineReplacement = nullptr;

}  // namespace

void TRegistry::RedirectLocalMachine(HKEY replacement) { machineReplacement = replacement; }

// rootKey_ keeps its value, so RootKey() still answers HKEY_LOCAL_MACHINE while a replacement is
// in force.
HKEY TRegistry::EffectiveRoot() const {
  return rootKey_ == HKEY_LOCAL_MACHINE && machineReplacement ? machineReplacement : rootKey_;
}

TRegistry::TRegistry(REGSAM access) : access_(access) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY root) {
  // Setting the same root again keeps the open key and its path.
  if (root == rootKey_) return;
  CloseKey();
  rootKey_ = root;
}

void TRegistry::CloseKey() {
  if (currentKey_ && !IsRootKey(currentKey_) && currentKey_ != machineReplacement) RegCloseKey(currentKey_);
  currentKey_ = nullptr;
  currentPath_.clear();
}

HKEY TRegistry::BaseFor(const std::string& key, std::string& relative, std::string& fullPath) const {
  bool absolute = !key.empty() && key[0] == '\\';
  relative = TrimSlashes(key);
  if (absolute || !currentKey_) {
    fullPath = relative;
    return EffectiveRoot();
  }
  // With A\B open, C gives A\B\C and an empty key gives A\B. When the root itself is open the path
  // is empty and no separator is added.
  fullPath = currentPath_.empty() ? relative : relative.empty() ? currentPath_ : currentPath_ + "\\" + relative;
  return currentKey_;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  std::string relative, fullPath;
  HKEY base = BaseFor(key, relative, fullPath);
  HKEY opened = nullptr;
  LONG r;
  if (relative.empty()) {
    // Opening the base itself: a fresh handle to it.
    r = RegOpenKeyExA(base, nullptr, 0, access_, &opened);
  } else if (canCreate) {
    r = RegCreateKeyExA(base, relative.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access_, nullptr, &opened, nullptr);
  } else {
    r = RegOpenKeyExA(base, relative.c_str(), 0, access_, &opened);
  }
  // The old key is closed only once the new one is open, because `base` may be that old key and a
  // failed open must leave the object where it was.
  if (r != ERROR_SUCCESS) return false;
  CloseKey();
  currentKey_ = opened;
  currentPath_ = fullPath;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
  REGSAM saved = access_;
  // OpenKey takes its rights from access_, so the mask is swapped around the call. After a success
  // KEY_READ stays in force for later opens too, until SetAccess changes it; a failure restores
  // the old mask.
  access_ = KEY_READ;
  bool ok = OpenKey(key, false);
  access_ = ok ? KEY_READ : saved;
  return ok;
}

bool TRegistry::KeyExists(const std::string& key) {
  std::string relative, fullPath;
  HKEY base = BaseFor(key, relative, fullPath);
  HKEY opened = nullptr;
  // Asks for read access, so a key that exists but may not be read also answers false. The
  // object's own open key is not affected.
  if (RegOpenKeyExA(base, relative.empty() ? nullptr : relative.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return false;
  const TRegCloseKey close(opened);
  return true;
}

bool TRegistry::CreateKey(const std::string& key) {
  std::string relative, fullPath;
  HKEY base = BaseFor(key, relative, fullPath);
  // An empty path names the base, so there is nothing to create. A subkey that already exists
  // answers true, since RegCreateKeyExA then simply opens it.
  if (relative.empty()) return false;
  HKEY made = nullptr;
  if (RegCreateKeyExA(base, relative.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access_, nullptr, &made, nullptr) !=
      ERROR_SUCCESS)
    throw ERegistryException("Failed to create key " + key);
  const TRegCloseKey close(made);
  return true;
}

bool TRegistry::DeleteKey(const std::string& key) {
  std::string relative, fullPath;
  HKEY base = BaseFor(key, relative, fullPath);
  // Refuses to delete the base itself, be it the open key or the root.
  if (relative.empty()) return false;
  return RegDeleteTreeA(base, relative.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::ValueExists(const std::string& name) const { return GetDataSize(name) >= 0; }

// Without a data buffer the call only reports the size. An empty value gives 0, which ValueExists
// still counts as present; any failed query gives -1.
int TRegistry::GetDataSize(const std::string& name) const {
  DWORD size = 0, type = 0;
  if (RegQueryValueExA(KeyForValues(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return -1;
  return static_cast<int>(size);
}

std::vector<std::string> TRegistry::GetValueNames() const {
  std::vector<std::string> names;
  DWORD count = 0, maxLength = 0;
  if (RegQueryInfoKeyA(KeyForValues(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &maxLength,
                       nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return names;
  // maxLength leaves out the terminating null, so the extra bytes make room for it.
  std::vector<char> buffer(maxLength + 2);
  for (DWORD i = 0;; ++i) {
    // Set again on each turn, because the call replaces it with the length of the name it
    // returned.
    DWORD length = static_cast<DWORD>(buffer.size());
    LONG r = RegEnumValueA(KeyForValues(), i, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_MORE_DATA) {
      buffer.resize(buffer.size() * 2);
      // Repeats the same index with the larger buffer. At index 0 this wraps to the largest DWORD
      // and the loop's increment brings it back to 0.
      --i;
      continue;
    }
    if (r != ERROR_SUCCESS) break;
    names.emplace_back(buffer.data(), length);
  }
  return names;
}

void TRegistry::GetValueNames(TStrings& names) const {
  WithinUpdate(names, [&] {
    names.Clear();
    // The call without arguments picks the overload that returns a vector, so this does not
    // recurse.
    for (const std::string& n : GetValueNames()) names.Add(n);
  });
}

bool TRegistry::DeleteValue(const std::string& name) {
  return RegDeleteValueA(KeyForValues(), name.c_str()) == ERROR_SUCCESS;
}

std::vector<uint8_t> TRegistry::ReadRaw(const std::string& name, DWORD& type) const {
  // The value may change between the size query and the read: ask again while it grows.
  for (int attempt = 0; attempt < 8; ++attempt) {
    DWORD size = 0;
    LONG r = RegQueryValueExA(KeyForValues(), name.c_str(), nullptr, &type, nullptr, &size);
    if (r != ERROR_SUCCESS) throw ERegistryException("Failed to get data for '" + name + "'");
    std::vector<uint8_t> data(size);
    DWORD got = size;
    r = RegQueryValueExA(KeyForValues(), name.c_str(), nullptr, &type, size ? data.data() : nullptr, &got);
    if (r == ERROR_MORE_DATA) continue;
    if (r != ERROR_SUCCESS) throw ERegistryException("Failed to get data for '" + name + "'");
    // The value may have shrunk since it was measured; only the bytes delivered are kept.
    data.resize(got);
    return data;
  }
  throw ERegistryException("Failed to get data for '" + name + "'");
}

int TRegistry::ReadBinaryData(const std::string& name, void* buffer, int bufferSize) const {
  DWORD type = 0;
  std::vector<uint8_t> data = ReadRaw(name, type);
  if (type != REG_BINARY && type != REG_NONE) throw ERegistryException("Invalid data type for '" + name + "'");
  // The sign is tested first, since a negative size cast to size_t would become huge and let any
  // value fit.
  if (bufferSize < 0 || data.size() > static_cast<size_t>(bufferSize))
    throw ERegistryException("Failed to get data for '" + name + "': the value holds " + std::to_string(data.size()) +
                             " bytes, more than the " + std::to_string(bufferSize) + " expected");
  if (!data.empty()) std::memcpy(buffer, data.data(), data.size());
  return static_cast<int>(data.size());
}

std::vector<uint8_t> TRegistry::ReadBinary(const std::string& name) const {
  DWORD type = 0;
  std::vector<uint8_t> data = ReadRaw(name, type);
  if (type != REG_BINARY && type != REG_NONE) throw ERegistryException("Invalid data type for '" + name + "'");
  return data;
}

void TRegistry::WriteBinaryData(const std::string& name, const void* buffer, int size) {
  if (size < 0) throw ERegistryException("Failed to set data for '" + name + "'");
  if (RegSetValueExA(KeyForValues(), name.c_str(), 0, REG_BINARY, static_cast<const BYTE*>(buffer),
                     static_cast<DWORD>(size)) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + name + "'");
}

std::string TRegistry::ReadString(const std::string& name) const {
  // A value that cannot be queried gives an empty string, while one of another type throws below.
  if (!ValueExists(name)) return std::string();
  DWORD type = 0;
  std::vector<uint8_t> data = ReadRaw(name, type);
  if (type != REG_SZ && type != REG_EXPAND_SZ) throw ERegistryException("Invalid data type for '" + name + "'");
  std::string text(data.begin(), data.end());
  // Stored strings may or may not carry a terminator, so the text is cut at the first null if
  // there is one.
  size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  // The size of REG_SZ data includes the terminator: abc is written as four bytes.
  if (RegSetValueExA(KeyForValues(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + name + "'");
}

int TRegistry::ReadInteger(const std::string& name) const {
  DWORD type = 0;
  std::vector<uint8_t> data = ReadRaw(name, type);
  // The size is checked along with the type because exactly four bytes are copied below.
  if (type != REG_DWORD || data.size() != 4) throw ERegistryException("Invalid data type for '" + name + "'");
  int32_t v;
  // Keeps the bits, so 0xFFFFFFFF reads as -1 and a negative number from WriteInteger comes back
  // unchanged.
  std::memcpy(&v, data.data(), 4);
  return v;
}

void TRegistry::WriteInteger(const std::string& name, int value) {
  DWORD v = static_cast<DWORD>(value);
  if (RegSetValueExA(KeyForValues(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + name + "'");
}
