/*
 * Builds the checksums and signatures of the score exchange by joining the values as text, adding
 * the salt for that purpose and hashing the result. Every digest goes through ReturnOSVersion, so
 * the text form and the order of the parts decide the outcome.
 */
#include "records/score_digests.h"

#include "framework/format.h"
#include "native/md5_digest.h"

const char kBestWinSalt[] =
    "Zr4#Kq8!Vn2&Tx6*Pb9=Lm3;Wc7@Hy5^Jd1(Fs0)Gk4-Ue8+Ox2_Ri6[Ta9]Ne3{Sv7}Mq1:Bw5'Cz8,Dl4.Ep0/Ig6?Uh3<Ak7";
const char kUploadSalt[] =
    "mX5!qL9@wR2#eT7$rY4%tU1^yI8&uO3*iP6(oA0)pS5-aD9=sF2+dG7_fH4[gJ1]hK8{jL3}kZ6;lX0:zC5'xV9,cB2.vN7/bM";
const char kRankingSalt[] = "nw3Jp8Qz1Kd6Xr4Mt9Bv2Lc7Hs5Fg0Yk3Wd8Pe1Rq6Tn4Vb9Zm2Gx7Cy5Ju0Ah3Ef8Io1Ls6Ok9";

// The added 1 is the terminating zero; an edit that changes a salt's length stops the build.
static_assert(sizeof(kBestWinSalt) == 99 + 1, "the best-win salt has 99 characters");
static_assert(sizeof(kUploadSalt) == 98 + 1, "the upload salt has 98 characters");
static_assert(sizeof(kRankingSalt) == 75 + 1, "the ranking salt has 75 characters");

std::string ReturnOSVersion(const std::string& text) { return native::Md5Hex(text); }

std::string BestWinChecksum(double win) { return ReturnOSVersion(FloatToStr(win) + kBestWinSalt); }

// Matches BestWinChecksum only when both conversions give the same text, as for 1250, which both
// write as "1250".
std::string ScoreChecksum(std::int64_t score) { return ReturnOSVersion(IntToStr(score) + kBestWinSalt); }

std::string UploadSignature(const std::string& grc, std::int64_t score) {
  return ReturnOSVersion(grc + IntToStr(score) + kUploadSalt);
}

std::string RankingSignature(const std::string& grc) { return ReturnOSVersion(grc + kRankingSalt); }

// Drops the space character alone; tabs and line breaks stay.
std::string RemoveSpaces(const std::string& text) {
  std::string result;
  for (char c : text)
    if (c != ' ') result += c;
  return result;
}
