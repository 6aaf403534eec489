/*
 * Converts the gamble history between its struct in memory and one fixed-layout record of bytes.
 * The offsets below and At() place the fields for both directions, so moving one changes the
 * meaning of files already written. Writing puts the values without range checks. Reading tests
 * them, mostly through Checked, which replaces a bad value and adds a line to the caller's list,
 * so one damaged value does not cost the rest of the record.
 */
#include "records/gamble_history.h"

#include <cmath>

#include "framework/record_io.h"
#include "records/roulette_rules.h"

namespace {

constexpr std::size_t kRecentDrawnAt = 0;
constexpr std::size_t kRecentSpotsAt = 60;
constexpr std::size_t kAutoCardAt = 120;
constexpr std::size_t kAutoRouletteAt = 124;
constexpr std::size_t kAutoChoiceAt = 128;
constexpr std::size_t kBoardAt = 132;
constexpr std::size_t kAmountsAt = 136;
constexpr std::size_t kFinalWinsAt = 8136;
constexpr std::size_t kSpotsAt = 16136;
constexpr std::size_t kDrawnAt = 20136;
constexpr std::size_t kDatesAt = 24136;
// One length byte and 40 characters make 41 bytes, so 1000 dates run from 24136 up to 65136, where
// the counters start.
constexpr std::size_t kDateSize = kPlayDateCapacity + 1;
constexpr std::size_t kCountersAt = 65136;

// Entries count from 1: the date of play 2 lies at 24136 + 1 * 41 = 24177. Entry 0 would land
// before the base, outside the list.
std::size_t At(std::size_t base, int entry, std::size_t size) { return base + static_cast<std::size_t>(entry - 1) * size; }

// Readers that keep a value in range or replace it, naming what they replaced.
class Checked {
 public:
  // Keeps references only, so the record and the problem list must outlive this object.
  Checked(const RecordBuffer& record, std::vector<std::string>& problems) : record_(record), problems_(problems) {}

  std::int32_t Code(std::size_t at, const char* what, int entry, bool (*valid)(std::int32_t)) {
    const std::int32_t value = record_.GetI32(at);
    // Zero marks an empty entry and passes before `valid` is asked; a history with unused plays
    // therefore reports nothing for them.
    if (value == 0 || valid(value)) return value;
    Problem(what, entry, std::to_string(value));
    return 0;
  }
  double Amount(std::size_t at, const char* what, int entry) {
    const double value = record_.GetF64(at);
    // The finite test rejects NaN and both infinities; zero itself is accepted.
    if (std::isfinite(value) && value >= 0) return value;
    Problem(what, entry, std::to_string(value));
    return 0;
  }
  std::int32_t Count(std::size_t at, int entry) {
    const std::int32_t value = record_.GetI32(at);
    if (value >= 0) return value;
    Problem("counter", entry, std::to_string(value));
    return 0;
  }
  std::string Date(std::size_t at, int entry) {
    // The length byte is tested first because an overlong one means damage: 41 in play 7 gives
    // "date of play 7 holds length 41" and an empty date.
    const std::uint8_t length = record_.GetU8(at);
    if (length <= kPlayDateCapacity) return record_.GetShortString(at, kPlayDateCapacity);
    Problem("date of play", entry, "length " + std::to_string(length));
    return std::string();
  }
  // Entry 0 stands for a value that is not in a list, and leaves the number out: "board holds 2".
  void Problem(const std::string& what, int entry, const std::string& value) {
    problems_.push_back(what + (entry > 0 ? " " + std::to_string(entry) : std::string()) + " holds " + value);
  }

 private:
  const RecordBuffer& record_;
  std::vector<std::string>& problems_;
};

// These two give the roulette checks the exact function type that Checked::Code takes.
bool IsSpotCode(std::int32_t code) { return roulette::IsSpot(code); }
bool IsDrawn(std::int32_t code) { return roulette::IsDrawnCode(code); }

}  // namespace

// The four reserved bytes at 65196 are not put here; they keep what a new RecordBuffer holds.
std::vector<std::uint8_t> GambleHistoryToBytes(const TGambleHistory& h) {
  RecordBuffer r(kGambleHistorySize);
  for (int k = 1; k <= kRecentResults; ++k) {
    r.PutI32(At(kRecentDrawnAt, k, 4), h.RecentDrawn[k]);
    r.PutI32(At(kRecentSpotsAt, k, 4), h.RecentSpots[k]);
  }
  r.PutI32(kAutoCardAt, h.AutoCardChoice);
  r.PutI32(kAutoRouletteAt, h.AutoRoulette);
  r.PutI32(kAutoChoiceAt, h.AutoRouletteChoice);
  r.PutI32(kBoardAt, h.Board);
  for (int k = 1; k <= kRecordedPlays; ++k) {
    r.PutF64(At(kAmountsAt, k, 8), h.Amounts[k]);
    r.PutF64(At(kFinalWinsAt, k, 8), h.FinalWins[k]);
    r.PutI32(At(kSpotsAt, k, 4), h.Spots[k]);
    r.PutI32(At(kDrawnAt, k, 4), h.Drawn[k]);
    r.PutShortString(At(kDatesAt, k, kDateSize), kPlayDateCapacity, h.Dates[k]);
  }
  // The count must stay within the 15 entries of Counters, which are also all that the layout has
  // room for.
  for (int k = 1; k <= roulette::kCounterCount; ++k) r.PutI32(At(kCountersAt, k, 4), h.Counters[k]);
  return r.Bytes();
}

TGambleHistory GambleHistoryFromBytes(const std::vector<std::uint8_t>& bytes, std::vector<std::string>& problems) {
  const RecordBuffer r(bytes, kGambleHistorySize);
  Checked read(r, problems);
  TGambleHistory h;
  for (int k = 1; k <= kRecentResults; ++k) {
    h.RecentDrawn[k] = read.Code(At(kRecentDrawnAt, k, 4), "recent drawn number", k, IsDrawn);
    h.RecentSpots[k] = read.Code(At(kRecentSpotsAt, k, 4), "recent bet", k, IsSpotCode);
  }
  // Here 0 is a real guess, so the fallback has to be -1 and the zero-means-empty readers do not
  // fit.
  h.AutoCardChoice = r.GetI32(kAutoCardAt);
  if (h.AutoCardChoice < -1 || h.AutoCardChoice > 5) {
    read.Problem("automatic card choice", 0, std::to_string(h.AutoCardChoice));
    h.AutoCardChoice = -1;
  }
  h.AutoRoulette = r.GetI32(kAutoRouletteAt);
  if (h.AutoRoulette != 0 && h.AutoRoulette != 1) {
    read.Problem("automatic roulette switch", 0, std::to_string(h.AutoRoulette));
    h.AutoRoulette = 0;
  }
  h.AutoRouletteChoice = r.GetI32(kAutoChoiceAt);
  if (h.AutoRouletteChoice < 0 || h.AutoRouletteChoice >= roulette::kChoiceCount) {
    // Reported before the value is replaced, so that the message names what the file held. The
    // choice then moves to the nearer end of its range: -3 becomes 0 and 45 becomes 39.
    read.Problem("automatic roulette choice", 0, std::to_string(h.AutoRouletteChoice));
    h.AutoRouletteChoice = h.AutoRouletteChoice < 0 ? 0 : roulette::kChoiceCount - 1;
  }
  const std::int32_t board = r.GetI32(kBoardAt);
  // Both 0 and 1 pass silently and another value is reported, but the result is the new board in
  // each case.
  if (board != 0 && board != 1) read.Problem("board", 0, std::to_string(board));
  h.Board = 1;
  for (int k = 1; k <= kRecordedPlays; ++k) {
    h.Amounts[k] = read.Amount(At(kAmountsAt, k, 8), "amount gambled in play", k);
    h.FinalWins[k] = read.Amount(At(kFinalWinsAt, k, 8), "final win of play", k);
    h.Spots[k] = read.Code(At(kSpotsAt, k, 4), "bet of play", k, IsSpotCode);
    h.Drawn[k] = read.Code(At(kDrawnAt, k, 4), "drawn number of play", k, IsDrawn);
    h.Dates[k] = read.Date(At(kDatesAt, k, kDateSize), k);
  }
  for (int k = 1; k <= roulette::kCounterCount; ++k) h.Counters[k] = read.Count(At(kCountersAt, k, 4), k);
  return h;
}
