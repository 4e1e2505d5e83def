/*
 * Runs a queue of instantiations as a coroutine on the shared Instance, so the static entry point
 * needs a manager that has been through Awake.
 */
#include "behaviours/InstantateAsyncManager.h"

#include "platform/assets/registry.h"
#include "platform/core/engine.h"

eng::Ref<InstantateAsyncManager> InstantateAsyncManager::Instance;

namespace {
const auto kManager = eng::Register<InstantateAsyncManager>("InstantateAsyncManager");
const auto kDemo = eng::Register<InstantateAsyncDemo>("InstantateAsyncDemo")
                       .Field("templates", &InstantateAsyncDemo::templates)
                       .Field("parent", &InstantateAsyncDemo::parent)
                       .Method("Spawn", &InstantateAsyncDemo::Spawn);
// Clears the static handle at each new run, so it does not carry over from the last one; the comma
// expression only lets the registration happen during static initialisation.
const bool kReset = (eng::Engine::OnNewRun([] { InstantateAsyncManager::Instance = nullptr; }), true);
}  // namespace

void InstantateAsyncManager::Awake() { Instance = eng::Ref<InstantateAsyncManager>(this); }

void InstantateAsyncManager::InstanceAsync(std::vector<std::shared_ptr<const eng::Prefab>> objects,
                                           eng::Ref<eng::GameObject> self) {
  Instance->StartCoroutine(Instance->Instantiating(std::move(objects), std::move(self)));
}

eng::Routine InstantateAsyncManager::Instantiating(std::vector<std::shared_ptr<const eng::Prefab>> objects,
                                                   eng::Ref<eng::GameObject> self) {
  self->SetActive(false);
  for (const auto& object : objects) {
    if (!object) throw eng::MissingObject("a template of InstanceAsync");
    eng::Instantiate(*object, &self->transform());
    // The wait follows every template, the last included: three templates take three frames and
    // the parent shows in the fourth. An empty list hides and shows it without a wait.
    co_await eng::NextFrame();
  }
  self->SetActive(true);
}
