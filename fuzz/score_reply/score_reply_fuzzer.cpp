// libFuzzer target for the reader of the score server's replies. Every input is a reply; what is
// read from it must hold together:
//   - an empty reply is a server error, and so is any reply the reader cannot take whole;
//   - a token update begins with "TOKENUPDATE" and carries a number of 1 or more whose decimal
//     text stands between the update's head and the first "*" after it, and a text of 1 to 45
//     characters that is the start of what follows that "*";
//   - a page begins with "-" and holds no token update;
//   - a message holds no token update and is printable ASCII text (with tabs and line breaks) of
//     at most kMaxMessageLength characters, not all blanks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "records/server_reply.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  const TServerReply parsed = ParseServerReply(reply);
  const bool update = reply.find("TOKENUPDATE") != std::string::npos;
  switch (parsed.Kind) {
    case TReplyKind::ServerError: break;
    case TReplyKind::TokenUpdate: {
      Check(update && reply.size() > 12 && reply.rfind("TOKENUPDATE", 0) == 0);
      Check(parsed.TokenNumber >= 1);
      const std::string rest = reply.substr(12);
      const std::size_t star = rest.find('*');
      Check(star != std::string::npos);
      const std::string digits = rest.substr(0, star);
      Check(digits.substr(digits.find_first_not_of('0')) == std::to_string(parsed.TokenNumber));
      Check(!parsed.TokenText.empty() && parsed.TokenText.size() <= kTokenTextCapacity);
      Check(rest.compare(star + 1, parsed.TokenText.size(), parsed.TokenText) == 0);
      break;
    }
    case TReplyKind::Page: Check(!update && !reply.empty() && reply[0] == '-'); break;
    case TReplyKind::Message: {
      Check(!update && !reply.empty() && reply[0] != '-' && reply.size() <= kMaxMessageLength);
      bool visible = false;
      for (char c : reply) {
        const unsigned char byte = static_cast<unsigned char>(c);
        Check((byte >= 0x20 && byte < 0x7F) || byte == '\t' || byte == '\r' || byte == '\n');
        visible |= byte > 0x20 && byte < 0x7F;
      }
      Check(visible);
      break;
    }
  }
  if (reply.empty()) Check(parsed.Kind == TReplyKind::ServerError);
  const TReplySound sound = ReplySound(reply);
  Check(sound == TReplySound::Rejected || sound == TReplySound::Wow || sound == TReplySound::Accepted);
  return 0;
}
