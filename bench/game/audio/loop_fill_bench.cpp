// Times the audio library's fill of a looping stream's half-second buffer (the fill that runs
// under the library's lock, on the window thread when a stream starts and on the worker as it
// plays): for a sound of one sample, the half-second test tone, and two of the game's loops;
// the first fill, a fill as the loop plays on, and beside it the same fill with nothing held, so
// that every end of the sound opens the file afresh (as before a short sound was held: 22,050
// openings a fill for the sound of one sample, some seconds; so an unheld sound shorter than the
// buffer is timed over fewer fills, in proportion to its length, at least one). Run by hand:
//   game_loop_fill_bench.exe [rounds per measure]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../bench_timing.h"
#include "game/audio/stream_sound.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Fills of a stream playing in a loop, after its first fill: their mean time and the openings
// afresh each took.
struct Fills {
  double seconds;
  double openings;
};

Fills SteadyFills(const std::vector<std::uint8_t>& file, std::size_t heldBytes, std::vector<std::uint8_t>& buffer,
                  int rounds) {
  TStreamSound sound;
  sound.SetHeldBytes(heldBytes);
  sound.Open(file.data(), file.size());
  sound.Fill(buffer.data(), buffer.size(), true);
  const std::uint64_t before = sound.Openings();
  const double perFill = MeanSeconds(rounds, [&] { sound.Fill(buffer.data(), buffer.size(), true); });
  return {perFill, static_cast<double>(sound.Openings() - before) / std::max(rounds, 1)};
}

bool Measure(const std::string& path, int rounds) {
  const std::vector<std::uint8_t> file = ReadFile(path);
  TStreamSound sound;
  if (file.empty() || !sound.Open(file.data(), file.size())) {
    std::printf("%s: cannot be read\n", path.c_str());
    return false;
  }
  // The library's buffer: half a second, whole frames.
  const std::size_t frameBytes = static_cast<std::size_t>(sound.Channels()) * 2;
  const std::size_t bufferBytes = static_cast<std::size_t>(sound.SampleRate()) * frameBytes / 2 / frameBytes * frameBytes;
  std::vector<std::uint8_t> buffer(bufferBytes);
  std::size_t soundBytes = 0;
  while (!sound.Ended()) soundBytes += sound.Fill(buffer.data(), buffer.size(), false);

  // The first fill opens the file once more where a short sound ends (and decodes it to hold it).
  const double first = MeanSeconds(rounds, [&] {
    TStreamSound fresh;
    fresh.SetHeldBytes(bufferBytes);
    fresh.Open(file.data(), file.size());
    fresh.Fill(buffer.data(), buffer.size(), true);
  });
  const Fills held = SteadyFills(file, bufferBytes, buffer, rounds);
  // A sound far shorter than the buffer opens the file afresh thousands of times a fill unheld.
  const int unheldRounds = soundBytes >= bufferBytes ? rounds
                           : static_cast<int>(static_cast<std::uint64_t>(rounds) * soundBytes / bufferBytes);
  const Fills unheld = SteadyFills(file, 0, buffer, unheldRounds);
  const std::size_t slash = path.find_last_of('/');
  std::printf("%-15s %8zu bytes  first fill %7.3f ms  fill %7.3f ms (%.2f openings)  "
              "unheld %9.3f ms (%.2f openings)\n",
              path.substr(slash + 1).c_str(), soundBytes, first * 1000, held.seconds * 1000, held.openings,
              unheld.seconds * 1000, unheld.openings);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
  bool ok = true;
  for (const std::string& path : {std::string(SOUND_FIXTURES) + "/one_sample.ogg", std::string(SOUND_FIXTURES) + "/tone.ogg",
                                 std::string(GAME_MUSIC) + "/jloop.ogg", std::string(GAME_MUSIC) + "/song1.ogg"}) {
    ok = Measure(path, rounds) && ok;
  }
  return ok ? 0 : 1;
}
