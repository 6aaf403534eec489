/*
 * Checks the names and the log line made for a screenshot from the game's name, its spin count and
 * the feature state, and how characters unfit for a file name are replaced.
 */
#include "game/screen_shot_names.h"

#include "game/game_state.h"
#include "game_test_support.h"

TEST_F(GameTest, AScreenshotDuringAFeatureIsNamedWithGamesAndFreeGames) {
  Game.DataDir = "C:\\data";
  Game.GameName = "Quintessa";
  Game.GamesPlayed = 120;
  Game.FeatureActive = 1;
  Game.FreeGamesLeft = 4;
  EXPECT_EQ(ScreenShotFileName(), "S_Quintessa_120F4.jpg");
  EXPECT_EQ(ScreenShotPath(), "C:\\data\\Screenshots\\S_Quintessa_120F4.jpg");
  EXPECT_EQ(ScreenShotLine(250),
            "Screenshot of Quintessa after 120 spins. Win from spin was 250 credits. (Feature was current)");
  // Without a feature the F and the free games drop out, although FreeGamesLeft is still 4.
  Game.FeatureActive = 0;
  EXPECT_EQ(ScreenShotFileName(), "S_Quintessa_120.jpg");
  EXPECT_EQ(ScreenShotLine(12.5), "Screenshot of Quintessa after 120 spins. Win from spin was 12.5 credits. ");
}

// Each bad character becomes one underscore, so the length is kept. Dots are replaced only at the
// end of a name, where Windows would drop them.
TEST(ScreenShotNames, CharactersAFileNameCannotHoldAreReplaced) {
  const struct {
    const char* name;
    const char* safe;
  } cases[] = {
      {"Quintessa", "Quintessa"},
      {"A/B\\C:D*E?F\"G<H>I|J", "A_B_C_D_E_F_G_H_I_J"},
      {"tab\there", "tab_here"},
      {"Ends with dots..", "Ends with dots__"},
      {"..\\..\\escape", ".._.._escape"},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeFileNamePart(c.name), c.safe) << c.name;
}
