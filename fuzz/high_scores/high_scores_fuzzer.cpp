// libFuzzer target for the high-score store's two stored forms: the top-ten file (`LoadTop10`
// reads it through `TopTenFromBytes`) and the token block of the registry (the store reads its
// token through `TokenFromBlock`). The first input byte chooses the reader, the rest is the
// stored value:
//   0  the top-ten file, any size: one entry for each whole 16-byte record, at most ten; every
//      value is a finite number, the stored one wherever that was finite, else 0; the table
//      written back as the store writes it (ten records) reads as the same table.
//   1  the token block, cut or padded to its 92 bytes: the token number is the first four bytes,
//      the text at most 45 characters, exactly those the length byte names; written back into a
//      block, the token reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "records/high_score_records.h"

namespace {

void TopTen(const std::vector<std::uint8_t>& bytes) {
  const std::vector<TTopTenEntry> entries = TopTenFromBytes(bytes);
  const std::size_t whole = bytes.size() / kTopTenRecordSize;
  if (entries.size() != (whole < kTopTenEntries ? whole : kTopTenEntries)) std::abort();
  RecordBuffer written(kTopTenEntries * kTopTenRecordSize);
  for (std::size_t entry = 0; entry < entries.size(); ++entry) {
    const double values[2] = {entries[entry].Win, entries[entry].Date};
    for (int field = 0; field < 2; ++field) {
      double stored;
      std::memcpy(&stored, bytes.data() + entry * kTopTenRecordSize + 8 * field, sizeof stored);
      const double read = values[field];
      if (!std::isfinite(read)) std::abort();
      if (std::isfinite(stored) ? std::memcmp(&read, &stored, sizeof read) != 0 : read != 0) std::abort();
      written.PutF64(entry * kTopTenRecordSize + 8 * field, read);
    }
  }
  const std::vector<TTopTenEntry> again = TopTenFromBytes(written.Bytes());
  if (again.size() != kTopTenEntries) std::abort();
  for (std::size_t entry = 0; entry < again.size(); ++entry) {
    const TTopTenEntry expected = entry < entries.size() ? entries[entry] : TTopTenEntry{};
    if (std::memcmp(&again[entry].Win, &expected.Win, sizeof(double)) != 0 ||
        std::memcmp(&again[entry].Date, &expected.Date, sizeof(double)) != 0)
      std::abort();
  }
}

void Token(std::vector<std::uint8_t> bytes) {
  bytes.resize(kTokenBlockSize);
  const RecordBuffer block(bytes, kTokenBlockSize);
  const TToken token = TokenFromBlock(block);
  std::int32_t number;
  std::memcpy(&number, bytes.data(), sizeof number);
  const std::size_t length = bytes[4] < kTokenTextCapacity ? bytes[4] : kTokenTextCapacity;
  if (token.Number != number || token.Text.size() != length ||
      std::memcmp(token.Text.data(), bytes.data() + 5, length) != 0)
    std::abort();
  RecordBuffer written(kTokenBlockSize);
  written.PutI32(0, token.Number);
  written.PutShortString(4, kTokenTextCapacity, token.Text);
  const TToken again = TokenFromBlock(written);
  if (again.Number != token.Number || again.Text != token.Text) std::abort();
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
