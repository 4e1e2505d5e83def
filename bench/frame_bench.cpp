// One frame of 1,000 active objects, each with an empty Update and a routine waiting on
// Seconds, beside the bare loop of the same work without an engine: 1,000 virtual calls and
// 1,000 deadline checks.
#include <benchmark/benchmark.h>

#include <vector>

#include "goals.h"
#include "scenes.h"

namespace {

// TimeFrames builds the scene and runs its first two frames before the timed loop, so creation is
// not in the figure. Each waiter sleeps 1e6 seconds, which keeps its routine pending in the frames
// that are timed.
void BM_Frame1000Objects1000Routines(benchmark::State& state) {
  bench::TimeFrames(state, [](eng::Engine&) { bench::BuildWaitersInCode(1000); });
}
BENCHMARK(BM_Frame1000Objects1000Routines)->Unit(benchmark::kMicrosecond);

void BM_BareLoop1000Calls1000Deadlines(benchmark::State& state) {
  // The engine is kept for as long as the raw component pointers below are used; it is never
  // stepped, so the timed loop makes the Update calls itself.
  auto engine = bench::NewEngine();
  engine->CreateEmptyScene("Bench");
  std::vector<eng::Component*> components;
  std::vector<double> deadlines;
  for (int i = 0; i < 1000; ++i) {
    components.push_back(eng::NewGameObject("O")->AddComponent<bench::Idle>().get());
    // Deadlines run from 1,000,000 to 1,000,999 while `now` gains 1/60 per iteration, so the first
    // would fall due after about 60 million iterations.
    deadlines.push_back(1e6 + i);
  }
  double now = 0;
  for (auto _ : state) {
    for (eng::Component* c : components) c->Update();
    int due = 0;
    for (double d : deadlines) due += now >= d;
    // Without a use of the count, the compiler could drop the whole deadline loop.
    benchmark::DoNotOptimize(due);
    now += 1.0 / 60;
  }
}
BENCHMARK(BM_BareLoop1000Calls1000Deadlines)->Unit(benchmark::kMicrosecond);

// Initialised before main runs, so the goals are in the list by the time main prints it.
const int kGoals = [] {
  bench::AddGoal({"frame of 1,000 objects and 1,000 routines (at most 10 us)",
                  [](const bench::Results& r, std::string& figure) {
                    double frame = r.Seconds("BM_Frame1000Objects1000Routines");
                    if (frame < 0) return false;
                    figure = bench::Time(frame);
                    return frame <= 10e-6;
                  }});
  return bench::AddGoal({"that frame over the bare loop of 1,000 virtual calls and 1,000 deadline checks (at most 5x)",
                         [](const bench::Results& r, std::string& figure) {
                           double frame = r.Seconds("BM_Frame1000Objects1000Routines");
                           double bare = r.Seconds("BM_BareLoop1000Calls1000Deadlines");
                           // A missing run gives a negative time; the empty figure then prints as
                           // "not run". Testing bare for zero as well protects the division: 9 us
                           // over 2 us gives 4.5x, which meets the goal.
                           if (frame < 0 || bare <= 0) return false;
                           char text[64];
                           std::snprintf(text, sizeof text, "%.1fx (bare loop %s)", frame / bare,
                                         bench::Time(bare).c_str());
                           figure = text;
                           return frame / bare <= 5;
                         }});
}();

}  // namespace
