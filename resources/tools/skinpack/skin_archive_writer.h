// Writing skin files: the version 20000 archive of members, the packed skin file around it, and
// the "SkinStream" form property around that. The game only reads these (src/skin/); this tool
// side makes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SkinMember {
  std::string Name;  // a file name without folder part
  std::vector<std::uint8_t> Bytes;
};

// The archive: version 20000, the name-list length, two informative words (the member count and
// the total member size; readers skip them), the names each ended by CR LF, the member sizes and
// the member bytes, in the order given.
std::vector<std::uint8_t> WriteSkinArchive(const std::vector<SkinMember>& members);

// The skin file: the 32-bit unpacked size, then the archive packed with LZHUF.
std::vector<std::uint8_t> PackSkinFile(const std::vector<std::uint8_t>& archive);

// The value of the "SkinStream" form property: the skin file's 32-bit length, then the file.
std::vector<std::uint8_t> WrapSkinStream(const std::vector<std::uint8_t>& skinFile);
