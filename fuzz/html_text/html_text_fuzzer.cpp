// libFuzzer target for the HTML-to-text conversion behind the browser window, which shows pages
// the score server sent (the reply page "myhs.htm") as plain text. Whatever the page holds, the
// text must keep the conversion's contract:
//   - it is never more than twice as long as the page (a tag or a blank gives at most its own
//     length in line ends, a line end of a preformatted section becomes CR LF);
//   - its lines end with CR LF and hold neither CR nor LF themselves; no line ends with a blank
//     or a tab; there is never more than one empty line in a row, none at the start or the end;
//   - no non-breaking space (0xA0) is left: it shows as a blank;
//   - a page without '<' and '&' is only its words, each run of blanks and line ends between
//     them written as one blank.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/html_text.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsSourceBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The text of a page that holds no markup: its words joined by single blanks, non-breaking
// spaces shown as blanks, no blank or tab at the end.
std::string PlainText(const std::string& page) {
  std::string text;
  bool blank = false;
  for (char c : page) {
    if (IsSourceBlank(c)) {
      blank = true;
      continue;
    }
    if (blank && !text.empty()) text += ' ';
    blank = false;
    text += c == '\xA0' ? ' ' : c;
  }
  const std::size_t last = text.find_last_not_of(" \t");
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  const std::string text = HtmlToText(page);

  Check(text.size() <= 2 * page.size());
  Check(text.find('\xA0') == std::string::npos);
  if (!text.empty()) {
    const std::vector<std::string> lines = Lines(text);
    Check(!lines.front().empty() && !lines.back().empty());
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const std::string& line = lines[n];
      Check(line.find('\r') == std::string::npos && line.find('\n') == std::string::npos);
      Check(line.empty() || (line.back() != ' ' && line.back() != '\t'));
      if (n > 0) Check(!(line.empty() && lines[n - 1].empty()));
    }
  }

  if (page.find('<') == std::string::npos && page.find('&') == std::string::npos) Check(text == PlainText(page));
  return 0;
}
