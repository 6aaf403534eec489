/*
 * Translates between fixed picture numbers and names, with ReelPictureName as the single source
 * for both directions. The table is in index order, so entries must not be moved.
 */
#include "game/symbols.h"

#include <windows.h>

const char* ReelPictureName(std::int32_t index) {
  static const char* const kNames[] = {
      "Left Blank", "Teddy", "Ace",  "King",  "Chocolates", "Flowers", "Scatter", "Nine",
      "Jack",       "Wildcard", "Ten", "Queen", "Eight",    "Present", "Flasher"};
  if (index >= 0 && index <= kFlasherPicture) return kNames[index];
  if (index == kQuintessaSymbol) return "Quintessa";
  if (index == kBonusheartSymbol) return "Bonusheart";
  return nullptr;
}

std::int32_t ReelPictureIndex(const std::string& name) {
  for (std::int32_t index = 0; index <= kBonusheartSymbol; ++index) {
    const char* known = ReelPictureName(index);
    // The unnamed numbers 15..20 and 22 yield nullptr and have to be skipped before the
    // comparison.
    if (known && lstrcmpiA(known, name.c_str()) == 0) return index;
  }
  return -1;
}
