/*
 * Checks how a skin component takes its settings and its skin, whether from a stored form, from
 * its own stored text or from a file on disk, and how it reports to the global SkinManager. Tests
 * that need a window build a form from text, which loads the component and registers it with the
 * manager; the others create a bare TSkinData without an owner. The manager, the message handler
 * and the message list are shared by the whole process, so the fixture resets them around each
 * test. SkinPending turns false once a skin has been parsed.
 */
#include "skin/skin_data.h"

#include <fstream>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/forms.h"
#include "gtest_win.h"
#include "skin/skin_manager.h"
#include "skin/skin_message.h"
#include "skin_window_support.h"

namespace {

// SetUp empties this list, so a test can check the exact number of messages it caused.
std::vector<std::string> shownMessages;
void TakeMessage(const std::string& message) { shownMessages.push_back(message); }

// TearDown deletes the forms first, while the manager is still there for their skin components to
// leave. The previous handler goes back last, so a message raised during the teardown still lands
// in the list.
class SkinDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSkinClasses();
    shownMessages.clear();
    previousHandler_ = SetSkinMessageHandler(TakeMessage);
  }
  void TearDown() override {
    for (TForm* form : forms_) delete form;
    SkinEngineFinalize();
    SetSkinMessageHandler(previousHandler_);
  }
  // Takes ownership: TearDown deletes the form, so a test must not delete it itself. Returning the
  // same pointer lets the call wrap the expression that builds the form.
  TForm* Keep(TForm* form) {
    forms_.push_back(form);
    return form;
  }
  std::vector<TForm*> forms_;
  TSkinMessageHandler previousHandler_ = nullptr;
};

std::vector<std::string> Lines(const TStrings& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

// Writes a file through Win32 (the name is a Windows path).
void WriteFileBytes(const std::string& name, const Bytes& bytes) {
  // CREATE_ALWAYS empties a file left by an earlier run, so the file holds exactly the given
  // bytes.
  HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// The class map the game's windows store, as their stored-form part writes it.
std::vector<std::string> GameThirdPartyMap() {
  // A file that cannot be opened gives an empty list, which the caller's check for 84 lines
  // reports as a failure.
  std::ifstream in(std::string(SKIN_SOURCE_ROOT) + "/resources/forms/TFormMainGame_skin.form");
  std::vector<std::string> lines;
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.find("ThirdPartyMap.Strings = (") != std::string::npos) {
      inside = true;
      continue;
    }
    if (!inside) continue;
    // The first and the last quote bound the entry, so 'TButton=nil') gives TButton=nil. A line
    // without two quotes ends the list.
    const std::size_t open = line.find('\'');
    const std::size_t close = line.rfind('\'');
    if (open == std::string::npos || close <= open) break;
    lines.push_back(line.substr(open + 1, close - open - 1));
    // The closing parenthesis stands on the line of the last entry, so that entry is stored before
    // the loop ends.
    if (line.back() == ')') break;
  }
  return lines;
}

TEST_F(SkinDataTest, StartsWithItsDefaultsAndTheBuiltInClassMap) {
  TSkinData skin(nullptr);
  EXPECT_FALSE(skin.Active());
  EXPECT_EQ(skin.DisableTag(), 99);
  // Sets bits 0 to 19, the first twenty control kinds, from which the next line takes two away.
  TSkinControlTypes expected = TSkinControlTypes::FromBits((1u << 20) - 1);
  expected.Exclude(xcMenuItem).Exclude(xcFastReport);
  EXPECT_EQ(skin.SkinControls(), expected);
  EXPECT_EQ(skin.Options(), TSkinOptions{xoPreview});
  EXPECT_EQ(skin.SkinFormtype(), sfMainform);
  EXPECT_TRUE(skin.MenuUpdate());
  EXPECT_FALSE(skin.MenuMerge());
  EXPECT_TRUE(skin.SkinPending());
  // These six elements exist before a skin is loaded, so even a pending model has them to read.
  EXPECT_TRUE(skin.Skin().Title && skin.Skin().Buttons && skin.Skin().Left && skin.Skin().Right &&
              skin.Skin().Top && skin.Skin().Bottom);

  // The read-only texts ignore what is written.
  skin.SetVersion("4.33.10.11");
  skin.SetSkinStore("(Good)");
  EXPECT_EQ(skin.Version(), "3.11.05.14");
  EXPECT_EQ(skin.SkinStore(), "(none)");

  const std::vector<std::string> map = Lines(*skin.ThirdPartyMap());
  // Fatal, because the indexes below need the full list. The fixed positions pin the order of the
  // lines as well as their text.
  ASSERT_EQ(map.size(), 119u);
  EXPECT_EQ(map.front(), "TVirtualStringTree=scrollbar");
  EXPECT_EQ(map[13], "TAdvPageControl=nil");
  EXPECT_EQ(map[46], "TLUXButton=bitbtn");
  EXPECT_EQ(map[50], "TLUXCHECKBOX=Checkbox");
  EXPECT_EQ(map.back(), "TOVCDBNUMERICFIELD=Edit");
}

TEST_F(SkinDataTest, TheClassMapsGiveEachClassItsKind) {
  TSkinData builtIn(nullptr);
  TSkinData game(nullptr);
  const std::vector<std::string> stored = GameThirdPartyMap();
  TStringList storedList;
  for (const std::string& line : stored) storedList.Add(line);
  game.SetThirdPartyMap(&storedList);
  // 119 built-in lines less 36, plus one, make 84.
  ASSERT_EQ(game.ThirdPartyMap()->Count(), 84);

  // The game's list is the built-in one in the same order, less 36 lines, plus one line for the
  // data-aware check box right after the data-aware radio button.
  const std::vector<std::string> all = Lines(*builtIn.ThirdPartyMap());
  // Moves only forward: each stored line must be found behind the previous match, so a line out of
  // order runs to the end of the list and fails.
  std::size_t at = 0;
  for (const std::string& line : stored) {
    if (line == "TRzDBCheckBox=Checkbox") {
      // The last matched line sits at at - 1. The extra line is not searched for, since the
      // built-in list does not have it and the search would use up the rest.
      EXPECT_EQ(all[at - 1], "TRzDBRadioButton=Radiobutton");
      continue;
    }
    while (at < all.size() && all[at] != line) ++at;
    ASSERT_LT(at, all.size()) << line << " is not in the built-in list's order";
    ++at;
  }

  struct Case {
    const char* className;
    const char* builtInKind;  // nullptr: no line names the class
    const char* gameKind;
  } const cases[] = {
      {"TLUXCheckBox", "checkbox", "checkbox"},  // letter case does not count
      {"TLUXButton", "bitbtn", nullptr},         // the game's buttons are skinned by their class
      {"TRzDBCheckBox", nullptr, "checkbox"},
      {"TAdvPageControl", "nil", nullptr},
      {"TLUXCheckBoxEx", nullptr, nullptr},  // a longer name is another class
      {"TLUXCHECK", nullptr, nullptr},       // and so is a shorter one
      {"TWWDBCombobox", "combobox", "combobox"},
      {"TcxDBCheckBox", "checkbox", "checkbox"},
      {"TLUXCalculatorEdit", "edit", "edit"},
      {"TButton", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    for (bool inGame : {false, true}) {
      const char* want = inGame ? c.gameKind : c.builtInKind;
      // A marker no map contains: it shows that a failed lookup leaves the caller's text alone.
      std::string kind = "unchanged";
      EXPECT_EQ((inGame ? game : builtIn).ThirdPartyKind(c.className, kind), want != nullptr)
          << c.className << (inGame ? " (game)" : " (built-in)");
      // The kind comes back in lower case, so the line TLUXCHECKBOX=Checkbox gives checkbox. The
      // kind nil is a found answer with a true result, unlike a class that no line names.
      EXPECT_EQ(kind, want ? want : "unchanged") << c.className << (inGame ? " (game)" : " (built-in)");
    }
  }
}

TEST_F(SkinDataTest, TheFormSkinQueryRefusesTheCalendarAndReportWindows) {
  TSkinData skin(nullptr);
  struct Case {
    const char* name;
    bool fastReport;
    bool in;
    bool out;
  } const cases[] = {
      {"SysMonthCal32", false, true, false},
      {"TfrPreviewForm", true, true, false},
      {"TfrPreviewForm", false, true, true},
      {"tfrPreviewForm", true, true, true},  // the test is case-sensitive
      {"TFormMainGame", true, true, true},
      {"TFormMainGame", true, false, false},  // the incoming answer is kept
  };
  for (const Case& c : cases) {
    TSkinControlTypes kinds = skin.SkinControls();
    // One component serves all cases, so the flag is set or cleared each time and nothing carries
    // over from the case before.
    if (c.fastReport) kinds.Include(xcFastReport); else kinds.Exclude(xcFastReport);
    skin.SetSkinControls(kinds);
    bool doSkin = c.in;
    skin.DoFormSkin(c.name, doSkin);
    EXPECT_EQ(doSkin, c.out) << c.name << " fast report " << c.fastReport;
  }
  // A handler decides alone.
  skin.OnFormSkin = [](TObject*, std::string name, bool& doSkin) { doSkin = name == "SysMonthCal32"; };
  // Starts as false with a name the built-in test refuses, so a true result can only come from the
  // handler.
  bool doSkin = false;
  skin.DoFormSkin("SysMonthCal32", doSkin);
  EXPECT_TRUE(doSkin);
}

TEST_F(SkinDataTest, AStoredSkinIsParsedAsItIsReadAndWrittenBackByteForByte) {
  const Bytes file = MakeTestSkinFile();
  TSkinData* skin = nullptr;
  TForm* form = Keep(MakeSkinnedForm(
      SkinnedFormText("FormStored", "sfMainform", file, false, "", "    DisableTag = 7\n    Options = [xoNCPaint]\n"),
      &skin));
  ASSERT_NE(skin, nullptr);
  EXPECT_FALSE(skin->SkinPending());
  // The component keeps the packed bytes as they were read, which is what lets it store the same
  // skin again.
  EXPECT_EQ(skin->SkinFileBytes(), file);
  EXPECT_EQ(skin->Skin().SkinName, "Coded");
  EXPECT_EQ(skin->DisableTag(), 7);
  EXPECT_EQ(skin->Options(), TSkinOptions{xoNCPaint});

  (void)form;
  // The component stored on its own and read back into a fresh one.
  const std::string text = ComponentToText(skin);
  EXPECT_NE(text.find("SkinStream = {"), std::string::npos);
  // A skin that came in as bytes is stored as bytes, with no file name beside them.
  EXPECT_EQ(text.find("SkinFile"), std::string::npos);
  TSkinData again(nullptr);
  ReadComponentFromText(&again, text, "stored skin");
  EXPECT_EQ(again.SkinFileBytes(), file);
  EXPECT_FALSE(again.SkinPending());
  EXPECT_EQ(again.DisableTag(), 7);
  EXPECT_EQ(again.Options(), TSkinOptions{xoNCPaint});
  EXPECT_EQ(again.SkinControls(), skin->SkinControls());
  // Still 119 lines: reading into a component that already has the built-in map must not append a
  // second copy.
  EXPECT_EQ(again.ThirdPartyMap()->Count(), 119);
}

TEST_F(SkinDataTest, LoadingAMainWindowSkinSwitchesSkinningOnAndInstallsOneHook) {
  TSkinData* first = nullptr;
  Keep(MakeSkinnedForm(SkinnedFormText("FormFirst", "sfMainform", MakeTestSkinFile()), &first));
  ASSERT_NE(SkinManager, nullptr);
  EXPECT_TRUE(first->Active());
  EXPECT_TRUE(SkinManager->Enabled);
  EXPECT_EQ(SkinManager->MainSkin, first);
  // xcMainMenu is skinned, so the menu items are not skinned one by one.
  EXPECT_FALSE(first->SkinControls().Contains(xcMenuItem));
  EXPECT_TRUE(first->SkinControls().Contains(xcSystemMenu));
  // Kept in a local variable because it is compared after the second load and tried once more
  // after the engine has ended.
  const HHOOK hook = SkinManager->HookHandle;
  ASSERT_NE(hook, nullptr);

  // A second main-window skin registers, but neither installs a second hook nor takes MainSkin.
  TSkinData* second = nullptr;
  Keep(MakeSkinnedForm(SkinnedFormText("FormSecond", "sfMainform", MakeTestSkinFile(), true, "",
                                       "    SkinControls = [xcPopupMenu, xcMenuItem, xcSystemMenu]\n"),
                       &second));
  EXPECT_EQ(SkinManager->HookHandle, hook);
  EXPECT_EQ(SkinManager->MainSkin, first);
  EXPECT_EQ(SkinManager->SkinDataList.size(), 2u);
  // Without xcMainMenu the system menu is not skinned either.
  EXPECT_EQ(second->SkinControls(), (TSkinControlTypes{xcPopupMenu, xcMenuItem}));

  // The hook goes with the engine.
  SkinEngineFinalize();
  // Unhooking fails because the handle is no longer valid. TearDown still deletes both forms and
  // finalizes again, so both steps must work after the engine has ended.
  EXPECT_FALSE(UnhookWindowsHookEx(hook));
}

TEST_F(SkinDataTest, AMainWindowSkinOfAnOlderVersionEndsInactive) {
  // The archive's version field (its first four bytes) is not 20000.
  Bytes archive = WriteSkinArchive({{"coded.ini", ToBytes(TestSkinIni())}});
  // The field is stored low byte first: 20 4E is 20000, so 1F in the first byte makes it 19999.
  archive[0] = 0x1F;
  TSkinData* skin = nullptr;
  Keep(MakeSkinnedForm(SkinnedFormText("FormOld", "sfMainform", PackSkinFile(archive)), &skin));
  ASSERT_NE(skin, nullptr);
  EXPECT_TRUE(skin->SkinPending());
  EXPECT_FALSE(skin->Active());
  // The refusal is told to the user once, while a damaged skin, in the next test, shows no message
  // at all.
  EXPECT_EQ(shownMessages.size(), 1u);
  EXPECT_FALSE(SkinManager->Enabled);
}

TEST_F(SkinDataTest, ADamagedSkinLeavesTheComponentWithoutASkinInsteadOfFailingTheWindow) {
  Bytes damaged = MakeTestSkinFile();
  damaged.resize(damaged.size() / 2);
  TSkinData* skin = nullptr;
  TForm* form = nullptr;
  ASSERT_NO_THROW(form = Keep(MakeSkinnedForm(SkinnedFormText("FormDamaged", "sfMainform", damaged), &skin)));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(skin, nullptr);
  EXPECT_TRUE(skin->SkinPending());
  EXPECT_FALSE(skin->Active());
  EXPECT_TRUE(shownMessages.empty());
}

TEST_F(SkinDataTest, ASkinFileFromDiskReplacesTheModelOnlyWhenItParses) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string good = std::string(temp) + "skin-data-test-good.skn";
  const std::string damaged = std::string(temp) + "skin-data-test-damaged.skn";
  TestSkinFrame wide;
  wide.Left = 9;
  Bytes goodBytes = MakeTestSkinFile(wide);
  WriteFileBytes(good, goodBytes);
  WriteFileBytes(damaged, Bytes(goodBytes.begin(), goodBytes.begin() + 40));

  TSkinData skin(nullptr);
  skin.SetSkinFile(good);
  EXPECT_EQ(skin.SkinFile(), good);
  ASSERT_FALSE(skin.SkinPending());
  // The side picture is 18 pixels wide, twice the 9 set above, which tells this skin from others
  // in the later checks.
  EXPECT_EQ(skin.Skin().Left->Image.Width(), 18);

  // A file that does not exist changes nothing but the name, and leaves the skin pending.
  skin.SetSkinFile(std::string(temp) + "skin-data-test-missing.skn");
  // Pending does not mean empty: the flag is set again while the model of the last good file stays
  // readable.
  EXPECT_TRUE(skin.SkinPending());
  EXPECT_EQ(skin.Skin().Left->Image.Width(), 18);

  // A damaged file leaves the model it would replace intact (still pending).
  skin.SetSkinFile(damaged);
  EXPECT_TRUE(skin.SkinPending());
  EXPECT_EQ(skin.Skin().Left->Image.Width(), 18);
  DeleteFileA(good.c_str());
  DeleteFileA(damaged.c_str());
}

}  // namespace
