/*
 * Sets win, stake and game counters in Game and compares the complete caption texts built from
 * them, along with the word chosen for a probability percentage. `hooks.dollars` switches the main
 * caption from credits to dollars, where the expected 5,000 credits read $100.00, or two cents a
 * credit.
 */
#include "game/main_caption.h"

#include "spin_test_support.h"

namespace {

class MainCaptionTest : public SpinTest {
 protected:
  // The base set-up comes first so that it can't overwrite the values set here, on which the
  // expected texts depend.
  void SetUp() override {
    SpinTest::SetUp();
    Game.GameName = "Quintessa";
    Game.BestWin = 5000;
    Game.BestFeatureWin = 100;
  }
};

// Neighbouring values fix the band edges: 10 is still Very Low and 11 is Low, 100 and 101 differ
// again. A negative percentage falls into the lowest band, and anything from 20001 gets an empty
// word.
TEST(FeatureProbabilityWordTest, BandsAndTheirEdges) {
  struct Case {
    std::int64_t percent;
    const char* word;
  };
  const Case cases[] = {
      {-3, "Very Low"},           {10, "Very Low"},        {11, "Low"},
      {30, "Low"},                {31, "Low-Moderate"},    {50, "Low-Moderate"},
      {51, "Moderate"},           {61, "Moderate-High"},   {71, "High"},
      {81, "High-Very High"},     {91, "Very High-Excellent"}, {100, "Very High-Excellent"},
      {101, "Excellent"},         {140, "Excellent"},      {141, "Excellent-Fantastic"},
      {181, "Fantastic"},         {290, "Fantastic"},      {291, "Due Immediately"},
      {20000, "Due Immediately"}, {20001, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FeatureProbabilityWord(c.percent), c.word) << c.percent;
}

TEST_F(MainCaptionTest, CarriesVersionModeBestWinAndProbability) {
  Game.GamesPlayed = 100;
  Game.FeaturesTriggered = 2;
  Game.GamesAtLastFeature = 95;  // 2 / 100 x 10 x 100 = 20
  // UpdateMainCap passes the text on to the window hook, while MainCaptionText returns it. The 20
  // percent falls in the band from 11 to 30, hence Low.
  UpdateMainCap();
  EXPECT_EQ(hooks.caption,
            " Quintessa  [v.18.180608] (M4)    [Current highscore: 5,000, Feature Probability: "
            "Low]");

  hooks.dollars = true;
  Game.GamesAtLastFeature = 0;  // no feature yet: no probability
  EXPECT_EQ(MainCaptionText(), " Quintessa  [v.18.180608] (M4)    [Current highscore: $100.00]");
}

TEST_F(MainCaptionTest, MarksForANearBestWinAFeatureAndTheFeatureDistance) {
  Game.SpinWin = 4500;  // 90% of the best win
  Game.FeatureActive = 1;
  Game.GamesPlayed = 10;
  Game.FeaturesTriggered = 1;
  Game.GamesAtLastFeature = 9;
  // 5000 - 4500 leaves 500 credits, or $10.00. This distance stands where the probability would,
  // even though a feature has been recorded.
  EXPECT_EQ(MainCaptionText(),
            " ^$ Quintessa  [v.18.180608] (M4)    [Current highscore: 5,000, Credits to beat "
            "HighScore: 500 90%]");
  hooks.dollars = true;
  EXPECT_EQ(MainCaptionText(),
            " ^$ Quintessa  [v.18.180608] (M4)    [Current highscore: $100.00, Dollars to beat "
            "HighScore: $10.00 90%]");
}

TEST_F(MainCaptionTest, PayoutSummaryShowsNoReturnBeforeAnythingIsStaked) {
  EXPECT_EQ(PayoutMenuCaption(), "[Payout: 0.00% [$0.00] , Last feature: 0, Played: 0]");

  // A net of -100 on a stake of 400 means 300 came back, so 75.00%. The loss of 100 credits shows
  // as $2.00 in parentheses, and 1234 - 1000 gives 234 games since the feature.
  Game.SessionStake = 400;
  Game.SessionNet = -100;
  Game.GamesPlayed = 1234;
  Game.GamesAtLastFeature = 1000;
  EXPECT_EQ(PayoutMenuCaption(),
            "[Payout: 75.00% [($2.00)] , Last feature: 234, Played: 1,234]");
}

}  // namespace
