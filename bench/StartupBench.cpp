// Window start-up and memory against a bare SDL program; run it under a
// display, e.g. `xvfb-run -a build/StartupBench`. Every run is a fresh process,
// timed from its start to its exit.
//
//   Startup/game  the game's window mode up to its first presented menu frame
//                 (--frames 1: it quits right after presenting it)
//   Startup/bare  StartupBare: opens the same window and renderer, presents once
//   Memory/level  the game in a window on level 35 for 120 frames; the counter
//                 peak_MB is the process's peak resident memory
//   Memory/bare   StartupBare's peak resident memory, taken the same way
// The differences game - bare are printed at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kData = "/tmp/trickshot-startup-bench";

struct Exit {
  double seconds = 0;
  double peakMegabytes = 0;
  bool ok = false;
};

Exit RunProcess(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  auto started = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execv(args[0], args.data());
    _exit(127);
  }
  Exit out;
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return out;
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  out.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

void Measure(benchmark::State& state, const std::vector<std::string>& argv) {
  double peak = 0;
  for (auto _ : state) {
    Exit e = RunProcess(argv);
    if (!e.ok) {
      state.SkipWithError(("failed: " + argv[0] + " (no display? run under xvfb-run -a)").c_str());
      return;
    }
    state.SetIterationTime(e.seconds);
    peak = std::max(peak, e.peakMegabytes);
  }
  state.counters["peak_MB"] = peak;
}

// The game built beside this program, or another build of it named in TRICKSHOT_STARTUP_GAME.
std::string Game() {
  const char* other = std::getenv("TRICKSHOT_STARTUP_GAME");
  return other && *other ? other : TRICKSHOT_BINARY;
}

const std::vector<std::string> kGame = {Game(), "--data-dir", kData, "--frames", "1"};
const std::vector<std::string> kLevel = {Game(), "--data-dir", kData, "--scene", "35", "--frames", "120"};
const std::vector<std::string> kBare = {STARTUP_BARE_BINARY};

void StartupGame(benchmark::State& state) { Measure(state, kGame); }
void StartupBare(benchmark::State& state) { Measure(state, kBare); }
void MemoryLevel(benchmark::State& state) { Measure(state, kLevel); }

// Keeps time and peak memory of every run for the differences at the end.
class DifferenceReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::pair<double, double>> runs;  // name -> (ms, peak MB)
  void ReportRuns(const std::vector<Run>& rs) override {
    ConsoleReporter::ReportRuns(rs);
    for (const Run& r : rs) {
      if (r.run_type != Run::RT_Iteration && r.aggregate_name != "median") continue;
      auto peak = r.counters.find("peak_MB");
      runs[r.run_name.function_name] = {r.GetAdjustedRealTime(), peak == r.counters.end() ? 0.0 : double(peak->second)};
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Startup/game", StartupGame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Startup/bare", StartupBare)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Memory/level", MemoryLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Memory/bare", StartupBare)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  DifferenceReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& r = reporter.runs;
  if (r.count("Startup/game") && r.count("Startup/bare"))
    std::printf("Startup game - bare: %.1f ms\n", r["Startup/game"].first - r["Startup/bare"].first);
  if (r.count("Memory/level") && r.count("Memory/bare"))
    std::printf("Peak memory level - bare: %.1f MB\n", r["Memory/level"].second - r["Memory/bare"].second);
  benchmark::Shutdown();
  return 0;
}
