// The game-definition file: one 904-byte record in the data folder that names the game, its
// id, its feature type and the value of one credit. The game only reads it.
#pragma once

#include "game/definition_record.h"

constexpr char kGameDefinitionSuffix[] = "-gres.txt";

// Reads the definition file of the data folder and copies its feature type, game name, game id
// and credit value into the game state. False when the file is missing, unreadable, of the
// wrong size or holds a credit value the game cannot use (damaged); the state is then left as
// it was.
bool Read_GameDef();
