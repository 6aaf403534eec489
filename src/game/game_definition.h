// The game-definition file: one 904-byte record in the data folder that names the game, its
// id, its feature type and the value of one credit. The game only reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/currency.h"

constexpr char kGameDefinitionSuffix[] = "-gres.txt";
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

// Reads the definition file of the data folder and copies its feature type, game name, game id
// and credit value into the game state. False when the file is missing, unreadable or of the
// wrong size (damaged); the state is then left as it was.
bool Read_GameDef();
