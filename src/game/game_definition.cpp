/*
 * Loads the game definition into a local record and copies four of its fields to the game state
 * only after both the read and the parse have succeeded, so a failure changes nothing.
 */
#include "game/game_definition.h"

#include <vector>

#include "game/data_files.h"
#include "game/game_state.h"

bool Read_GameDef() {
  TGameDefinition definition;
  Init_GameDef(definition);

  std::vector<std::uint8_t> bytes;
  std::string error;
  if (ReadRecordFile(DataFilePath(kGameDefinitionSuffix), kGameDefinitionSize, bytes, error) !=
      RecordFileStatus::Read) {
    return false;
  }
  if (!ParseGameDefinition(bytes, definition)) return false;

  Game.FeatureType = definition.FeatureType;
  Game.GameName = definition.GameName;
  Game.GameId = definition.GameId;
  Game.CreditValue = definition.CreditValue;
  return true;
}
