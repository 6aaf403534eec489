/*
 * Sorts the score server's reply text by a chain of tests in which the first match decides. Each
 * parse starts from a default value that already means a server error, so a failed test just
 * returns it, and the kind is set only once everything it needs has been read. The sound is chosen
 * separately from the same text, without regard to the kind.
 */
#include "records/server_reply.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr char kTokenUpdate[] = "TOKENUPDATE";
// "TOKENUPDATE" and the one character the server puts after it.
constexpr std::size_t kTokenUpdateHead = 12;

bool ContainsIgnoringCase(const std::string& text, const std::string& word) {
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

// A token number: decimal digits only, 1 to 2147483647.
bool ReadTokenNumber(const std::string& text, std::int32_t& number) {
  // Ten digits is the length of 2147483647, so the sum below stays far inside 64 bits; leading
  // zeros count towards the ten.
  if (text.empty() || text.size() > 10) return false;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > INT32_MAX) return false;
  number = static_cast<std::int32_t>(value);
  return true;
}

// Printable ASCII, tabs and line breaks, of a length a message box can show, not all blanks.
bool ReadableMessage(const std::string& reply) {
  if (reply.size() > kMaxMessageLength) return false;
  bool visible = false;
  for (char c : reply) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F) {
      visible = true;
    } else if (byte != ' ' && byte != '\t' && byte != '\r' && byte != '\n') {
      // One byte of 0x7F or above, such as part of a UTF-8 accented letter, refuses the whole
      // message.
      return false;
    }
  }
  return visible;
}

TServerReply TokenUpdate(const std::string& reply) {
  TServerReply parsed;  // a server error until the whole update has been read
  if (reply.rfind(kTokenUpdate, 0) != 0 || reply.size() <= kTokenUpdateHead) return parsed;
  const std::string rest = reply.substr(kTokenUpdateHead);
  // The first "*" ends the number, so the text may hold more of them: "TOKENUPDATE:57*ab*c" gives
  // 57 and "ab*c".
  const std::size_t star = rest.find('*');
  if (star == std::string::npos) return parsed;
  std::int32_t number = 0;
  if (!ReadTokenNumber(rest.substr(0, star), number)) return parsed;
  std::string text = rest.substr(star + 1);
  if (text.empty()) return parsed;
  parsed.Kind = TReplyKind::TokenUpdate;
  parsed.TokenNumber = number;
  parsed.TokenText = text.substr(0, kTokenTextCapacity);
  return parsed;
}

}  // namespace

TServerReply ParseServerReply(const std::string& reply) {
  TServerReply parsed;
  if (reply.empty()) return parsed;
  // Tested before the "-" below, so a page that contains the word is never shown as a page.
  if (reply.find(kTokenUpdate) != std::string::npos) return TokenUpdate(reply);
  if (reply[0] == '-') {
    parsed.Kind = TReplyKind::Page;
    return parsed;
  }
  for (const char* word : {"html", "parse", "ubb", "syntax"})
    if (ContainsIgnoringCase(reply, word)) return parsed;
  if (!ReadableMessage(reply)) return parsed;
  parsed.Kind = TReplyKind::Message;
  return parsed;
}

TReplySound ReplySound(const std::string& reply) {
  if (reply.find("already been") != std::string::npos) return TReplySound::Rejected;
  if (reply.size() >= 2 && reply[1] == '*') return TReplySound::Wow;
  return TReplySound::Accepted;
}
