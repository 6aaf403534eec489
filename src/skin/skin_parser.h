// ParseSkin: turns a skin's ini description into the skin model, fetching the images it names
// from the skin archive. Section names are compared without regard to letter case and keys are
// lower-cased; only the sections and keys the engine uses are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "skin/quick_ini.h"
#include "skin/skin_model.h"
#include "skin/skin_reader.h"

// Fills `model` from `ini`, with images from `reader`, and clears SkinPending. Throws
// ESkinFileError when a bitmap member it loads is damaged.
void ParseSkin(TSkinModel& model, const TQuickIni& ini, const TSkinReader& reader);

// Fills `bitmap` from the archive member that `value` names: the text after its last "\" or
// ":", which must end in ".bmp" exactly (letter case counts). Any other value, or a name that is
// no member, empties the bitmap. A damaged member throws ESkinFileError.
void LoadSkinImage(TSkinBitmap& bitmap, const std::string& value, const TSkinReader& reader);

// Reads a whole skin file (unpacked size + packed archive): indexes the archive, loads its first
// member whose name contains ".ini" (none parses as an empty description) and parses it into
// `model`. SkinPending is set first and cleared only by a complete parse. Returns false when the
// archive is of another version (the user has been told). Throws ESkinFileError (ElzhException
// for the packed stream) for a damaged file, EOutOfResources when GDI cannot make a picture.
bool LoadSkinModel(const std::uint8_t* skinFile, std::size_t length, TSkinModel& model);
