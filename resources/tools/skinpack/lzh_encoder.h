// LZHUF encoder for skin files: LZSS over a 4096-byte ring (matches of 3 to 60 bytes) with the
// adaptive Huffman coder of the format. Its output is read back by TLZH (src/skin/lzh.h); the
// adaptive tree is kept here on its own, so that a round trip through both checks the two.
#pragma once

#include <cstdint>
#include <vector>

// Packs `data` into a bare LZHUF bit stream (without the size in front).
std::vector<std::uint8_t> LzhEncode(const std::vector<std::uint8_t>& data);
