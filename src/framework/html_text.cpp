// HTML to plain text.
#include "framework/html_text.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::string Lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The word must be given in lower case, since only the text is folded.
bool StartsWithNoCase(const std::string& text, size_t at, const char* word) {
  size_t n = std::strlen(word);
  if (at + n > text.size()) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  return true;
}

// Skips a section such as <script ...> ... </script>: the position after its end tag, or the end
// of the text when it has none.
size_t SkipSection(const std::string& html, size_t from, const std::string& name) {
  std::string end = "</" + name;
  for (size_t i = from; i < html.size(); ++i) {
    if (html[i] == '<' && StartsWithNoCase(html, i, end.c_str())) {
      size_t close = html.find('>', i);
      return close == std::string::npos ? html.size() : close + 1;
    }
  }
  return html.size();
}

bool IsBreakTag(const std::string& name) {
  static const char* const names[] = {"br", "p", "div", "li", "tr", "table", "h1", "h2", "h3", "h4", "h5",
                                      "h6", "hr", "ul", "ol", "pre", "blockquote", "title", "center", "form",
                                      "dl", "dt", "dd", "body", "html"};
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

// Decodes an entity starting at '&'; the character and the length taken, or 0 when it is none.
size_t Entity(const std::string& html, size_t at, std::string& out) {
  size_t semicolon = html.find(';', at);
  // The limit keeps a distant semicolon from turning a plain '&' into an entity; the longest code
  // point, &#x10FFFF;, has its semicolon 9 places on and fits.
  if (semicolon == std::string::npos || semicolon - at > 10) return 0;
  std::string name = html.substr(at + 1, semicolon - at - 1);
  if (name.empty()) return 0;
  uint32_t code = 0;
  if (name[0] == '#') {
    bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    size_t digits = hex ? 2 : 1;
    if (digits >= name.size()) return 0;
    for (size_t i = digits; i < name.size(); ++i) {
      char c = name[i];
      int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : hex && std::isxdigit(static_cast<unsigned char>(c))
                      ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                      : -1;
      if (value < 0) return 0;
      code = code * (hex ? 16 : 10) + static_cast<uint32_t>(value);
      // Checked after each digit, so the 32-bit value cannot overflow, however many digits follow.
      // For &#x41; it goes 4, then 4 * 16 + 1 = 65, the letter A.
      if (code > 0x10FFFF) return 0;
    }
  } else {
    std::string lower = Lower(name);
    if (lower == "amp") code = '&';
    else if (lower == "lt") code = '<';
    else if (lower == "gt") code = '>';
    else if (lower == "quot") code = '"';
    else if (lower == "apos") code = '\'';
    else if (lower == "nbsp") code = ' ';
    else return 0;
  }
  if (code == 0) return 0;
  out = code > 255 ? std::string("?") : std::string(1, static_cast<char>(code));
  return semicolon - at + 1;
}

}  // namespace

std::string HtmlToText(const std::string& html) {
  std::string text;  // lines joined by '\n', blanks collapsed
  // A blank is held back until a visible character follows on the same line, so lines neither
  // start nor end with collapsed blanks.
  bool pendingBlank = false;
  int pre = 0;
  auto addChar = [&](char c) {
    if (pre == 0 && (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f')) {
      pendingBlank = true;
      return;
    }
    // In pre the CR of a CR LF is dropped, so that the pair ends one line.
    if (pre > 0 && c == '\r') return;
    if (pendingBlank && !text.empty() && text.back() != '\n') text += ' ';
    pendingBlank = false;
    text += c;
  };
  // Ends the line: once for most tags (never leaving an empty line), always for <br>, with an
  // empty line after it for paragraphs and headings.
  auto lineBreak = [&](int kind) {
    pendingBlank = false;
    if (kind == 2) {
      text += '\n';
      return;
    }
    if (!text.empty() && text.back() != '\n') text += '\n';
    // The second line end makes the empty line: after "Hi" two line ends are written, and a
    // repeated call adds nothing because both are there.
    if (kind == 1 && !text.empty() && (text.size() < 2 || text[text.size() - 2] != '\n')) text += '\n';
  };

  size_t i = 0;
  while (i < html.size()) {
    char c = html[i];
    if (c == '<') {
      // Comments are tested before tags, as a '>' inside a comment does not end it.
      if (html.compare(i, 4, "<!--") == 0) {
        size_t end = html.find("-->", i + 4);
        i = end == std::string::npos ? html.size() : end + 3;
        continue;
      }
      size_t nameStart = i + 1;
      bool closing = nameStart < html.size() && html[nameStart] == '/';
      if (closing) ++nameStart;
      bool tag = nameStart < html.size() &&
                 (std::isalpha(static_cast<unsigned char>(html[nameStart])) || html[nameStart] == '!' ||
                  html[nameStart] == '?');
      // Without a closing '>' the '<' is kept as text, and the scan goes on with the next
      // character.
      size_t close = tag ? html.find('>', i) : std::string::npos;
      if (close == std::string::npos) {
        addChar(c);
        ++i;
        continue;
      }
      size_t nameEnd = nameStart;
      while (nameEnd < close && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
      // The name ends at the first character that is no letter or digit, so a slash or attributes
      // after it are ignored; a DOCTYPE gives an empty name and is dropped.
      std::string name = Lower(html.substr(nameStart, nameEnd - nameStart));
      i = close + 1;
      if (!closing && (name == "script" || name == "style" || name == "head")) {
        i = SkipSection(html, i, name);
        continue;
      }
      // Counts nested pre tags; a stray end tag leaves the count at 0.
      if (name == "pre") pre = closing ? (pre > 0 ? pre - 1 : 0) : pre + 1;
      // The order matters: br, an opening p and closing headings are also in the IsBreakTag list
      // and would get a plain line end there.
      if (name == "br") {
        lineBreak(2);
      } else if ((name == "p" && !closing) || (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6' && closing)) {
        lineBreak(1);
      } else if (IsBreakTag(name)) {
        lineBreak(0);
      } else if (name == "td" || name == "th") {
        // A tab goes only between cells: in a row of a and b, the first cell starts a line and
        // gets none.
        if (!closing && !text.empty() && text.back() != '\n') text += '\t';
        pendingBlank = false;
      }
      continue;
    }
    if (c == '&') {
      std::string decoded;
      size_t taken = Entity(html, i, decoded);
      if (taken > 0) {
        // A decoded blank travels as 0xA0 so that addChar does not collapse it: two &nbsp; in a
        // row stay two blanks. The line pass below turns it back.
        for (char d : decoded) addChar(d == ' ' && pre == 0 ? '\xA0' : d);
        i += taken;
        continue;
      }
    }
    addChar(c);
    ++i;
  }

  // Trim the lines, keep at most one blank line in a row, end lines with CR LF.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    for (char& ch : line)
      if (ch == '\xA0') ch = ' ';
    size_t last = line.find_last_not_of(" \t");
    line = last == std::string::npos ? std::string() : line.substr(0, last + 1);
    // An empty line is kept only after a non-empty one, which also drops those at the top.
    if (!(line.empty() && (lines.empty() || lines.back().empty()))) lines.push_back(line);
    start = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string out;
  for (size_t n = 0; n < lines.size(); ++n) {
    // CR LF goes between lines, so a page without text gives an empty string.
    if (n > 0) out += "\r\n";
    out += lines[n];
  }
  return out;
}
