#include "game/feature_settings.h"

#include <cmath>

#include "framework/record_io.h"
#include "game/value_ranges.h"

namespace {

constexpr std::size_t kCarriedAt = 0;
constexpr std::size_t kAdvancedPlayAt = 8;
constexpr std::size_t kPayoutModeAt = 9;
constexpr std::size_t kShowMenuBarAt = 13;

}  // namespace

double NormalisedCarried(double value) {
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

bool FeatureSettingsFromBytes(const std::vector<std::uint8_t>& bytes, TFeatureSettings& record) {
  if (bytes.size() != kFeatureSettingsSize) return false;
  const RecordBuffer stored(bytes, kFeatureSettingsSize);
  const std::int32_t payoutMode = stored.GetI32(kPayoutModeAt);
  if (payoutMode < kMinPayoutMode || payoutMode > kMaxPayoutMode) return false;
  record.CarriedValue = stored.GetF64(kCarriedAt);
  record.AdvancedPlay = stored.GetU8(kAdvancedPlayAt);
  record.PayoutMode = payoutMode;
  record.ShowMenuBar = stored.GetU8(kShowMenuBarAt);
  return true;
}
