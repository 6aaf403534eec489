// skinpack: packs a folder of skin artwork (one ini description and the 24-bit bitmaps it names)
// into a skin file, and optionally into the value of the "SkinStream" form property.
//
//   skinpack FOLDER SKINFILE [SKINSTREAMFILE]
//
// Every bitmap goes through the game's own strict bitmap reader, every image the description
// names must be in the folder, and the packed file is read back through the game's own reader
// and compared member by member before anything is written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "skin/bitmap_member.h"
#include "skin/quick_ini.h"
#include "skin/skin_reader.h"
#include "skin_archive_writer.h"

namespace fs = std::filesystem;

// The packer has no one to show a message to; a version mismatch cannot happen on read-back.
void ShowOlderSkinMessage(const std::string& message) { std::cerr << message << "\n"; }

namespace {

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string Extension(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : SkinLowerCase(name.substr(dot));
}

// The file-name part of an ini value, as the engine takes it (after the last "\" or ":").
std::string FileNamePart(const std::string& value) {
  const auto cut = value.find_last_of("\\:");
  return cut == std::string::npos ? value : value.substr(cut + 1);
}

// Checks that every bitmap the description names is a member; returns the number of problems.
int CheckReferences(const TQuickIni& ini, const std::set<std::string>& members) {
  int problems = 0;
  for (const std::string& line : ini.Lines()) {
    const auto equals = line.find('=');
    if (equals == std::string::npos || TQuickIni::IniIsSectionLine(line)) continue;
    const std::string name = FileNamePart(SkinTrim(line.substr(equals + 1)));
    if (Extension(name) != ".bmp") continue;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".bmp") != 0) {
      std::cerr << "skinpack: \"" << line << "\": the engine only loads names ending in \".bmp\"\n";
      ++problems;
    } else if (!members.count(SkinLowerCase(name))) {
      std::cerr << "skinpack: \"" << line << "\" names a bitmap that is not in the folder\n";
      ++problems;
    }
  }
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: skinpack FOLDER SKINFILE [SKINSTREAMFILE]\n";
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    std::vector<fs::path> inis;
    std::vector<fs::path> bitmaps;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = Extension(entry.path().filename().string());
      if (ext == ".ini") inis.push_back(entry.path());
      if (ext == ".bmp") bitmaps.push_back(entry.path());
    }
    if (inis.size() != 1) {
      std::cerr << "skinpack: " << folder << " must hold exactly one .ini description, not "
                << inis.size() << "\n";
      return 1;
    }
    std::sort(bitmaps.begin(), bitmaps.end());

    // The description first, then the bitmaps by name.
    std::vector<SkinMember> members;
    members.push_back({inis[0].filename().string(), ReadFile(inis[0])});
    std::set<std::string> memberNames;
    int problems = 0;
    for (const fs::path& path : bitmaps) {
      SkinMember member{path.filename().string(), ReadFile(path)};
      try {
        const TSkinBitmapPixels pixels = DecodeBitmapMember(member.Bytes.data(), member.Bytes.size());
        (void)pixels;
      } catch (const std::exception& error) {
        std::cerr << "skinpack: " << path << ": " << error.what() << "\n";
        ++problems;
      }
      if (!memberNames.insert(SkinLowerCase(member.Name)).second) {
        std::cerr << "skinpack: " << path << ": a member of that name (in any letter case) exists\n";
        ++problems;
      }
      members.push_back(std::move(member));
    }
    TQuickIni ini;
    ini.IniLoadFromBytes(members[0].Bytes.data(), members[0].Bytes.size());
    problems += CheckReferences(ini, memberNames);
    if (problems > 0) {
      std::cerr << "skinpack: " << problems << " problem(s); nothing written\n";
      return 1;
    }

    const std::vector<std::uint8_t> archive = WriteSkinArchive(members);
    const std::vector<std::uint8_t> skinFile = PackSkinFile(archive);

    TSkinReader reader;
    if (!reader.SkinReaderLoad(skinFile)) throw std::runtime_error("read-back refused the archive");
    for (const SkinMember& member : members) {
      std::vector<std::uint8_t> back;
      reader.SkinReaderExtract(member.Name, back);
      if (back != member.Bytes) throw std::runtime_error("read-back differs in " + member.Name);
    }

    WriteFile(argv[2], skinFile);
    if (argc == 4) WriteFile(argv[3], WrapSkinStream(skinFile));
    std::printf("skinpack: %zu members, %zu bytes unpacked, %zu bytes packed -> %s\n",
                members.size(), archive.size(), skinFile.size(), argv[2]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "skinpack: " << error.what() << "\n";
    return 1;
  }
}
