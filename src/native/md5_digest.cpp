#include "native/md5_digest.h"

#include <sys/types.h>
#include <cstdint>

// Wine's advapi32 exports MD5Init/MD5Update/MD5Final with another context layout, and in a
// Winelib link those names bind to Wine's. MD5Data is not exported by Wine, so it binds to libmd.
extern "C" char* MD5Data(const std::uint8_t* data, size_t length, char* buffer);

namespace native {

std::string Md5Hex(const std::string& bytes) {
  char buffer[33] = {0};
  MD5Data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), buffer);
  return std::string(buffer, 32);
}

}  // namespace native
