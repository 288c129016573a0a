// A console reporter that also keeps each run's time by benchmark name
// ("Name" or "Name/args"), so a program can print ratios at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // CPU time is steadier than wall time on a busy machine.
  explicit RatioReporter(bool cpuTime) : cpuTime_(cpuTime) {}

  std::map<std::string, double> times;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration && r.aggregate_name != "median") continue;
      std::string name = r.run_name.function_name;
      if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
      times[name] = cpuTime_ ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
    }
  }

 private:
  bool cpuTime_;
};
