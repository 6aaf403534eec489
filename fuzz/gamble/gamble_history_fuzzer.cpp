// libFuzzer target for the gamble history reader. Every input is made a record of the file's
// size (cut or padded with zeros), read, and must give a history whose every value lies in its
// range: written out and read again it names no problem and gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/gamble_history.h"

// The reader draws nothing from the generator; the rules it shares a file with name it.
std::int32_t Random(std::int32_t) { std::abort(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + (size < kGambleHistorySize ? size : kGambleHistorySize));
  bytes.resize(kGambleHistorySize, 0);
  std::vector<std::string> problems;
  const TGambleHistory read = GambleHistoryFromBytes(bytes, problems);
  const std::vector<std::uint8_t> written = GambleHistoryToBytes(read);
  std::vector<std::string> again;
  const TGambleHistory reread = GambleHistoryFromBytes(written, again);
  if (!again.empty() || GambleHistoryToBytes(reread) != written) std::abort();
  // Values that were in range come through unchanged.
  if (problems.empty()) {
    for (std::size_t at = 0; at < kGambleHistorySize; ++at) {
      // The board is read as the new board whatever it held; the reserved bytes are written as zeros.
      if (at >= 132 && at < 136) continue;
      if (at >= 65196) continue;
      if (written[at] != bytes[at]) {
        // Dates: the bytes after a text's end are not kept.
        if (at >= 24136 && at < 65136) continue;
        std::abort();
      }
    }
  }
  return 0;
}
