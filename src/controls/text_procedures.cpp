/*
 * Small text helpers that return new strings and leave their arguments unchanged.
 */
#include "controls/text_procedures.h"

#include "framework/classes.h"

bool IsBlankString(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

std::string FillCharString(int count, char character) {
  return count > 0 ? std::string(static_cast<size_t>(count), character) : std::string();
}

std::string TrimText(const std::string& text) { return Trim(text); }

std::string AddTrailingBackslash(const std::string& text) {
  // The blank test must come first, since back() on an empty string is undefined; blank text still
  // gains a backslash.
  if (!IsBlankString(text) && text.back() == '\\') return text;
  return text + '\\';
}

std::string RemoveTrailingBackslash(const std::string& text) {
  if (!IsBlankString(text) && text.back() == '\\') return text.substr(0, text.size() - 1);
  return text;
}
