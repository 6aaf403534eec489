// libFuzzer target for the skin-file readers: the LZHUF decoder, the archive index, the ini
// reader, the colour parser and the strict bitmap-member reader.
//
// The first byte chooses where the rest enters, so that the inner layers are reached without
// having to pass through a valid packed stream first:
//   0: a whole skin file (size + LZHUF stream), then every member as below
//   1: unpacked archive bytes, then every member
//   2: an ini text
//   3: a bitmap member
//   4: the "SkinStream" form property around a whole skin file
// Every refusal must be an ESkinFileError; anything else (a crash, a sanitizer report, another
// exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "skin/bitmap_member.h"
#include "skin/quick_ini.h"
#include "skin/skin_colour.h"
#include "skin/skin_reader.h"
#include "skin/skin_stream_property.h"

void ShowOlderSkinMessage(const std::string&) {}

namespace {

void ReadIni(const std::uint8_t* data, std::size_t size) {
  TQuickIni ini;
  ini.IniLoadFromBytes(data, size);
  for (const std::string& section : ini.IniReadSectionNames()) {
    for (const char* key : {"Image", "Bitmap", "color", "Tile", "frame", "Action"}) {
      const std::string text = ini.IniReadString(section, key, "");
      (void)ParseColourDefault(text, 0x12345678);
      (void)ini.IniReadInteger(section, key, -1);
    }
  }
  for (const std::string& line : ini.Lines()) {
    (void)ParseColour(line);
    (void)TQuickIni::IniKeyName(line);
  }
}

void ReadBitmap(const std::uint8_t* data, std::size_t size) {
  try {
    const TSkinBitmapPixels pixels = DecodeBitmapMember(data, size);
    if (pixels.Pixels.size() != static_cast<std::size_t>(pixels.Width) * pixels.Height) {
      __builtin_trap();
    }
  } catch (const ESkinFileError&) {
  }
}

void ReadMembers(const TSkinReader& reader) {
  std::vector<std::uint8_t> member;
  std::string name;
  if (reader.SkinReaderFind(".ini", member, name)) ReadIni(member.data(), member.size());
  for (const std::string& each : reader.Names()) {
    reader.SkinReaderExtract(each, member);
    if (each.size() >= 4 && each.compare(each.size() - 4, 4, ".bmp") == 0) {
      ReadBitmap(member.data(), member.size());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t mode = data[0] % 5;
  ++data;
  --size;
  try {
    TSkinReader reader;
    switch (mode) {
      case 0:
        if (reader.SkinReaderLoad(data, size)) ReadMembers(reader);
        break;
      case 1:
        if (reader.SkinReaderIndex(std::vector<std::uint8_t>(data, data + size))) ReadMembers(reader);
        break;
      case 2:
        ReadIni(data, size);
        break;
      case 3:
        ReadBitmap(data, size);
        break;
      default: {
        std::vector<std::uint8_t> skinFile;
        std::size_t consumed = 0;
        if (ReadSkinStreamProperty(data, size, consumed, skinFile)) {
          if (consumed > size) __builtin_trap();
          if (reader.SkinReaderLoad(skinFile)) ReadMembers(reader);
        }
        break;
      }
    }
  } catch (const ESkinFileError&) {
  }
  return 0;
}
