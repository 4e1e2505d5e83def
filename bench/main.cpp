// The benchmark program: Google Benchmark's console report, then each goal with the figure of
// this run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

#include "goals.h"

namespace bench {

namespace {
struct Measured {
  double seconds = -1;
  std::map<std::string, double> counters;
};

std::map<std::string, Measured>& Runs() {
  static std::map<std::string, Measured> runs;
  return runs;
}

std::vector<Goal>& Goals() {
  static std::vector<Goal> goals;
  return goals;
}

// The console report, keeping each run's figures for the goals.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      Measured& m = Runs()[r.benchmark_name()];
      // CPU time, so other work on the machine does not count, unless the run measures wall
      // time on purpose (what waits on sockets and threads) or times itself by hand.
      const std::string name = r.benchmark_name();
      const bool wall = name.find("/real_time") != std::string::npos || name.find("/manual_time") != std::string::npos;
      m.seconds = (wall ? r.real_accumulated_time : r.cpu_accumulated_time) / static_cast<double>(r.iterations);
      for (auto& [name, c] : r.counters) m.counters[name] = c.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

double Results::Seconds(const std::string& name) const {
  auto it = Runs().find(name);
  return it == Runs().end() ? -1 : it->second.seconds;
}

double Results::Counter(const std::string& name, const std::string& counter) const {
  auto it = Runs().find(name);
  if (it == Runs().end()) return -1;
  auto jt = it->second.counters.find(counter);
  return jt == it->second.counters.end() ? -1 : jt->second;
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
