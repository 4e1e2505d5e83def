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

void CollectTree(GameObject& g, std::vector<GameObject*>& out) {
  out.push_back(&g);
  for (auto& c : g.children()) CollectTree(*c, out);
}

std::vector<Component*> ComponentsOf(const GameObject& g) {
  std::vector<Component*> out;
  for (auto& c : g.components()) out.push_back(c.get());
  return out;
}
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
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    ReportError(step, e.what());
  } catch (...) {
    ReportError(step, "unknown failure");
  }
  return false;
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

std::vector<Component*> Engine::collectComponents(bool) const {
  std::vector<Component*> out;
  std::vector<GameObject*> objs;
  for (Scene* s : loadedScenes())
    for (GameObject* r : s->liveRoots()) CollectTree(*r, objs);
  for (GameObject* g : objs)
    for (auto& c : g->components()) out.push_back(c.get());
  return out;
}

void Engine::startPending() {
  std::vector<Component*> todo;
  for (Component* c : collectComponents(false)) {
    auto& l = c->life();
    if (!l.started && l.awoken && l.createdFrame < frame_ && c->isActiveAndEnabled()) todo.push_back(c);
  }
  std::sort(todo.begin(), todo.end(),
            [](Component* a, Component* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  for (Component* c : todo) {
    if (c->life().started || !c->isActiveAndEnabled()) continue;
    c->life().started = true;
    Guard(c->typeName() + ".Start", [c] { c->Start(); });
  }
}

void Engine::updateAll(bool late) {
  for (Component* c : collectComponents(true)) {
    if (!c->life().started || !c->isActiveAndEnabled()) continue;
    if (late)
      Guard(c->typeName() + ".LateUpdate", [c] { c->LateUpdate(); });
    else
      Guard(c->typeName() + ".Update", [c] { c->Update(); });
  }
}

// ---- lifecycle ----

void Engine::SyncLifecycle(GameObject& root) {
  std::vector<GameObject*> objs;
  CollectTree(root, objs);
  for (GameObject* g : objs) {
    if (g->isDestroying() || !g->activeInHierarchy()) continue;
    for (Component* c : ComponentsOf(*g)) {
      auto& l = c->life();
      if (l.destroying) continue;
      if (!l.awoken) {
        l.awoken = true;
        Guard(c->typeName() + ".Awake", [c] { c->Awake(); });
      }
      if (c->enabled() && !l.onEnabled && !l.destroying && g->activeInHierarchy()) {
        l.onEnabled = true;
        Guard(c->typeName() + ".OnEnable", [c] { c->OnEnable(); });
      }
    }
  }
}

void Engine::NotifyDeactivated(GameObject& root) {
  std::vector<GameObject*> objs;
  CollectTree(root, objs);
  for (GameObject* g : objs) {
    for (Component* c : ComponentsOf(*g)) {
      routines_.StopAll(c);
      if (c->life().onEnabled) {
        c->life().onEnabled = false;
        Guard(c->typeName() + ".OnDisable", [c] { c->OnDisable(); });
      }
    }
  }
}

void Engine::ComponentAdded(Component* c) {
  GameObject& g = c->gameObject();
  if (!g.activeInHierarchy()) return;
  auto& l = c->life();
  l.awoken = true;
  Guard(c->typeName() + ".Awake", [c] { c->Awake(); });
  if (c->enabled() && !l.destroying && g.activeInHierarchy()) {
    l.onEnabled = true;
    Guard(c->typeName() + ".OnEnable", [c] { c->OnEnable(); });
  }
}

void Engine::QueueDestroy(GameObject* obj) {
  if (!obj || obj->isDestroying()) return;
  std::vector<GameObject*> objs;
  CollectTree(*obj, objs);
  obj->markDestroying();
  for (GameObject* g : objs)
    for (Component* c : ComponentsOf(*g)) {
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
    e.Guard(c->typeName() + ".OnDisable", [c] { c->OnDisable(); });
  }
  if (l.awoken) {
    l.awoken = false;
    e.Guard(c->typeName() + ".OnDestroy", [c] { c->OnDestroy(); });
  }
}
}  // namespace

void Engine::destroyPending() {
  // Callbacks may destroy more; run until nothing is left.
  for (int round = 0; round < 100 && (!destroyComponents_.empty() || !destroyObjects_.empty()); ++round) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();

    for (Component* c : comps) RunDestroyCallbacks(*this, c);
    std::vector<GameObject*> owners;
    for (Component* c : comps) {
      GameObject* g = &c->gameObject();
      if (std::find(owners.begin(), owners.end(), g) == owners.end()) owners.push_back(g);
    }
    // An object below another destroyed one goes with its ancestor.
    std::vector<GameObject*> tops;
    for (GameObject* g : objs) {
      bool under = false;
      for (GameObject* p = g->parent(); p && !under; p = p->parent())
        under = std::find(objs.begin(), objs.end(), p) != objs.end();
      if (!under && std::find(tops.begin(), tops.end(), g) == tops.end()) tops.push_back(g);
    }
    for (GameObject* g : tops) {
      std::vector<GameObject*> tree;
      CollectTree(*g, tree);
      for (GameObject* t : tree)
        for (Component* c : ComponentsOf(*t)) RunDestroyCallbacks(*this, c);
    }
    // Free components whose object survives.
    for (GameObject* g : owners) {
      bool dying = false;
      for (GameObject* p = g; p && !dying; p = p->parent())
        dying = std::find(tops.begin(), tops.end(), p) != tops.end();
      if (!dying) g->removeDestroyedComponents();
    }
    for (GameObject* g : tops) {
      std::unique_ptr<GameObject> owned;
      if (g->parent())
        owned = g->parent()->detachChild(g);
      else if (g->scene())
        owned = g->scene()->detachRoot(g);
      owned.reset();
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
  for (auto& s : scenes_)
    for (GameObject* r : s->liveRoots()) QueueDestroy(r);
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
