#include "game/command_line.h"

#include <string>
#include <vector>

#include "game/game_server.h"
#include "game_test_support.h"

TEST(CommandLine, ArgumentsSplitAsTheRuntimeSplitsThem) {
  const struct {
    const char* line;
    int index;
    const char* argument;
  } cases[] = {
      {"game.exe /w /32", 0, "game.exe"},
      {"game.exe /w /32", 2, "/32"},
      {"game.exe /w /32", 3, ""},
      {"  game.exe\t\t/W\r\n", 1, "/W"},
      {"\"C:\\Program Files\\Game\\game.exe\" /w", 0, "C:\\Program Files\\Game\\game.exe"},
      {"game.exe \"/server=a b\"c x", 1, "/server=a bc"},
      {"game.exe \"/server=a b\"c x", 2, "x"},
      {"game.exe \"\" /w", 1, ""},
      {"game.exe \"\" /w", 2, "/w"},
      {"game.exe \"unclosed /w", 1, "unclosed /w"},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseArgument(c.line, c.index), c.argument) << c.line << " [" << c.index << "]";
  }
  EXPECT_EQ(ParseArgument(nullptr, 0), "");
}

TEST(CommandLine, TheServerSwitchIsTheFirstOneBeforeAnEmptyArgument) {
  const struct {
    std::vector<std::string> arguments;  // 1, 2, ...
    const char* host;
  } cases[] = {
      {{"/w", "/server=a.example:81", "/server=b.example"}, "a.example:81"},
      {{"/server="}, ""},
      {{"/SERVER=a.example"}, ""},
      {{"/w", "", "/server=a.example"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    const std::string host = ServerHostFromArguments([&](int index) {
      return index <= static_cast<int>(c.arguments.size()) ? c.arguments[index - 1] : std::string();
    });
    EXPECT_EQ(host, c.host) << c.arguments.size() << " arguments";
  }
  EXPECT_EQ(ServerHostFromStored({'a', '.', 'b', 0, 0}), "a.b");
  EXPECT_EQ(ServerHostFromStored({0, 'a', 0}), std::string("\0a", 2));
}
