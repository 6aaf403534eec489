/*
 * Reads up to three decimal numbers from skin text by collecting digits into a run and storing
 * that run at the next separator.
 */
#include "skin/skin_colour.h"

#include "skin/quick_ini.h"

namespace {

bool TryRunValue(const std::string& run, std::uint32_t& value) {
  std::int32_t number = 0;
  if (!SkinTryStrToInt(run, number)) return false;
  value = static_cast<std::uint32_t>(number);
  return true;
}

}  // namespace

TSkinColour ParseColour(const std::string& text) {
  const std::string trimmed = SkinTrim(text);
  std::uint32_t values[3] = {0, 0, 0};
  int stored = 0;
  std::string run;
  for (const char c : trimmed) {
    if (c >= '0' && c <= '9') {
      run += c;
      continue;
    }
    // Adjacent separators count as one: in "255, 0" the comma closes the run and the blank finds
    // nothing to store.
    if (run.empty()) continue;
    if (stored >= 3) {
      run.clear();
    } else if (TryRunValue(run, values[stored])) {
      ++stored;
      run.clear();
    }
  }
  if (!run.empty() && stored == 2) TryRunValue(run, values[2]);
  return SkinRGB(values[0], values[1], values[2]);
}

TSkinColour ParseColourDefault(const std::string& text, TSkinColour defaultColour) {
  return text.empty() ? defaultColour : ParseColour(text);
}
