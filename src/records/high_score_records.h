// The high-score store's stored forms read from their bytes, apart from the file and the
// registry value that hold them: the top-ten file's records and the token block (layouts in
// high_scores.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/record_io.h"
#include "records/high_scores.h"

// The entries that the top-ten file's bytes hold, best first: one for each whole 16-byte record,
// at most ten (a longer file gives its first ten); a value that is not a finite number reads as 0.
std::vector<TTopTenEntry> TopTenFromBytes(const std::vector<std::uint8_t>& bytes);

struct TToken {
  std::int32_t Number = 0;
  std::string Text;  // at most 45 characters
};
// The token a token block holds (a text's length byte above 45 reads as 45).
TToken TokenFromBlock(const RecordBuffer& block);
