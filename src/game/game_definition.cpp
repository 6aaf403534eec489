#include "game/game_definition.h"

#include <vector>

#include "framework/record_io.h"
#include "game/data_files.h"
#include "game/game_state.h"

namespace {

constexpr std::size_t kText1At = 0;
constexpr std::size_t kText2At = 101;
constexpr std::size_t kFeatureTypeAt = 292;
constexpr std::size_t kUnused1At = 296;
constexpr std::size_t kUnused2At = 300;
constexpr std::size_t kGameNameAt = 304;
constexpr std::size_t kGameIdAt = 608;
constexpr std::size_t kCreditValueAt = 616;

}  // namespace

void Init_GameDef(TGameDefinition& definition) { definition = TGameDefinition(); }

bool Read_GameDef() {
  TGameDefinition definition;
  Init_GameDef(definition);

  std::vector<std::uint8_t> bytes;
  std::string error;
  if (ReadRecordFile(DataFilePath(kGameDefinitionSuffix), kGameDefinitionSize, bytes, error) !=
      RecordFileStatus::Read) {
    return false;
  }
  const RecordBuffer record(std::move(bytes), kGameDefinitionSize);
  definition.Text1 = record.GetShortString(kText1At, 100);
  definition.Text2 = record.GetShortString(kText2At, 190);
  definition.FeatureType = record.GetI32(kFeatureTypeAt);
  definition.Unused1 = record.GetI32(kUnused1At);
  definition.Unused2 = record.GetI32(kUnused2At);
  definition.GameName = record.GetShortString(kGameNameAt, 100);
  definition.GameId = record.GetI32(kGameIdAt);
  definition.CreditValue = record.GetCurrency(kCreditValueAt);

  Game.FeatureType = definition.FeatureType;
  Game.GameName = definition.GameName;
  Game.GameId = definition.GameId;
  Game.CreditValue = definition.CreditValue;
  return true;
}
