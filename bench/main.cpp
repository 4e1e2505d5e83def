// The benchmark program: Google Benchmark's console report, then each goal with the figure of
// this run (with --benchmark_repetitions, the median of the repetitions).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

#include "goals.h"

namespace bench {

namespace {
// A run's figures: one per repetition, or the library's median of them when only the
// aggregates are reported (--benchmark_report_aggregates_only).
struct Measured {
  std::vector<double> seconds;
  std::map<std::string, std::vector<double>> counters;
};

std::map<std::string, Measured>& Runs() {
  static std::map<std::string, Measured> runs;
  return runs;
}

std::vector<Goal>& Goals() {
  static std::vector<Goal> goals;
  return goals;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

// The console report, keeping each run's figures for the goals.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.error_occurred || r.iterations == 0 || (r.run_type != Run::RT_Iteration && !median)) continue;
      const std::string name = r.run_name.str();
      Measured& m = Runs()[name];
      // The library's median stands in only for repetitions that were not reported.
      if (median && !m.seconds.empty()) continue;
      // CPU time, so other work on the machine does not count, unless the run measures wall
      // time on purpose (what waits on sockets and threads) or times itself by hand.
      const bool wall = name.find("/real_time") != std::string::npos || name.find("/manual_time") != std::string::npos;
      const double seconds =
          (wall ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime()) / benchmark::GetTimeUnitMultiplier(r.time_unit);
      m.seconds.push_back(seconds);
      for (auto& [counter, c] : r.counters) m.counters[counter].push_back(c.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

double Results::Seconds(const std::string& name) const {
  auto it = Runs().find(name);
  return it == Runs().end() ? -1 : Median(it->second.seconds);
}

double Results::Counter(const std::string& name, const std::string& counter) const {
  auto it = Runs().find(name);
  if (it == Runs().end()) return -1;
  auto jt = it->second.counters.find(counter);
  return jt == it->second.counters.end() ? -1 : Median(jt->second);
}

int AddGoal(Goal goal) {
  Goals().push_back(std::move(goal));
  return static_cast<int>(Goals().size());
}

std::string Time(double seconds) {
  const char* unit = "s";
  double v = seconds;
  if (seconds < 1e-6) {
    v = seconds * 1e9;
    unit = "ns";
  } else if (seconds < 1e-3) {
    v = seconds * 1e6;
    unit = "us";
  } else if (seconds < 1) {
    v = seconds * 1e3;
    unit = "ms";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.3g %s", v, unit);
  return text;
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Colours only at a terminal, as the library does by itself.
  bench::KeepingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                         : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bench::Results results;
  std::cout << "\ngoals (figures of this run):\n";
  for (const bench::Goal& g : bench::Goals()) {
    std::string figure;
    bool met = g.judge(results, figure);
    std::cout << "  " << g.what << ": " << (figure.empty() ? "not run" : figure + (met ? "  met" : "  NOT MET"))
              << "\n";
  }
  return 0;
}
