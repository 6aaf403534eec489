// TLUXIniCtrl: the settings-store component. It describes an ini file or a registry branch whose
// texts may be kept scrambled, and offers the transforms that encode and decode such texts:
//   icmKey      ScrambleString / UnscrambleString with EncKey
//   icmTextKey  the same, armoured into printable text (ArmourEncode / ArmourDecode)
//   icmCustom   OnEncodeString / OnDecodeString change the text as they like (unchanged
//               without a handler)
// Decoding damaged armoured text raises EConvertError.
#pragma once

#include <cstdint>
#include <string>

#include "controls/lux_roots.h"
#include "controls/path_procedures.h"

enum TLUXRegRootKey { rpClassesRoot, rpCurrentUser, rpLocalMachine, rpUsers, rpCurrentConfig, rpDynData };
enum TLUXIniTarget { itIniFile, itRegistry, itAuto };
enum TLUXIniCryptMode { icmKey, icmTextKey, icmCustom };
extern const TEnumInfo LUXRegRootKeyInfo;
extern const TEnumInfo LUXIniTargetInfo;
extern const TEnumInfo LUXIniCryptModeInfo;

using TLUXIniCryptEvent = TEvent<TObject*, std::string&>;

class TLUXIniCtrl : public TLUXCustomComponent {
  DECLARE_CLASS(TLUXIniCtrl, TLUXCustomComponent)
 public:
  explicit TLUXIniCtrl(TComponent* owner) : TLUXCustomComponent(owner) {}

  static void DeclareProperties(TPropertyList& props);

  bool Common() const { return common_; }
  void SetCommon(bool value) { common_ = value; }
  // Switching it on copies the current user's name into User.
  bool NetUser() const { return netUser_; }
  void SetNetUser(bool value);
  // A name without extension gets ".INI"; one with any extension is kept.
  const std::string& IniFile() const { return iniFile_; }
  void SetIniFile(const std::string& name);
  const std::string& User() const { return user_; }
  void SetUser(const std::string& value) { user_ = value; }
  TLUXPathPrefix IniPrefix() const { return iniPrefix_; }
  void SetIniPrefix(TLUXPathPrefix value) { iniPrefix_ = value; }
  TLUXRegRootKey RegRoot() const { return regRoot_; }
  void SetRegRoot(TLUXRegRootKey value) { regRoot_ = value; }
  const std::string& RegPath() const { return regPath_; }
  void SetRegPath(const std::string& value) { regPath_ = value; }
  // Every change also caps MaxEntries at 26 (one entry per letter).
  bool AlphaCounter() const { return alphaCounter_; }
  void SetAlphaCounter(bool value);
  // Above 26 is refused while AlphaCounter is on.
  uint8_t MaxEntries() const { return maxEntries_; }
  void SetMaxEntries(uint8_t value);
  TLUXIniTarget Target() const { return target_; }
  void SetTarget(TLUXIniTarget value);
  // The target in effect: itAuto counts as itRegistry.
  TLUXIniTarget EffectiveTarget() const { return target_ == itAuto ? itRegistry : target_; }
  uint16_t EncKey() const { return encKey_; }
  void SetEncKey(uint16_t value) { encKey_ = value; }
  bool Encoded() const { return encoded_; }
  void SetEncoded(bool value) { encoded_ = value; }
  TLUXIniCryptMode CryptMode() const { return cryptMode_; }
  void SetCryptMode(TLUXIniCryptMode value) { cryptMode_ = value; }

  virtual std::string GetUserName() const;
  virtual std::string EncodeString(const std::string& text);
  virtual std::string DecodeString(const std::string& text);

  TLUXIniCryptEvent OnEncodeString;
  TLUXIniCryptEvent OnDecodeString;

 private:
  bool common_ = true;
  bool netUser_ = false;
  std::string iniFile_;
  std::string user_;
  TLUXPathPrefix iniPrefix_ = ppWindows;
  TLUXRegRootKey regRoot_ = rpCurrentUser;
  std::string regPath_;
  bool alphaCounter_ = false;
  uint8_t maxEntries_ = 16;
  TLUXIniTarget target_ = itAuto;
  uint16_t encKey_ = 31907;
  bool encoded_ = false;
  TLUXIniCryptMode cryptMode_ = icmKey;
};
