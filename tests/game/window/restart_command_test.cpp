#include "game/window/restart_command.h"

#include <string>
#include <vector>

#include "gtest_win.h"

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
