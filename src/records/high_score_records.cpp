/*
 * Decodes top-ten records and the token block from bytes already in memory, without touching the
 * file or the registry.
 */
#include "records/high_score_records.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kTokenNumberAt = 0;
constexpr std::size_t kTokenTextAt = 4;

double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0; }

}  // namespace

std::vector<TTopTenEntry> TopTenFromBytes(const std::vector<std::uint8_t>& bytes) {
  // Integer division drops a partial last record: 40 bytes give 2 entries and the last 8 bytes are
  // ignored.
  const std::size_t count = std::min<std::size_t>(bytes.size() / kTopTenRecordSize, kTopTenEntries);
  const std::vector<std::uint8_t> whole(bytes.begin(), bytes.begin() + count * kTopTenRecordSize);
  const RecordBuffer records(whole, whole.size());
  std::vector<TTopTenEntry> entries;
  for (std::size_t entry = 0; entry < count; ++entry) {
    const std::size_t at = entry * kTopTenRecordSize;
    // The win comes first and its date eight bytes later, as SaveTop10 writes them.
    entries.push_back({FiniteOrZero(records.GetF64(at)), FiniteOrZero(records.GetF64(at + 8))});
  }
  return entries;
}

TToken TokenFromBlock(const RecordBuffer& block) {
  return TToken{block.GetI32(kTokenNumberAt), block.GetShortString(kTokenTextAt, kTokenTextCapacity)};
}
