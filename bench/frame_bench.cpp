// Baseline: one frame of a scene with 1,000 active objects each running an empty Update and
// 1,000 routines waiting on Seconds.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"

namespace {

class EmptyUpdate : public eng::Component {
 public:
  void Update() override {}
  eng::Routine Wait() { co_await eng::Seconds(1e6); }
};
const auto kEmpty = eng::Register<EmptyUpdate>("BenchEmptyUpdate");

void BM_Frame1000Objects1000Routines(benchmark::State& state) {
  eng::EngineSettings s;
  s.persistentPath = (std::filesystem::temp_directory_path() / "qv_bench").string();
  eng::Engine engine(s);
  eng::Scene& scene = engine.CreateEmptyScene("Bench");
  (void)scene;
  for (int i = 0; i < 1000; ++i) {
    eng::GameObject* g = eng::NewGameObject("O" + std::to_string(i));
    auto c = g->AddComponent<EmptyUpdate>();
    c->StartCoroutine("Wait", c->Wait());
  }
  engine.RunFrames(2);
  for (auto _ : state) engine.step();
  state.SetLabel("per frame");
}
BENCHMARK(BM_Frame1000Objects1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
