#include "game/feature_settings.h"

#include <windows.h>

#include <cmath>

#include "framework/record_io.h"
#include "game/data_files.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/value_ranges.h"

TFeatureSettings FeatureSettings;

namespace {

constexpr std::size_t kCarriedAt = 0;
constexpr std::size_t kAdvancedPlayAt = 8;
constexpr std::size_t kPayoutModeAt = 9;
constexpr std::size_t kShowMenuBarAt = 13;

void Debug(const std::string& text) { OutputDebugStringA(("Side settings file: " + text + "\n").c_str()); }

}  // namespace

double NormalisedCarried(double value) {
  if (!std::isfinite(value) || value < kMinFeatureCarried) return kMinFeatureCarried;
  return std::nearbyint(value);
}

std::vector<std::uint8_t> TFeatureSettings::ToBytes() const {
  RecordBuffer record(kFeatureSettingsSize);
  record.PutF64(kCarriedAt, Carried);
  record.PutU8(kAdvancedPlayAt, AdvancedPlay);
  record.PutI32(kPayoutModeAt, PayoutMode);
  record.PutU8(kShowMenuBarAt, ShowMenuBar);
  return record.Bytes();
}

bool TFeatureSettings::FromBytes(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() != kFeatureSettingsSize) return false;
  const RecordBuffer record(bytes, kFeatureSettingsSize);
  const std::int32_t payoutMode = record.GetI32(kPayoutModeAt);
  if (payoutMode < kMinPayoutMode || payoutMode > kMaxPayoutMode) return false;
  Carried = record.GetF64(kCarriedAt);
  AdvancedPlay = record.GetU8(kAdvancedPlayAt);
  PayoutMode = payoutMode;
  ShowMenuBar = record.GetU8(kShowMenuBarAt);
  return true;
}

std::string FeatureSettingsPath() { return Game.DataDir + "\\\\" + kDataFilePrefix + kFeatureSettingsName; }

bool LoadSettingsFile() {
  const std::string path = FeatureSettingsPath();
  std::vector<std::uint8_t> bytes;
  std::string error;
  bool read = false;
  switch (ReadRecordFile(path, kFeatureSettingsSize, bytes, error)) {
    case RecordFileStatus::Missing: break;
    case RecordFileStatus::Read: {
      TFeatureSettings record = FeatureSettings;
      if (record.FromBytes(bytes)) {
        record.Carried = NormalisedCarried(record.Carried);
        FeatureSettings = record;
        Game.PayoutMode = record.PayoutMode;
        Game.ShowMenuBar = record.ShowMenuBar;
        read = true;
        break;
      }
      error = "\"" + path + "\" holds a payout mode outside 1..5";
    }
      [[fallthrough]];
    case RecordFileStatus::WrongSize: {
      // Damaged: kept aside for whoever wants to look at it, and the game's own values stand.
      std::string aside;
      Debug(error + (MoveFileAside(path, aside) ? "; set aside as \"" + aside + "\"" : "; could not be set aside"));
      break;
    }
    case RecordFileStatus::Failed: Debug(error); break;
  }
  Hooks().ProcessMessages();
  return read;
}

bool SaveSettingsFile() {
  FeatureSettings.Carried = NormalisedCarried(FeatureSettings.Carried);
  FeatureSettings.PayoutMode = Game.PayoutMode;
  FeatureSettings.ShowMenuBar = Game.ShowMenuBar;
  std::string error;
  if (ReplaceFileAtomically(FeatureSettingsPath(), FeatureSettings.ToBytes(), error)) return true;
  Debug(error);
  return false;
}
