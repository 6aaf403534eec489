// libFuzzer target for the game's small stored records read from outside: the side settings
// file (`LoadSettingsFile` reads it through `FeatureSettingsFromBytes`), the settings record of
// the registry (`TCommonData::FromBytes`) and the jackpot's poll stamp of the registry
// (`ReadPollStamp` reads it through `DecodePollStamp`). The first input byte chooses the reader,
// the rest is the stored value:
//   0  the side settings file, any size: only 14 bytes with a payout mode of 1..5 and a carried
//      value that is a finite number are taken, and then give back exactly those bytes; anything
//      else is named a problem and leaves the record as it was. The carried value as stored is a
//      whole number of at least 100,000.
//   1  the settings record, cut or padded to its 41 bytes: it is refused exactly when its name's
//      length byte passes 30; the player name is at most 30 characters, and the record written
//      back reads again as the same record.
//   2  the poll stamp, any size: only 8 bytes are a stamp, and they give back exactly those
//      bytes; this game's own stamp and a stamp whose tick is not a number never block a poll.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/common_data.h"
#include "game/feature_settings.h"
#include "records/poll_stamp.h"

namespace {

constexpr std::int32_t kOurGameId = 36;

void SideSettings(const std::vector<std::uint8_t>& bytes) {
  const TFeatureSettings before{123456.5, 9, 3, 7};
  TFeatureSettings record = before;
  const bool refused = !FeatureSettingsProblem(bytes).empty();
  if (!FeatureSettingsFromBytes(bytes, record)) {
    if (!refused) std::abort();
    if (std::memcmp(&record.CarriedValue, &before.CarriedValue, sizeof(double)) != 0 ||
        record.AdvancedPlay != before.AdvancedPlay || record.PayoutMode != before.PayoutMode ||
        record.ShowMenuBar != before.ShowMenuBar)
      std::abort();
    return;
  }
  if (refused || bytes.size() != kFeatureSettingsSize || record.PayoutMode < 1 || record.PayoutMode > 5 ||
      !std::isfinite(record.CarriedValue))
    std::abort();
  if (FeatureSettingsBytes(record) != bytes) std::abort();
  const double carried = NormalisedCarried(record.CarriedValue);
  if (!std::isfinite(carried) || carried < kMinFeatureCarried || carried != std::nearbyint(carried)) std::abort();
  if (NormalisedCarried(carried) != carried) std::abort();
}

void SettingsRecord(std::vector<std::uint8_t> bytes) {
  bytes.resize(kSettingsSize);
  if (SettingsRecordProblem(bytes).empty() != (bytes[1] <= 30)) std::abort();
  const TCommonData record(bytes.data());
  if (record.StatsPlayerName.size() > 30) std::abort();
  const std::string stored = record.ToBytes();
  if (stored.size() != kSettingsSize) std::abort();
  const TCommonData again(reinterpret_cast<const std::uint8_t*>(stored.data()));
  if (again.ToBytes() != stored) std::abort();
  // Every flag byte and the name's characters come back where they were.
  const std::size_t length = bytes[1] > 30 ? 30 : bytes[1];
  if (static_cast<std::uint8_t>(stored[1]) != length ||
      std::memcmp(stored.data() + 2, bytes.data() + 2, length) != 0 ||
      static_cast<std::uint8_t>(stored[0]) != bytes[0] ||
      std::memcmp(stored.data() + 32, bytes.data() + 32, kSettingsSize - 32) != 0)
    std::abort();
}

void PollStamp(const std::vector<std::uint8_t>& bytes) {
  TPollStamp stamp{kOurGameId + 1, 17.0f};
  if (!DecodePollStamp(bytes.data(), bytes.size(), stamp)) {
    if (bytes.size() == 8 || stamp.GameId != kOurGameId + 1 || stamp.Tick != 17.0f) std::abort();
    return;
  }
  if (bytes.size() != 8) std::abort();
  const std::array<std::uint8_t, 8> again = EncodePollStamp(stamp);
  if (std::memcmp(again.data(), bytes.data(), 8) != 0) std::abort();
  for (const float now : {0.0f, 1e9f, stamp.Tick, stamp.Tick + 30000.0f}) {
    const bool allowed = StampAllowsPoll(stamp, now, kOurGameId);
    if (!allowed && (stamp.GameId == kOurGameId || !std::isfinite(stamp.Tick))) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::uint8_t> rest(data + 1, data + size);
  switch (data[0] % 3) {
    case 0: SideSettings(rest); break;
    case 1: SettingsRecord(rest); break;
    case 2: PollStamp(rest); break;
  }
  return 0;
}
