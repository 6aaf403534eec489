// libFuzzer target for the high-score store's two stored forms, as the store checks them before
// it believes them: the top-ten file (`TopTenFromBytes`, which `LoadTop10` reads through) and the
// token block of the registry (`TokenBlockProblem`). The first input byte chooses the reader, the
// rest is the stored value:
//   0  the top-ten file, any size. Accepted exactly when it is whole 16-byte records whose first
//      ten hold whole wins from 0 to 2^53, best first, and dates from day 0 to the end of 9999;
//      then the table holds those records' values byte for byte (the rest empty), and written
//      back as the store writes it (ten records) it is accepted again as the same table. Refused,
//      the reason is said and the table is all empty.
//   1  the token block, any size: usable exactly when it is 92 bytes with a token number of 1 or
//      more and both length bytes within their fields; a reason is given otherwise.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/record_io.h"
#include "records/high_score_records.h"

namespace {

double StoredDouble(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  double value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The store's rules, stated again from the file's layout, to hold the reader to.
bool TopTenShouldRead(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() % kTopTenRecordSize != 0) return false;
  const std::size_t records = bytes.size() / kTopTenRecordSize;
  const std::size_t count = records < kTopTenEntries ? records : kTopTenEntries;
  for (std::size_t entry = 0; entry < count; ++entry) {
    const double win = StoredDouble(bytes, entry * kTopTenRecordSize);
    const double date = StoredDouble(bytes, entry * kTopTenRecordSize + 8);
    if (!(win >= 0 && win <= 9007199254740992.0 && std::floor(win) == win)) return false;
    if (entry > 0 && win > StoredDouble(bytes, (entry - 1) * kTopTenRecordSize)) return false;
    if (!(date >= 0 && date < 2958466)) return false;
  }
  return true;
}

void TopTen(const std::vector<std::uint8_t>& bytes) {
  TTopTenTable table;
  std::string problem;
  const bool read = TopTenFromBytes(bytes, table, problem);
  if (read != TopTenShouldRead(bytes)) std::abort();
  if (!read) {
    if (problem.empty()) std::abort();
    for (const TTopTenEntry& entry : table)
      if (entry.Win != 0 || entry.Date != 0) std::abort();
    return;
  }
  const std::size_t records = bytes.size() / kTopTenRecordSize;
  RecordBuffer written(kTopTenEntries * kTopTenRecordSize);
  for (std::size_t entry = 0; entry < kTopTenEntries; ++entry) {
    const bool stored = entry < records;
    const double win = stored ? StoredDouble(bytes, entry * kTopTenRecordSize) : 0;
    const double date = stored ? StoredDouble(bytes, entry * kTopTenRecordSize + 8) : 0;
    if (!SameBits(table[entry].Win, win) || !SameBits(table[entry].Date, date)) std::abort();
    written.PutF64(entry * kTopTenRecordSize, table[entry].Win);
    written.PutF64(entry * kTopTenRecordSize + 8, table[entry].Date);
  }
  TTopTenTable again;
  if (!TopTenFromBytes(written.Bytes(), again, problem)) std::abort();
  for (std::size_t entry = 0; entry < kTopTenEntries; ++entry)
    if (!SameBits(again[entry].Win, table[entry].Win) || !SameBits(again[entry].Date, table[entry].Date))
      std::abort();
}

void Token(const std::vector<std::uint8_t>& bytes) {
  bool usable = bytes.size() == kTokenBlockSize;
  if (usable) {
    std::int32_t number;
    std::memcpy(&number, bytes.data() + kTokenNumberAt, sizeof number);
    usable = number >= 1 && bytes[kTokenTextAt] <= kTokenTextCapacity && bytes[kFixedTextAt] <= kFixedTextCapacity;
  }
  if (TokenBlockProblem(bytes).empty() != usable) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::uint8_t> rest(data + 1, data + size);
  if (data[0] % 2 == 0) {
    TopTen(rest);
  } else {
    Token(rest);
  }
  return 0;
}
