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

constexpr char kNewHistoryStarted[] = " and a new history has been started.";

}  // namespace

THistoryFile::THistoryFile(std::string what, std::size_t size)
    : what_(std::move(what)),
      size_(size),
      damaged_({"Your " + what_, false, "the " + what_ + " of this game will not be saved."}) {}

bool THistoryFile::Read(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // Left in its place when it was found: told then, and not taken now either.
  if (damaged_.LeftInPlace(path)) return false;
  std::string error;
  switch (ReadRecordFile(path, size_, bytes, error)) {
    case RecordFileStatus::Read: return true;
    case RecordFileStatus::Missing: return false;
    case RecordFileStatus::WrongSize:
    case RecordFileStatus::Failed: break;
  }
  damaged_.SetFileAside(path, {"was damaged (" + error + ")", kNewHistoryStarted});
  return false;
}

void THistoryFile::SetAsideForValues(const std::string& path, const std::vector<std::string>& problems,
                                     TDamagedValues values) {
  if (problems.empty()) return;
  damaged_.SetFileAside(path, {"held values that cannot be right (" + DescribeProblems(problems) + ")",
                               values == TDamagedValues::KeptInNewHistory
                                   ? "; the values that could be read are kept in a new history."
                                   : kNewHistoryStarted});
}

bool THistoryFile::Save(const std::string& path, const std::vector<std::uint8_t>& bytes, const TWrite& write) {
  // The message of a file left in place says already that this game's history is not saved.
  if (damaged_.RefusesSave(path)) return false;
  std::string error;
  if (write(path, bytes, error)) {
    saveFailureReported_ = false;
    return true;
  }
  if (!saveFailureReported_) {
    saveFailureReported_ = true;
    Hooks().ShowFileProblem("Your " + what_ + " could not be saved. " + error + ". The last saved history has been kept.");
  }
  return false;
}
