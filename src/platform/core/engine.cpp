#include "platform/core/engine.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/assets/loader.h"
#include "platform/services/services.h"

namespace eng {

namespace {
thread_local Engine* g_current = nullptr;

std::vector<std::function<void()>>& NewRunHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

// The subtree of g in hierarchy order (depth first, g first), without recursion.
void CollectTree(GameObject& g, std::vector<GameObject*>& out) {
  if (g.children().empty()) {
    out.push_back(&g);
    return;
  }
  std::vector<GameObject*> stack{&g};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    out.push_back(at);
    auto& children = at->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
}

// A snapshot of g's components, into a buffer the caller reuses.
const std::vector<Component*>& ComponentsOf(const GameObject& g, std::vector<Component*>& buffer) {
  buffer.clear();
  for (auto& c : g.components()) buffer.push_back(c.get());
  return buffer;
}

bool IsTransform(const Component* c) { return c == &c->gameObject().transform(); }

// A scene of 100,000 objects no longer fits in the processor's caches (32 MiB here): a walk over
// it that only reads waits on memory at every object, and the cost per object steps up between
// 10,000 and 100,000. So the walks ask a few items ahead for the lines they will read.
// For walks over many objects, each of which reads the object, its list of components and the
// components: asked for in three waves, each once the one before it has had time to arrive.
template <class List, class Get>
[[gnu::always_inline]] inline void PrefetchObjectsAhead(const List& list, size_t i, Get get) {
  const size_t n = list.size(), a = kPrefetchAhead;
  if (i + 3 * a < n) PrefetchLines(get(list[i + 3 * a]), 3);
  if (i + 2 * a < n) __builtin_prefetch(get(list[i + 2 * a])->components().data());
  if (i + a < n)
    for (auto& c : get(list[i + a])->components()) PrefetchLines(c.get(), 2);
}
// Stopping an object's routines reads each component's list of them, the list's storage and
// each routine: three more waves, each once the one before it has had time to arrive.
[[gnu::always_inline]] inline void PrefetchRoutinesAhead(const std::vector<GameObject*>& list, size_t i) {
  const size_t n = list.size(), a = kPrefetchAhead;
  auto each = [&list, n](size_t at, auto&& ask) {
    if (at < n)
      for (auto& c : list[at]->components())
        if (const OwnedRoutines* o = c->ownedRoutines()) ask(*o);
  };
  each(i + a / 2, [](const OwnedRoutines& o) { __builtin_prefetch(&o); });
  each(i + a / 4, [](const OwnedRoutines& o) { __builtin_prefetch(o.tasks.data()); });
  each(i + a / 8, [](const OwnedRoutines& o) {
    for (const RoutineTask* t : o.tasks) PrefetchLines(t, 2);
  });
}
GameObject* Itself(GameObject* g) { return g; }
GameObject* Held(const std::unique_ptr<GameObject>& g) { return g.get(); }
}  // namespace

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(gen_);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

Engine::Engine(EngineSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {
  previous_ = g_current;
  g_current = this;
  trace_.SetClock([this] { return time(); });
  // The engine's own layers; a project names more in its build list.
  layers_[0] = "Default";
  layers_[1] = "TransparentFX";
  layers_[2] = "Ignore Raycast";
  layers_[4] = "Water";
  layers_[5] = "UI";
  services_ = std::make_unique<Services>(*this);
  for (auto& hook : NewRunHooks()) hook();
}

Engine::~Engine() {
  routines_.Clear();
  scenes_.clear();
  kept_.reset();
  systems_.clear();
  services_.reset();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::OnNewRun(std::function<void()> hook) { NewRunHooks().push_back(std::move(hook)); }

void Engine::ReportError(const std::string& step, const std::string& why) { trace_.Write("error", step + ": " + why); }

bool Engine::Guard(const std::string& step, const std::function<void()>& fn) {
  return GuardNamed([&step] { return step; }, fn);
}


// ---- the frame ----

void Engine::step() {
  Engine* outer = g_current;
  g_current = this;
  inStep_ = true;
  const double dt = settings_.frameSeconds;

  // 1. Input: answers to popups, then pointer and key events.
  currentStep_ = 1;
  services_->DeliverQueued();
  for (FrameSystem* s : slots_[static_cast<int>(FrameSystem::Slot::Input)]) s->Tick(dt);

  // 2. Start.
  currentStep_ = 2;
  startPending();

  // 3. Update.
  currentStep_ = 3;
  updateAll(false);

  // 4. Routines and timers (network first, so a finished request resumes its routine now).
  currentStep_ = 4;
  services_->PollNetwork();
  routines_.RunDue();
  routines_.RunInvokes();

  // 5. Animation: tweens, frame animation, audio, video.
  currentStep_ = 5;
  for (auto slot : {FrameSystem::Slot::Tweens, FrameSystem::Slot::Animation, FrameSystem::Slot::Audio,
                    FrameSystem::Slot::Video})
    for (FrameSystem* s : slots_[static_cast<int>(slot)]) s->Tick(dt);

  // 6. LateUpdate.
  currentStep_ = 6;
  updateAll(true);

  // 7. End of frame.
  currentStep_ = 7;
  routines_.RunEndOfFrame();

  // 8. Destruction, then scene loading and activation.
  currentStep_ = 8;
  destroyPending();
  advanceLoads();
  activatePendingScene();
  routines_.Sweep();

  // 9. The clock.
  currentStep_ = 9;
  ++frame_;
  inStep_ = false;
  currentStep_ = 0;
  g_current = outer;
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n; ++i) step();
}

void Engine::RunFor(double seconds) {
  double end = time() + seconds - 1e-9;
  while (time() < end) step();
}

std::shared_ptr<const std::vector<Component*>> Engine::frameComponents() {
  const uint64_t version = TreeVersion();
  if (frameList_ && frameListVersion_ == version) return frameList_;
  // The old storage is reused unless a walk still holds it.
  if (!frameList_ || frameList_.use_count() > 1) frameList_ = std::make_shared<std::vector<Component*>>();
  std::vector<Component*>& list = *frameList_;
  list.clear();
  std::vector<GameObject*> stack;
  for (Scene* s : loadedScenes()) {
    const auto& roots = s->roots();
    for (size_t r = 0; r < roots.size(); ++r) {
      if (r + 2 * kPrefetchAhead < roots.size()) roots[r + 2 * kPrefetchAhead]->PrefetchTreeFields();
      if (r + kPrefetchAhead < roots.size()) __builtin_prefetch(roots[r + kPrefetchAhead]->components().data());
      stack.push_back(roots[r].get());
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // A destroyed object's components never run again, nor do those below it.
        if (g->isDestroying()) continue;
        const Component* transform = &g->transform();
        for (auto& c : g->components())
          if (c.get() != transform) list.push_back(c.get());
        auto& children = g->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
      }
    }
  }
  frameListVersion_ = version;
  return frameList_;
}

void Engine::awoke(Component* c) {
  // A Transform has no Start to run.
  if (IsTransform(c)) return;
  c->life().waitingForStart = true;
  pendingStart_.emplace_back(c);
}

void Engine::startPending() {
  // In creation order: by instance id, kept beside each entry so the sort reads no component
  // (the list is nearly always in that order already).
  // The list's storage is kept from frame to frame; a Start that starts a frame of its own
  // (a scene loaded between frames) finds it taken and makes its own.
  std::vector<std::pair<uint64_t, Component*>> todo = std::move(startBuffer_);
  todo.clear();
  // Unless one waiting for Start was freed since the last pass, all are alive, and their life
  // tokens (apart from the components, in memory) need not be read.
  const uint64_t freed = Component::FreedBeforeStart();
  const bool checkAlive = freed != freedBeforeStartSeen_;
  freedBeforeStartSeen_ = freed;
  size_t kept = 0;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    if (i + kPrefetchAhead < pendingStart_.size()) {
      Component::PrefetchForFrame(pendingStart_[i + kPrefetchAhead].rawUnchecked());
      if (checkAlive) __builtin_prefetch(pendingStart_[i + kPrefetchAhead].token().get());
    }
    Component* c = checkAlive ? pendingStart_[i].get() : pendingStart_[i].rawUnchecked();
    if (!c) continue;  // freed: dropped
    auto& l = c->life();
    if (l.started) {  // done: dropped
      l.waitingForStart = false;
      continue;
    }
    if (l.awoken && l.createdFrame < frame_ && c->isActiveAndEnabled()) todo.emplace_back(c->GetInstanceID(), c);
    if (kept != i) pendingStart_[kept] = std::move(pendingStart_[i]);
    ++kept;
  }
  pendingStart_.resize(kept);
  if (!std::is_sorted(todo.begin(), todo.end())) std::sort(todo.begin(), todo.end());
  for (size_t i = 0; i < todo.size(); ++i) {
    if (i + kPrefetchAhead < todo.size()) Component::PrefetchForFrame(todo[i + kPrefetchAhead].second);
    Component* c = todo[i].second;
    if (c->life().started || !c->isActiveAndEnabled()) continue;
    c->life().started = true;
    Call<&Component::Start>(*c, "Start");
  }
  startBuffer_ = std::move(todo);
}

void Engine::updateAll(bool late) {
  const auto list = frameComponents();
  const std::vector<Component*>& all = *list;
  const size_t n = all.size();
  for (size_t i = 0; i < n; ++i) {
    // Large scenes: ask for a component a few turns ahead, so its lines are there in time.
    if (i + kPrefetchAhead < n) Component::PrefetchForFrame(all[i + kPrefetchAhead]);
    Component* c = all[i];
    if (!c->life().started || !c->isActiveAndEnabled()) continue;
    if (late)
      Call<&Component::LateUpdate>(*c, "LateUpdate");
    else
      Call<&Component::Update>(*c, "Update");
  }
}

// ---- lifecycle ----

void Engine::SyncLifecycle(GameObject& root) {
  std::vector<GameObject*> objs;
  CollectTree(root, objs);
  std::vector<Component*> buffer;
  for (GameObject* g : objs) {
    if (g->isDestroying() || !g->activeInHierarchy()) continue;
    for (Component* c : ComponentsOf(*g, buffer)) {
      auto& l = c->life();
      if (l.destroying) continue;
      if (!l.awoken) {
        l.awoken = true;
        awoke(c);
        Call<&Component::Awake>(*c, "Awake");
      }
      if (c->enabled() && !l.onEnabled && !l.destroying && g->activeInHierarchy()) {
        l.onEnabled = true;
        Call<&Component::OnEnable>(*c, "OnEnable");
      }
    }
  }
}

void Engine::SyncLifecycle(const std::vector<GameObject*>& roots) {
  for (size_t i = 0; i < roots.size(); ++i) {
    PrefetchObjectsAhead(roots, i, Itself);
    GameObject* t = roots[i];
    if (!t->isDestroying() && t->activeInHierarchy()) SyncLifecycle(*t);
  }
}

void Engine::NotifyDeactivated(GameObject& root) {
  std::vector<GameObject*> objs;
  CollectTree(root, objs);
  std::vector<Component*> buffer;
  for (GameObject* g : objs) {
    for (Component* c : ComponentsOf(*g, buffer)) {
      routines_.StopAll(c);
      if (c->life().onEnabled) {
        c->life().onEnabled = false;
        Call<&Component::OnDisable>(*c, "OnDisable");
      }
    }
  }
}

void Engine::ComponentAdded(Component* c) {
  GameObject& g = c->gameObject();
  if (!g.activeInHierarchy()) return;
  auto& l = c->life();
  l.awoken = true;
  awoke(c);
  Call<&Component::Awake>(*c, "Awake");
  if (c->enabled() && !l.destroying && g.activeInHierarchy()) {
    l.onEnabled = true;
    Call<&Component::OnEnable>(*c, "OnEnable");
  }
}

void Engine::QueueDestroy(GameObject* obj) {
  if (!obj || obj->isDestroying()) return;
  std::vector<GameObject*> objs;
  CollectTree(*obj, objs);
  obj->markDestroying();
  std::vector<Component*> buffer;
  for (GameObject* g : objs)
    for (Component* c : ComponentsOf(*g, buffer)) {
      routines_.StopAll(c);
      routines_.CancelInvoke(c, nullptr);
    }
  // Freed at the next destruction step even between frames: the caller may be inside a
  // callback of the object it destroys.
  destroyObjects_.push_back(obj);
}

void Engine::QueueDestroy(Component* c) {
  if (!c || c->life().destroying) return;
  if (dynamic_cast<Transform*>(c)) {
    ReportError("Destroy", "a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  c->life().destroying = true;
  routines_.StopAll(c);
  routines_.CancelInvoke(c, nullptr);
  destroyComponents_.push_back(c);
}

namespace {
void RunDestroyCallbacks(Engine& e, Component* c) {
  auto& l = c->life();
  if (l.onEnabled) {
    l.onEnabled = false;
    e.Call<&Component::OnDisable>(*c, "OnDisable");
  }
  if (l.awoken) {
    l.awoken = false;
    e.Call<&Component::OnDestroy>(*c, "OnDestroy");
  }
}
}  // namespace

void Engine::destroyPending() {
  // Callbacks may destroy more; run until nothing is left. Each batch marks its objects with
  // its own number, so every test below is a look at a mark, not a search.
  // A scene let go is walked in several passes, each asking ahead for what it reads; one object
  // destroyed from app code is a chain of reads (the object, its components, their routines)
  // that no pass can ask for ahead.
  for (int round = 0; round < 100 && (!destroyComponents_.empty() || !destroyObjects_.empty()); ++round) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    const uint64_t batch = ++destroyBatch_;

    for (Component* c : comps) RunDestroyCallbacks(*this, c);
    std::vector<GameObject*> owners;
    for (Component* c : comps) {
      GameObject* g = &c->gameObject();
      if (g->destroyMarks().owner != batch) {
        g->destroyMarks().owner = batch;
        owners.push_back(g);
      }
    }
    // An object below another destroyed one goes with its ancestor. Queuing marks the whole
    // subtree, and what one batch queues is freed by it, so a marked parent means that.
    // Beside each top, the list it is taken out of (its parent's or its scene's), read here
    // while the object is at hand.
    std::vector<GameObject*> tops;
    std::vector<std::pair<GameObject*, Scene*>> homes;
    tops.reserve(objs.size());
    homes.reserve(objs.size());
    for (size_t i = 0; i < objs.size(); ++i) {
      if (i + kPrefetchAhead < objs.size()) PrefetchLines(objs[i + kPrefetchAhead], 3);
      GameObject* g = objs[i];
      const bool under = g->parent() && g->parent()->isDestroying();
      if (!under && g->destroyMarks().top != batch) {
        g->destroyMarks().top = batch;
        g->destroyMarks().slot = tops.size();
        tops.push_back(g);
        homes.emplace_back(g->parent(), g->scene());
      }
    }
    std::vector<GameObject*> tree;
    std::vector<Component*> buffer;
    const uint64_t treeBefore = TreeVersion();
    for (size_t i = 0; i < tops.size(); ++i) {
      PrefetchObjectsAhead(tops, i, Itself);
      tree.clear();
      CollectTree(*tops[i], tree);
      for (GameObject* t : tree)
        for (Component* c : ComponentsOf(*t, buffer)) RunDestroyCallbacks(*this, c);
    }
    // A callback that moved an object leaves the homes read above out of date.
    if (TreeVersion() != treeBefore)
      for (size_t i = 0; i < tops.size(); ++i) homes[i] = {tops[i]->parent(), tops[i]->scene()};
    // Free components whose object survives.
    for (GameObject* g : owners) {
      bool dying = false;
      for (GameObject* p = g; p && !dying; p = p->parent()) dying = p->destroyMarks().top == batch;
      if (!dying) g->removeDestroyedComponents();
    }
    // Take the tops out of their lists, one pass per list, then free them in their order.
    // The test notes each taken top's place as it passes, so placing them reads no object.
    std::vector<std::unique_ptr<GameObject>> freed(tops.size());
    std::vector<size_t> slots;
    auto isTop = [batch, &slots](const GameObject& g) {
      if (g.destroyMarks().top != batch) return false;
      slots.push_back(g.destroyMarks().slot);
      return true;
    };
    auto keep = [&](std::vector<std::unique_ptr<GameObject>> taken) {
      for (size_t k = 0; k < taken.size(); ++k) freed[slots[k]] = std::move(taken[k]);
      slots.clear();
    };
    std::vector<Scene*> sweptScenes;
    for (auto [p, s] : homes) {
      if (p) {
        if (p->destroyMarks().swept == batch) continue;
        p->destroyMarks().swept = batch;
        keep(p->detachChildrenIf(isTop));
      } else if (s) {
        if (std::find(sweptScenes.begin(), sweptScenes.end(), s) != sweptScenes.end()) continue;
        sweptScenes.push_back(s);
        keep(s->detachRootsIf(isTop));
      }
    }
    for (size_t i = 0; i < freed.size(); ++i) {
      PrefetchObjectsAhead(freed, i, Held);
      // Freeing clears each life token: ask for those once their objects have arrived.
      if (i + kPrefetchAhead / 2 < freed.size())
        if (GameObject* g = freed[i + kPrefetchAhead / 2].get()) {
          __builtin_prefetch(g->lifeToken().get());
          for (auto& c : g->components()) __builtin_prefetch(c->lifeToken().get());
        }
      freed[i].reset();
    }
  }
}

// ---- scenes ----

void Engine::LoadBuildList() {
  std::string file = settings_.contentRoot + "/scenes/build.json";
  std::ifstream in(file);
  if (!in) throw ContentError(file + ": cannot read the build list");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    throw ContentError(file + ": " + e.what());
  }
  build_.clear();
  try {
    for (auto& s : doc.value("scenes", nlohmann::json::array()))
      build_.push_back({s.at("name").get<std::string>(), s.at("file").get<std::string>()});
    const nlohmann::json layers = doc.value("layers", nlohmann::json::object());
    for (auto it = layers.begin(); it != layers.end(); ++it) SetLayerName(std::stoi(it.key()), it->get<std::string>());
  } catch (const std::exception& e) {
    throw ContentError(file + ": " + e.what());
  }
}

void Engine::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size()))
    throw BadInput("no layer " + std::to_string(layer) + " (layers are 0 to 31)");
  layers_[static_cast<size_t>(layer)] = std::move(name);
}

int Engine::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const Prefab> Engine::sceneContent(int buildIndex) {
  auto it = sceneCache_.find(buildIndex);
  if (it != sceneCache_.end()) return it->second;
  const BuildEntry& b = build_.at(static_cast<size_t>(buildIndex));
  auto content = Prefab::FromFile(settings_.contentRoot + "/scenes/" + b.file);
  sceneCache_[buildIndex] = content;
  return content;
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
    ReportError("SceneManager.LoadScene", "no scene with build index " + std::to_string(buildIndex));
    return;
  }
  if (!inStep_) {
    activateScene(buildIndex, sceneContent(buildIndex));
    return;
  }
  pendingScene_ = buildIndex;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
    ReportError("SceneManager.LoadSceneAsync", "no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = build_[static_cast<size_t>(buildIndex)].name;
  op->buildIndex_ = buildIndex;
  op->content_ = sceneContent(buildIndex);
  if (settings_.sceneLoadFrames <= 0) op->progress_ = 0.9f;
  loads_.push_back(op);
  return op;
}

void Engine::advanceLoads() {
  std::vector<std::shared_ptr<AsyncOperation>> ready;
  for (auto& op : loads_) {
    if (op->progress_ < 0.9f) {
      op->progress_ = std::min(0.9f, op->progress_ + 0.9f / static_cast<float>(std::max(1, settings_.sceneLoadFrames)));
      continue;
    }
    if (op->allowSceneActivation) ready.push_back(op);
  }
  for (auto& op : ready) {
    std::erase(loads_, op);
    activateScene(op->buildIndex_, op->content_);
    op->progress_ = 1.0f;
    op->done_ = true;
  }
}

void Engine::activatePendingScene() {
  if (pendingScene_ < 0) return;
  int i = pendingScene_;
  pendingScene_ = -1;
  Guard("SceneManager.LoadScene", [&] { activateScene(i, sceneContent(i)); });
}

void Engine::activateScene(int buildIndex, const std::shared_ptr<const Prefab>& content) {
  unloadScenes();
  auto scene = std::make_unique<Scene>(build_.at(static_cast<size_t>(buildIndex)).name, buildIndex);
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  active_ = raw;
  trace_.Write("scene", raw->name());
  BuildScene(*content, *raw);
}

Scene& Engine::LoadSceneFromPrefab(const std::string& name, const std::shared_ptr<const Prefab>& content) {
  Scene& s = CreateEmptyScene(name);
  BuildScene(*content, s);
  return s;
}

void Engine::unloadScenes() {
  // The old scenes go first: their OnDisable and OnDestroy run before a new scene wakes.
  for (auto& s : scenes_) {
    const std::vector<GameObject*> roots = s->liveRoots();
    for (size_t i = 0; i < roots.size(); ++i) {
      PrefetchObjectsAhead(roots, i, Itself);
      PrefetchRoutinesAhead(roots, i);
      QueueDestroy(roots[i]);
    }
  }
  destroyPending();
  scenes_.clear();
}

Scene& Engine::CreateEmptyScene(const std::string& name) {
  unloadScenes();
  scenes_.push_back(std::make_unique<Scene>(name, -1));
  active_ = scenes_.back().get();
  trace_.Write("scene", name);
  return *active_;
}

Scene& Engine::keptScene() {
  if (!kept_) kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
  return *kept_;
}

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  if (kept_) out.push_back(kept_.get());
  return out;
}

}  // namespace eng
