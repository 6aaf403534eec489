// Published properties of any component read and written by name, as the skinned controls need
// them for controls they know only by name ("Caption", "Checked", "State", "Glyph" ...). A
// property the object does not publish reads as -1 (ordinal), empty text or nullptr, and writing
// it does nothing; nothing here raises.
#pragma once

#include <cstdint>
#include <string>

class TObject;

std::int64_t GetPropOrd(const TObject* object, const std::string& name);
// The value as text (enumerations and Booleans by their identifiers, integers in decimal).
std::string GetPropText(const TObject* object, const std::string& name);
// The same, lower-cased.
std::string GetPropLower(const TObject* object, const std::string& name);
std::u16string GetPropWide(const TObject* object, const std::string& name);
TObject* GetPropObject(const TObject* object, const std::string& name);
// Writes enumerations by name and integers from their decimal text.
void SetPropByName(TObject* object, const std::string& name, const std::string& value);
bool HasProp(const TObject* object, const std::string& name);
