// How the engine's costs grow with the scene: at 100 to 100,000 objects, each with an empty
// Update and a waiting routine, the frame, the creation from content, the first frame,
// destroying every object one by one, and unloading the scene. The cost per object should stay
// flat; the figures of interest are the time per object.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "goals.h"
#include "scenes.h"

namespace {

void PerObject(benchmark::State& state) {
  state.counters["objects"] = static_cast<double>(state.range(0));
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_ScaleFrame(benchmark::State& state) {
  auto engine = bench::NewEngine();
  engine->CreateEmptyScene("Bench");
  bench::BuildWaitersInCode(static_cast<int>(state.range(0)));
  engine->RunFrames(2);
  for (auto _ : state) engine->step();
  PerObject(state);
}

void BM_ScaleCreateFromContent(benchmark::State& state) {
  auto engine = bench::NewEngine();
  auto content = bench::FlatContent(static_cast<int>(state.range(0)), "BenchWaiter");
  for (auto _ : state) {
    state.PauseTiming();
    eng::Scene& scene = engine->CreateEmptyScene("Bench");
    state.ResumeTiming();
    eng::BuildScene(*content, scene);
  }
  PerObject(state);
}

void BM_ScaleFirstFrame(benchmark::State& state) {
  auto engine = bench::NewEngine();
  auto content = bench::FlatContent(static_cast<int>(state.range(0)), "BenchWaiter");
  for (auto _ : state) {
    state.PauseTiming();
    engine->LoadSceneFromPrefab("Bench", content);
    state.ResumeTiming();
    engine->step();
  }
  PerObject(state);
}

void BM_ScaleDestroyEach(benchmark::State& state) {
  auto engine = bench::NewEngine();
  auto content = bench::FlatContent(static_cast<int>(state.range(0)), "BenchWaiter");
  for (auto _ : state) {
    state.PauseTiming();
    eng::Scene& scene = engine->LoadSceneFromPrefab("Bench", content);
    engine->step();
    std::vector<eng::GameObject*> objects = scene.liveRoots();
    state.ResumeTiming();
    for (eng::GameObject* g : objects) eng::Destroy(g);
    engine->step();
  }
  PerObject(state);
}

void BM_ScaleUnloadWithRoutines(benchmark::State& state) {
  auto engine = bench::NewEngine();
  auto content = bench::FlatContent(static_cast<int>(state.range(0)), "BenchWaiter");
  for (auto _ : state) {
    state.PauseTiming();
    engine->LoadSceneFromPrefab("Bench", content);
    engine->step();
    state.ResumeTiming();
    engine->CreateEmptyScene("Next");
  }
  PerObject(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ScaleFrame)->Apply(Sizes);
BENCHMARK(BM_ScaleCreateFromContent)->Apply(Sizes);
BENCHMARK(BM_ScaleFirstFrame)->Apply(Sizes);
BENCHMARK(BM_ScaleDestroyEach)->Apply(Sizes);
BENCHMARK(BM_ScaleUnloadWithRoutines)->Apply(Sizes);

// The largest cost per object over the smallest, across the sizes that ran.
const int kGoals = [] {
  int last = 0;
  for (const char* name : {"BM_ScaleFrame", "BM_ScaleCreateFromContent", "BM_ScaleFirstFrame",
                           "BM_ScaleDestroyEach", "BM_ScaleUnloadWithRoutines"}) {
    std::string family = name;
    last = bench::AddGoal(
        {family.substr(3) + ", cost per object from 100 to 100,000 objects (largest over smallest at most 2x)",
         [family](const bench::Results& r, std::string& figure) {
           std::vector<double> per;
           std::string sizes;
           for (int n : {100, 1000, 10000, 100000}) {
             double s = r.Seconds(family + "/" + std::to_string(n));
             if (s < 0) continue;
             per.push_back(s / n);
             sizes += (sizes.empty() ? "" : ", ") + bench::Time(s / n);
           }
           if (per.size() < 2) return false;
           double spread = *std::max_element(per.begin(), per.end()) / *std::min_element(per.begin(), per.end());
           char text[48];
           std::snprintf(text, sizeof text, "%.2fx", spread);
           figure = std::string(text) + " (" + sizes + ")";
           return spread <= 2;
         }});
  }
  return last;
}();

}  // namespace
