// Fixtures for the skin tests: small bitmap files, archives and packed skin files made in memory,
// and the game's own packed skin from the source tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "skin/skin_bitmap.h"
#include "skin_archive_writer.h"

using Bytes = std::vector<std::uint8_t>;

// A 24-bit bottom-up Windows bitmap file of the given pixels (0x00RRGGBB, rows from the top).
Bytes MakeBmp24(int width, int height, const std::vector<std::uint32_t>& pixels);
// A 24-bit bitmap file of one colour.
Bytes MakeSolidBmp(int width, int height, std::uint32_t rgb);
// A horizontal strip of `frames` frames, each of one colour from `colours` (cycled).
Bytes MakeStripBmp(int frameWidth, int height, int frames, const std::vector<std::uint32_t>& colours);

Bytes ToBytes(const std::string& text);
// A packed skin file holding these members (in order).
Bytes MakeSkinFile(const std::vector<SkinMember>& members);

// The game's packed skin (resources/skins/zelmora.skn); empty when it cannot be read.
Bytes ReadGameSkinFile();
Bytes ReadSourceFile(const std::string& relativePath);

// A TSkinBitmap with the given pixels.
TSkinBitmap MakeBitmap(int width, int height, const std::vector<std::uint32_t>& pixels);
