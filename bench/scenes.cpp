/*
 * Supplies the benchmarks with engines, do-nothing components and scenes of a chosen size and
 * shape. Content builders write JSON that names components by their registered strings and turn it
 * into a Prefab, while the code builders create objects directly and rely on a scene having been
 * made first. TimeFrames joins the two halves: new engine, empty scene, the caller's builder, two
 * untimed frames, then one step per iteration.
 */
#include "scenes.h"

#include <filesystem>

#include "platform/assets/registry.h"

namespace bench {

namespace {
// Content documents refer to the components by these strings, so a rename must also reach the
// callers that pass them.
const auto kIdle = eng::Register<Idle>("BenchIdle");
const auto kWaiter = eng::Register<Waiter>("BenchWaiter");

// Object("O0", "BenchIdle") gives {"name": "O0", "components": [{"type": "BenchIdle"}]}; the
// explicit array keeps the single component a list.
eng::Json Object(const std::string& name, const std::string& type) {
  return {{"name", name}, {"components", eng::Json::array({{{"type", type}}})}};
}
}  // namespace

// Out of line, so the bare loop's calls stay calls.
void Idle::Update() {}
void Waiter::Update() {}

void Waiter::Awake() { StartCoroutine("Wait", Wait()); }

// About 11.6 days of engine time, far beyond what a run plays.
eng::Routine Waiter::Wait() { co_await eng::Seconds(1e6); }

std::unique_ptr<eng::Engine> NewEngine() {
  eng::EngineSettings s;
  // The name is fixed, so engines made here share one folder.
  s.persistentPath = (std::filesystem::temp_directory_path() / "qv_bench").string();
  return std::make_unique<eng::Engine>(s);
}

void TimeFrames(benchmark::State& state, const std::function<void(eng::Engine&)>& build) {
  auto engine = NewEngine();
  engine->CreateEmptyScene("Bench");
  build(*engine);
  engine->RunFrames(2);
  for (auto _ : state) engine->step();
}

std::shared_ptr<const eng::Prefab> FlatContent(int n, const std::string& type) {
  eng::Json objects = eng::Json::array();
  for (int i = 0; i < n; ++i) objects.push_back(Object("O" + std::to_string(i), type));
  return eng::Prefab::FromJson({{"format", eng::Prefab::kFormat}, {"objects", objects}}, "bench.json");
}

void BuildWaitersInCode(int n) {
  for (int i = 0; i < n; ++i) eng::NewGameObject("O" + std::to_string(i))->AddComponent<Waiter>();
}

void BuildIdleChildrenInCode(int n) {
  eng::GameObject* root = eng::NewGameObject("Root");
  for (int i = 0; i < n; ++i) {
    eng::GameObject* g = eng::NewGameObject("O" + std::to_string(i));
    g->AddComponent<Idle>();
    g->transform().SetParent(&root->transform(), false);
  }
}

std::shared_ptr<const eng::Prefab> IdleChildrenContent(int n) {
  eng::Json children = eng::Json::array();
  for (int i = 0; i < n; ++i) children.push_back(Object("O" + std::to_string(i), "BenchIdle"));
  eng::Json root = {{"name", "Root"}, {"children", children}};
  return eng::Prefab::FromJson({{"format", eng::Prefab::kFormat}, {"objects", eng::Json::array({root})}},
                               "bench.json");
}

void BuildIdleChainInCode(int n) {
  eng::GameObject* parent = nullptr;
  for (int i = 0; i < n; ++i) {
    eng::GameObject* g = eng::NewGameObject("O" + std::to_string(i));
    g->AddComponent<Idle>();
    // The first object stays a root and each later one hangs under its predecessor: n = 3 gives O0
    // > O1 > O2.
    if (parent) g->transform().SetParent(&parent->transform(), false);
    parent = g;
  }
}

}  // namespace bench
