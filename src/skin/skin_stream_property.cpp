/*
 * Converts between a skin file's bytes and a stored block that starts with their count, lowest
 * byte first. All checks come before the copy, so a throw leaves the skin file unchanged.
 */
#include "skin/skin_stream_property.h"

#include <string>

bool ReadSkinStreamProperty(const std::uint8_t* data, std::size_t length, std::size_t& consumed,
                            std::vector<std::uint8_t>& skinFile) {
  if (!data || length < 4) {
    throw ESkinFileError("The stored skin is damaged: its length is missing.");
  }
  // The bytes 2C 01 00 00 give 0x2C + (1 << 8) = 300; FF FF FF FF gives -1, which counts as no
  // skin.
  const std::int32_t size = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
      (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24));
  consumed = 4;
  if (size < 1) return false;
  // The subtraction cannot wrap, since length is at least 4 here.
  if (static_cast<std::uint64_t>(size) > static_cast<std::uint64_t>(length) - 4) {
    throw ESkinFileError("The stored skin is damaged: it states " + std::to_string(size) +
                         " bytes but holds " + std::to_string(length - 4) + ".");
  }
  skinFile.assign(data + 4, data + 4 + size);
  consumed = 4 + static_cast<std::size_t>(size);
  return true;
}

void WriteSkinStreamProperty(const std::vector<std::uint8_t>& skinFile,
                             std::vector<std::uint8_t>& out) {
  const auto size = static_cast<std::uint32_t>(skinFile.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  out.insert(out.end(), skinFile.begin(), skinFile.end());
}
