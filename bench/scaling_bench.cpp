// How the engine's costs grow with the scene: at 100 to 100,000 objects, each with an empty
// Update and a waiting routine, the frame, the creation from content, the first frame,
// destroying every object one by one, and unloading the scene. The cost per object should stay
// flat; the figures of interest are the time per object.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>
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

// Each iteration, untimed: an empty scene after a frame (which frees what the last iteration
// left, as the frame of a scene change does), then `prepare`; then `timed`, on a scene from a
// document of n Waiters. Timed by hand around `timed` alone: pausing the library's timer costs
// microseconds, which would weigh on the small scenes.
void Scaled(benchmark::State& state, const std::function<void(eng::Engine&, const eng::Prefab&)>& prepare,
            const std::function<void(eng::Engine&, const eng::Prefab&)>& timed) {
  auto engine = bench::NewEngine();
  auto content = bench::FlatContent(static_cast<int>(state.range(0)), "BenchWaiter");
  for (auto _ : state) {
    engine->CreateEmptyScene("Bench");
    engine->step();
    prepare(*engine, *content);
    auto start = std::chrono::steady_clock::now();
    timed(*engine, *content);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  PerObject(state);
}

void Nothing(eng::Engine&, const eng::Prefab&) {}
void Built(eng::Engine& e, const eng::Prefab& content) { eng::BuildScene(content, *e.activeScene()); }
// Built and past its first frame.
void Loaded(eng::Engine& e, const eng::Prefab& content) {
  Built(e, content);
  e.step();
}

void BM_ScaleFrame(benchmark::State& state) {
  bench::TimeFrames(state, [&state](eng::Engine&) { bench::BuildWaitersInCode(static_cast<int>(state.range(0))); });
  PerObject(state);
}

void BM_ScaleCreateFromContent(benchmark::State& state) { Scaled(state, Nothing, Built); }

void BM_ScaleFirstFrame(benchmark::State& state) {
  Scaled(state, Built, [](eng::Engine& e, const eng::Prefab&) { e.step(); });
}

void BM_ScaleDestroyEach(benchmark::State& state) {
  std::vector<eng::GameObject*> objects;
  Scaled(
      state,
      [&objects](eng::Engine& e, const eng::Prefab& content) {
        Loaded(e, content);
        objects = e.activeScene()->liveRoots();
      },
      [&objects](eng::Engine& e, const eng::Prefab&) {
        for (eng::GameObject* g : objects) eng::Destroy(g);
        e.step();
      });
}

void BM_ScaleUnloadWithRoutines(benchmark::State& state) {
  Scaled(state, Loaded, [](eng::Engine& e, const eng::Prefab&) { e.CreateEmptyScene("Next"); });
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}
void TimedByHand(benchmark::internal::Benchmark* b) { Sizes(b->UseManualTime()); }
BENCHMARK(BM_ScaleFrame)->Apply(Sizes);
BENCHMARK(BM_ScaleCreateFromContent)->Apply(TimedByHand);
BENCHMARK(BM_ScaleFirstFrame)->Apply(TimedByHand);
BENCHMARK(BM_ScaleDestroyEach)->Apply(TimedByHand);
BENCHMARK(BM_ScaleUnloadWithRoutines)->Apply(TimedByHand);

// The largest cost per object over the smallest, across the sizes that ran.
const int kGoals = [] {
  int last = 0;
  const std::tuple<const char*, const char*, const char*> families[] = {
      {"BM_ScaleFrame", "", "a frame"},
      {"BM_ScaleCreateFromContent", "/manual_time", "creation from content"},
      {"BM_ScaleFirstFrame", "/manual_time", "the first frame"},
      {"BM_ScaleDestroyEach", "/manual_time", "destroying each object"},
      {"BM_ScaleUnloadWithRoutines", "/manual_time", "unloading a scene with routines"}};
  for (auto [name, suffix, what] : families) {
    std::string family = name, timing = suffix;
    last = bench::AddGoal(
        {std::string(what) + ", cost per object from 100 to 100,000 objects (largest over smallest at most 2x)",
         [family, timing](const bench::Results& r, std::string& figure) {
           std::vector<double> per;
           std::string sizes;
           for (int n : {100, 1000, 10000, 100000}) {
             double s = r.Seconds(family + "/" + std::to_string(n) + timing);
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
