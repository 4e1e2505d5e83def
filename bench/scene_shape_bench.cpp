// A frame's cost by how the scene was made and how deep it is: 1,000 objects with an empty
// Update built from content or in code, and 2,000 objects side by side or each the child of the
// one before.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "goals.h"
#include "scenes.h"

namespace {

// Root plus 1,000 children, the same tree that IdleChildrenContent describes, so the two
// benchmarks differ in how the scene came about and not in its shape.
void BM_FrameBuiltInCode(benchmark::State& state) {
  bench::TimeFrames(state, [](eng::Engine&) { bench::BuildIdleChildrenInCode(1000); });
}
BENCHMARK(BM_FrameBuiltInCode)->Unit(benchmark::kMicrosecond);

void BM_FrameBuiltFromContent(benchmark::State& state) {
  // The document is made and loaded inside the build step, before timing starts.
  bench::TimeFrames(state, [](eng::Engine& e) { e.LoadSceneFromPrefab("Bench", bench::IdleChildrenContent(1000)); });
}
BENCHMARK(BM_FrameBuiltFromContent)->Unit(benchmark::kMicrosecond);

void BM_FrameNested(benchmark::State& state) {
  // The argument just picks the shape: above 1 means the chain. The object count is fixed at 2,000
  // in both branches, so another depth value would not change it.
  const bool chain = state.range(0) > 1;
  bench::TimeFrames(state, [chain](eng::Engine&) {
    if (chain)
      bench::BuildIdleChainInCode(2000);
    else
      for (int i = 0; i < 2000; ++i) eng::NewGameObject("O")->AddComponent<bench::Idle>();
  });
}
// ArgName puts "depth:1" and "depth:2000" into the run names, which the second goal spells out.
BENCHMARK(BM_FrameNested)->ArgName("depth")->Arg(1)->Arg(2000)->Unit(benchmark::kMicrosecond);

bool Ratio(const bench::Results& r, const char* over, const char* under, double limit, std::string& figure) {
  double a = r.Seconds(over), b = r.Seconds(under);
  // Leaves the figure empty when either run is absent, and keeps a zero time out of the divisor.
  if (a < 0 || b <= 0) return false;
  char text[64];
  std::snprintf(text, sizeof text, "%.2fx (%s over %s)", a / b, bench::Time(a).c_str(), bench::Time(b).c_str());
  figure = text;
  // The figure is already filled, so a missed goal still shows its ratio: 11 us over 10 us reads
  // 1.10x and passes a limit of 1.2.
  return a / b <= limit;
}

const int kGoals = [] {
  bench::AddGoal({"frame of a scene built from content over one built in code, 1,000 objects (the same: at most 1.2x)",
                  [](const bench::Results& r, std::string& figure) {
                    return Ratio(r, "BM_FrameBuiltFromContent", "BM_FrameBuiltInCode", 1.2, figure);
                  }});
  return bench::AddGoal({"frame of 2,000 objects nested 2,000 deep over side by side (the same: at most 1.2x)",
                         [](const bench::Results& r, std::string& figure) {
                           return Ratio(r, "BM_FrameNested/depth:2000", "BM_FrameNested/depth:1", 1.2, figure);
                         }});
}();

}  // namespace
