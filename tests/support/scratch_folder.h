// A fresh folder under the temporary folder, named after its user, the process and a counter,
// and removed afterwards with everything in it, and with the spare-copy folder the game makes
// beside a data folder (the same name and "Z").
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "quintessa-game") {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    static int counter = 0;
    path_ = std::string(temp) + prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~ScratchFolder() {
    RemoveTree(path_);
    RemoveTree(path_ + "Z");
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }

  // The names of the folder's files (not its folders).
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }

  static void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string full = folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(full);
        } else {
          DeleteFileA(full.c_str());
        }
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
  }

 private:
  std::string path_;
};

// Makes a folder the current folder while it lives, and makes the previous one current again.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder) {
    GetCurrentDirectoryA(MAX_PATH, previous_);
    SetCurrentDirectoryA(folder.c_str());
  }
  ~CurrentFolder() { SetCurrentDirectoryA(previous_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

  std::string Previous() const { return previous_; }

 private:
  char previous_[MAX_PATH] = {0};
};

// Copies the game definition the game ships (from the source tree's data folder) into `folder`;
// false when it cannot.
inline bool CopyShippedGameDefinition(const std::string& shippedFolder, const std::string& folder) {
  const std::string name = "EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-gres.txt";
  return CopyFileA((shippedFolder + "/" + name).c_str(), (folder + "\\" + name).c_str(), FALSE) != 0;
}
