// The record files of the data folder: their names, and reading and writing them whole through
// the Win32 file calls so that a save never leaves a half-written file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Every record file is named by this prefix and a suffix.
constexpr char kDataFilePrefix[] = "EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191";

// The data folder, a backslash, the prefix and `suffix`.
std::string DataFilePath(const std::string& suffix);
// The same name in the folder whose path is the data folder's path followed by "Z".
std::string DataFileCopyPath(const std::string& suffix);

enum class RecordFileStatus {
  Read,       // the file holds exactly the expected number of bytes, now in `bytes`
  Missing,    // there is no such file
  WrongSize,  // the file exists with another size: damaged
  Failed,     // the file exists but could not be read
};

// Reads a fixed-size record file whole. `error` describes a failure.
RecordFileStatus ReadRecordFile(const std::string& path, std::size_t expectedSize,
                                std::vector<std::uint8_t>& bytes, std::string& error);

// Writes `bytes` to a new file beside `path`, flushes it, then moves it over `path` in one step:
// either the new contents are in place or the old file is untouched. `error` describes a
// failure.
bool ReplaceFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string& error);

// Copies `source` to `target` unless `target` already exists (never overwrites).
bool CopyFileIfAbsent(const std::string& source, const std::string& target);

// Renames `path` to a free name beside it (`path` + ".damaged", ".damaged-2" ...), never
// replacing another file; `asidePath` receives the new name.
bool MoveFileAside(const std::string& path, std::string& asidePath);

// The text of a Win32 error code, with its number.
std::string SystemErrorText(unsigned long code);
