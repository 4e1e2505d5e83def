// The runner playing scenarios as fast as it can, start-up included (its local service, the
// engine, the first scene): simulated seconds over wall seconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "goals.h"
#include "runner.h"

namespace {

// A file that cannot be opened yields an empty string here, with no error raised.
std::string Scenario(const std::string& file) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/assets/scenarios/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The script is read once, outside the timed loop. Each iteration then pays for clearing the data
// folder, building and starting a runner, playing the script and tearing the runner down. The
// process id in the folder's name keeps two benchmark processes apart.
void Play(benchmark::State& state, const std::string& file, int book) {
  const std::string script = Scenario(file);
  const auto data = std::filesystem::temp_directory_path() / ("qv_bench_runner_" + std::to_string(::getpid()));
  double simulated = 0;
  for (auto _ : state) {
    // Start each iteration without the files the previous one left.
    std::filesystem::remove_all(data);
    RunnerOptions options;
    options.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
    options.dataDir = data.string();
    options.openBook = book;
    options.log = true;
    // Declared before the runner, so it is destroyed after it.
    std::ostringstream out;
    AppRunner runner(options, out);
    std::string error;
    if (!runner.Start(error)) {
      // The reporter in main.cpp leaves out runs with an error, so a failure here makes the goal
      // print "not run" unless another repetition succeeded.
      state.SkipWithError(error.c_str());
      break;
    }
    // A fresh stream each time, because the last one has been read to its end.
    std::istringstream in(script);
    if (runner.RunScript(in, false) != 0) {
      state.SkipWithError((file + " failed").c_str());
      break;
    }
    simulated += runner.engine().time();
  }
  std::filesystem::remove_all(data);
  // Three iterations of 120 simulated seconds add up to 360: this counter reports 360 / 3 = 120,
  // and the next one 360 over the elapsed wall time. The goals divide simulated_s by the wall time
  // per iteration, so both must stay per iteration.
  state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void BM_RunnerReadBook01(benchmark::State& state) { Play(state, "read_book01.txt", 1); }
void BM_RunnerMenus(benchmark::State& state) { Play(state, "menus.txt", 0); }
// UseRealTime adds "/real_time" to the reported name; the goals look the runs up by that full
// name, and the reporter picks wall time from it.
BENCHMARK(BM_RunnerReadBook01)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunnerMenus)->Unit(benchmark::kMillisecond)->UseRealTime();

const int kGoals = [] {
  int last = 0;
  const std::pair<const char*, const char*> runs[] = {{"BM_RunnerReadBook01/real_time", "the runner reading book 01"},
                                                      {"BM_RunnerMenus/real_time", "the runner walking the menus"}};
  for (auto [name, what] : runs) {
    std::string run = name;
    // The lambda owns a copy of the name, since it is called long after this loop ends.
    last = bench::AddGoal({std::string(what) + ", simulated over wall seconds, start-up included (at least 2,000x)",
                           [run](const bench::Results& r, std::string& figure) {
                             double wall = r.Seconds(run);
                             double simulated = r.Counter(run, "simulated_s");
                             if (wall <= 0 || simulated < 0) return false;
                             char text[64];
                             std::snprintf(text, sizeof text, "%.0fx (%.1f s in %s)", simulated / wall, simulated,
                                           bench::Time(wall).c_str());
                             figure = text;
                             // For example, 120 simulated seconds in 40 ms is 3,000x and passes.
                             return simulated / wall >= 2000;
                           }});
  }
  return last;
}();

}  // namespace
