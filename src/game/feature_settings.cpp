/*
 * Moves the side settings between their file, the engine's record and the game state. Loading
 * reads and checks the bytes before the record or the game state changes; saving goes the other
 * way and takes the payout mode and menu bar from the game state. Both ask `damagedFile` first,
 * which remembers a damaged file that could not be moved.
 */
#include "game/feature_settings.h"

#include <windows.h>

#include <cmath>

#include "framework/record_io.h"
#include "game/damaged_record.h"
#include "game/data_files.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/value_ranges.h"

namespace {

void Debug(const std::string& text) { OutputDebugStringA(("Side settings file: " + text + "\n").c_str()); }

TDamagedRecord damagedFile({"Your side settings (payout level and menu bar)", true,
                            "a payout level or menu bar chosen in this game will not be kept."});

}  // namespace

std::string FeatureSettingsPath() { return Game.DataDir + "\\\\" + kDataFilePrefix + kFeatureSettingsName; }

bool LoadSettingsFile(TFeatureSettings& record) {
  const std::string path = FeatureSettingsPath();
  // A damaged file left in its place was told when it was found; the game's values stand.
  if (damagedFile.LeftInPlace(path)) return false;
  std::vector<std::uint8_t> bytes;
  std::string error;
  switch (ReadRecordFile(path, kFeatureSettingsSize, bytes, error)) {
    case RecordFileStatus::Missing: return false;
    case RecordFileStatus::Read: {
      const std::string problem = FeatureSettingsProblem(bytes);
      if (problem.empty() && FeatureSettingsFromBytes(bytes, record)) {
        record.CarriedValue = NormalisedCarried(record.CarriedValue);
        // Assigned directly, because the setters in TGameOptions would also call
        // SaveFeatureSettings while the file is still being loaded.
        Game.PayoutMode = record.PayoutMode;
        Game.ShowMenuBar = record.ShowMenuBar;
        return true;
      }
      error = "\"" + path + "\" " + problem;
      break;
    }
    case RecordFileStatus::WrongSize:
    case RecordFileStatus::Failed: break;
  }
  // Kept aside for whoever wants to look at it, and the game's own values stand.
  Debug(error);
  // Only damage gets here: a missing file has already returned false without a message.
  damagedFile.SetFileAside(path, {"were damaged (" + error + ")", "; the payout level and the menu bar start from their defaults."});
  return false;
}

bool SaveSettingsFile(TFeatureSettings& record) {
  record.CarriedValue = NormalisedCarried(record.CarriedValue);
  // The game state wins over the record's own copies, so changing only the record's payout mode or
  // menu bar has no effect on the file.
  record.PayoutMode = Game.PayoutMode;
  record.ShowMenuBar = Game.ShowMenuBar;
  const std::string path = FeatureSettingsPath();
  if (damagedFile.RefusesSave(path)) return false;
  std::string error;
  if (ReplaceFileAtomically(path, FeatureSettingsBytes(record), error)) return true;
  Debug(error);
  return false;
}

void SaveFeatureSettings() {
  if (Wexmoor) Wexmoor->SaveSettingsFile();
}
