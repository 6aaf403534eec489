// Small text and path-text procedures of the control library. Texts are 8-bit strings.
#pragma once

#include <string>

// True for the empty text and for a text of blanks (character 32) only; tabs are not blanks.
bool IsBlankString(const std::string& text);
// Count copies of the character; empty for a count of 0 or less.
std::string FillCharString(int count, char character);
// The text without leading and trailing blanks and control characters.
std::string TrimText(const std::string& text);
// Appends a backslash unless the text is non-blank and already ends in one ("" gives "\").
std::string AddTrailingBackslash(const std::string& text);
// Drops a final backslash of a non-blank text ("\" gives ""); other texts stay unchanged.
std::string RemoveTrailingBackslash(const std::string& text);
