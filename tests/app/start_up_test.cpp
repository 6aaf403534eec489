#include "app/start_up.h"

#include <string>
#include <vector>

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

}  // namespace
