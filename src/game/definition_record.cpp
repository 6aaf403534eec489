/*
 * Checks a game definition record and takes its fields at fixed byte offsets. The size is checked
 * first, then the fields go into a local definition, and the credit value decides whether the
 * caller gets it.
 */
#include "game/definition_record.h"

#include "framework/record_io.h"

namespace {

constexpr std::size_t kText1At = 0;
constexpr std::size_t kText2At = 101;
// A short string takes a length byte plus its capacity: the text before this starts at 101 and
// takes 191 bytes, so it ends at 292.
constexpr std::size_t kFeatureTypeAt = 292;
constexpr std::size_t kUnused1At = 296;
constexpr std::size_t kUnused2At = 300;
constexpr std::size_t kGameNameAt = 304;
constexpr std::size_t kGameIdAt = 608;
constexpr std::size_t kCreditValueAt = 616;

// A currency holds four decimal places: 1,000,000 credits' worth in its scaled form.
constexpr std::int64_t kCreditValueLimit = std::int64_t{1000000} * 10000;

}  // namespace

void Init_GameDef(TGameDefinition& definition) { definition = TGameDefinition(); }

bool ParseGameDefinition(const std::vector<std::uint8_t>& bytes, TGameDefinition& definition) {
  if (bytes.size() != kGameDefinitionSize) return false;
  const RecordBuffer record(bytes, kGameDefinitionSize);
  TGameDefinition read;
  read.Text1 = record.GetShortString(kText1At, 100);
  read.Text2 = record.GetShortString(kText2At, 190);
  read.FeatureType = record.GetI32(kFeatureTypeAt);
  read.Unused1 = record.GetI32(kUnused1At);
  read.Unused2 = record.GetI32(kUnused2At);
  read.GameName = record.GetShortString(kGameNameAt, 100);
  read.GameId = record.GetI32(kGameIdAt);
  read.CreditValue = record.GetCurrency(kCreditValueAt);
  // A value of 0.01 is stored as 100 and passes; 1,000,000 is stored as 10,000,000,000 and is
  // refused.
  if (read.CreditValue.scaled <= 0 || read.CreditValue.scaled >= kCreditValueLimit) return false;
  definition = read;
  return true;
}
