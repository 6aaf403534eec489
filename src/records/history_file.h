// A history file of the data folder kept by one object (the gamble history, the win history):
// read when the object starts, set aside when it is damaged, rewritten whole at every save.
//
// A damaged file (of the wrong size, unreadable, or holding values that cannot be right) is
// renamed beside itself and never overwritten; when it cannot be renamed it stays in its place,
// is not read again and no save replaces it for the rest of the run (game/damaged_record.h). The
// player is told of each damaged file once, and of failed saves once until a save succeeds
// again, through the game hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/damaged_record.h"

class THistoryFile {
 public:
  using TWrite = std::function<bool(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error)>;

  // `what` names the history to the player ("gamble history"); `size` is its record's size.
  THistoryFile(std::string what, std::size_t size);

  // True with `bytes` when a file of the right size was read. False when there is none, or when
  // it was damaged (then set aside and told).
  bool Read(const std::string& path, std::vector<std::uint8_t>& bytes);
  // What a history does with a file whose values had problems.
  enum class TDamagedValues {
    KeptInNewHistory,  // the values that could be read go on in the new history
    NewHistoryStarted  // nothing of the damaged file is carried over
  };
  // The values read from the file had `problems`: the file is set aside and the player told what
  // became of them (nothing happens when there are none).
  void SetAsideForValues(const std::string& path, const std::vector<std::string>& problems,
                         TDamagedValues values = TDamagedValues::KeptInNewHistory);
  // Writes `bytes` through `write`, unless a damaged file stands in the way.
  bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes, const TWrite& write);
  // A damaged file could not be set aside and stays at `path`, where the history belongs.
  bool DamagedFileInPlace(const std::string& path) const { return damaged_.LeftInPlace(path); }

 private:
  std::string what_;
  std::size_t size_;
  TDamagedRecord damaged_;
  bool saveFailureReported_ = false;
};
