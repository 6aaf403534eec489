/*
 * Builds the paths of the data files and reads, replaces, copies and sets them aside through the
 * Windows file functions. Failures come back as results, in reading and replacing with a text that
 * names the file and the system's error. Replacement writes a complete second file before the old
 * one is touched, so a failed write leaves the old contents in place.
 */
#include "game/data_files.h"

#include <windows.h>

#include "framework/scope_guards.h"
#include "game/game_state.h"

namespace {

std::string Describe(const std::string& what, const std::string& path, DWORD code) {
  return what + " \"" + path + "\": " + SystemErrorText(code);
}

bool WriteAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t left = bytes.size() - done;
    // One call takes a 32-bit count, so larger data goes out in pieces of at most 1 GiB.
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD written = 0;
    // A call that succeeds but writes nothing counts as a failure, since the loop would otherwise
    // never end.
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// Renames the open file `file` to `target`, replacing a file of that name.
bool RenameOpenFile(HANDLE file, const std::string& target) {
  // The -1 makes the length include the closing zero: C:\\a gives 5.
  const int length = MultiByteToWideChar(CP_ACP, 0, target.c_str(), -1, nullptr, 0);
  if (length <= 0) return false;
  std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + static_cast<std::size_t>(length) * sizeof(WCHAR));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  // The name's length is in bytes and leaves out the closing zero: for a length of 5 it is 4 * 2 =
  // 8.
  rename->FileNameLength = static_cast<DWORD>((length - 1) * sizeof(WCHAR));
  MultiByteToWideChar(CP_ACP, 0, target.c_str(), -1, rename->FileName, length);
  return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != FALSE;
}

}  // namespace

std::string DataFilePath(const std::string& suffix) {
  return Game.DataDir + "\\" + kDataFilePrefix + suffix;
}

std::string DataFileCopyPath(const std::string& suffix) {
  // The Z joins the folder's own name, so the copies lie in a sibling folder: C:\\Data gives
  // C:\\DataZ.
  return Game.DataDir + "Z\\" + kDataFilePrefix + suffix;
}

std::string SystemErrorText(unsigned long code) {
  char buffer[512] = {};
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                     buffer, sizeof buffer, nullptr);
  std::string text(buffer, length);
  // System messages end in a full stop and a line break, which would split the sentence the text
  // is put into.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                           text.back() == '.')) {
    text.pop_back();
  }
  // Also covers a code the system has no message for, where the length is 0; the number is still
  // given.
  if (text.empty()) text = "system error";
  return text + " (error " + std::to_string(code) + ")";
}

// `bytes` holds data only when the result is Read; every other result leaves it empty. Missing
// leaves `error` untouched, so the caller must go by the status and not by the text.
RecordFileStatus ReadRecordFile(const std::string& path, std::size_t expectedSize,
                                std::vector<std::uint8_t>& bytes, std::string& error) {
  bytes.clear();
  const TCloseHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    const DWORD code = GetLastError();
    // A missing folder counts as a missing file, so a first start is not reported as a failure.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
      return RecordFileStatus::Missing;
    }
    error = Describe("Cannot open", path, code);
    return RecordFileStatus::Failed;
  }
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.Get(), &size)) {
    error = Describe("Cannot read the size of", path, GetLastError());
    return RecordFileStatus::Failed;
  }
  // Checked before anything is read, so a file of the wrong size is never loaded in part.
  if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) != expectedSize) {
    error = "\"" + path + "\" holds " + std::to_string(size.QuadPart) + " bytes instead of " +
            std::to_string(expectedSize);
    return RecordFileStatus::WrongSize;
  }
  bytes.resize(expectedSize);
  std::size_t done = 0;
  while (done < expectedSize) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), bytes.data() + done, static_cast<DWORD>(expectedSize - done), &got,
                  nullptr)) {
      error = Describe("Cannot read", path, GetLastError());
      bytes.clear();
      return RecordFileStatus::Failed;
    }
    // A successful read of 0 bytes means the end of the file; the count below then reports it as
    // too short.
    if (got == 0) break;
    done += got;
  }
  if (done != expectedSize) {
    error = "\"" + path + "\" ended after " + std::to_string(done) + " bytes";
    bytes.clear();
    return RecordFileStatus::WrongSize;
  }
  return RecordFileStatus::Read;
}

bool ReplaceFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string& error) {
  // The new file lies in the same folder as the old one, so the rename stays on one volume and
  // moves no contents. A leftover of that name is overwritten.
  const std::string fresh = path + ".new";
  // Opened for deleting too: the new file is renamed through this handle, without opening it
  // again by its name.
  TCloseHandle file(CreateFileA(fresh.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    error = Describe("Cannot create", fresh, GetLastError());
    return false;
  }
  if (!WriteAll(file.Get(), bytes) || !FlushFileBuffers(file.Get())) {
    error = Describe("Cannot write", fresh, GetLastError());
    // The handle shares nothing, so the file must be closed before it can be deleted by name. The
    // error text is built first because these calls can change the last error.
    file.Reset();
    DeleteFileA(fresh.c_str());
    return false;
  }
  // The contents are on the disk (flushed) before the new file takes the old one's name.
  if (RenameOpenFile(file.Get(), path)) return true;
  // A file system that cannot rename an open file: closed first, then moved by name. A close
  // that fails is a write that could not be completed.
  if (!CloseHandle(file.Detach())) {
    error = Describe("Cannot write", fresh, GetLastError());
    DeleteFileA(fresh.c_str());
    return false;
  }
  // The old file stays under its name until this move succeeds; if it fails, only the new file is
  // removed.
  if (!MoveFileExA(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = Describe("Cannot replace", path, GetLastError());
    DeleteFileA(fresh.c_str());
    return false;
  }
  return true;
}

bool CopyFileIfAbsent(const std::string& source, const std::string& target) {
  // TRUE makes the copy fail when the target exists, so an earlier copy is never overwritten; that
  // case returns false like any other failure.
  return CopyFileA(source.c_str(), target.c_str(), TRUE) != FALSE;
}

bool MoveFileAside(const std::string& path, std::string& asidePath) {
  // Tries .damaged, then .damaged-2 up to .damaged-100. The move is made without the replace flag,
  // so a record set aside earlier is kept and its name is passed over.
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const std::string candidate =
        path + ".damaged" + (attempt == 1 ? std::string() : "-" + std::to_string(attempt));
    if (MoveFileExA(path.c_str(), candidate.c_str(), MOVEFILE_WRITE_THROUGH)) {
      asidePath = candidate;
      return true;
    }
    const DWORD code = GetLastError();
    // Only a name already taken is worth another try; a missing or locked file would fail the same
    // way under each name.
    if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS) return false;
  }
  return false;
}
