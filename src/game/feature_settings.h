// The side settings file (`TFeatureSettings`): 14 bytes beside the profile that hold the payout
// mode, the menu-bar option, the statistics window's advanced-play box and a carried value. It is
// the only store of the payout mode and the menu-bar option that the game reads back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr char kFeatureSettingsName[] = "GNX-ED4O9-5.txt";
constexpr std::size_t kFeatureSettingsSize = 14;
// The carried value is a whole number of at least this.
constexpr double kMinFeatureCarried = 100000;

struct TFeatureSettings {
  double Carried = kMinFeatureCarried;  // offset 0: nothing else uses it, kept as found
  std::uint8_t AdvancedPlay = 0;        // offset 8: the statistics window's `CheckAdvancedPlay`
  std::int32_t PayoutMode = 4;          // offset 9
  std::uint8_t ShowMenuBar = 0;         // offset 13

  std::vector<std::uint8_t> ToBytes() const;
  // Reads the 14 bytes; false (and nothing changed) when they hold a payout mode outside 1..5.
  bool FromBytes(const std::vector<std::uint8_t>& bytes);
};

// A carried value as it is stored: rounded to a whole number, at least 100,000 (also for a value
// that is not a finite number).
double NormalisedCarried(double value);

// The feature engine's copy of the record.
extern TFeatureSettings FeatureSettings;

// The data folder, two backslashes, the data-file prefix and kFeatureSettingsName.
std::string FeatureSettingsPath();

// `TWexmoor.LoadSettingsFile`: when the file exists, reads it into FeatureSettings (the carried
// value normalised) and takes the payout mode and the menu-bar option into the game state; then
// lets pending messages run. A file of the wrong size or with a payout mode outside 1..5 is
// damaged: it is renamed aside (never overwritten) and the game keeps its values. True when the
// file was read.
bool LoadSettingsFile();
// `TWexmoor.SaveSettingsFile`: rewrites the file from the carried value, the advanced-play byte,
// and the game state's payout mode and menu-bar option. A failure goes to the debug channel and
// answers false.
bool SaveSettingsFile();
