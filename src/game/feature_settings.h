// The side settings file: the feature engine's 14-byte record (`TFeatureSettings`) beside the
// profile, holding the payout mode, the menu-bar option, the statistics window's advanced-play box
// and a carried value. It is the only store of the payout mode and the menu-bar option that the
// game reads back. `TSideSettingsFileStore` is the store the feature engine reads and writes it
// through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/bonus_feature.h"

constexpr char kFeatureSettingsName[] = "GNX-ED4O9-5.txt";
constexpr std::size_t kFeatureSettingsSize = 14;
// The carried value is a whole number of at least this.
constexpr double kMinFeatureCarried = 100000;

// The 14 bytes of a record: the carried value (f64), the advanced-play byte, the payout mode
// (i32) and the menu-bar byte.
std::vector<std::uint8_t> FeatureSettingsBytes(const TFeatureSettings& record);
// What makes `bytes` no side settings record ("holds a payout mode outside 1..5"): another size
// than 14, a payout mode outside 1..5, a carried value that is not a finite number. Empty when
// they are one.
std::string FeatureSettingsProblem(const std::vector<std::uint8_t>& bytes);
// Reads 14 bytes into `record`; false (and nothing changed) when FeatureSettingsProblem finds one.
bool FeatureSettingsFromBytes(const std::vector<std::uint8_t>& bytes, TFeatureSettings& record);

// A carried value as it is stored: rounded to a whole number, at least 100,000 (also for a value
// that is not a finite number).
double NormalisedCarried(double value);

// The data folder, two backslashes, the data-file prefix and kFeatureSettingsName.
std::string FeatureSettingsPath();

// `TWexmoor.LoadSettingsFile`: when the file exists, reads it into `record` (the carried value
// normalised) and takes the payout mode and the menu-bar option into the game state. A file that
// cannot be read or that FeatureSettingsProblem refuses is damaged: it is renamed aside, never
// overwritten, the player is told once and the game keeps its values (game/damaged_record.h).
// A damaged file that cannot be renamed stays in its place: it is not read again, and no save
// replaces it in this run. True when the file was read.
bool LoadSettingsFile(TFeatureSettings& record);
// `TWexmoor.SaveSettingsFile`: rewrites the file from the record's carried value (normalised) and
// advanced-play byte and the game state's payout mode and menu-bar option. A failure, and a
// damaged file in the way, go to the debug channel and answer false.
bool SaveSettingsFile(TFeatureSettings& record);

// The feature engine's store: the file in the data folder.
class TSideSettingsFileStore final : public TSideSettingsFile {
 public:
  void Load(TWexmoor& engine) override { LoadSettingsFile(engine.Settings); }
  void Save(TWexmoor& engine) override { SaveSettingsFile(engine.Settings); }
};

// Saves the side settings file through the feature engine, when there is one.
void SaveFeatureSettings();
