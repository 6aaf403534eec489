#include "game/feature_settings.h"

#include <windows.h>

#include <cmath>

#include "framework/record_io.h"
#include "game/data_files.h"
#include "game/game_state.h"
#include "game/value_ranges.h"

namespace {

void Debug(const std::string& text) { OutputDebugStringA(("Side settings file: " + text + "\n").c_str()); }

}  // namespace

std::string FeatureSettingsPath() { return Game.DataDir + "\\\\" + kDataFilePrefix + kFeatureSettingsName; }

bool LoadSettingsFile(TFeatureSettings& record) {
  const std::string path = FeatureSettingsPath();
  std::vector<std::uint8_t> bytes;
  std::string error;
  switch (ReadRecordFile(path, kFeatureSettingsSize, bytes, error)) {
    case RecordFileStatus::Missing: return false;
    case RecordFileStatus::Failed: Debug(error); return false;
    case RecordFileStatus::Read:
      if (FeatureSettingsFromBytes(bytes, record)) {
        record.CarriedValue = NormalisedCarried(record.CarriedValue);
        Game.PayoutMode = record.PayoutMode;
        Game.ShowMenuBar = record.ShowMenuBar;
        return true;
      }
      error = "\"" + path + "\" holds a payout mode outside 1..5";
      break;
    case RecordFileStatus::WrongSize: break;
  }
  // Damaged: kept aside for whoever wants to look at it, and the game's own values stand.
  std::string aside;
  Debug(error + (MoveFileAside(path, aside) ? "; set aside as \"" + aside + "\"" : "; could not be set aside"));
  return false;
}

bool SaveSettingsFile(TFeatureSettings& record) {
  record.CarriedValue = NormalisedCarried(record.CarriedValue);
  record.PayoutMode = Game.PayoutMode;
  record.ShowMenuBar = Game.ShowMenuBar;
  std::string error;
  if (ReplaceFileAtomically(FeatureSettingsPath(), FeatureSettingsBytes(record), error)) return true;
  Debug(error);
  return false;
}

void SaveFeatureSettings() {
  if (Wexmoor) Wexmoor->SaveSettingsFile();
}
