// Window start-up and memory against a bare SDL program; run it under a
// display, e.g. `xvfb-run -a build/StartupBench`. Every run is a fresh process,
// timed from just before it is started to the moment its first frame is on
// screen, which it reports through the descriptor named in
// TRICKSHOT_FIRST_FRAME_FD; the counter exit_ms is the time to its exit.
//
//   Startup/game          the game's window mode up to its first presented
//                         menu frame (--frames 1: it quits right after it)
//   Startup/bare          StartupBare: opens the same window and renderer, presents once
//   Startup/bare_drawing  StartupBare --draw: the same with one triangle and
//                         one small texture in its frame, what any drawing costs
//   Memory/level          the game in a window on level 35 for 120 frames; the
//                         counter peak_MB is the process's peak resident memory
//   Memory/bare, Memory/bare_drawing  the bare programs' peaks, taken the same way
// The differences game - bare (and - bare_drawing) are printed at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// A data folder of this run's own: a game holds its folder while it runs, so
// two benchmarks at once on one folder would turn each other's games away.
const std::string kData = "/tmp/trickshot-startup-bench-" + std::to_string(getpid());

struct Exit {
  double seconds = 0;       // to the first frame on screen (to the exit if none was reported)
  double exitSeconds = 0;
  double peakMegabytes = 0;
  bool ok = false;
};

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Exit RunProcess(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int report[2];
  if (pipe(report) != 0) return {};
  const std::string fd = std::to_string(report[1]);
  const double started = Now();
  pid_t pid = fork();
  if (pid == 0) {
    close(report[0]);
    setenv("TRICKSHOT_FIRST_FRAME_FD", fd.c_str(), 1);
    execv(args[0], args.data());
    _exit(127);
  }
  close(report[1]);
  std::string presented;
  char buffer[64];
  for (ssize_t n; pid > 0 && (n = read(report[0], buffer, sizeof buffer)) > 0;) presented.append(buffer, static_cast<size_t>(n));
  close(report[0]);
  Exit out;
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return out;
  out.exitSeconds = Now() - started;
  out.seconds = presented.empty() ? out.exitSeconds : std::stod(presented) * 1e-9 - started;
  out.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

void Measure(benchmark::State& state, const std::vector<std::string>& argv) {
  double peak = 0, exitTotal = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    Exit e = RunProcess(argv);
    if (!e.ok) {
      state.SkipWithError(("failed: " + argv[0] + " (no display? run under xvfb-run -a)").c_str());
      return;
    }
    state.SetIterationTime(e.seconds);
    peak = std::max(peak, e.peakMegabytes);
    exitTotal += e.exitSeconds;
    ++runs;
  }
  state.counters["peak_MB"] = peak;
  state.counters["exit_ms"] = runs ? 1000 * exitTotal / static_cast<double>(runs) : 0;
}

// The game built beside this program, or another build of it named in TRICKSHOT_STARTUP_GAME.
std::string Game() {
  const char* other = std::getenv("TRICKSHOT_STARTUP_GAME");
  return other && *other ? other : TRICKSHOT_BINARY;
}

const std::vector<std::string> kGame = {Game(), "--data-dir", kData, "--frames", "1"};
const std::vector<std::string> kLevel = {Game(), "--data-dir", kData, "--scene", "35", "--frames", "120"};
const std::vector<std::string> kBare = {STARTUP_BARE_BINARY};
const std::vector<std::string> kBareDrawing = {STARTUP_BARE_BINARY, "--draw"};

void StartupGame(benchmark::State& state) { Measure(state, kGame); }
void StartupBare(benchmark::State& state) { Measure(state, kBare); }
void StartupBareDrawing(benchmark::State& state) { Measure(state, kBareDrawing); }
void MemoryLevel(benchmark::State& state) { Measure(state, kLevel); }

// Keeps time and peak memory of every run for the differences at the end.
class DifferenceReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::pair<double, double>> runs;  // name -> (ms, peak MB)
  void ReportRuns(const std::vector<Run>& rs) override {
    ConsoleReporter::ReportRuns(rs);
    for (const Run& r : rs) {
      if (r.error_occurred || (r.run_type != Run::RT_Iteration && r.aggregate_name != "median")) continue;
      auto peak = r.counters.find("peak_MB");
      runs[r.run_name.function_name] = {r.GetAdjustedRealTime(), peak == r.counters.end() ? 0.0 : double(peak->second)};
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Startup/game", StartupGame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Startup/bare", StartupBare)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Startup/bare_drawing", StartupBareDrawing)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Memory/level", MemoryLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Memory/bare", StartupBare)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Memory/bare_drawing", StartupBareDrawing)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  DifferenceReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& r = reporter.runs;
  auto difference = [&r](const char* label, const char* game, const char* bare, bool memory) {
    if (!r.count(game) || !r.count(bare)) return;
    const double d = memory ? r[game].second - r[bare].second : r[game].first - r[bare].first;
    std::printf("%s: %.1f %s\n", label, d, memory ? "MB" : "ms");
  };
  difference("Startup game - bare", "Startup/game", "Startup/bare", false);
  difference("Startup game - bare_drawing", "Startup/game", "Startup/bare_drawing", false);
  difference("Peak memory menu - bare_drawing", "Startup/game", "Startup/bare_drawing", true);
  difference("Peak memory level - bare", "Memory/level", "Memory/bare", true);
  difference("Peak memory level - bare_drawing", "Memory/level", "Memory/bare_drawing", true);
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(kData, ignored);
  return 0;
}
