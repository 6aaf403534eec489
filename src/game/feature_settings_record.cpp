/*
 * Turns the side settings record into its 14 bytes and back. FeatureSettingsProblem holds the
 * rules for stored bytes, and FeatureSettingsFromBytes runs it before it touches the record, so
 * the two cannot disagree.
 */
#include "game/feature_settings.h"

#include <cmath>

#include "framework/record_io.h"
#include "game/value_ranges.h"

namespace {

constexpr std::size_t kCarriedAt = 0;
constexpr std::size_t kAdvancedPlayAt = 8;
// The fields are packed without padding: 8 bytes, then 1, puts this at 9, and its 4 bytes put the
// menu-bar byte at 13, the last of 14.
constexpr std::size_t kPayoutModeAt = 9;
constexpr std::size_t kShowMenuBarAt = 13;

}  // namespace

double NormalisedCarried(double value) {
  // The finite test also catches NaN, which would pass the comparison. A value of 99,999.6 becomes
  // 100,000 because the limit is applied before rounding.
  if (!std::isfinite(value) || value < kMinFeatureCarried) return kMinFeatureCarried;
  return std::nearbyint(value);
}

std::vector<std::uint8_t> FeatureSettingsBytes(const TFeatureSettings& record) {
  RecordBuffer bytes(kFeatureSettingsSize);
  bytes.PutF64(kCarriedAt, record.CarriedValue);
  bytes.PutU8(kAdvancedPlayAt, record.AdvancedPlay);
  bytes.PutI32(kPayoutModeAt, record.PayoutMode);
  bytes.PutU8(kShowMenuBarAt, record.ShowMenuBar);
  return bytes.Bytes();
}

std::string FeatureSettingsProblem(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() != kFeatureSettingsSize)
    return "holds " + std::to_string(bytes.size()) + " bytes instead of " + std::to_string(kFeatureSettingsSize);
  const RecordBuffer stored(bytes, kFeatureSettingsSize);
  const std::int32_t payoutMode = stored.GetI32(kPayoutModeAt);
  if (payoutMode < kMinPayoutMode || payoutMode > kMaxPayoutMode) return "holds a payout mode outside 1..5";
  // Only the game writes this value, always as a whole number: anything else is not its file.
  if (!std::isfinite(stored.GetF64(kCarriedAt))) return "holds a carried value that is not a finite number";
  return std::string();
}

bool FeatureSettingsFromBytes(const std::vector<std::uint8_t>& bytes, TFeatureSettings& record) {
  if (!FeatureSettingsProblem(bytes).empty()) return false;
  const RecordBuffer stored(bytes, kFeatureSettingsSize);
  record.CarriedValue = stored.GetF64(kCarriedAt);
  // The two flag bytes are taken as stored. A carried value below the minimum is no problem here
  // either; LoadSettingsFile raises it afterwards.
  record.AdvancedPlay = stored.GetU8(kAdvancedPlayAt);
  record.PayoutMode = stored.GetI32(kPayoutModeAt);
  record.ShowMenuBar = stored.GetU8(kShowMenuBarAt);
  return true;
}
