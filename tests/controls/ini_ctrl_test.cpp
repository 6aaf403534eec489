/*
 * Checks the settings store component without writing to the registry or to an INI file: the rules
 * its setters apply, the string coding chosen by CryptMode, and the text form it is streamed to.
 * Encoding is compared with the plain ScrambleString and ArmourEncode functions, then reversed
 * through the same store, so mode and key must stay unchanged between the two calls.
 */
#include "gtest_win.h"

#include <windows.h>

#include "controls/ini_ctrl.h"
#include "controls/system_procedures.h"
#include "controls/text_scrambling.h"
#include "framework/filer.h"
#include "framework/format.h"

namespace {

TEST(IniCtrl, SettersKeepTheirRules) {
  TLUXIniCtrl store(nullptr);
  struct Name {
    const char* Given;
    const char* Kept;
  };
  // The extension is added only when the last path part has no dot. A dot in a folder name, as in
  // data.d, does not count, a trailing dot does, and an empty name stays empty.
  for (const Name& n : {Name{"reels", "reels.INI"}, Name{"reels.cfg", "reels.cfg"}, Name{"C:\\data.d\\reels", "C:\\data.d\\reels.INI"},
                        Name{"C:\\data\\reels.", "C:\\data\\reels."}, Name{"", ""}}) {
    store.SetIniFile(n.Given);
    EXPECT_EQ(store.IniFile(), n.Kept) << n.Given;
  }

  store.SetMaxEntries(30);
  EXPECT_EQ(store.MaxEntries(), 30);
  // Turning letters on cuts the 30 already stored to 26. Later values above 26 leave the old one
  // in place, while 12 fits and is taken.
  store.SetAlphaCounter(true);
  EXPECT_EQ(store.MaxEntries(), 26) << "one entry per letter";
  store.SetMaxEntries(30);
  EXPECT_EQ(store.MaxEntries(), 26) << "refused while counting in letters";
  store.SetMaxEntries(12);
  EXPECT_EQ(store.MaxEntries(), 12);

  EXPECT_EQ(store.Target(), itAuto);
  EXPECT_EQ(store.EffectiveTarget(), itRegistry);
  store.SetTarget(itIniFile);
  EXPECT_EQ(store.EffectiveTarget(), itIniFile);

  EXPECT_EQ(store.User(), "");
  store.SetNetUser(true);
  EXPECT_EQ(store.User(), GetCurrentUserName());
}

TEST(IniCtrl, EncodesAndDecodesByCryptMode) {
  TLUXIniCtrl store(nullptr);
  // The length is given because the text holds a zero byte after 16 characters; built from the
  // pointer alone, the string would end there and the test would miss how embedded zeros are
  // handled.
  const std::string text("Best win: 12,500\0credits", 24);
  EXPECT_EQ(store.EncKey(), 31907);

  store.SetCryptMode(icmKey);
  EXPECT_EQ(store.EncodeString(text), ScrambleString(text, 31907));
  EXPECT_EQ(store.DecodeString(store.EncodeString(text)), text);

  store.SetCryptMode(icmTextKey);
  store.SetEncKey(4711);
  const std::string armoured = store.EncodeString(text);
  EXPECT_EQ(armoured, ArmourEncode(ScrambleString(text, 4711)));
  EXPECT_EQ(armoured.find('\0'), std::string::npos) << "printable";
  EXPECT_EQ(store.DecodeString(armoured), text);
  EXPECT_THROW(store.DecodeString("24:damaged"), EConvertError);

  store.SetCryptMode(icmCustom);
  EXPECT_EQ(store.EncodeString(text), text) << "unchanged without a handler";
  store.OnEncodeString = [&](TObject* sender, std::string& data) {
    EXPECT_EQ(sender, &store);
    data = "<" + data + ">";
  };
  // Drops the first and last character: for <spin>, 6 long, it takes 4 characters from position 1.
  store.OnDecodeString = [](TObject*, std::string& data) { data = data.substr(1, data.size() - 2); };
  EXPECT_EQ(store.EncodeString("spin"), "<spin>");
  EXPECT_EQ(store.DecodeString("<spin>"), "spin");
}

TEST(IniCtrl, StoredFormKeepsWhatDiffersFromTheDefaults) {
  RegisterClass(TLUXIniCtrl::StaticClass());
  TLUXIniCtrl original(nullptr);
  original.SetName("Settings");
  // A store at its defaults writes only its name and class, so any property line below stands for
  // a changed value.
  EXPECT_EQ(ComponentToText(&original), "object Settings: TLUXIniCtrl\nend\n");
  original.SetIniFile("reels");
  original.SetRegRoot(rpLocalMachine);
  original.SetCryptMode(icmTextKey);
  original.SetEncKey(1234);
  original.SetCommon(false);
  const std::string text = ComponentToText(&original);
  EXPECT_EQ(text,
            "object Settings: TLUXIniCtrl\n"
            "  Common = False\n"
            "  IniFile = 'reels.INI'\n"
            "  RegRoot = rpLocalMachine\n"
            "  EncKey = 1234\n"
            "  CryptMode = icmTextKey\n"
            "end\n");
  TLUXIniCtrl copy(nullptr);
  ReadComponentFromText(&copy, text, "settings");
  // Comparing the whole text again covers the name and the five properties in one check.
  EXPECT_EQ(ComponentToText(&copy), text);
  EXPECT_EQ(copy.CryptMode(), icmTextKey);
}

}  // namespace
