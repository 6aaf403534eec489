/*
 * Decides roulette plays from plain integer codes: the wheel draw gives a code,
 * EvaluateRouletteBet turns spot and code into a multiplier, and CountPlay books the result. The
 * text, voice and colour functions translate the same codes for display and sound. NumberHint
 * feeds AutoRouletteSpot, whose hint numbering is one above the number played. Nothing is stored
 * here; counters and past draws belong to the caller.
 */
#include "records/roulette_rules.h"

#include "framework/random.h"

namespace roulette {

namespace {

bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) { return value >= low && value <= high; }

bool IsPlainNumber(std::int32_t code) { return InRange(code, 1, 36); }

// Indexed by the number itself, so the empty entry at 0 keeps "one" at index 1.
const char* const kNumberWords[] = {
    "",        "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen", "twenty",
};

std::string Voice(const std::string& word) { return "voice\\" + word + ".ogg"; }

}  // namespace

bool IsDrawnCode(std::int32_t code) { return IsPlainNumber(code) || code == kZero || code == kDoubleZero; }

bool IsSpot(std::int32_t code) { return InRange(code, 1, kLastSpot); }

bool IsNumberBet(std::int32_t spot) { return IsDrawnCode(spot); }

bool IsBlack(std::int32_t number) {
  switch (number) {
    case 2: case 4: case 6: case 8: case 10: case 11: case 13: case 15: case 17:
    case 20: case 22: case 24: case 26: case 28: case 29: case 31: case 33: case 35:
      return true;
    default:
      return false;
  }
}

bool IsRed(std::int32_t number) { return IsPlainNumber(number) && !IsBlack(number); }

std::int32_t EvaluateRouletteBet(std::int32_t spot, std::int32_t drawn) {
  // Settles number bets, including 0 and 00, before the plain-number test below turns those two
  // codes away. For a drawn 17, spot 17 pays 35, while kOdd pays 2 and kColumnOfTwo pays 3, since
  // 17 mod 3 is 2.
  if (spot == drawn) return 35;
  // Every other bet covers plain numbers only: 0 and 00 lose them all.
  if (!IsPlainNumber(drawn)) return 0;
  const std::int32_t n = drawn;
  switch (spot) {
    case kOdd: return n % 2 == 1 ? 2 : 0;
    case kEven: return n % 2 == 0 ? 2 : 0;
    case kColumnOfThree: return n % 3 == 0 ? 3 : 0;
    case kColumnOfTwo: return n % 3 == 2 ? 3 : 0;
    case kColumnOfOne: return n % 3 == 1 ? 3 : 0;
    case kFirstDozen: return InRange(n, 1, 12) ? 3 : 0;
    case kSecondDozen: return InRange(n, 13, 24) ? 3 : 0;
    case kThirdDozen: return InRange(n, 25, 36) ? 3 : 0;
    case kLowHalf: return InRange(n, 1, 18) ? 2 : 0;
    case kHighHalf: return InRange(n, 19, 36) ? 2 : 0;
    case kBlack: return IsBlack(n) ? 2 : 0;
    case kRed: return IsRed(n) ? 2 : 0;
    default: return 0;
  }
}

std::int32_t DrawRouletteNumber() {
  // d runs from 1 to 38, so each of the 38 pockets has one value; 37 and 38 must be translated
  // because as spot codes they mean dozens.
  const std::int32_t d = Random(38) + 1;
  if (d == 37) return kZero;
  if (d == 38) return kDoubleZero;
  return d;
}

std::int32_t WheelTurns(bool ultrafast) { return ultrafast ? 1 : Random(2) + 6; }

// Each kind owns three neighbouring counters in the order plays, wins, losses, and the arithmetic
// at the end relies on that order. A won bet on kRed raises counters 4 and 5, a lost one 4 and 6.
void CountPlay(OneBased<std::int32_t, kCounterCount>& counters, std::int32_t spot, std::int32_t drawn,
               bool won) {
  TRouletteCounter plays;
  if (spot == kEven || spot == kOdd) {
    plays = kEvenOddPlays;
  } else if (spot == kRed || spot == kBlack) {
    plays = kRedBlackPlays;
  } else if (InRange(spot, kFirstDozen, kThirdDozen)) {
    plays = kDozenPlays;
  } else if (spot == kLowHalf || spot == kHighHalf) {
    plays = kHalfPlays;
  } else if (IsNumberBet(spot)) {
    plays = kNumberPlays;
    // For a number bet the caller's flag is replaced by the comparison of the codes.
    won = spot == drawn;
  } else {
    return;
  }
  counters[plays] += 1;
  counters[plays + (won ? 1 : 2)] += 1;
}

std::vector<std::string> CallOutFiles(std::int32_t drawn) {
  if (drawn == kDoubleZero) return {Voice("doublezero")};
  if (drawn == kZero) return {Voice("zero")};
  if (InRange(drawn, 1, 20)) return {Voice(kNumberWords[drawn])};
  if (drawn == 30) return {Voice("thirty")};
  // 27 gives "twenty" and then "seven", from index 7.
  if (InRange(drawn, 21, 29)) return {Voice("twenty"), Voice(kNumberWords[drawn - 20])};
  if (InRange(drawn, 31, 36)) return {Voice("thirty"), Voice(kNumberWords[drawn - 30])};
  return {};
}

std::int32_t NumberHint(const OneBased<std::int32_t, 1000>& drawnPerPlay) {
  std::int64_t sum = 0;
  for (int entry = 950; entry <= 1000; ++entry) {
    const std::int32_t code = drawnPerPlay[entry];
    // Codes 46 and 47 add nothing to the sum, yet the divisor stays 50.
    if (InRange(code, 0, 36)) sum += code;
  }
  std::int32_t r = static_cast<std::int32_t>(sum / 50);
  // Each Random call advances the generator, so reordering these lines, or drawing an amount when
  // its condition fails, would change the hints that follow from the same generator state.
  if (Random(3) == 0) r += Random(12);
  if (Random(3) == 0) r -= Random(12);
  if (Random(4) == 0) r -= Random(20);
  if (Random(4) == 0) r += Random(20);
  if (Random(4) == 0) r += Random(20);
  if (r == 0 && Random(2) == 1) r = Random(36);
  // The cap comes before the last subtraction, which can only lower r, so the result still ends
  // within 1..37.
  if (r > 37) r = 37;
  if (Random(4) == 0) r -= Random(20);
  if (r < 2) r = 1;
  return r;
}

std::int32_t AutoRouletteSpot(std::int32_t choice, std::int32_t hint) {
  if (choice == 0) return kDoubleZero;
  if (choice == 1) return kZero;
  if (InRange(choice, 2, 37)) return choice - 1;
  if (choice == kChooseByHint) {
    if (hint <= 0) return kDoubleZero;
    if (hint == 1) return kZero;
    return hint - 1;
  }
  // Reached by kChooseAtRandom and also by a choice outside the list. The draw covers 0..36, so 00
  // does not come up this way.
  const std::int32_t n = Random(37);
  return n == 0 ? kZero : n;
}

std::string DrawnText(std::int32_t drawn) {
  if (drawn == kZero) return "0";
  if (drawn == kDoubleZero) return "00";
  return std::to_string(drawn);
}

std::string MarkerText(std::int32_t drawn) {
  if (drawn == kZero) return " 0";
  if (drawn == kDoubleZero) return "00";
  if (InRange(drawn, 1, 9)) return "0" + std::to_string(drawn);
  return std::to_string(drawn);
}

std::int32_t ColourPattern(std::int32_t drawn) {
  if (!IsPlainNumber(drawn)) return 2;
  return IsBlack(drawn) ? 1 : 0;
}

}  // namespace roulette
