// The digests against values computed outside this program: each expected text is md5sum's
// digest of the exact text with its salt, e.g.
//   printf '%s' '600000Zr4#Kq8!...<Ak7' | md5sum
#include <cstdint>
#include <string>

#include "gtest_win.h"
#include "records/score_digests.h"

namespace {

constexpr char kGrc[] = "7A41C0DE5B9F3E2D1C0B9A8F7E6D5C4B";

TEST(ScoreDigests, SealAWinByItsGeneralTextAndTheSalt) {
  const struct {
    double win;
    const char* digest;
  } cases[] = {
      {600000, "6a7890a0be7333711a941c231f65efd2"},  // "600000": a whole win has no decimal part
      {1234.5, "2c98a240811978fe31199b85b2cdd187"},  // "1234.5"
      {1001, "c1e225e369f6e4911a6ed86333a24e7a"},
      {0, "28e78e7c91844a9e8af1641f1f44e38b"},
      {1e15, "d33059866476ad98603ac4f74ae31d1f"},    // "1E15": the exponent form from 15 digits on
  };
  for (const auto& c : cases) EXPECT_EQ(BestWinChecksum(c.win), c.digest) << c.win;
}

TEST(ScoreDigests, AWholeScoreSealsLikeTheSameWin) {
  EXPECT_EQ(ScoreChecksum(600000), "6a7890a0be7333711a941c231f65efd2");
  EXPECT_EQ(ScoreChecksum(1000), "e43a71f4aade6722647da288ad1fb94b");
}

TEST(ScoreDigests, SignUploadsAndTheRankingPage) {
  EXPECT_EQ(UploadSignature(kGrc, 600000), "9290e0cae747e10142f4258eb359773e");
  EXPECT_EQ(UploadSignature(kGrc, 1000), "3b18d48eccee21e9bb2d399a789e64f3");
  EXPECT_EQ(RankingSignature(kGrc), "3cdbe157dd7e1066d7559b5d9b0f92c6");
  EXPECT_EQ(ReturnOSVersion(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(ScoreDigests, RemoveSpacesTakesOutEveryBlankAndNothingElse) {
  EXPECT_EQ(RemoveSpaces(" MY  GAME PC "), "MYGAMEPC");
  EXPECT_EQ(RemoveSpaces("tab\there"), "tab\there");
  EXPECT_EQ(RemoveSpaces(""), "");
}

}  // namespace
