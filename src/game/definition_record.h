// The game definition's record: 904 bytes that name the game, its id, its feature type and the
// value of one credit. This file reads the record's fields and judges them; reading the file
// is game_definition.h's. Plain C++ without Win32, so that the fuzzer builds it natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/currency.h"

constexpr std::size_t kGameDefinitionSize = 904;

// The fields of the record that are read.
struct TGameDefinition {
  std::string Text1;  // not used by the game
  std::string Text2;  // not used by the game
  std::int32_t FeatureType = 0;
  std::int32_t Unused1 = 0;
  std::int32_t Unused2 = 0;
  std::string GameName;
  std::int32_t GameId = 0;
  Currency CreditValue;
};

// Clears the fields that are read.
void Init_GameDef(TGameDefinition& definition);

// Reads the fields of a record of `kGameDefinitionSize` bytes into `definition`. False when the
// record is damaged: another size, or a credit value that is not above 0 and below 1,000,000
// (amounts are shown as credits times it).
bool ParseGameDefinition(const std::vector<std::uint8_t>& bytes, TGameDefinition& definition);
