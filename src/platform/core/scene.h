#pragma once
// Scenes, the build list and scene loading.
//
// A scene owns its root objects. Loading "as the only scene" replaces every loaded scene at
// the destruction step of a frame; objects kept across scene changes live in a scene of their
// own until the run ends. A background load reports a progress that stops at 0.9 while its
// activation is held back; once allowed, the scene comes in at the next destruction step.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/gameobject.h"

namespace eng {

class Prefab;

class Scene {
 public:
  Scene(std::string name, int buildIndex, bool kept = false);
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isKeptScene() const { return kept_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<GameObject*> liveRoots() const;

  // Plumbing.
  void insertRoot(std::unique_ptr<GameObject> obj, int index = -1);
  std::unique_ptr<GameObject> detachRoot(GameObject* obj);
  // Takes out, in one pass, every root `take` picks, in order.
  std::vector<std::unique_ptr<GameObject>> detachRootsIf(const std::function<bool(const GameObject&)>& take);
  std::vector<std::unique_ptr<GameObject>>& rootsMutable() { return roots_; }

 private:
  std::string name_;
  int buildIndex_;
  bool kept_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// A background scene load.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return sceneName_; }

  // Engine side.
  std::string sceneName_;
  int buildIndex_ = -1;
  std::shared_ptr<const Prefab> content_;
  float progress_ = 0;
  bool done_ = false;
};

struct BuildEntry {
  std::string name;
  std::string file;  // content document of the scene
};

class SceneManager {
 public:
  // Static facade for app code, acting on the current engine.
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  // Null when the build does not hold the scene (the failure is logged as the engine does).
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene* GetActiveScene();
  static int sceneCountInBuildSettings();
};

// Frees assets no longer referenced; a full collection. Nothing to free headless.
struct Resources {
  static void UnloadUnusedAssets() {}
};
struct GC {
  static void Collect() {}
};

}  // namespace eng
