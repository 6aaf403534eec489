/*
 * Builds a skin file in layers, each function taking the bytes of the one before: WriteSkinArchive
 * lays the members out flat, PackSkinFile compresses that, and WrapSkinStream puts a length in
 * front. The layers share no state.
 */
#include "skin_archive_writer.h"

#include <stdexcept>

#include "lzh_encoder.h"

namespace {

// Lowest byte first on any host: 20000 (0x4E20) becomes 20 4E 00 00.
void PutInt32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> WriteSkinArchive(const std::vector<SkinMember>& members) {
  std::string names;
  std::uint64_t total = 0;
  for (const SkinMember& member : members) {
    // A CR or LF inside a name would split its entry in the name list.
    if (member.Name.empty() || member.Name.find_first_of("\r\n\\/:") != std::string::npos) {
      throw std::invalid_argument("A skin member needs a plain file name: \"" + member.Name + "\"");
    }
    names += member.Name + "\r\n";
    total += member.Bytes.size();
  }
  // The sum is 64-bit so that it cannot wrap before this test, which also keeps the casts of the
  // member sizes below lossless.
  if (total > 0x7FFFFFFF) throw std::invalid_argument("The skin members are too large");

  std::vector<std::uint8_t> out;
  PutInt32(out, 20000);
  PutInt32(out, static_cast<std::uint32_t>(names.size()));
  PutInt32(out, static_cast<std::uint32_t>(members.size()));
  PutInt32(out, static_cast<std::uint32_t>(total));
  out.insert(out.end(), names.begin(), names.end());
  for (const SkinMember& member : members) {
    PutInt32(out, static_cast<std::uint32_t>(member.Bytes.size()));
  }
  // Same order as the names and sizes: after members of 3 and 5 bytes, a third starts at data
  // offset 8.
  for (const SkinMember& member : members) {
    out.insert(out.end(), member.Bytes.begin(), member.Bytes.end());
  }
  return out;
}

std::vector<std::uint8_t> PackSkinFile(const std::vector<std::uint8_t>& archive) {
  std::vector<std::uint8_t> out;
  PutInt32(out, static_cast<std::uint32_t>(archive.size()));
  const std::vector<std::uint8_t> packed = LzhEncode(archive);
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

std::vector<std::uint8_t> WrapSkinStream(const std::vector<std::uint8_t>& skinFile) {
  std::vector<std::uint8_t> out;
  PutInt32(out, static_cast<std::uint32_t>(skinFile.size()));
  out.insert(out.end(), skinFile.begin(), skinFile.end());
  return out;
}
