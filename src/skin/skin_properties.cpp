/*
 * Looks each property up through the framework's run-time type information before touching it, and
 * does the actual read or write inside Guarded. The reading functions preset their result to the
 * neutral value, so a read that fails leaves the same answer as a missing property. The lower-case
 * and wide forms build on GetPropText and share its empty-text fallback.
 */
#include "skin/skin_properties.h"

#include <algorithm>
#include <cctype>

#include "framework/classes.h"
#include "framework/guarded.h"
#include "skin/skin_render.h"

bool HasProp(const TObject* object, const std::string& name) {
  return object && GetPropInfo(object, name) != nullptr;
}

std::int64_t GetPropOrd(const TObject* object, const std::string& name) {
  const TPropInfo* info = object ? GetPropInfo(object, name) : nullptr;
  if (!info) return -1;
  // A stored value of -1 cannot be told apart from a missing property, a kind outside the four
  // listed below or a failed read.
  std::int64_t value = -1;
  switch (info->Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Int64:
    case TTypeKind::Enumeration:
    case TTypeKind::Set:
      Guarded("Reading a control property", [&] { value = GetOrdProp(object, name); });
      break;
    default:
      break;
  }
  return value;
}

std::string GetPropText(const TObject* object, const std::string& name) {
  if (!HasProp(object, name)) return std::string();
  std::string value;
  Guarded("Reading a control property", [&] { value = GetPropValue(object, name); });
  return value;
}

std::string GetPropLower(const TObject* object, const std::string& name) {
  std::string value = GetPropText(object, name);
  // The unsigned char parameter matters: std::tolower is undefined for the negative values that
  // bytes above 127 have as plain char.
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value;
}

std::u16string GetPropWide(const TObject* object, const std::string& name) {
  return AnsiToWide(GetPropText(object, name));
}

TObject* GetPropObject(const TObject* object, const std::string& name) {
  const TPropInfo* info = object ? GetPropInfo(object, name) : nullptr;
  if (!info || info->Kind != TTypeKind::Class) return nullptr;
  TObject* value = nullptr;
  Guarded("Reading a control property", [&] { value = GetObjectProp(object, name); });
  return value;
}

void SetPropByName(TObject* object, const std::string& name, const std::string& value) {
  if (!HasProp(object, name)) return;
  Guarded("Writing a control property", [&] { SetPropValue(object, name, value); });
}
