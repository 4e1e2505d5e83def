#pragma once
// Engine: one simulated run. Owns the loaded scenes, the clock, the routines, the trace, the
// random generator, the services and the per-frame systems. step() is one frame, in the order
// written out in that function.
#include <cstdint>
#include <exception>
#include <functional>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/trace.h"
#include "platform/routine/scheduler.h"

namespace eng {

class Prefab;
class Services;

// A system that takes part in the frame: input (step 1) or animation (step 5).
class FrameSystem {
 public:
  enum class Slot { Input, Tweens, Animation, Audio, Video };
  virtual ~FrameSystem() = default;
  virtual void Tick(double dt) = 0;
  // Called when a scene is unloaded or the run ends, so systems drop what they hold.
  virtual void Reset() {}
};

// One seeded generator for the whole run, so every run is repeatable.
class Random {
 public:
  explicit Random(uint32_t seed) : gen_(seed) {}
  // Uniform in [min, max] for floats.
  float Range(float min, float max);
  // Uniform in [min, max) for integers (max excluded, min when max <= min).
  int Range(int min, int max);
  void Seed(uint32_t seed) { gen_.seed(seed); }

 private:
  std::mt19937 gen_;
};

struct EngineSettings {
  double frameSeconds = 1.0 / 60.0;
  int sceneLoadFrames = 3;  // frames a background load takes to reach 0.9
  uint32_t seed = 12345;
  std::string contentRoot;     // folder of scenes/ and the build list
  std::string persistentPath;  // the app's persistent data folder
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the run in progress. Throws when there is none.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // ---- the frame ----
  void step();
  void RunFrames(int n);
  void RunFor(double seconds);
  double time() const { return static_cast<double>(frame_) * settings_.frameSeconds; }
  int64_t frameCount() const { return frame_; }
  double deltaTime() const { return settings_.frameSeconds; }
  bool inStep() const { return inStep_; }
  // Frame a new component counts as created in: made between frames, it starts in the next.
  int64_t creationFrame() const { return inStep_ ? frame_ : frame_ - 1; }
  int currentStep() const { return currentStep_; }

  const EngineSettings& settings() const { return settings_; }
  EngineSettings& settingsMutable() { return settings_; }
  Trace& trace() { return trace_; }
  RoutineScheduler& routines() { return routines_; }
  Random& random() { return random_; }
  Services& services() { return *services_; }

  // Reports a step that ended on a failure: an `error` trace line.
  void ReportError(const std::string& step, const std::string& why);
  // Runs fn; a failure ends it, is reported, and the run goes on.
  bool Guard(const std::string& step, const std::function<void()>& fn);
  // The same, with the step's name made only when it is needed: stepName() returns it.
  template <class Name, class Fn>
  bool GuardNamed(const Name& stepName, Fn&& fn) {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      ReportError(stepName(), e.what());
    } catch (...) {
      ReportError(stepName(), "unknown failure");
    }
    return false;
  }
  // Runs one lifecycle callback of a component; a failure is reported as "<Type>.<name>".
  template <void (Component::*Callback)()>
  bool Call(Component& c, const char* name) {
    return GuardNamed([&] { return c.typeName() + "." + name; }, [&] { (c.*Callback)(); });
  }

  // ---- systems ----
  template <class S>
  S& system() {
    auto key = std::type_index(typeid(S));
    auto it = systems_.find(key);
    if (it == systems_.end()) {
      auto sys = std::make_unique<S>();
      S* raw = sys.get();
      slots_[static_cast<int>(S::kSlot)].push_back(raw);
      systems_.emplace(key, std::move(sys));
      return *raw;
    }
    return static_cast<S&>(*it->second);
  }
  template <class S>
  S* systemIfAny() {
    auto it = systems_.find(std::type_index(typeid(S)));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // ---- scenes ----
  void SetBuildList(std::vector<BuildEntry> list) { build_ = std::move(list); }
  // Reads "scenes/build.json" below the content root: {"scenes": [{"name", "file"}]}, and the
  // project's layer names, {"layers": {"8": "DragContents"}}.
  void LoadBuildList();
  const std::vector<BuildEntry>& buildList() const { return build_; }
  int BuildIndexOf(const std::string& name) const;
  // Loads the scene as the only scene: at once when no frame is running (the first scene),
  // else at the destruction step of this frame.
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  Scene* activeScene() const { return active_; }
  Scene& keptScene();
  // Loaded scenes in order, the kept scene last.
  std::vector<Scene*> loadedScenes() const;
  // A scene made from a content document at once (tests).
  Scene& LoadSceneFromPrefab(const std::string& name, const std::shared_ptr<const Prefab>& content);
  Scene& CreateEmptyScene(const std::string& name);

  // ---- layers: index 0 to 31 to name (see layers.h) ----
  const std::array<std::string, 32>& layerNames() const { return layers_; }
  // Throws BadInput for an index outside 0 to 31.
  void SetLayerName(int layer, std::string name);

  // ---- objects ----
  void QueueDestroy(GameObject* obj);
  void QueueDestroy(Component* c);
  // Brings a new component to life (Awake/OnEnable when its object is active).
  void ComponentAdded(Component* c);
  // Runs the lifecycle of a subtree after activation changes or creation.
  void SyncLifecycle(GameObject& root);
  // The same for each of many new roots still live and active when its turn comes.
  void SyncLifecycle(const std::vector<GameObject*>& roots);
  void NotifyDeactivated(GameObject& root);

  // Hooks that reset app statics at the start of every run.
  static void OnNewRun(std::function<void()> hook);

 private:
  void startPending();
  void updateAll(bool late);
  void destroyPending();
  void activatePendingScene();
  void unloadScenes();
  void advanceLoads();
  void activateScene(int buildIndex, const std::shared_ptr<const Prefab>& content);
  std::shared_ptr<const Prefab> sceneContent(int buildIndex);
  // The components the frame walks for Start, Update and LateUpdate: all but the Transforms
  // (which do nothing there) of the live objects of the loaded scenes, in hierarchy order.
  // Rebuilt only when a tree has changed; a walk holds the list it began with, so callbacks
  // may change the trees meanwhile.
  std::shared_ptr<const std::vector<Component*>> frameComponents();
  void awoke(Component* c);

  EngineSettings settings_;
  int64_t frame_ = 0;
  bool inStep_ = false;
  int currentStep_ = 0;
  Trace trace_;
  RoutineScheduler routines_;
  Random random_;
  std::unique_ptr<Services> services_;

  std::map<std::type_index, std::unique_ptr<FrameSystem>> systems_;
  std::vector<FrameSystem*> slots_[5];

  std::vector<BuildEntry> build_;
  std::array<std::string, 32> layers_;
  std::map<int, std::shared_ptr<const Prefab>> sceneCache_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> kept_;
  Scene* active_ = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
  int pendingScene_ = -1;

  std::shared_ptr<std::vector<Component*>> frameList_;
  uint64_t frameListVersion_ = 0;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  uint64_t destroyBatch_ = 0;
  // Awoken components that have not started: the candidates of the Start step.
  std::vector<Ref<Component>> pendingStart_;
  std::vector<std::pair<uint64_t, Component*>> startBuffer_;
  // Component::FreedBeforeStart() when the list was last checked.
  uint64_t freedBeforeStartSeen_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace eng
