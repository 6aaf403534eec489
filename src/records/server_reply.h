// What the score server's reply to an upload means. The reply is read into a value first and
// acted on only when it makes sense whole: a token update without a valid number and text, an
// empty reply, a reply that looks like an error page and one that is not a readable message are
// all a server error, which changes nothing that is stored.
//
// The reply kinds, in the order they are recognised:
//   - empty: a server error;
//   - containing "TOKENUPDATE": the server's token changed. The reply begins with "TOKENUPDATE"
//     and one further character; then come the new token number (decimal, 1 or more, up to the
//     next "*") and, after that "*", the new token text (not empty; kept to its first 45
//     characters). A reply whose word is not at its start, or whose number or text do not
//     read, is a server error;
//   - beginning with "-": a page for the browser window (a new record), nothing more is shown;
//   - containing "html", "parse", "ubb" or "syntax" (in any letter case): an error page, a
//     server error;
//   - a message for the player, shown as it stands: printable text (letters, digits, punctuation
//     and blanks of ASCII, tabs and line breaks) of at most kMaxMessageLength characters, not
//     all blanks. Any other reply (random bytes, a binary file, a whole web page without its
//     "-") is a server error.
#pragma once

#include <cstdint>
#include <string>

#include "records/high_score_records.h"

constexpr char kServerErrorText[] = "Highscores server error, please contact support or try again later.";
constexpr char kTokenResetText[] =
    "The Highscores have been reset since your last highscore entry, your saved scores will now be reset. All games "
    "will now automatically reset their scores when they start.";
// The longest message from the server that is shown to the player.
constexpr std::size_t kMaxMessageLength = 512;

enum class TReplyKind { ServerError, TokenUpdate, Page, Message };

struct TServerReply {
  TReplyKind Kind = TReplyKind::ServerError;
  std::int32_t TokenNumber = 0;  // a token update's new number
  std::string TokenText;         // and text
};

TServerReply ParseServerReply(const std::string& reply);

// The sound the upload plays for a reply when the voice option is on.
enum class TReplySound {
  Rejected,  // the wave "Rejected": the score had "already been" sent
  Wow,       // "voice\wow.ogg": a reply whose second character is "*"
  Accepted,  // "hs-accepted.ogg": any other reply
};
TReplySound ReplySound(const std::string& reply);
