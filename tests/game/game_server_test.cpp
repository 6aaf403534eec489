/*
 * Checks how the game server's host is validated, how it is chosen and how it becomes part of a
 * page address. A valid host from the switch wins over the stored one, and the default is used
 * when neither is valid. The last test checks the owner code, which is built from the game's id
 * and name.
 */
#include "game/game_server.h"

#include <windows.h>

#include "framework/registry.h"
#include "game/common_data.h"
#include "game/owner_access.h"
#include "game/game_state.h"
#include "game_test_support.h"

// Ports run from 1 to 65535, and a colon must be followed by one. An IPv6 address needs both
// brackets, with nothing but a port after them.
TEST(GameServer, OnlyAHostWithAnOptionalPortIsAccepted) {
  const struct {
    const char* host;
    bool valid;
  } cases[] = {
      {"localhost", true},
      {"games.example.org", true},
      {"games.example.org:8080", true},
      {"127.0.0.1:65535", true},
      {"[::1]:8080", true},
      {"[::1]", true},
      {"", false},
      {"games.example.org:0", false},
      {"games.example.org:65536", false},
      {"games.example.org:", false},
      {"http://games.example.org", false},
      {"games.example.org/path", false},
      {"evil.org?x=games.example.org", false},
      {"user@games.example.org", false},
      {"two words", false},
      {".leading", false},
      {"double..dot", false},
      {"[::1", false},
      {"[::1]x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidServerHost(c.host), c.valid) << c.host;
}

TEST(GameServer, TheSwitchComesBeforeTheStoredHostAndTheDefaultLast) {
  EXPECT_EQ(ChooseServerHost("a.example:81", "b.example"), "a.example:81");
  EXPECT_EQ(ChooseServerHost("", "b.example"), "b.example");
  EXPECT_EQ(ChooseServerHost("bad/host", "b.example"), "b.example");
  EXPECT_EQ(ChooseServerHost("", "bad host"), kDefaultGameServer);
}

TEST(GameServer, TheRegistryValueSetsTheHostForEveryPage) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
  // The 19 bytes are the text without a terminating zero: 14 for the name, 1 for the colon and 4
  // for the port.
  registry.WriteBinaryData(kGameServerValue, "scores.example:8123", 19);
  EXPECT_EQ(GameServerHost(), "scores.example:8123");
  EXPECT_EQ(GameServerUrl("/downloads.php?"), "http://scores.example:8123/downloads.php?");
  registry.WriteString(kGameServerValue, "text.example");
  EXPECT_EQ(GameServerHost(), "text.example");
  // A stored text with a scheme and a slash is no valid host, so the default is used.
  registry.WriteString(kGameServerValue, "http://elsewhere.example/");
  EXPECT_EQ(GameServerHost(), kDefaultGameServer);
  registry.DeleteValue(kGameServerValue);
  EXPECT_EQ(GameServerHost(), kDefaultGameServer);
}

TEST_F(GameTest, TheOwnerCodeNamesTheGameIdAndName) {
  Game.GameId = 36;
  Game.GameName = "Quintessa";
  EXPECT_EQ(OwnerAccessCode(), "/zl-owner-736Quintessa");
  EXPECT_TRUE(IsOwnerAccessCode("/zl-owner-736Quintessa"));
  // Upper and lower case count as different.
  EXPECT_FALSE(IsOwnerAccessCode("/zl-owner-736quintessa"));
  EXPECT_FALSE(IsOwnerAccessCode(""));
}
