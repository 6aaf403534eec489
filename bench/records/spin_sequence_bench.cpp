// The whole paid spin as the player starts it (settling, stake, strip rebuilds, the reel
// animation, scatter and line pay, the bonus feature, profile saves), played without a window
// (game/headless_play.h), timed beside the generator's own speed, and the return to player of
// every payout mode from millions of spins on all cores. Run by hand:
//   game_spin_sequence_bench.exe [paid spins per payout mode] [options]
//     --normal       play at normal speed (default: ultrafast mode, as the timing runs)
//     --workers N    worker processes at a time (default: one per processor)
//     --modes A-B    the payout modes to play (default 1-5)
//     --one-core     only the timings on one core, without the return table (some seconds)
// By default 10,000,000 paid spins per mode.
//
// The game is set up as start-up sets it up: the start-up values, then the shipped game
// definition (its game id switches on this game's own strip rules), then the 5 x 3 machine at
// 25 lines and 8 credits a line, with the bonus feature's engine; no music, wins shown at once.
// Ultrafast mode pays only the first heart of a free game; normal speed pays them all and draws
// a spin tip for each paid spin.
//
// First, on this process alone: the spins per second of the headless spin and of the spin with
// its profile saves into a real file (counted), each beside the generator's limit, the spins per
// second the generator alone makes the same draws at (the draws of each spin counted by
// stepping a copy of the generator from the seed before the spin to the seed after it); then
// one profile save beside the least a Linux program does to replace the same bytes safely
// (write a new file, flush it, rename it over the old one), in the same folder.
// Then the table: each payout mode's spins shared among worker processes, each with its own
// generator, seeded apart on the generator's one cycle (it has 2^32 states; a million spins make
// some ten thousand million draws, so every worker goes round it more than once). Per mode: the
// seconds from its first worker's start to its last one's end, the paid spins per second of one
// worker, and the return with its 95 % confidence interval (normal approximation over the spins'
// returns; every spin stakes the same), beside the return of the spins that start no feature and
// the share of the stake the free games' scatter pays make.
#include <windows.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "framework/random.h"
#include "game/bonus_feature.h"
#include "game/data_files.h"
#include "game/game_definition.h"
#include "game/game_state.h"
#include "game/headless_play.h"
#include "game/pay_table.h"
#include "game/player_profile.h"
#include "game/spin_sequence.h"
#include "game/start_up_state.h"
#include "records/best_win_check.h"

namespace {

constexpr std::uint32_t kMultiplier = kRandMultiplier;
constexpr std::uint32_t kIncrement = kRandIncrement;
constexpr std::uint32_t kBaseSeed = 20240601u;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The seed `steps` draws after `seed`.
std::uint32_t JumpAhead(std::uint32_t seed, std::uint64_t steps) {
  std::uint32_t multiplier = 1, increment = 0;  // the composed step so far
  std::uint32_t stepMultiplier = kMultiplier, stepIncrement = kIncrement;  // 2^i steps
  while (steps > 0) {
    if (steps & 1) {
      multiplier *= stepMultiplier;
      increment = increment * stepMultiplier + stepIncrement;
    }
    stepIncrement = stepIncrement * (stepMultiplier + 1);
    stepMultiplier *= stepMultiplier;
    steps >>= 1;
  }
  return seed * multiplier + increment;
}

// The number of draws from `from` to `to` (both seeds of one run of the generator).
std::uint64_t DrawsBetween(std::uint32_t from, std::uint32_t to) {
  std::uint64_t draws = 0;
  while (from != to) {
    from = from * kMultiplier + kIncrement;
    ++draws;
  }
  return draws;
}

struct Options {
  std::int64_t spins = 10000000;
  bool ultrafast = true;
  int workers = 0;
  int firstMode = 1, lastMode = 5;
  bool table = true;
};

// The game as start-up leaves it, its definition read from the shipped data folder. False when
// the definition cannot be read.
bool StartGameAsShipped(std::int32_t payoutMode, bool ultrafast, std::uint32_t seed, const std::string& dataDir) {
  SetStartUpValues();
  Game.DataDir = GAME_DATA_FOLDER;
  if (!Read_GameDef()) return false;
  Game.DataDir = dataDir;
  SetRandSeed(seed);
  CompleteStartUpState("bench");
  Game.PayoutMode = payoutMode;
  TPLReset();
  Game.Ultrafast = ultrafast ? 1 : 0;
  Game.WinCounter = 0;
  Game.Music = 0;
  Game.Credits = 1000000;
  return true;
}

// The sums of a run of paid spins, added up over the workers.
struct Sums {
  std::int64_t spins = 0;
  double staked = 0;
  double won = 0;
  double wonWithoutFeature = 0;  // by the spins that started no feature
  double featureScatterPay = 0;
  double returns = 0;             // of each spin's return (win / stake)
  double squaredReturns = 0;
  std::int64_t hits = 0;
  std::int64_t features = 0;
  double seconds = 0;             // the workers' own time, added up

  void Add(const Sums& other) {
    spins += other.spins;
    staked += other.staked;
    won += other.won;
    wonWithoutFeature += other.wonWithoutFeature;
    featureScatterPay += other.featureScatterPay;
    returns += other.returns;
    squaredReturns += other.squaredReturns;
    hits += other.hits;
    features += other.features;
    seconds += other.seconds;
  }
  double Return() const { return staked > 0 ? won / staked : 0; }
  double Margin() const {
    if (spins < 2) return 0;
    const double n = static_cast<double>(spins);
    const double mean = returns / n;
    const double variance = (squaredReturns - n * mean * mean) / (n - 1);
    return 1.96 * std::sqrt(std::max(variance, 0.0) / n);
  }
};

// Plays `spins` paid spins of the game as it stands.
Sums PlaySpins(std::int64_t spins, THeadlessPlay& play) {
  Sums sums;
  sums.spins = spins;
  const double stake = static_cast<double>(Game.LinesPlayed) * Game.BetPerLine;
  const double stakedBefore = Game.TotalStaked;
  const std::int32_t featuresBefore = Game.FeaturesTriggered;
  const double scatterBefore = play.Hooks().Tally.FeatureScatterPay;
  const double start = Now();
  for (std::int64_t spin = 0; spin < spins; ++spin) {
    const std::int32_t featuresBeforeSpin = Game.FeaturesTriggered;
    Prestartgame();
    const double win = Game.SpinWin;
    sums.won += win;
    if (Game.FeaturesTriggered == featuresBeforeSpin) sums.wonWithoutFeature += win;
    sums.returns += win / stake;
    sums.squaredReturns += (win / stake) * (win / stake);
    if (win > 0) ++sums.hits;
  }
  sums.seconds = Now() - start;
  sums.staked = Game.TotalStaked - stakedBefore;
  sums.features = Game.FeaturesTriggered - featuresBefore;
  sums.featureScatterPay = play.Hooks().Tally.FeatureScatterPay - scatterBefore;
  return sums;
}

// ---- One core: the spin beside the generator --------------------------------------------------

// The seconds one draw of the generator takes.
double SecondsPerDraw() {
  const int draws = 100000000;
  std::uint32_t sink = 0;
  const double start = Now();
  for (int i = 0; i < draws; ++i) sink += static_cast<std::uint32_t>(Random(13));
  const double seconds = Now() - start;
  if (sink == 1) std::printf(" ");  // keeps the draws from being left out
  return seconds / draws;
}

// Plays `spins` paid spins and gives their spins per second with the spins per second the
// generator alone makes their draws at.
struct Speed {
  double spinsPerSecond = 0;
  double limit = 0;
  double drawsPerSpin = 0;
};

Speed TimeSpins(int spins, double secondsPerDraw) {
  std::vector<std::uint32_t> seeds(static_cast<std::size_t>(spins) + 1);
  seeds[0] = RandSeed;
  const double start = Now();
  for (int spin = 0; spin < spins; ++spin) {
    Prestartgame();
    seeds[static_cast<std::size_t>(spin) + 1] = RandSeed;
  }
  const double seconds = Now() - start;
  std::uint64_t draws = 0;
  for (int spin = 0; spin < spins; ++spin) draws += DrawsBetween(seeds[spin], seeds[spin + 1]);
  Speed speed;
  speed.spinsPerSecond = spins / seconds;
  speed.drawsPerSpin = static_cast<double>(draws) / spins;
  speed.limit = 1 / (speed.drawsPerSpin * secondsPerDraw);
  return speed;
}

// ---- One core: a profile save beside the platform's own save of the same bytes --------------

// Passes the saves on to another store, counting them.
class TCountedProfileStore final : public TProfileStore {
 public:
  explicit TCountedProfileStore(TProfileStore& store) : store_(store) {}
  bool Save(const std::vector<std::uint8_t>& bytes, std::string& error) override {
    ++Saves;
    return store_.Save(bytes, error);
  }
  std::int64_t Saves = 0;

 private:
  TProfileStore& store_;
};

// The Linux path of a Windows path (Wine's own translation), empty when there is none.
std::string UnixPathOf(const std::string& windowsPath) {
  using UnixFileName = char*(CDECL*)(LPCWSTR);
  const auto translate = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!translate) return std::string();
  const int length = MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, nullptr, 0);
  std::vector<WCHAR> wide(static_cast<std::size_t>(std::max(length, 1)));
  MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide.data(), length);
  char* unixPath = translate(wide.data());
  if (!unixPath) return std::string();
  std::string result = unixPath;
  HeapFree(GetProcessHeap(), 0, unixPath);
  return result;
}

// The least a program on Linux does to replace a file safely: the new bytes written to a new
// file, flushed to the disk, renamed over the old file. The reference of the profile save.
bool NativeSave(const std::string& unixPath, const std::vector<std::uint8_t>& bytes) {
  const std::string fresh = unixPath + ".native";
  const int file = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return false;
  const bool written = write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(file) == 0;
  const bool closed = close(file) == 0;
  return written && closed && rename(fresh.c_str(), unixPath.c_str()) == 0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The milliseconds of one profile save (the game's own, into the profile file) beside one native
// save of the same bytes into a file of the same folder, taken in alternating rounds so that a
// change in the machine's load falls on both alike. Prints the medians of the rounds and their
// ratio.
void TimeSaves(const Options& options, const std::string& folder) {
  THeadlessPlay play;
  InstallProfileStore(nullptr);
  StartGameAsShipped(4, options.ultrafast, kBaseSeed, folder);
  if (!SPP()) {
    std::fprintf(stderr, "the profile cannot be saved in %s\n", folder.c_str());
    return;
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (ReadRecordFile(ProfilePath(), kProfileSize, bytes, error) != RecordFileStatus::Read) {
    std::fprintf(stderr, "the saved profile cannot be read: %s\n", error.c_str());
    return;
  }
  const std::string nativePath = UnixPathOf(folder + "\\native-save.bin");
  if (nativePath.empty()) {
    std::fprintf(stderr, "the folder %s has no Linux path\n", folder.c_str());
    return;
  }
  const int rounds = 15, savesPerRound = 40;
  std::vector<double> game, native;
  bool failed = false;
  for (int round = 0; round < rounds && !failed; ++round) {
    double start = Now();
    for (int save = 0; save < savesPerRound; ++save) failed |= !SPP();
    game.push_back((Now() - start) * 1000 / savesPerRound);
    start = Now();
    for (int save = 0; save < savesPerRound; ++save) failed |= !NativeSave(nativePath, bytes);
    native.push_back((Now() - start) * 1000 / savesPerRound);
  }
  unlink(nativePath.c_str());
  if (failed) {
    std::fprintf(stderr, "a save failed\n");
    return;
  }
  const double gameMedian = Median(game), nativeMedian = Median(native);
  std::printf("one profile save of %zu bytes (written, flushed, renamed over the old file): %.3f ms; a native save "
              "of the same bytes (open, write, fsync, close, rename): %.3f ms; ratio %.2f (medians of %d alternating "
              "rounds of %d saves each)\n",
              bytes.size(), gameMedian, nativeMedian, gameMedian / nativeMedian, rounds, savesPerRound);
}

void TimeOneCore(const Options& options) {
  const double secondsPerDraw = SecondsPerDraw();
  {
    THeadlessPlay play;
    play.Hooks().BestWinCheck = CHS;
    StartGameAsShipped(4, options.ultrafast, kBaseSeed, "");
    const Speed headless = TimeSpins(100000, secondsPerDraw);
    std::printf("one core, payout mode 4: %.0f spins/s, the generator alone %.0f spins/s for their %.0f draws a spin "
                "(%.1f ns a draw): %.1f %% of its limit\n",
                headless.spinsPerSecond, headless.limit, headless.drawsPerSpin, secondsPerDraw * 1e9,
                headless.spinsPerSecond / headless.limit * 100);
  }
  // The same with the profile saves of each spin written to a file, counted.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "quintessa-spin-bench-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  {
    THeadlessPlay play;
    play.Hooks().BestWinCheck = CHS;
    InstallProfileStore(nullptr);
    TCountedProfileStore counted(ProfileStore());
    InstallProfileStore(&counted);
    StartGameAsShipped(4, options.ultrafast, kBaseSeed, folder);
    const std::int64_t savesBefore = counted.Saves;
    const int spins = 2000;
    const Speed saved = TimeSpins(spins, secondsPerDraw);
    InstallProfileStore(nullptr);
    std::printf("with the profile saves of each spin in a file (%.2f saves a spin): %.0f spins/s (%.3f ms a spin): "
                "%.2f %% of the generator's limit\n",
                static_cast<double>(counted.Saves - savesBefore) / spins, saved.spinsPerSecond,
                1000 / saved.spinsPerSecond, saved.spinsPerSecond / saved.limit * 100);
  }
  TimeSaves(options, folder);
  DeleteFileA((folder + "\\EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-g.txt").c_str());
  RemoveDirectoryA(folder.c_str());
}

// ---- Many cores: the return table -------------------------------------------------------------

struct Job {
  std::int32_t mode = 0;
  std::int64_t spins = 0;
  std::uint32_t seed = 0;
  std::string resultFile;
  PROCESS_INFORMATION process = {};
};

// The worker: plays its spins and writes its sums into its result file.
int RunWorker(int argc, char** argv) {
  if (argc < 7) return 2;
  const std::int32_t mode = std::atoi(argv[2]);
  const std::int64_t spins = std::atoll(argv[3]);
  const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
  const bool ultrafast = std::string(argv[5]) == "1";
  const std::string resultFile = argv[6];
  THeadlessPlay play;
  play.Hooks().BestWinCheck = CHS;
  TWexmoor feature;
  Wexmoor = &feature;
  if (!StartGameAsShipped(mode, ultrafast, seed, "")) return 1;
  const Sums sums = PlaySpins(spins, play);
  Wexmoor = nullptr;
  HANDLE out = CreateFileA(resultFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const bool wrote = WriteFile(out, &sums, sizeof sums, &written, nullptr) && written == sizeof sums;
  return CloseHandle(out) && wrote ? 0 : 1;
}

// The program's own file to start workers from (a Winelib program's is its ".so").
std::string WorkerProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string program = path;
  const std::string library = program + ".so";
  if (GetFileAttributesA(library.c_str()) != INVALID_FILE_ATTRIBUTES) program = library;
  return program;
}

bool StartJob(Job& job, const std::string& program, bool ultrafast) {
  std::string commandLine = "\"" + program + "\" --worker " + std::to_string(job.mode) + " " +
                            std::to_string(job.spins) + " " + std::to_string(job.seed) + " " +
                            (ultrafast ? "1" : "0") + " \"" + job.resultFile + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  return CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &job.process) != FALSE;
}

bool ReadResult(const Job& job, Sums& sums) {
  HANDLE in = CreateFileA(job.resultFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  DWORD got = 0;
  const bool read = ReadFile(in, &sums, sizeof sums, &got, nullptr) && got == sizeof sums;
  CloseHandle(in);
  DeleteFileA(job.resultFile.c_str());
  return read;
}

int RunTable(const Options& options) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const int workers = options.workers > 0 ? options.workers : static_cast<int>(system.dwNumberOfProcessors);
  const std::string program = WorkerProgram();
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);

  // Each mode's spins in one job per worker; the jobs' generators start evenly spaced on its
  // cycle.
  std::deque<Job> waiting;
  const int modes = options.lastMode - options.firstMode + 1;
  const std::uint64_t jobs = static_cast<std::uint64_t>(modes) * workers;
  int index = 0;
  for (std::int32_t mode = options.firstMode; mode <= options.lastMode; ++mode) {
    for (int part = 0; part < workers; ++part, ++index) {
      Job job;
      job.mode = mode;
      job.spins = options.spins / workers + (part < options.spins % workers ? 1 : 0);
      job.seed = JumpAhead(kBaseSeed, (std::uint64_t{1} << 32) / jobs * index);
      job.resultFile = std::string(temp) + "quintessa-spin-bench-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(index) + ".result";
      if (job.spins > 0) waiting.push_back(job);
    }
  }

  std::printf("\nreturn to player, bonus feature included, %s, per payout mode (%d workers)\n",
              options.ultrafast ? "ultrafast" : "normal speed", workers);
  std::printf("%-4s %11s %8s %10s %24s %10s %12s %8s %17s\n", "mode", "spins", "seconds", "a core/s",
              "return (95 % CI)", "no feature", "free-game", "hit rate", "feature trigger");
  std::printf("%-4s %11s %8s %10s %24s %10s %12s %8s %17s\n", "", "", "", "", "", "", "scatter pay", "", "");
  std::vector<Sums> results(static_cast<std::size_t>(modes));
  std::vector<double> started(static_cast<std::size_t>(modes), -1), ended(static_cast<std::size_t>(modes), 0);
  std::vector<int> jobsLeft(static_cast<std::size_t>(modes), 0);
  for (const Job& job : waiting) ++jobsLeft[static_cast<std::size_t>(job.mode - options.firstMode)];
  std::vector<Job> running;
  const double tableStart = Now();
  bool failed = false;
  while (!waiting.empty() || !running.empty()) {
    while (!waiting.empty() && static_cast<int>(running.size()) < workers) {
      Job job = waiting.front();
      waiting.pop_front();
      const auto slot = static_cast<std::size_t>(job.mode - options.firstMode);
      if (started[slot] < 0) started[slot] = Now();
      if (!StartJob(job, program, options.ultrafast)) {
        std::fprintf(stderr, "cannot start a worker (error %lu)\n", static_cast<unsigned long>(GetLastError()));
        return 1;
      }
      running.push_back(job);
    }
    std::vector<HANDLE> handles;
    for (const Job& job : running) handles.push_back(job.process.hProcess);
    const DWORD done = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE);
    if (done >= WAIT_OBJECT_0 + handles.size()) return 1;
    Job job = running[done - WAIT_OBJECT_0];
    running.erase(running.begin() + (done - WAIT_OBJECT_0));
    DWORD exitCode = 1;
    GetExitCodeProcess(job.process.hProcess, &exitCode);
    CloseHandle(job.process.hProcess);
    CloseHandle(job.process.hThread);
    const auto slot = static_cast<std::size_t>(job.mode - options.firstMode);
    Sums sums;
    if (exitCode != 0 || !ReadResult(job, sums)) {
      std::fprintf(stderr, "a worker of payout mode %d failed (exit code %lu)\n", job.mode, static_cast<unsigned long>(exitCode));
      failed = true;
    } else {
      results[slot].Add(sums);
    }
    ended[slot] = Now();
    if (--jobsLeft[slot] > 0) continue;
    const Sums& mode = results[slot];
    const double spins = static_cast<double>(std::max<std::int64_t>(mode.spins, 1));
    const double stake = mode.staked > 0 ? mode.staked : 1;
    const double triggers = static_cast<double>(mode.features) / spins;
    char interval[64];
    std::snprintf(interval, sizeof interval, "%.2f%% +- %.2f%%", mode.Return() * 100, mode.Margin() * 100);
    char trigger[64];
    std::snprintf(trigger, sizeof trigger, "%.3f%% (1 in %.0f)", triggers * 100, triggers > 0 ? 1 / triggers : 0.0);
    std::printf("%-4d %11lld %8.1f %10.0f %24s %9.2f%% %11.2f%% %7.2f%% %17s\n", job.mode,
                static_cast<long long>(mode.spins), ended[slot] - started[slot],
                mode.seconds > 0 ? spins / mode.seconds : 0.0, interval, mode.wonWithoutFeature / stake * 100,
                mode.featureScatterPay / stake * 100, static_cast<double>(mode.hits) / spins * 100, trigger);
    std::fflush(stdout);
  }
  std::printf("all modes: %.1f s\n", Now() - tableStart);
  return failed ? 1 : 0;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--normal") {
      options.ultrafast = false;
    } else if (argument == "--one-core") {
      options.table = false;
    } else if (argument == "--workers" && i + 1 < argc) {
      options.workers = std::atoi(argv[++i]);
    } else if (argument == "--modes" && i + 1 < argc) {
      const std::string range = argv[++i];
      const std::size_t dash = range.find('-');
      options.firstMode = std::clamp(std::atoi(range.c_str()), 1, 5);
      options.lastMode = dash == std::string::npos ? options.firstMode : std::clamp(std::atoi(range.c_str() + dash + 1), 1, 5);
    } else {
      options.spins = std::max<std::int64_t>(2, std::atoll(argument.c_str()));
    }
  }
  if (options.lastMode < options.firstMode) std::swap(options.firstMode, options.lastMode);
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--worker") return RunWorker(argc, argv);
  const Options options = ParseOptions(argc, argv);

  TWexmoor feature;
  Wexmoor = &feature;
  {
    THeadlessPlay play;
    if (!StartGameAsShipped(4, options.ultrafast, kBaseSeed, "")) {
      std::fprintf(stderr, "the game definition in %s cannot be read\n", GAME_DATA_FOLDER);
      return 1;
    }
    std::printf("%s, game id %d, %s\n", Game.GameName.c_str(), Game.GameId,
                options.ultrafast ? "ultrafast mode" : "normal speed");
  }
  TimeOneCore(options);
  Wexmoor = nullptr;
  return options.table ? RunTable(options) : 0;
}
