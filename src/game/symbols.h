// The thirteen reel symbols and the other fixed pictures of the reel image list. A symbol's
// number is also the index of its picture in that list.
#pragma once

#include <cstdint>
#include <string>

constexpr std::int32_t kFirstSymbol = 1;
constexpr std::int32_t kLastSymbol = 13;
constexpr std::int32_t kSymbolCount = 13;

constexpr std::int32_t kTeddy = 1;
constexpr std::int32_t kAce = 2;
constexpr std::int32_t kKing = 3;
constexpr std::int32_t kChocolates = 4;
constexpr std::int32_t kFlowers = 5;
constexpr std::int32_t kScatter = 6;  // pays anywhere and starts the bonus feature
constexpr std::int32_t kNine = 7;
constexpr std::int32_t kJack = 8;
constexpr std::int32_t kWildcard = 9;  // substitutes on paylines
constexpr std::int32_t kTen = 10;
constexpr std::int32_t kQueen = 11;
constexpr std::int32_t kEight = 12;
constexpr std::int32_t kPresent = 13;

// Pictures around the symbols in the reel image list.
constexpr std::int32_t kLeftBlankPicture = 0;   // an empty cell
constexpr std::int32_t kFlasherPicture = 14;    // frame drawn over winning cells
constexpr std::int32_t kQuintessaSymbol = 21;   // placed on strips in the second feature stage
constexpr std::int32_t kBonusheartSymbol = 23;  // prize cell of the first and second stages

inline bool IsSymbol(std::int32_t value) { return value >= kFirstSymbol && value <= kLastSymbol; }

// The name of the picture at `index` of the reel image list ("Teddy", "Flasher" ...), or nullptr
// for an index that has no fixed picture.
const char* ReelPictureName(std::int32_t index);
// The index of a fixed picture of the reel image list by its name (case ignored), -1 for a name
// that has no fixed place.
std::int32_t ReelPictureIndex(const std::string& name);
