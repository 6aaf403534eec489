// The roulette wheel's rules, apart from any screen: the spot codes of the board, the colours of
// the numbers, which bets a drawn number wins and at what multiplier, the counters a play moves,
// the spoken call-out of a drawn number, the number hint and the automatic choice list.
//
// Spot codes (one per betting spot): 1..36 the numbers; 37..39 the dozens; 40 "1 to 18";
// 41 EVEN; 42 RED; 43 BLACK; 44 ODD; 45 "19 to 36"; 46 the number 0; 47 the number 00; 48..50
// the columns of the numbers n with n mod 3 = 0, 1 and 2. A drawn number uses the same codes
// (1..36, 46 for 0, 47 for 00).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/one_based.h"

namespace roulette {

constexpr std::int32_t kFirstDozen = 37;
constexpr std::int32_t kSecondDozen = 38;
constexpr std::int32_t kThirdDozen = 39;
constexpr std::int32_t kLowHalf = 40;   // "1 to 18"
constexpr std::int32_t kEven = 41;
constexpr std::int32_t kRed = 42;
constexpr std::int32_t kBlack = 43;
constexpr std::int32_t kOdd = 44;
constexpr std::int32_t kHighHalf = 45;  // "19 to 36"
constexpr std::int32_t kZero = 46;
constexpr std::int32_t kDoubleZero = 47;
constexpr std::int32_t kColumnOfThree = 48;  // n mod 3 = 0
constexpr std::int32_t kColumnOfOne = 49;    // n mod 3 = 1
constexpr std::int32_t kColumnOfTwo = 50;    // n mod 3 = 2
constexpr std::int32_t kLastSpot = 50;

// A code the wheel can draw: 1..36, 46 or 47.
bool IsDrawnCode(std::int32_t code);
// A betting spot: 1..50.
bool IsSpot(std::int32_t code);
// A bet on a single number: 1..36, 46 or 47.
bool IsNumberBet(std::int32_t spot);
// The black numbers of 1..36; every other number of 1..36 is red, 0 and 00 are neither.
bool IsBlack(std::int32_t number);
bool IsRed(std::int32_t number);

// The multiplier a bet on `spot` wins when `drawn` comes up, 0 when it loses. The first
// matching row of the pay table pays: the spot itself 35, odd/even 2, columns 3, dozens 3,
// halves 2, black/red 2.
std::int32_t EvaluateRouletteBet(std::int32_t spot, std::int32_t drawn);

// One turn of the wheel: Random(38) + 1, where 37 stands for 0 (code 46) and 38 for 00 (47).
std::int32_t DrawRouletteNumber();
// Turns of the wheel for one play: Random(2) + 6; one turn, without a draw, in ultrafast mode.
std::int32_t WheelTurns(bool ultrafast);

// The counters of the history record, numbered 1..15 in their stored order.
enum TRouletteCounter : std::int32_t {
  kEvenOddPlays = 1, kEvenOddWins, kEvenOddLosses,
  kRedBlackPlays, kRedBlackWins, kRedBlackLosses,
  kDozenPlays, kDozenWins, kDozenLosses,
  kHalfPlays, kHalfWins, kHalfLosses,
  kNumberPlays, kNumberHits, kNumberMisses,
};
constexpr int kCounterCount = 15;
// Counts one play of `spot` into `counters`: its kind's plays, and its wins or losses (for a
// number bet, hits when the spot is the drawn code). Column bets have no counters.
void CountPlay(OneBased<std::int32_t, kCounterCount>& counters, std::int32_t spot, std::int32_t drawn,
               bool won);

// The voice files that call out a drawn code, in the order they are played; between two files
// the caller waits 420 ms. 47 "voice\doublezero.ogg", 46 "voice\zero.ogg", 1..20 and 30 their
// word, 21..29 and 31..36 the tens word, then the unit word.
std::vector<std::string> CallOutFiles(std::int32_t drawn);

// The number hint r from the per-play drawn codes (entries 1..1000, newest first): the codes
// 0..36 of the oldest 51 entries summed and divided by 50, then moved by draws of the generator
// in a fixed order, kept to 1..37. The board recommends r - 1.
std::int32_t NumberHint(const OneBased<std::int32_t, 1000>& drawnPerPlay);

// The automatic roulette choice list: 0 "00", 1 "0", 2..37 the numbers 1..36, 38 "Let game
// choose" (the hint), 39 "Use random number".
constexpr std::int32_t kChoiceCount = 40;
constexpr std::int32_t kChooseByHint = 38;
constexpr std::int32_t kChooseAtRandom = 39;
// The spot the automatic roulette plays for list index `choice`. With the hint, r = 0 plays 00,
// r = 1 plays 0 and r = 2..37 plays r - 1; at random, Random(37) is drawn: 0 plays 0 and 1..36
// that number.
std::int32_t AutoRouletteSpot(std::int32_t choice, std::int32_t hint);

// The text of a drawn code on the board: "0", "00" or the number.
std::string DrawnText(std::int32_t drawn);
// The text of the drawn-number marker: " 0", "00", "07" for 1..9, the number for 10..36.
std::string MarkerText(std::int32_t drawn);
// The colour pattern of a drawn code in the marker pictures: 0 red, 1 black, 2 for 0 and 00.
std::int32_t ColourPattern(std::int32_t drawn);

}  // namespace roulette
