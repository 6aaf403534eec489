// Every kind of reply the score server can give, and the hostile ones it should not.
#include <string>

#include "gtest_win.h"
#include "records/server_reply.h"

namespace {

const char* KindName(TReplyKind kind) {
  switch (kind) {
    case TReplyKind::ServerError: return "server error";
    case TReplyKind::TokenUpdate: return "token update";
    case TReplyKind::Page: return "page";
    case TReplyKind::Message: return "message";
  }
  return "?";
}

TEST(ServerReply, EachReplyIsReadAsItsKind) {
  const std::string longText(60, 'T');
  const struct {
    std::string reply;
    TReplyKind kind;
    std::int32_t token;
    std::string tokenText;
  } cases[] = {
      // A token update: "TOKENUPDATE", one further character, the number, "*", the text.
      {"TOKENUPDATE*7*Season seven", TReplyKind::TokenUpdate, 7, "Season seven"},
      {"TOKENUPDATE 2147483647*x", TReplyKind::TokenUpdate, 2147483647, "x"},
      {"TOKENUPDATE*12*" + longText, TReplyKind::TokenUpdate, 12, longText.substr(0, 45)},
      {"TOKENUPDATE*7*a*b", TReplyKind::TokenUpdate, 7, "a*b"},  // the text is the whole rest
      // A token update that cannot be read whole is a server error.
      {"TOKENUPDATE", TReplyKind::ServerError, 0, ""},
      {"TOKENUPDATE*", TReplyKind::ServerError, 0, ""},
      {"TOKENUPDATE*7", TReplyKind::ServerError, 0, ""},         // no "*" after the number
      {"TOKENUPDATE*7*", TReplyKind::ServerError, 0, ""},        // no text
      {"TOKENUPDATE**text", TReplyKind::ServerError, 0, ""},     // no number
      {"TOKENUPDATE*x7*text", TReplyKind::ServerError, 0, ""},
      {"TOKENUPDATE*-7*text", TReplyKind::ServerError, 0, ""},
      {"TOKENUPDATE*0*text", TReplyKind::ServerError, 0, ""},
      {"TOKENUPDATE*2147483648*text", TReplyKind::ServerError, 0, ""},
      {"TOKENUPDATE*99999999999999999999*text", TReplyKind::ServerError, 0, ""},
      {"- see TOKENUPDATE*7*text", TReplyKind::ServerError, 0, ""},  // the head is not the update's
      {"XXXXXXXXXXXX7*Season of TOKENUPDATE", TReplyKind::ServerError, 0, ""},  // an update's fields, its word after them
      {"Score accepted TOKENUPDATE*7*x", TReplyKind::ServerError, 0, ""},
      // Pages, messages and error pages.
      {"-*Congratulations, a new record!", TReplyKind::Page, 0, ""},
      {"-<html><body>Rank 3</body></html>", TReplyKind::Page, 0, ""},
      {"Score accepted. Rank 12 of 400.", TReplyKind::Message, 0, ""},
      {"This score has already been submitted.", TReplyKind::Message, 0, ""},
      {"<HTML><BODY>Internal error</BODY></HTML>", TReplyKind::ServerError, 0, ""},
      {"Parse error in line 3", TReplyKind::ServerError, 0, ""},
      {"UBB.threads is down", TReplyKind::ServerError, 0, ""},
      {"You have an error in your SQL syntax", TReplyKind::ServerError, 0, ""},
      {"", TReplyKind::ServerError, 0, ""},
      // A message is printable text of a length a box can show; anything else is no message.
      {"Rank 3 of 12.\r\n\tWell played!", TReplyKind::Message, 0, ""},
      {std::string(512, 'w'), TReplyKind::Message, 0, ""},
      {std::string(513, 'w'), TReplyKind::ServerError, 0, ""},
      {std::string("\0\0\0", 3), TReplyKind::ServerError, 0, ""},
      {"Score accepted\x07", TReplyKind::ServerError, 0, ""},
      {"\x8f\x1b[2J\xd3\x7f\xa4q\x02\xee", TReplyKind::ServerError, 0, ""},
      {"R\xe9sultat enregistr\xe9", TReplyKind::ServerError, 0, ""},
      {" \r\n\t ", TReplyKind::ServerError, 0, ""},
  };
  for (const auto& c : cases) {
    const TServerReply parsed = ParseServerReply(c.reply);
    EXPECT_STREQ(KindName(parsed.Kind), KindName(c.kind)) << c.reply;
    if (c.kind == TReplyKind::TokenUpdate) {
      EXPECT_EQ(parsed.TokenNumber, c.token) << c.reply;
      EXPECT_EQ(parsed.TokenText, c.tokenText) << c.reply;
    }
  }
}

TEST(ServerReply, TheSoundFollowsTheReply) {
  EXPECT_EQ(ReplySound("Your score has already been entered"), TReplySound::Rejected);
  EXPECT_EQ(ReplySound("-*already been there"), TReplySound::Rejected);
  EXPECT_EQ(ReplySound("-*New record"), TReplySound::Wow);
  EXPECT_EQ(ReplySound("x*"), TReplySound::Wow);
  EXPECT_EQ(ReplySound("-New record"), TReplySound::Accepted);
  EXPECT_EQ(ReplySound("*"), TReplySound::Accepted);
  EXPECT_EQ(ReplySound(""), TReplySound::Accepted);
}

}  // namespace
