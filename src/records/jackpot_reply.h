// The jackpot service's answer to a poll, read into a record of its own before anything of the
// client changes.
//
// The answer is text. Fields end with "*". Each part stands where the client reads it: the win
// at the answer's start, the update at the start or right after the win's fields.
//  - A win for this installation: the answer begins with "JWIN", then come the amount in dollars
//    and the level counted 1..4 ("JWIN2500.00*3*"). Nothing after the level is read unless an
//    update begins there: "JWIN123.45*2*7*9*" is a win of $123.45 at MAJOR.
//  - An update of the meters: "JUPDATE" and its "*", then the four meter values MINOR, MAJOR,
//    MAXI and MEGA, the milliseconds between polls, the scrolling message and the message's
//    colour code ("JUPDATE*120.5*1500*9000*250000*30000*Good luck!*2*").
//  - An answer that contains "html", "gateway", "parse", "ubb" or "syntax" is an error page. It
//    is refused, but a win at its start whose fields read whole is still reported with it: the
//    client takes that win and nothing else of the answer, and does not count the poll.
//  - An answer with none of these words reports nothing new.
//
// The reader never throws. "JWIN" anywhere but at the answer's start, a first "JUPDATE" that
// does not begin what follows the win (or the answer) or is not followed by its "*", a field
// without its "*", a number that does not convert, an amount or meter value that is not a
// finite number above 0 and at most kLargestJackpotAmount, a level outside 1..4, an interval
// that is not finite or a colour code that does not round to 0..4 refuses the whole answer: the
// client then changes nothing at all. An interval below 2000 ms is raised to 2000.
#pragma once

#include <cstdint>
#include <string>

#include "game/win_count_up.h"

struct TJackpotReply {
  enum TVerdict {
    Nothing,    // nothing new to report
    Report,     // a win, an update or both
    ErrorPage,  // looks like an error page (it may still carry a win whose fields read whole)
    Malformed,  // a field is missing or out of range
  };
  TVerdict Verdict = Nothing;
  // Why a malformed answer was refused (for the debug channel).
  std::string Problem;

  bool HasWin = false;
  double WinAmount = 0;         // dollars
  std::int32_t WinLevel = 0;    // 0 MINOR, 1 MAJOR, 2 MAXI, 3 MEGA

  bool HasUpdate = false;
  double Targets[4] = {0, 0, 0, 0};  // MINOR..MEGA, dollars
  double Interval = 0;               // milliseconds between polls, at least kMinPollInterval
  std::string Message;
  double Colour = 0;                 // colour code; rounds to 0..4

  // Whether the client takes the answer: nothing new, or a report.
  bool Accepted() const { return Verdict == Nothing || Verdict == Report; }
};

constexpr double kMinPollInterval = 2000.0;

// The largest amount believed from the service, for a win and for each meter: the credit
// ceiling's figure, past which the game keeps no sum of any kind. Up to it a double still holds
// every cent, so the meters' and the cheque's "%.2f" show the amount exactly; a larger amount
// can only be a fault of the service, or an attack, not a jackpot.
constexpr double kLargestJackpotAmount = kCreditCeiling;

// The field at the front of `reply`: the characters up to the first "*" are removed from the
// reply together with the "*", and converted. False, with the reply unchanged, when there is no
// "*" or (for the float) the characters are not a number.
bool TakeFloatField(std::string& reply, double& value);
bool TakeStringField(std::string& reply, std::string& value);

TJackpotReply ParseJackpotReply(const std::string& body);
