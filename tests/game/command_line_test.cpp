#include "game/command_line.h"

#include <string>
#include <vector>

#include "game/game_server.h"
#include "game_test_support.h"

TEST(CommandLine, ArgumentsSplitAsWindowsProgramsSplitThem) {
  const struct {
    const char* line;
    std::vector<std::string> arguments;  // the program's name first
  } cases[] = {
      {"game.exe /w /32", {"game.exe", "/w", "/32"}},
      {"  game.exe\t\t/W  ", {"game.exe", "/W"}},
      // Only blanks and tabs separate: other control characters belong to their argument.
      {"game.exe /W\r\n a\x01" "b", {"game.exe", "/W\r\n", "a\x01" "b"}},
      // The program's name is a path: its backslashes are kept, even before its closing quote.
      {R"("C:\Program Files\Game\game.exe" /w)", {R"(C:\Program Files\Game\game.exe)", "/w"}},
      {R"("C:\Game\"x /w)", {R"(C:\Game\)", "x", "/w"}},
      {R"(game.exe "/server=a b"c x)", {"game.exe", "/server=a bc", "x"}},
      {R"(game.exe "" /w "")", {"game.exe", "", "/w", ""}},
      {R"(game.exe "unclosed /w)", {"game.exe", "unclosed /w"}},
      // Backslashes escape only a double quote, and themselves before one.
      {R"(game.exe a\"b a\\"b c" a\\\"b)", {"game.exe", R"(a"b)", R"(a\b c)", R"(a\"b)"}},
      {R"(game.exe C:\Games\ "\\srv\share\\" x\\)", {"game.exe", R"(C:\Games\)", R"(\\srv\share\)", R"(x\\)"}},
      // Two double quotes inside a quoted part are one.
      {R"(game.exe "say ""hi"" now" x)", {"game.exe", R"(say "hi" now)", "x"}},
      {"", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
  EXPECT_EQ(SplitCommandLine(nullptr), std::vector<std::string>{""});
  EXPECT_EQ(ParseArgument(R"(game.exe "a b" /32)", 1), "a b");
  EXPECT_EQ(ParseArgument(R"(game.exe "a b" /32)", 3), "");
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
      // An empty argument is one argument: the list goes on after it.
      {{"/w", "", "/server=a.example"}, "a.example"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    const std::string host = ServerHostFromArguments(c.arguments);
    EXPECT_EQ(host, c.host) << c.arguments.size() << " arguments";
  }
  EXPECT_EQ(ServerHostFromStored({'a', '.', 'b', 0, 0}), "a.b");
  EXPECT_EQ(ServerHostFromStored({0, 'a', 0}), std::string("\0a", 2));
}
