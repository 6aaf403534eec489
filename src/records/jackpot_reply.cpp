#include "records/jackpot_reply.h"

#include "framework/format.h"
#include "framework/rounding.h"

namespace {

const char* const kErrorWords[] = {"html", "gateway", "parse", "ubb", "syntax"};
constexpr char kWinWord[] = "JWIN";
constexpr char kUpdateWord[] = "JUPDATE";

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The first error word the answer holds, in the order they are tested; nullptr for none.
const char* ErrorWordIn(const std::string& text) {
  for (const char* word : kErrorWords)
    if (Contains(text, word)) return word;
  return nullptr;
}

// NaN fails both comparisons, and infinity the second.
bool BelievableAmount(double value) { return value > 0 && value <= kLargestJackpotAmount; }

// A refused answer carries none of its fields.
TJackpotReply Refused(const std::string& problem) {
  TJackpotReply reply;
  reply.Verdict = TJackpotReply::Malformed;
  reply.Problem = problem;
  return reply;
}

// Drops the first `count` characters (all of them when the reply is shorter).
void DropFront(std::string& reply, std::size_t count) { reply.erase(0, count < reply.size() ? count : reply.size()); }

enum class TPart { Absent, Read, Refused };

// The win at the answer's start: its amount and level into `reply`, `rest` what follows them.
TPart ReadWin(const std::string& body, std::string& rest, TJackpotReply& reply, std::string& problem) {
  const std::size_t at = body.find(kWinWord);
  if (at == std::string::npos) return TPart::Absent;
  if (at != 0 || body.find(kWinWord, 1) != std::string::npos) {
    problem = "\"JWIN\" stands where no win begins";
    return TPart::Refused;
  }
  rest = body.substr(sizeof kWinWord - 1);
  double amount = 0;
  std::string levelText;
  std::int32_t level = 0;
  if (!TakeFloatField(rest, amount)) {
    problem = "the win's amount is missing or not a number";
    return TPart::Refused;
  }
  if (!TakeStringField(rest, levelText) || !TryStrToInt(levelText, level)) {
    problem = "the win's level is missing or not a whole number";
    return TPart::Refused;
  }
  if (!BelievableAmount(amount)) {
    problem = "the win's amount is 0 or less, or above the largest believed";
    return TPart::Refused;
  }
  if (level < 1 || level > 4) {
    problem = "the win's level is outside 1..4";
    return TPart::Refused;
  }
  reply.HasWin = true;
  reply.WinAmount = amount;
  reply.WinLevel = level - 1;
  return TPart::Read;
}

// The update at the start of `rest`, into `reply`.
TPart ReadUpdate(std::string& rest, TJackpotReply& reply, std::string& problem) {
  const std::size_t at = rest.find(kUpdateWord);
  if (at == std::string::npos) return TPart::Absent;
  auto refuse = [&problem](const char* why) {
    problem = why;
    return TPart::Refused;
  };
  if (at != 0) return refuse("\"JUPDATE\" stands where no update begins");
  // Without its "*" the word is only the start of some other text, and the fields after it
  // would be read one character off.
  constexpr std::size_t length = sizeof kUpdateWord - 1;
  if (rest.size() <= length || rest[length] != '*') return refuse("\"JUPDATE\" is not followed by its \"*\"");
  DropFront(rest, length + 1);
  for (double& target : reply.Targets) {
    if (!TakeFloatField(rest, target)) return refuse("a meter value is missing or not a number");
    if (!BelievableAmount(target)) return refuse("a meter value is 0 or less, or above the largest believed");
  }
  if (!TakeFloatField(rest, reply.Interval)) return refuse("the interval is missing or not a number");
  if (reply.Interval < kMinPollInterval) reply.Interval = kMinPollInterval;
  if (!TakeStringField(rest, reply.Message)) return refuse("the message has no end");
  if (!TakeFloatField(rest, reply.Colour)) return refuse("the colour code is missing or not a number");
  const std::int64_t colour = Round(reply.Colour);
  if (colour < 0 || colour > 4) return refuse("the colour code is outside 0..4");
  reply.HasUpdate = true;
  return TPart::Read;
}

}  // namespace

bool TakeStringField(std::string& reply, std::string& value) {
  const std::size_t star = reply.find('*');
  if (star == std::string::npos) return false;
  value = reply.substr(0, star);
  reply.erase(0, star + 1);
  return true;
}

bool TakeFloatField(std::string& reply, double& value) {
  const std::size_t star = reply.find('*');
  if (star == std::string::npos) return false;
  double converted = 0;
  if (!TryStrToFloat(reply.substr(0, star), converted)) return false;
  value = converted;
  reply.erase(0, star + 1);
  return true;
}

TJackpotReply ParseJackpotReply(const std::string& body) {
  TJackpotReply reply;
  std::string rest = body;
  std::string problem;
  const TPart win = ReadWin(body, rest, reply, problem);

  if (const char* word = ErrorWordIn(body)) {
    // Refused, but a whole win at its start goes with it.
    TJackpotReply page;
    page.Verdict = TJackpotReply::ErrorPage;
    page.Problem = std::string("the answer contains \"") + word + "\"";
    if (win == TPart::Read) {
      page.HasWin = true;
      page.WinAmount = reply.WinAmount;
      page.WinLevel = reply.WinLevel;
    }
    return page;
  }
  if (win == TPart::Refused) return Refused(problem);
  if (ReadUpdate(rest, reply, problem) == TPart::Refused) return Refused(problem);
  reply.Verdict = reply.HasWin || reply.HasUpdate ? TJackpotReply::Report : TJackpotReply::Nothing;
  return reply;
}
