/*
 * Turns ini text into lookup tables once, then answers reads from them. Loading splits the text
 * into trimmed lines and records section lines and keys as indices into that line list; a string
 * read goes from section name to section line index, from there to the key's line, and cuts the
 * value out of it. Integer reads run on top of string reads and a strict number parser. A read
 * before loading gives the default.
 */
#include "skin/quick_ini.h"

#include "skin/skin_reader.h"

namespace {

// The -1 for a character that is no hex digit is what makes SkinTryStrToInt reject the text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string SkinTrim(const std::string& text) {
  std::size_t first = 0;
  // The casts matter where char is signed: bytes from 0x80 up would be negative there, compare
  // below the blank and be trimmed away.
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

// Trailing blanks make the conversion fail, and `value` is written only on success.
bool SkinTryStrToInt(const std::string& text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // A lone sign or prefix, such as "-" or "$", ends here, as does empty text.
  if (i >= text.size()) return false;

  // Hexadecimal numbers take all 32 bits ($FFFFFFFF is -1); decimal ones must fit the range.
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    // Checking after each digit keeps the 64-bit magnitude from wrapping, however long the text
    // is.
    if (magnitude > limit) return false;
  }
  // Negation is done unsigned, so "-2147483648" works: magnitude 0x80000000 keeps the low 32 bits
  // 0x80000000, the smallest int32.
  const auto bits = static_cast<std::uint32_t>(negative ? (0 - magnitude) : magnitude);
  value = static_cast<std::int32_t>(bits);
  return true;
}

void TQuickIni::IniLoadFromText(const std::string& text) {
  // All four containers are cleared together because the other three hold indices into lines_.
  lines_.clear();
  sections_.clear();
  sectionLines_.clear();
  sectionKeys_.clear();
  std::size_t start = 0;
  int currentSection = -1;
  // Running i up to text.size() itself closes a last line that has no line break.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    const std::string line = SkinTrim(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
    if (line.empty() || line[0] == ';') continue;
    lines_.push_back(line);
    const int index = static_cast<int>(lines_.size()) - 1;
    if (line.front() == '[' && line.back() == ']') {
      sections_.emplace_back(line, index);
      currentSection = index;
      // emplace keeps an existing entry, so the first section of a name wins. A repeated section
      // still becomes current, and its keys go under its own index, where a lookup by name doesn't
      // reach them.
      sectionLines_.emplace(SkinLowerCase(line), index);
    } else if (currentSection >= 0) {
      sectionKeys_[currentSection].emplace(IniKeyName(line), index);
    }
  }
}

void TQuickIni::IniLoadFromBytes(const std::uint8_t* data, std::size_t length) {
  if (!data) return;
  IniLoadFromText(std::string(reinterpret_cast<const char*>(data), length));
}

// A section that occurs twice in the text is listed twice.
std::vector<std::string> TQuickIni::IniReadSectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const auto& section : sections_) {
    std::string name = SkinTrim(section.first);
    name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string();
    names.push_back(SkinTrim(name));
  }
  return names;
}

std::string TQuickIni::IniKeyName(const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return std::string();
  return SkinLowerCase(SkinTrim(line.substr(0, equals)));
}

// `key` must already be lower-cased, since it is compared with the lower-cased name. The first "="
// splits the line, so "a=b=c" gives "b=c".
std::string TQuickIni::IniKeyValue(const std::string& line, const std::string& key) {
  if (IniKeyName(line) != key) return std::string();
  return SkinTrim(line.substr(line.find('=') + 1));
}

bool TQuickIni::IniIsSectionLine(const std::string& line) {
  const std::string trimmed = SkinTrim(line);
  return !trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']';
}

int TQuickIni::IniFindSection(const std::string& name) const {
  // The map is keyed by whole section lines, hence the brackets around the name.
  const auto found = sectionLines_.find(SkinLowerCase("[" + name + "]"));
  return found == sectionLines_.end() ? -1 : found->second;
}

std::string TQuickIni::IniReadString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
  if (lines_.empty()) return defaultValue;
  const int sectionLine = IniFindSection(section);
  if (sectionLine < 0) return defaultValue;
  const auto keys = sectionKeys_.find(sectionLine);
  // A section without key lines has no entry, because the loader creates one only at the section's
  // first key.
  if (keys == sectionKeys_.end()) return defaultValue;
  const std::string wanted = SkinLowerCase(key);
  const auto line = keys->second.find(wanted);
  if (line == keys->second.end()) return defaultValue;
  // The first line of the key decides, even when its value is empty.
  const std::string value = IniKeyValue(lines_[static_cast<std::size_t>(line->second)], wanted);
  return value.empty() ? defaultValue : value;
}

std::int32_t TQuickIni::IniReadInteger(const std::string& section, const std::string& key,
                                       std::int32_t defaultValue) const {
  // The empty default makes a missing key fail the conversion below, so it ends in defaultValue
  // just as malformed text does.
  std::string text = IniReadString(section, key, std::string());
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text = "$" + text.substr(2);
  }
  std::int32_t value = 0;
  return SkinTryStrToInt(text, value) ? value : defaultValue;
}
