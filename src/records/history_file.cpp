#include "records/history_file.h"

#include "game/data_files.h"
#include "game/game_hooks.h"

namespace {

// The first few problems of a damaged file, for the player's message.
std::string DescribeProblems(const std::vector<std::string>& problems) {
  std::string text;
  const std::size_t shown = problems.size() < 3 ? problems.size() : 3;
  for (std::size_t i = 0; i < shown; ++i) text += (i ? "; " : "") + problems[i];
  if (problems.size() > shown) text += " and " + std::to_string(problems.size() - shown) + " more";
  return text;
}

}  // namespace

bool THistoryFile::Read(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::string error;
  switch (ReadRecordFile(path, size_, bytes, error)) {
    case RecordFileStatus::Read: return true;
    case RecordFileStatus::Missing: return false;
    case RecordFileStatus::WrongSize:
    case RecordFileStatus::Failed: break;
  }
  SetAside(path, "was damaged (" + error + ")", "\" and a new history has been started.");
  return false;
}

void THistoryFile::SetAsideForValues(const std::string& path, const std::vector<std::string>& problems,
                                     TDamagedValues values) {
  if (problems.empty()) return;
  SetAside(path, "held values that cannot be right (" + DescribeProblems(problems) + ")",
           values == TDamagedValues::KeptInNewHistory ? "\"; the values that could be read are kept in a new history."
                                                      : "\" and a new history has been started.");
}

void THistoryFile::SetAside(const std::string& path, const std::string& why, const std::string& kept) {
  std::string aside;
  if (MoveFileAside(path, aside)) {
    Hooks().ShowFileProblem("Your " + what_ + " " + why + ". It has been kept as \"" + aside + kept);
    return;
  }
  damagedFileInPlace_ = true;
  Hooks().ShowFileProblem("Your " + what_ + " " + why + " and could not be set aside. It will not be overwritten, so the " +
                          what_ + " of this game will not be saved.");
}

bool THistoryFile::Save(const std::string& path, const std::vector<std::uint8_t>& bytes, const TWrite& write) {
  std::string error;
  if (damagedFileInPlace_) {
    error = "The damaged history file is still in its place";
  } else if (write(path, bytes, error)) {
    saveFailureReported_ = false;
    return true;
  }
  if (!saveFailureReported_) {
    saveFailureReported_ = true;
    Hooks().ShowFileProblem("Your " + what_ + " could not be saved. " + error + ". The last saved history has been kept.");
  }
  return false;
}
