// TRegistry: one open key of the system registry at a time, under a root key
// (HKEY_LOCAL_MACHINE unless RootKey is set), with binary, text and integer values.
//
// Key paths use "\"; a path that starts with "\" is taken from the root, any other from the
// key open now (or the root when none is). Failures to read or write a value raise
// ERegistryException naming the value; opening a key answers false instead.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/classes.h"

class TRegistry : public TObject {
  DECLARE_CLASS(TRegistry, TObject)
 public:
  explicit TRegistry(REGSAM access = KEY_ALL_ACCESS);
  ~TRegistry() override;

  // Test programs run side by side in one Wine prefix and must not see each other's settings:
  // after this call every TRegistry of the process finds HKEY_LOCAL_MACHINE's keys under
  // `replacement` (a key the caller keeps open) instead; nullptr ends it. The system's own
  // reading of the machine hive is left alone.
  static void RedirectLocalMachine(HKEY replacement);

  HKEY RootKey() const { return rootKey_; }
  // Closes the open key and changes the root.
  void SetRootKey(HKEY root);
  REGSAM Access() const { return access_; }
  void SetAccess(REGSAM access) { access_ = access; }

  // Opens the key (creating it, with every missing key above it, when canCreate); false when it
  // does not exist or cannot be opened.
  bool OpenKey(const std::string& key, bool canCreate);
  bool OpenKeyReadOnly(const std::string& key);
  void CloseKey();
  HKEY CurrentKey() const { return currentKey_; }
  // The open key's path from the root (without a leading "\").
  const std::string& CurrentPath() const { return currentPath_; }

  bool KeyExists(const std::string& key);
  bool CreateKey(const std::string& key);
  // Deletes the key and everything below it; false when it could not.
  bool DeleteKey(const std::string& key);

  bool ValueExists(const std::string& name) const;
  // The size in bytes of the value's data; -1 when there is no such value.
  int GetDataSize(const std::string& name) const;
  // The value names of the open key, in the registry's order.
  void GetValueNames(TStrings& names) const;
  std::vector<std::string> GetValueNames() const;
  bool DeleteValue(const std::string& name);

  // REG_BINARY. ReadBinaryData copies the value into the buffer and returns its size; raises
  // ERegistryException when the value is missing, is not binary, or does not fit.
  int ReadBinaryData(const std::string& name, void* buffer, int bufferSize) const;
  std::vector<uint8_t> ReadBinary(const std::string& name) const;
  void WriteBinaryData(const std::string& name, const void* buffer, int size);
  // REG_SZ / REG_EXPAND_SZ and REG_DWORD.
  std::string ReadString(const std::string& name) const;  // empty when the value is missing
  void WriteString(const std::string& name, const std::string& value);
  int ReadInteger(const std::string& name) const;  // raises when missing or not a DWORD
  void WriteInteger(const std::string& name, int value);

 private:
  HKEY BaseFor(const std::string& key, std::string& relative, std::string& fullPath) const;
  HKEY KeyForValues() const { return currentKey_ ? currentKey_ : EffectiveRoot(); }
  HKEY EffectiveRoot() const;
  std::vector<uint8_t> ReadRaw(const std::string& name, DWORD& type) const;

  HKEY rootKey_ = HKEY_LOCAL_MACHINE;
  HKEY currentKey_ = nullptr;
  std::string currentPath_;
  REGSAM access_;
};
