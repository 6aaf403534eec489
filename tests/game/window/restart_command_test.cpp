#include "game/window/restart_command.h"

#include <windows.h>

#include <string>
#include <vector>

#include "game/command_line.h"
#include "gtest_win.h"
#include "scratch_folder.h"

TEST(RestartArguments, TheSwitchComesFirstWithTheOtherArgumentsButNotThoseOfWindowMode) {
  const std::string restart = "/runinwindow_change_setting";
  struct Case {
    std::vector<std::string> Given;
    std::string Expected;
  };
  const Case cases[] = {
      {{}, "/runinwindow_change_setting"},
      {{"/w"}, "/runinwindow_change_setting"},
      {{"/W", "/32", "/server=games.example.org:8080"},
       "/runinwindow_change_setting /32 /server=games.example.org:8080"},
      // A restart of a restart does not pile up switches.
      {{"/runinwindow_change_setting", "/hspicture"}, "/runinwindow_change_setting /hspicture"},
      // An argument with a blank stays one argument.
      {{"/zl-owner-736Quintessa Hearts", "/nowincounter"},
       "/runinwindow_change_setting \"/zl-owner-736Quintessa Hearts\" /nowincounter"},
      // "/w" only counts as a whole argument.
      {{"/wide"}, "/runinwindow_change_setting /wide"},
  };
  for (const Case& c : cases) EXPECT_EQ(RestartArguments(restart, c.Given), c.Expected);
}

// What the restarted program reads from the command line the restart writes: the switch, then
// every argument this run was given, each exactly as given and in its place, but "/w".
TEST(RestartArguments, EveryArgumentComesBackAsItWasGiven) {
  const std::string restart = "/runinwindow_change_setting";
  struct Case {
    const char* What;
    std::vector<std::string> Given;
  };
  const Case cases[] = {
      {"blanks and tabs", {"/zl-owner-736Quintessa Hearts", "two  blanks", "tab\there", " lead", "trail\t"}},
      {"control characters", {"line\nbreak", "\r", "bell\x07", "del\x7f", "esc\x1b[0m"}},
      {"empty ones first, amid and last", {"", "/32", "", "", "/hspicture", ""}},
      {"double quotes", {"say \"hi\"", "\"", "\"\"", "a\"b", "\"lead", "trail\""}},
      {"backslashes", {"C:\\Games\\", "\\\\server\\share\\", "back\\\\", "\\"}},
      {"backslashes before quotes", {"\\\"", "a\\\\\"b", "x\\\\\\\"y z", "end\\\\\""}},
      {"plain", {"/server=[fe80::1]:8080", "/nowincounter", "caf\xe9", "%PATH%", "^&|<>"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> read =
        SplitCommandLine(("\"C:\\Zelmora\\quintessa.exe\" " + RestartArguments(restart, c.Given)).c_str());
    std::vector<std::string> expected = {"C:\\Zelmora\\quintessa.exe", restart};
    expected.insert(expected.end(), c.Given.begin(), c.Given.end());
    EXPECT_EQ(read, expected) << c.What;
  }
}

// The shell's failures come back as the system's error codes, which the player's message names.
TEST(OpenProgram, AProgramThatCannotBeStartedAnswersWhy) {
  ScratchFolder folder("quintessa-open-program");
  struct Case {
    std::string Program;
    DWORD Error;
  };
  const Case cases[] = {
      {folder.Path() + "\\missing.exe", ERROR_FILE_NOT_FOUND},
      {folder.Path() + "\\no such folder\\quintessa.exe", ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpenProgram(c.Program, "/runinwindow_change_setting", folder.Path()), c.Error) << c.Program;
  }
}
