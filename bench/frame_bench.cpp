// The cost of a frame and of a scene load on the demo content.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/DataManager.h"
#include "platform/core/engine.h"

namespace {

eng::EngineSettings Settings() {
  eng::EngineSettings s;
  s.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
  s.persistentPath = (std::filesystem::temp_directory_path() / "qv_bench").string();
  std::filesystem::create_directories(s.persistentPath);
  return s;
}

void BM_SplashFrame(benchmark::State& state) {
  eng::Engine engine(Settings());
  engine.services().SetReachability(eng::NetworkReachability::NotReachable);
  engine.LoadBuildList();
  engine.LoadScene(0);
  engine.RunFrames(3);
  for (auto _ : state) engine.step();
}
BENCHMARK(BM_SplashFrame);

void BM_SceneChange(benchmark::State& state) {
  eng::Engine engine(Settings());
  engine.services().SetReachability(eng::NetworkReachability::NotReachable);
  engine.LoadBuildList();
  engine.LoadScene(0);
  engine.RunFrames(2);
  int intro = engine.BuildIndexOf("qv_b_eng_Loading");
  for (auto _ : state) {
    DataManager::current->nextSceneName = "qv_b_eng_Intro";
    engine.LoadScene(intro);
    engine.RunFrames(8);
  }
}
BENCHMARK(BM_SceneChange);

}  // namespace
