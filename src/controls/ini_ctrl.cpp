/*
 * Publishes the settings that describe an ini file or registry branch, and turns texts into their
 * stored form and back. Nothing here opens the store: the setters keep values, some adjusting them
 * on the way. EncodeString and DecodeString mirror each other, both choosing by `cryptMode_` and
 * sharing `encKey_`, so mode and key must be the same on both sides. Neither looks at `encoded_`.
 */
#include "controls/ini_ctrl.h"

#include "controls/system_procedures.h"
#include "controls/text_scrambling.h"

const TEnumInfo LUXRegRootKeyInfo{
    "TLUXRegRootKey", {"rpClassesRoot", "rpCurrentUser", "rpLocalMachine", "rpUsers", "rpCurrentConfig", "rpDynData"}};
const TEnumInfo LUXIniTargetInfo{"TLUXIniTarget", {"itIniFile", "itRegistry", "itAuto"}};
const TEnumInfo LUXIniCryptModeInfo{"TLUXIniCryptMode", {"icmKey", "icmTextKey", "icmCustom"}};

namespace {
constexpr uint8_t AlphaEntries = 26;
[[maybe_unused]] const bool registered = (RegisterClass(TLUXIniCtrl::StaticClass()), true);
}  // namespace

void TLUXIniCtrl::DeclareProperties(TPropertyList& props) {
  DeclarePublishedAbout(props);
  props.Boolean("Common", &TLUXIniCtrl::Common, &TLUXIniCtrl::SetCommon).Default(1);
  props.Boolean("NetUser", &TLUXIniCtrl::NetUser, &TLUXIniCtrl::SetNetUser).Default(0);
  props.String("IniFile", &TLUXIniCtrl::IniFile, &TLUXIniCtrl::SetIniFile);
  props.String("User", &TLUXIniCtrl::User, &TLUXIniCtrl::SetUser);
  props.Enum("IniPrefix", &TLUXIniCtrl::IniPrefix, &TLUXIniCtrl::SetIniPrefix, LUXPathPrefixInfo).Default(ppWindows);
  props.Enum("RegRoot", &TLUXIniCtrl::RegRoot, &TLUXIniCtrl::SetRegRoot, LUXRegRootKeyInfo).Default(rpCurrentUser);
  props.String("RegPath", &TLUXIniCtrl::RegPath, &TLUXIniCtrl::SetRegPath);
  props.Boolean("AlphaCounter", &TLUXIniCtrl::AlphaCounter, &TLUXIniCtrl::SetAlphaCounter).Default(0);
  props.Integer("MaxEntries", &TLUXIniCtrl::MaxEntries, &TLUXIniCtrl::SetMaxEntries).Default(16);
  props.Enum("Target", &TLUXIniCtrl::Target, &TLUXIniCtrl::SetTarget, LUXIniTargetInfo).Default(itAuto);
  props.Integer("EncKey", &TLUXIniCtrl::EncKey, &TLUXIniCtrl::SetEncKey).Default(31907);
  props.Boolean("Encoded", &TLUXIniCtrl::Encoded, &TLUXIniCtrl::SetEncoded).Default(0);
  props.Enum("CryptMode", &TLUXIniCtrl::CryptMode, &TLUXIniCtrl::SetCryptMode, LUXIniCryptModeInfo).Default(icmKey);
  props.Event("OnEncodeString", &TLUXIniCtrl::OnEncodeString);
  props.Event("OnDecodeString", &TLUXIniCtrl::OnDecodeString);
}

void TLUXIniCtrl::SetNetUser(bool value) {
  netUser_ = value;
  // The name is copied once, at switching on. Switching off leaves it in place, and a later
  // SetUser replaces it.
  if (value) user_ = GetUserName();
}

void TLUXIniCtrl::SetIniFile(const std::string& name) {
  const size_t folderEnd = name.find_last_of("\\/");
  const size_t dot = name.find_last_of('.');
  // A dot counts as an extension only behind the last path separator: "my.dir\settings" becomes
  // "my.dir\settings.INI", while "settings.cfg" is kept. An empty name stays empty.
  const bool hasExtension = dot != std::string::npos && (folderEnd == std::string::npos || dot > folderEnd);
  iniFile_ = name.empty() || hasExtension ? name : name + ".INI";
}

void TLUXIniCtrl::SetAlphaCounter(bool value) {
  alphaCounter_ = value;
  if (maxEntries_ > AlphaEntries) maxEntries_ = AlphaEntries;
}

void TLUXIniCtrl::SetMaxEntries(uint8_t value) {
  if (alphaCounter_ && value > AlphaEntries) return;
  maxEntries_ = value;
}

void TLUXIniCtrl::SetTarget(TLUXIniTarget value) { target_ = value; }

std::string TLUXIniCtrl::GetUserName() const { return GetCurrentUserName(); }

std::string TLUXIniCtrl::EncodeString(const std::string& text) {
  switch (cryptMode_) {
    case icmKey:
      return ScrambleString(text, encKey_);
    case icmTextKey:
      // The armour goes on last here, so DecodeString has to take it off first and unscramble
      // afterwards.
      return ArmourEncode(ScrambleString(text, encKey_));
    case icmCustom:
      break;
  }
  // The handler changes this copy through its reference parameter, so the caller's text stays as
  // it was.
  std::string data = text;
  if (OnEncodeString) OnEncodeString(this, data);
  return data;
}

std::string TLUXIniCtrl::DecodeString(const std::string& text) {
  switch (cryptMode_) {
    case icmKey:
      return UnscrambleString(text, encKey_);
    case icmTextKey:
      return UnscrambleString(ArmourDecode(text), encKey_);
    case icmCustom:
      break;
  }
  std::string data = text;
  if (OnDecodeString) OnDecodeString(this, data);
  return data;
}
