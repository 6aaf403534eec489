/*
 * Pins down the edge cases of the string helpers and checks the folder functions against the paths
 * Windows itself reports. Both parts turn on one detail, whether a path ends in a backslash, since
 * joining a file name to it depends on that.
 */
#include "gtest_win.h"

#include <windows.h>

#include "controls/path_procedures.h"
#include "controls/text_procedures.h"

namespace {

TEST(TextProcedures, BlankMeansSpacesOnly) {
  EXPECT_TRUE(IsBlankString(""));
  EXPECT_TRUE(IsBlankString("   "));
  EXPECT_FALSE(IsBlankString(" \t "));
  EXPECT_FALSE(IsBlankString(" x "));
  EXPECT_EQ(FillCharString(4, '*'), "****");
  EXPECT_EQ(FillCharString(0, '*'), "");
  EXPECT_EQ(FillCharString(-3, '*'), "");
  // Trimming goes further than the blank test above: tabs, line ends and other control characters
  // at the ends go too, while inner spaces stay.
  EXPECT_EQ(TrimText("\t\r\n  jackpot win \x01"), "jackpot win");
}

// Adding does nothing when a backslash is already there, and removing takes away one at most. A
// lone backslash is kept.
TEST(TextProcedures, TrailingBackslashes) {
  struct Case {
    const char* Text;
    const char* Added;
    const char* Removed;
  };
  const Case cases[] = {
      {"", "\\", ""},
      {"\\", "\\", ""},
      {"   ", "   \\", "   "},
      {"C:\\Games", "C:\\Games\\", "C:\\Games"},
      {"C:\\Games\\", "C:\\Games\\", "C:\\Games"},
      {"C:\\Games\\\\", "C:\\Games\\\\", "C:\\Games\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(AddTrailingBackslash(c.Text), c.Added);
    EXPECT_EQ(RemoveTrailingBackslash(c.Text), c.Removed);
  }
}

TEST(PathProcedures, PrefixesNameTheSystemsFolders) {
  char windows[MAX_PATH], system[MAX_PATH], program[MAX_PATH];
  GetWindowsDirectoryA(windows, MAX_PATH);
  GetSystemDirectoryA(system, MAX_PATH);
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string programFolder = program;
  // Cuts after the last backslash, so the folder keeps it.
  programFolder.erase(programFolder.find_last_of('\\') + 1);

  EXPECT_EQ(GetWindowsPath(), windows);
  EXPECT_EQ(GetSystemPath(), system);
  EXPECT_EQ(GetProgramPath(), programFolder);
  EXPECT_FALSE(GetTempPathText().empty());

  EXPECT_EQ(BuildPrefixedPath(ppWindows, true), std::string(windows) + "\\");
  EXPECT_EQ(BuildPrefixedPath(ppWindows, false), windows);
  EXPECT_EQ(BuildPrefixedPath(ppSystem, true), std::string(system) + "\\");
  EXPECT_EQ(BuildPrefixedPath(ppProgram, true), programFolder);
  EXPECT_EQ(BuildPrefixedPath(ppProgram, false), programFolder.substr(0, programFolder.size() - 1));
  // The fixed prefix stays empty even when a backslash is asked for.
  EXPECT_EQ(BuildPrefixedPath(ppFixed, true), "");
  EXPECT_EQ(BuildPrefixedPath(ppFixed, false), "");
}

}  // namespace
