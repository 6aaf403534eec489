// The stored form property "SkinStream": a signed 32-bit length N, then the N bytes of one skin
// file (nothing when N is below 1). The form loader hands the property's bytes to
// ReadSkinStreamProperty and takes WriteSkinStreamProperty's bytes when it saves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/skin_file_error.h"

// Reads the property from data[0 .. length). When N is below 1 the skin file is left as it was
// and false is returned; otherwise `skinFile` receives the N bytes and true is returned.
// `consumed` is set to the number of bytes the property took (4 + N, or 4). Throws
// ESkinFileError when the length is missing or N is more than the data holds.
bool ReadSkinStreamProperty(const std::uint8_t* data, std::size_t length, std::size_t& consumed,
                            std::vector<std::uint8_t>& skinFile);

// Appends the property for `skinFile` to `out`: its size as N, then its bytes. Always written,
// also for an empty skin file (N = 0).
void WriteSkinStreamProperty(const std::vector<std::uint8_t>& skinFile,
                             std::vector<std::uint8_t>& out);
