#include "game/symbols.h"

const char* ReelPictureName(std::int32_t index) {
  static const char* const kNames[] = {
      "Left Blank", "Teddy", "Ace",  "King",  "Chocolates", "Flowers", "Scatter", "Nine",
      "Jack",       "Wildcard", "Ten", "Queen", "Eight",    "Present", "Flasher"};
  if (index >= 0 && index <= kFlasherPicture) return kNames[index];
  if (index == kQuintessaSymbol) return "Quintessa";
  if (index == kBonusheartSymbol) return "Bonusheart";
  return nullptr;
}
