/*
 * Holds a scene's root objects and passes the app's load calls to the current engine. Inserting a
 * root takes ownership and detaching hands it back to the caller; both call TreeChanged once the
 * list has changed. Loads by name are first turned into a build index, and an unknown name is
 * reported and loads nothing.
 */
#include "platform/core/scene.h"

#include "platform/core/engine.h"

namespace eng {

Scene::Scene(std::string name, int buildIndex, bool kept)
    : name_(std::move(name)), buildIndex_(buildIndex), kept_(kept) {
  TreeChanged();
}

Scene::~Scene() {
  // Roots go one at a time, the last first.
  TreeChanged();
  while (!roots_.empty()) roots_.pop_back();
}

std::vector<GameObject*> Scene::liveRoots() const {
  // A separate list of borrowed pointers, so changing roots_ does not disturb a walk over it.
  std::vector<GameObject*> out;
  for (auto& r : roots_)
    if (!r->isDestroying()) out.push_back(r.get());
  return out;
}

void Scene::insertRoot(std::unique_ptr<GameObject> obj, int index) {
  GameObject* raw = obj.get();
  raw->setSceneRecursive(this);
  // With three roots, index 3 inserts at the end; -1 or 4 appends.
  if (index < 0 || index > static_cast<int>(roots_.size()))
    roots_.push_back(std::move(obj));
  else
    roots_.insert(roots_.begin() + index, std::move(obj));
  raw->refreshActiveInHierarchy();
  TreeChanged();
}

std::unique_ptr<GameObject> Scene::detachRoot(GameObject* obj) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == obj) {
      // Ownership must leave the slot first, or erase would delete the object.
      auto owned = std::move(*it);
      roots_.erase(it);
      TreeChanged();
      return owned;
    }
  }
  // Not a root of this scene; nothing changed.
  return nullptr;
}

std::vector<std::unique_ptr<GameObject>> Scene::detachRootsIf(const std::function<bool(const GameObject&)>& take) {
  auto out = TakeOutIf(roots_, 0, take);
  if (!out.empty()) TreeChanged();
  return out;
}

std::vector<Scene*> LoadedScenesForLookup() {
  // With no current engine, the lookup gets an empty list.
  Engine* e = Engine::CurrentOrNull();
  return e ? e->loadedScenes() : std::vector<Scene*>{};
}
std::vector<GameObject*> LiveRootsOf(Scene* s) { return s->liveRoots(); }

void SceneManager::LoadScene(const std::string& name) {
  Engine& e = Engine::Current();
  int i = e.BuildIndexOf(name);
  if (i < 0) {
    e.ReportError("SceneManager.LoadScene", "Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  e.LoadScene(i);
}
void SceneManager::LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  Engine& e = Engine::Current();
  int i = e.BuildIndexOf(name);
  if (i < 0) {
    e.ReportError("SceneManager.LoadSceneAsync", "Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    // Callers must test for null before reading progress.
    return nullptr;
  }
  return e.LoadSceneAsync(i);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Engine::Current().LoadSceneAsync(buildIndex);
}
Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
int SceneManager::sceneCountInBuildSettings() {
  return static_cast<int>(Engine::Current().buildList().size());
}

}  // namespace eng
