// libFuzzer target for the win history reader. Every input is made a record of the file's size
// (cut or padded with zeros) and read. The history must come out with every value a finite
// number, each value named as a problem exactly where the input held something else, and values
// that were numbers must pass unchanged; written out and read again it names no problem and
// gives the same bytes. Its chart is worked out too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "records/win_history_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + (size < kWinHistorySize ? size : kWinHistorySize));
  bytes.resize(kWinHistorySize, 0);
  std::vector<std::string> problems;
  const TWinHistory read = WinHistoryFromBytes(bytes, problems);
  std::size_t notNumbers = 0;
  for (std::size_t at = 0; at < kWinHistorySize; at += 8) {
    double value;
    std::memcpy(&value, &bytes[at], 8);
    notNumbers += std::isfinite(value) ? 0 : 1;
  }
  if (problems.size() != notNumbers) std::abort();
  const std::vector<std::uint8_t> written = WinHistoryToBytes(read);
  std::vector<std::string> again;
  const TWinHistory reread = WinHistoryFromBytes(written, again);
  if (!again.empty() || WinHistoryToBytes(reread) != written) std::abort();
  for (std::size_t at = 0; at < kWinHistorySize; at += 8) {
    double value;
    std::memcpy(&value, &bytes[at], 8);
    if (std::isfinite(value) && std::memcmp(&bytes[at], &written[at], 8) != 0) std::abort();
  }
  const TWinHistoryChart chart = WinHistoryChart(read);
  if (chart.Line.size() != static_cast<std::size_t>(kWinHistorySpins)) std::abort();
  for (const TWinHistoryChart::Point& p : chart.Points)
    if (!(p.Y > 0) || p.X < 0 || p.X >= kWinHistorySpins) std::abort();
  return 0;
}
