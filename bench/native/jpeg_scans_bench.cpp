// Times the JPEG reader on the largest picture the badge takes, 800 x 600: a plain picture, a
// progressive one of as many empty scans as the reader takes, and files of more, which it
// refuses when the first scan past its limit begins (10,000 and 100,000 scans, 140 KB and
// 1.4 MB, kept the reader busy for seconds before). Run by hand:
//   native_jpeg_scans_bench.exe [rounds per measure]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../bench_timing.h"
#include "empty_scans_jpeg.h"
#include "native/jpeg_codec.h"

namespace {

void Measure(const char* what, const std::vector<std::uint8_t>& bytes, int rounds) {
  native::JpegResult result;
  const double perRun = MeanSeconds(rounds, [&] {
    native::RgbImage image;
    result = native::DecodeJpeg(bytes.data(), bytes.size(), image);
  });
  std::printf("%-44s %9zu bytes %9.2f ms  %s\n", what, bytes.size(), perRun * 1000,
              result.ok ? "decoded" : result.error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
  native::RgbImage board;
  board.width = 800;
  board.height = 600;
  board.pixels.resize(800 * 600 * 3);
  for (std::size_t i = 0; i < board.pixels.size(); ++i) board.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 2400);
  std::vector<std::uint8_t> plain;
  if (!native::EncodeJpeg(board, 90, plain).ok) return 1;
  Measure("800 x 600, baseline, quality 90", plain, rounds);
  const int scans[] = {native::kMaxJpegScans, native::kMaxJpegScans + 1, 10000, 100000};
  for (const int count : scans) {
    char what[64];
    std::snprintf(what, sizeof what, "800 x 600, %d empty scans", count);
    Measure(what, JpegOfEmptyScans(800, 600, count), rounds);
  }
  return 0;
}
