#include "app/start_up.h"

#include <windows.h>

#include <string>
#include <vector>

#include "app/single_instance.h"
#include "game/command_line.h"
#include "game/window/main_form.h"
#include "gtest_win.h"

namespace {

std::vector<std::string> shownErrors;

void RecordError(const std::string& text) { shownErrors.push_back(text); }

// This test program carries none of the game's stored forms: building the main window fails
// the way an unreadable stored form fails.
TEST(StartUp, AMainWindowThatCannotBeBuiltIsToldAndEndsWithAFailureCode) {
  shownErrors.clear();
  void (*const previousBox)(const std::string&) = StartUpErrorBox;
  StartUpErrorBox = RecordError;
  SetFirstArgument("/runinwindow_change_setting");  // no instance guard in a test

  EXPECT_EQ(RunProgram(), 1);

  StartUpErrorBox = previousBox;
  SetFirstArgument("");
  ASSERT_EQ(shownErrors.size(), 1u) << "told once";
  EXPECT_EQ(shownErrors[0].rfind("The game cannot start: ", 0), 0u) << shownErrors[0];
  EXPECT_NE(shownErrors[0].find("TFORMMAINGAME"), std::string::npos) << "with what failed: " << shownErrors[0];
  EXPECT_EQ(FormMainGame, nullptr);
}

// The instance check cannot make its block (another kind of object holds the name): the start
// ends, and the player is told why instead of seeing nothing at all.
TEST(StartUp, AnInstanceCheckThatFailsIsToldAndEndsWithAFailureCode) {
  shownErrors.clear();
  void (*const previousBox)(const std::string&) = StartUpErrorBox;
  StartUpErrorBox = RecordError;
  SetFirstArgument("");
  HANDLE other = CreateEventA(nullptr, TRUE, FALSE, ThisProgramBlockName().c_str());
  ASSERT_NE(other, nullptr);

  EXPECT_EQ(RunProgram(), 1);

  CloseHandle(other);
  StartUpErrorBox = previousBox;
  ASSERT_EQ(shownErrors.size(), 1u) << "told once";
  EXPECT_EQ(shownErrors[0].rfind("The game cannot start: ", 0), 0u) << shownErrors[0];
  EXPECT_NE(shownErrors[0].find(ThisProgramBlockName()), std::string::npos) << "with what failed: " << shownErrors[0];
  EXPECT_EQ(FormMainGame, nullptr) << "nothing was built";
}

}  // namespace
