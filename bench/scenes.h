#pragma once
// What the benchmarks build: an engine of their own, components that do nothing (so the figures
// are the engine's own cost), and scenes of them built in code or from content.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/assets/loader.h"
#include "platform/core/engine.h"

namespace bench {

// An empty Update.
class Idle : public eng::Component {
 public:
  void Update() override;
};

// An empty Update and, from its creation, a routine waiting on Seconds for the whole run.
class Waiter : public eng::Component {
 public:
  void Awake() override;
  void Update() override;
  eng::Routine Wait();
};

// A fresh engine whose persistent folder is a temporary one.
std::unique_ptr<eng::Engine> NewEngine();

// Times one frame of the scene that `build` makes in an empty one, after its first two frames.
void TimeFrames(benchmark::State& state, const std::function<void(eng::Engine&)>& build);

// n root objects, each with one component of the registered type, as a content document.
std::shared_ptr<const eng::Prefab> FlatContent(int n, const std::string& type);
// n root objects each with a Waiter, built in code.
void BuildWaitersInCode(int n);
// One root with n children, each with an Idle, built in code or from content.
void BuildIdleChildrenInCode(int n);
std::shared_ptr<const eng::Prefab> IdleChildrenContent(int n);
// A chain of n objects, each the only child of the one before, each with an Idle.
void BuildIdleChainInCode(int n);

}  // namespace bench
