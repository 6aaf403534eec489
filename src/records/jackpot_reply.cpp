#include "records/jackpot_reply.h"

#include <cmath>

#include "framework/format.h"
#include "framework/rounding.h"

namespace {

const char* const kErrorWords[] = {"html", "gateway", "parse", "ubb", "syntax"};

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

bool PositiveAmount(double value) { return std::isfinite(value) && value > 0; }

// A refused answer carries none of its fields.
TJackpotReply Refused(const std::string& problem) {
  TJackpotReply reply;
  reply.Verdict = TJackpotReply::Malformed;
  reply.Problem = problem;
  return reply;
}

// Drops the first `count` characters (all of them when the reply is shorter).
void DropFront(std::string& reply, std::size_t count) { reply.erase(0, count < reply.size() ? count : reply.size()); }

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
  for (const char* word : kErrorWords) {
    if (Contains(body, word)) {
      reply.Verdict = TJackpotReply::ErrorPage;
      reply.Problem = std::string("the answer contains \"") + word + "\"";
      return reply;
    }
  }

  std::string rest = body;
  if (Contains(rest, "JWIN")) {
    DropFront(rest, 4);
    double amount = 0;
    std::string levelText;
    std::int32_t level = 0;
    if (!TakeFloatField(rest, amount)) return Refused("the win's amount is missing or not a number");
    if (!TakeStringField(rest, levelText) || !TryStrToInt(levelText, level))
      return Refused("the win's level is missing or not a whole number");
    if (!PositiveAmount(amount)) return Refused("the win's amount is not above 0");
    if (level < 1 || level > 4) return Refused("the win's level is outside 1..4");
    reply.HasWin = true;
    reply.WinAmount = amount;
    reply.WinLevel = level - 1;
  }

  if (Contains(rest, "JUPDATE")) {
    DropFront(rest, 8);
    for (double& target : reply.Targets) {
      if (!TakeFloatField(rest, target)) return Refused("a meter value is missing or not a number");
      if (!PositiveAmount(target)) return Refused("a meter value is not above 0");
    }
    if (!TakeFloatField(rest, reply.Interval)) return Refused("the interval is missing or not a number");
    if (reply.Interval < kMinPollInterval) reply.Interval = kMinPollInterval;
    if (!TakeStringField(rest, reply.Message)) return Refused("the message has no end");
    if (!TakeFloatField(rest, reply.Colour)) return Refused("the colour code is missing or not a number");
    const std::int64_t colour = Round(reply.Colour);
    if (colour < 0 || colour > 4) return Refused("the colour code is outside 0..4");
    reply.HasUpdate = true;
  }

  reply.Verdict = reply.HasWin || reply.HasUpdate ? TJackpotReply::Report : TJackpotReply::Nothing;
  return reply;
}
