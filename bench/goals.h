#pragma once
// The benchmarks' goals: each benchmark file adds the lines it can judge, and the benchmark
// program prints them after the runs, from the figures of the same run.
#include <functional>
#include <iosfwd>
#include <string>

namespace bench {

// What the runs of this program measured.
class Results {
 public:
  // Time per iteration of the named run, in seconds: its CPU time, or its wall time for a run
  // that measures that (named ".../real_time", or ".../manual_time" when it times itself);
  // negative when it did not run. Repeated runs give their median.
  double Seconds(const std::string& name) const;
  // A counter of the named run (as reported; repeated, their median); negative when there is none.
  double Counter(const std::string& name, const std::string& counter) const;
};

// A goal line: fills `figure` (e.g. "6.2 us") and returns whether the goal is met; returns
// false with an empty figure when the runs it needs were filtered out.
struct Goal {
  std::string what;  // "frame of 1,000 objects and 1,000 routines (at most 10 us)"
  std::function<bool(const Results&, std::string& figure)> judge;
};

int AddGoal(Goal goal);

// "12.3 us" and the like.
std::string Time(double seconds);

}  // namespace bench
