// libFuzzer target for the jackpot client's reader of the service's answers (and the two field
// readers under it). The whole input is an answer. The reader must never throw or crash, and
// what it gives must hold to its contract:
//  - a report carries a win or an update; anything refused carries neither, except an error page
//    that begins with "JWIN", which may carry that win (and never an update);
//  - a win is reported only from an answer that begins with "JWIN" and holds it nowhere else;
//  - a win's amount is above 0 and at most the largest amount believed, and its level 0..3;
//  - an update comes only from an answer holding "JUPDATE*"; its four meter values are above 0
//    and at most the largest amount, its interval finite and at least 2000 ms, and its colour
//    code rounds to 0..4;
//  - an answer holding one of the error words is an error page.
// The field readers, fed the same bytes, either take a field ending at the first "*" (and the
// rest is what followed it) or leave the text exactly as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/rounding.h"
#include "records/jackpot_reply.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool Finite(double value) { return std::isfinite(value); }

void CheckFields(const std::string& text) {
  const std::size_t star = text.find('*');
  std::string rest = text;
  std::string field;
  const bool took = TakeStringField(rest, field);
  Check(took == (star != std::string::npos));
  if (took) {
    Check(field == text.substr(0, star));
    Check(rest == text.substr(star + 1));
  } else {
    Check(rest == text);
  }
  rest = text;
  double number = 0;
  if (TakeFloatField(rest, number)) {
    Check(star != std::string::npos && rest == text.substr(star + 1));
    Check(Finite(number));
  } else {
    Check(rest == text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const TJackpotReply reply = ParseJackpotReply(body);

  bool errorWord = false;
  for (const char* word : {"html", "gateway", "parse", "ubb", "syntax"}) errorWord |= body.find(word) != std::string::npos;
  Check(errorWord == (reply.Verdict == TJackpotReply::ErrorPage));

  switch (reply.Verdict) {
    case TJackpotReply::Report:
      Check(reply.HasWin || reply.HasUpdate);
      break;
    case TJackpotReply::Nothing:
      Check(!reply.HasWin && !reply.HasUpdate);
      Check(body.find("JWIN") == std::string::npos && body.find("JUPDATE") == std::string::npos);
      break;
    case TJackpotReply::ErrorPage:
      Check(!reply.HasUpdate && !reply.Accepted());
      Check(!reply.Problem.empty());
      break;
    case TJackpotReply::Malformed:
      Check(!reply.HasWin && !reply.HasUpdate && !reply.Accepted());
      Check(!reply.Problem.empty());
      break;
  }
  if (reply.HasWin) {
    Check(body.rfind("JWIN", 0) == 0 && body.find("JWIN", 1) == std::string::npos);
    Check(reply.WinAmount > 0 && reply.WinAmount <= kLargestJackpotAmount);
    Check(reply.WinLevel >= 0 && reply.WinLevel <= 3);
  }
  if (reply.HasUpdate) {
    Check(body.find("JUPDATE*") != std::string::npos);
    for (double target : reply.Targets) Check(target > 0 && target <= kLargestJackpotAmount);
    Check(Finite(reply.Interval) && reply.Interval >= kMinPollInterval);
    const std::int64_t colour = Round(reply.Colour);
    Check(colour >= 0 && colour <= 4);
  }
  CheckFields(body);
  return 0;
}
