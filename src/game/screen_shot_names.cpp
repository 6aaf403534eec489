/*
 * Builds the file name, folder and caption of a screen capture from the global game state as it is
 * at the call, so the results change as the game goes on.
 */
#include "game/screen_shot_names.h"

#include <cstring>

#include "framework/format.h"
#include "game/game_state.h"

std::string SafeFileNamePart(const std::string& text) {
  std::string safe = text;
  for (char& c : safe) {
    // The cast keeps bytes above 127, negative where char is signed, from passing as control
    // characters.
    if (static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c) != nullptr) c = '_';
  }
  // Walks back from the end and stops at the first other character: "Reel. ." becomes "Reel___",
  // while dots further in stay.
  for (std::size_t i = safe.size(); i > 0 && (safe[i - 1] == '.' || safe[i - 1] == ' '); --i) safe[i - 1] = '_';
  return safe;
}

std::string ScreenShotFileName() {
  std::string name = "S_" + SafeFileNamePart(Game.GameName) + "_" + std::to_string(Game.GamesPlayed);
  if (Game.FeatureActive) name += "F" + std::to_string(Game.FreeGamesLeft);
  return name + ".jpg";
}

std::string ScreenShotFolderPath() { return Game.DataDir + "\\" + kScreenShotFolder; }

std::string ScreenShotPath() { return ScreenShotFolderPath() + "\\" + ScreenShotFileName(); }

std::string ScreenShotLine(double win) {
  std::string line = "Screenshot of " + Game.GameName + " after " + std::to_string(Game.GamesPlayed) +
                     " spins. Win from spin was " + FloatToStr(win) + " credits. ";
  if (Game.FeatureActive) line += "(Feature was current)";
  return line;
}
