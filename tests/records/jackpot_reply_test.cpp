/*
 * Checks how a raw server answer is turned into a parsed reply, starting with the field readers
 * and going on to whole answers. A field ends at its star; `JWIN` opens a win of amount and level,
 * and `JUPDATE*` opens an update of four meters, interval, message and colour. The verdict is a
 * report, nothing new, an error page or a malformed answer. The first two are accepted and the
 * others refused, though an error page may still hand over a win.
 */
#include "gtest_win.h"

#include <cstdint>
#include <string>

#include "records/jackpot_reply.h"

namespace {

// Both readers take from the front of the same string, so fields must be read in the order they
// were sent. The number reader tolerates the blank before 12.75.
TEST(JackpotFields, AFieldIsTakenUpToItsStarAndTheStarIsDropped) {
  std::string reply = " 12.75*Win big*rest";
  double amount = 0;
  ASSERT_TRUE(TakeFloatField(reply, amount));
  EXPECT_DOUBLE_EQ(amount, 12.75);
  EXPECT_EQ(reply, "Win big*rest");
  std::string text;
  ASSERT_TRUE(TakeStringField(reply, text));
  EXPECT_EQ(text, "Win big");
  EXPECT_EQ(reply, "rest");
}

// On failure neither the reply nor the output variable changes, so a caller can rely on the return
// value alone. A decimal comma, inf, nan and 1e999, which is too large for a double, are all
// refused as numbers.
TEST(JackpotFields, AFieldWithoutItsStarOrNotANumberLeavesTheReplyAsItWas) {
  struct Case {
    const char* reply;
    bool isFloat;
  };
  const Case cases[] = {{"12.5", true}, {"", true}, {"abc*1*", true}, {"1,5*", true}, {"inf*", true},
                        {"nan*", true},  {"1e999*", true}, {"no end", false}, {"", false}};
  for (const Case& c : cases) {
    std::string reply = c.reply;
    // Start values that none of the cases contain, so that a write on failure would show.
    double number = -3;
    std::string text = "kept";
    const bool taken = c.isFloat ? TakeFloatField(reply, number) : TakeStringField(reply, text);
    EXPECT_FALSE(taken) << c.reply;
    EXPECT_EQ(reply, c.reply);
    EXPECT_EQ(number, -3) << c.reply;
    EXPECT_EQ(text, "kept") << c.reply;
  }
}

TEST(JackpotReply, AnUpdateGivesTheFourMetersTheIntervalTheMessageAndItsColour) {
  const TJackpotReply reply = ParseJackpotReply("JUPDATE*101.25*2202.5*30303.75*404040.5*6500*Good luck, Zelmora!*3*");
  ASSERT_EQ(reply.Verdict, TJackpotReply::Report);
  EXPECT_TRUE(reply.HasUpdate);
  EXPECT_FALSE(reply.HasWin);
  EXPECT_DOUBLE_EQ(reply.Targets[0], 101.25);
  EXPECT_DOUBLE_EQ(reply.Targets[1], 2202.5);
  EXPECT_DOUBLE_EQ(reply.Targets[2], 30303.75);
  EXPECT_DOUBLE_EQ(reply.Targets[3], 404040.5);
  EXPECT_DOUBLE_EQ(reply.Interval, 6500);
  EXPECT_EQ(reply.Message, "Good luck, Zelmora!");
  EXPECT_DOUBLE_EQ(reply.Colour, 3);
}

// Levels are sent counted from 1, so 3 is stored as 2 and 4 as 3.
TEST(JackpotReply, AWinGivesTheAmountAndTheLevelCountedFromZero) {
  const TJackpotReply win = ParseJackpotReply("JWIN2500.40*3*");
  ASSERT_EQ(win.Verdict, TJackpotReply::Report);
  EXPECT_TRUE(win.HasWin);
  EXPECT_FALSE(win.HasUpdate);
  EXPECT_DOUBLE_EQ(win.WinAmount, 2500.40);
  EXPECT_EQ(win.WinLevel, 2);

  // A win and an update in one answer: the update's 8 characters follow the win's fields.
  const TJackpotReply both = ParseJackpotReply("JWIN77.5*4*JUPDATE*11*22*33*44*3000*Drumvale paid!*4*");
  ASSERT_EQ(both.Verdict, TJackpotReply::Report);
  EXPECT_TRUE(both.HasWin);
  EXPECT_EQ(both.WinLevel, 3);
  EXPECT_DOUBLE_EQ(both.WinAmount, 77.5);
  EXPECT_TRUE(both.HasUpdate);
  EXPECT_DOUBLE_EQ(both.Targets[0], 11);
  EXPECT_DOUBLE_EQ(both.Targets[3], 44);
  EXPECT_EQ(both.Message, "Drumvale paid!");
}

// Leftover text after the level is ignored, with or without stars. The word `JUPDATE` is
// different: anywhere but directly after the level it spoils the whole answer, win included, which
// is why the last row expects no win and zeros.
TEST(JackpotReply, NothingAfterAWinsLevelIsReadUnlessAnUpdateBeginsThere) {
  const struct {
    const char* body;
    bool taken;
  } cases[] = {
      {"JWIN123.45*2*7*9*", true},
      {"JWIN123.45*2*7*9", true},
      {"JWIN123.45*2*Thank you*", true},
      {"JWIN123.45*2*7*9*JUPDATE*1*2*3*4*3000*m*1*", false},  // an update that is not where the win ends
  };
  for (const auto& c : cases) {
    const TJackpotReply reply = ParseJackpotReply(c.body);
    EXPECT_EQ(reply.Accepted(), c.taken) << c.body;
    EXPECT_EQ(reply.HasWin, c.taken) << c.body;
    EXPECT_FALSE(reply.HasUpdate) << c.body;
    EXPECT_DOUBLE_EQ(reply.WinAmount, c.taken ? 123.45 : 0) << c.body;
    EXPECT_EQ(reply.WinLevel, c.taken ? 1 : 0) << c.body;
  }
}

// The limit of 999999999999 is itself allowed, and one hundredth more is refused. Doubles of that
// size are about 0.0001 apart, so the two stay distinct after conversion.
TEST(JackpotReply, AmountsAreBelievedUpToTheLargestTheGameHolds) {
  // Each amount tried as the win's and as each meter's, the other fields ordinary.
  const struct {
    const char* amount;
    bool believed;
  } cases[] = {
      {"999999999999", true},     {"999999999999.00", true}, {"0.01", true},
      {"999999999999.01", false}, {"1000000000000", false},  {"1e300", false},
      {"1.7976931348623157e308", false}, {"-250", false},
  };
  for (const auto& c : cases) {
    const std::string amount = c.amount;
    const TJackpotReply win = ParseJackpotReply("JWIN" + amount + "*2*");
    EXPECT_EQ(win.Accepted(), c.believed) << "win " << amount;
    EXPECT_EQ(win.HasWin, c.believed) << "win " << amount;
    // Puts the amount in each meter position in turn, so a range check missing for a single meter
    // would show.
    for (int meter = 0; meter < 4; ++meter) {
      std::string targets[4] = {"11.5", "22.5", "33.5", "44.5"};
      targets[meter] = amount;
      const TJackpotReply update = ParseJackpotReply("JUPDATE*" + targets[0] + "*" + targets[1] + "*" + targets[2] +
                                                     "*" + targets[3] + "*3000*m*1*");
      EXPECT_EQ(update.Accepted(), c.believed) << "meter " << meter << " " << amount;
      EXPECT_EQ(update.HasUpdate, c.believed) << "meter " << meter << " " << amount;
      // A refused update leaves its targets at 0 instead of holding the fields read before the
      // refusal.
      EXPECT_DOUBLE_EQ(update.Targets[meter], c.believed ? std::stod(amount) : 0) << "meter " << meter;
    }
  }
}

// An interval that is too short, zero or even negative is raised to 2000 and the answer is still
// accepted, unlike a bad amount, level or colour, which refuses it.
TEST(JackpotReply, AnIntervalBelowTwoSecondsBecomesTwoSeconds) {
  for (const char* interval : {"500", "0", "-40", "1999.9"}) {
    const TJackpotReply reply = ParseJackpotReply(std::string("JUPDATE*1*2*3*4*") + interval + "*m*0*");
    ASSERT_EQ(reply.Verdict, TJackpotReply::Report) << interval;
    EXPECT_DOUBLE_EQ(reply.Interval, 2000) << interval;
  }
}

// Nothing new still counts as accepted, so the client treats it as a completed poll. `JUPDAT`
// lacks its last letter and is therefore not taken for a damaged update.
TEST(JackpotReply, AnAnswerWithoutItsWordsReportsNothingNew) {
  for (const char* body : {"", "OK", "JUPDAT*1*2*", "\x01\xff\x80garbage"}) {
    const TJackpotReply reply = ParseJackpotReply(body);
    EXPECT_EQ(reply.Verdict, TJackpotReply::Nothing) << body;
    EXPECT_TRUE(reply.Accepted()) << body;
    EXPECT_FALSE(reply.HasWin || reply.HasUpdate) << body;
  }
}

// The verdict stays ErrorPage even when a win is handed over, so callers must look at `HasWin`
// apart from `Accepted()`. The win has to stand at the very start and meet the usual limits:
// `JWIN100.25*2*` before the page gives 100.25 at level 1, while level 9 gives nothing. An update
// is dropped even when it is complete, as in the second row.
TEST(JackpotReply, AnErrorPageIsRefusedButAWholeWinAtItsStartGoesWithIt) {
  const struct {
    const char* body;
    bool win;
    double amount;
    std::int32_t level;  // counted from 0
  } cases[] = {
      {"JWIN100.25*2*<html><body>oops</body></html>", true, 100.25, 1},
      {"JWIN7*4*JUPDATE*1*2*3*4*5000*m*1*syntax", true, 7, 3},
      {"JWIN300*3*JUPDATE*1*2*<html>", true, 300, 2},  // the update after it is not read
      {"JWIN100*9*<html>", false, 0, 0},           // a level out of range
      {"JWIN0*1*gateway", false, 0, 0},            // an amount not above 0
      {"JWIN1e300*2*<html>", false, 0, 0},         // an amount past the largest
      {"JWINabc*2*ubb", false, 0, 0},
      {"<html>JWIN100*2*", false, 0, 0},           // the win not at the start
      {"XXXX9999*4*parse JWIN", false, 0, 0},
      {"502 Bad gateway", false, 0, 0},
      {"PHP parse error", false, 0, 0},
      {"ubbthreads says no", false, 0, 0},
      {"syntax error near JUPDATE*1*2*3*4*5000*m*1*", false, 0, 0},
  };
  for (const auto& c : cases) {
    const TJackpotReply reply = ParseJackpotReply(c.body);
    EXPECT_EQ(reply.Verdict, TJackpotReply::ErrorPage) << c.body;
    EXPECT_FALSE(reply.Accepted()) << c.body;
    EXPECT_FALSE(reply.HasUpdate) << c.body;
    EXPECT_EQ(reply.HasWin, c.win) << c.body;
    EXPECT_DOUBLE_EQ(reply.WinAmount, c.amount) << c.body;
    EXPECT_EQ(reply.WinLevel, c.level) << c.body;
  }
}

// In contrast to an error page, a malformed answer hands over nothing: a good win followed by an
// update with colour 9 is lost as well. The word `JWIN` counts wherever it appears, so a message
// containing it refuses the whole answer. Even one blank before the word is too much.
TEST(JackpotReply, AMalformedOrOutOfRangeAnswerIsRefusedWithNothingOfIt) {
  const char* const bodies[] = {
      "JWIN",                                      // no amount
      "JWIN100*",                                  // no level
      "JWIN100*2",                                 // level without its star
      "JWIN0*2*",                                  // amount not above 0
      "JWIN-5*2*",                                 // negative amount
      "JWIN100*0*",                                // level below 1
      "JWIN100*5*",                                // level above 4
      "JWIN100*2.5*",                              // level not whole
      "JWINabc*2*",                                // amount not a number
      "xxJWIN100*2*",                              // the win's fields are not where they belong
      " JWIN100*2*",
      "XXXX9999*4*JWIN",                           // a win's fields at the start, its word after them
      "1234.5*2*JWIN*",
      "JUPDATE*1*2*3*4*3000*m*1*JWIN100*2*",       // a win after the update
      "JWIN100*2*JWIN5000*4*",                     // a second win
      "xxJUPDATE*1*2*3*4*3000*m*1*",               // the update's fields are not where they belong
      "JWIN100*2*xJUPDATE*1*2*3*4*3000*m*1*",
      "JUPDATEx1*2*3*4*3000*m*1*",                 // the word without its "*"
      "JUPDATE11*2*3*4*3000*m*1*",
      "JUPDATE",
      "JWIN100*2*JUPDATE:1*2*3*4*3000*m*1*",
      "JUPDATE*1*2*3*",                            // a meter missing
      "JUPDATE*1*2*0*4*3000*m*1*",                 // a meter at 0
      "JUPDATE*1*2*3*-4*3000*m*1*",                // a negative meter
      "JUPDATE*1*2*3*4*",                          // no interval
      "JUPDATE*1*2*3*4*3000*no end",               // message without its star
      "JUPDATE*1*2*3*4*3000*m*",                   // no colour
      "JUPDATE*1*2*3*4*3000*m*5*",                 // colour above 4
      "JUPDATE*1*2*3*4*3000*m*-1*",                // colour below 0
      "JUPDATE*1*2*3*4*3000*m*4.6*",               // rounds to 5
      "JWIN100*2*JUPDATE*1*2*3*4*3000*m*9*",       // a good win with a bad update
      "JUPDATE*1*2*3*4*3000*Last JWIN paid*1*",    // the win's word where no win is
  };
  for (const char* body : bodies) {
    const TJackpotReply reply = ParseJackpotReply(body);
    EXPECT_EQ(reply.Verdict, TJackpotReply::Malformed) << body;
    EXPECT_FALSE(reply.Accepted()) << body;
    EXPECT_FALSE(reply.HasWin) << body;
    EXPECT_FALSE(reply.HasUpdate) << body;
    // A refusal must also give its reason in `Problem`.
    EXPECT_FALSE(reply.Problem.empty()) << body;
  }
}

// The range 0 to 4 is checked after rounding. So 4.5 becomes 4 and -0.5 becomes 0, both accepted,
// while 4.51 becomes 5 and -0.51 becomes -1, both refused.
TEST(JackpotReply, ColourCodesRoundToTheNearestWithHalvesToEven) {
  struct Case {
    const char* colour;
    bool accepted;
  };
  const Case cases[] = {{"0", true}, {"4", true}, {"4.5", true}, {"-0.5", true}, {"4.51", false}, {"-0.51", false}};
  for (const Case& c : cases) {
    const TJackpotReply reply = ParseJackpotReply(std::string("JUPDATE*1*2*3*4*3000*m*") + c.colour + "*");
    EXPECT_EQ(reply.Accepted(), c.accepted) << c.colour;
  }
}

}  // namespace
