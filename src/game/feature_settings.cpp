#include "game/feature_settings.h"

#include <windows.h>

#include <cmath>

#include "framework/record_io.h"
#include "game/data_files.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/value_ranges.h"

namespace {

void Debug(const std::string& text) { OutputDebugStringA(("Side settings file: " + text + "\n").c_str()); }

// A damaged file that could not be renamed: it stays the player's, and no save replaces it.
bool damagedFileInPlace = false;

// Renames the damaged file aside and tells the player what became of it.
void SetAside(const std::string& path, const std::string& problem) {
  std::string aside;
  if (MoveFileAside(path, aside)) {
    Debug(problem + "; set aside as \"" + aside + "\"");
    Hooks().ShowFileProblem("Your side settings (payout level and menu bar) were damaged (" + problem +
                            "). They have been kept as \"" + aside +
                            "\"; the payout level and the menu bar start from their defaults.");
    return;
  }
  damagedFileInPlace = true;
  Debug(problem + "; could not be set aside");
  Hooks().ShowFileProblem("Your side settings (payout level and menu bar) were damaged (" + problem +
                          ") and could not be set aside. They will not be overwritten, so a payout level or menu "
                          "bar chosen in this game will not be kept.");
}

}  // namespace

std::string FeatureSettingsPath() { return Game.DataDir + "\\\\" + kDataFilePrefix + kFeatureSettingsName; }

bool LoadSettingsFile(TFeatureSettings& record) {
  damagedFileInPlace = false;
  const std::string path = FeatureSettingsPath();
  std::vector<std::uint8_t> bytes;
  std::string error;
  switch (ReadRecordFile(path, kFeatureSettingsSize, bytes, error)) {
    case RecordFileStatus::Missing: return false;
    case RecordFileStatus::Read:
      if (FeatureSettingsFromBytes(bytes, record)) {
        record.CarriedValue = NormalisedCarried(record.CarriedValue);
        Game.PayoutMode = record.PayoutMode;
        Game.ShowMenuBar = record.ShowMenuBar;
        return true;
      }
      error = "\"" + path + "\" holds a payout mode outside 1..5";
      break;
    case RecordFileStatus::WrongSize:
    case RecordFileStatus::Failed: break;
  }
  // Kept aside for whoever wants to look at it, and the game's own values stand.
  SetAside(path, error);
  return false;
}

bool SaveSettingsFile(TFeatureSettings& record) {
  record.CarriedValue = NormalisedCarried(record.CarriedValue);
  record.PayoutMode = Game.PayoutMode;
  record.ShowMenuBar = Game.ShowMenuBar;
  if (damagedFileInPlace) {
    Debug("not saved: the damaged file is still in its place");
    return false;
  }
  std::string error;
  if (ReplaceFileAtomically(FeatureSettingsPath(), FeatureSettingsBytes(record), error)) return true;
  Debug(error);
  return false;
}

void SaveFeatureSettings() {
  if (Wexmoor) Wexmoor->SaveSettingsFile();
}
