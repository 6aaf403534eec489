#include "records/high_score_records.h"

#include <cmath>

#include "framework/record_io.h"

namespace {

// The day after 31 December 9999, the end of the framework's dates.
constexpr double kEndOfDates = 2958466;
// Above this a double no longer holds every whole number.
constexpr double kLargestWholeWin = 9007199254740992.0;

std::string Entry(int entry) { return "entry " + std::to_string(entry); }

}  // namespace

bool TopTenFromBytes(const std::vector<std::uint8_t>& bytes, TTopTenTable& table, std::string& problem) {
  table = TTopTenTable{};
  if (bytes.size() % kTopTenRecordSize != 0) {
    problem = std::to_string(bytes.size()) + " bytes are not a whole number of records";
    return false;
  }
  const std::size_t records = bytes.size() / kTopTenRecordSize;
  const int count = records < static_cast<std::size_t>(kTopTenEntries) ? static_cast<int>(records) : kTopTenEntries;
  const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + count * kTopTenRecordSize);
  const RecordBuffer stored(head, head.size());
  TTopTenTable read{};
  for (int i = 0; i < count; ++i) {
    const double win = stored.GetF64(i * kTopTenRecordSize);
    const double date = stored.GetF64(i * kTopTenRecordSize + 8);
    if (!std::isfinite(win) || win < 0 || win > kLargestWholeWin || std::floor(win) != win) {
      problem = Entry(i + 1) + " holds a win that is not a whole number of 0 or more";
      return false;
    }
    if (i > 0 && win > read[i - 1].Win) {
      problem = Entry(i + 1) + " holds a win above the one before it";
      return false;
    }
    if (!std::isfinite(date) || date < 0 || date >= kEndOfDates) {
      problem = Entry(i + 1) + " holds a date that cannot be";
      return false;
    }
    read[i] = {win, date};
  }
  table = read;
  return true;
}

std::string TokenBlockProblem(const std::vector<std::uint8_t>& block) {
  if (block.size() != kTokenBlockSize)
    return "it holds " + std::to_string(block.size()) + " bytes instead of " + std::to_string(kTokenBlockSize);
  const RecordBuffer stored(block, kTokenBlockSize);
  if (stored.GetI32(kTokenNumberAt) < 1) return "its token number is below 1";
  if (stored.GetU8(kTokenTextAt) > kTokenTextCapacity) return "its token text is longer than its field";
  if (stored.GetU8(kFixedTextAt) > kFixedTextCapacity) return "its fixed text is longer than its field";
  return std::string();
}
