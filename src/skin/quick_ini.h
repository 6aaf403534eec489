// TQuickIni: the reader of a skin's ini description.
//
// Lines are trimmed; empty lines and lines beginning with ";" are dropped. Section names are
// compared without regard to letter case, keys are lower-cased before comparison, and the first
// occurrence of a section and of a key decides, even when the key's value is empty (the default
// is then returned). A key before the first section line belongs to no section and is never
// found. Plain C++ (no Win32), so that the fuzzer builds it natively.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TQuickIni {
 public:
  // Replaces the contents with the lines of `text`.
  void IniLoadFromText(const std::string& text);
  // Replaces the contents with the bytes from data[0 .. length) read as text; no data leaves the
  // contents unchanged.
  void IniLoadFromBytes(const std::uint8_t* data, std::size_t length);

  // The section names in file order, without their brackets.
  std::vector<std::string> IniReadSectionNames() const;
  std::string IniReadString(const std::string& section, const std::string& key,
                            const std::string& defaultValue) const;
  // A decimal number, or a hexadecimal one after "$", "0x", "0X", "x" or "X", with an optional
  // sign and leading blanks; anything else, empty text included, gives the default.
  std::int32_t IniReadInteger(const std::string& section, const std::string& key,
                              std::int32_t defaultValue) const;

  const std::vector<std::string>& Lines() const { return lines_; }

  static std::string IniKeyName(const std::string& line);
  static std::string IniKeyValue(const std::string& line, const std::string& key);
  static bool IniIsSectionLine(const std::string& line);
  int IniFindSection(const std::string& name) const;

 private:
  std::vector<std::string> lines_;
  // The text of each section line with the index of that line in lines_.
  std::vector<std::pair<std::string, int>> sections_;
  // Lookups built once per load, so that reading a value does not walk the text (a hostile
  // description may hold very many sections or lines): the first section of each lower-cased
  // section line, and per section the first line of each key.
  std::unordered_map<std::string, int> sectionLines_;
  std::unordered_map<int, std::unordered_map<std::string, int>> sectionKeys_;
};

// Blanks and control characters (every byte up to 0x20) removed at both ends.
std::string SkinTrim(const std::string& text);
// The conversion IniReadInteger applies: true and `value` set when `text` is wholly a number.
bool SkinTryStrToInt(const std::string& text, std::int32_t& value);
