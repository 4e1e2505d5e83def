#pragma once
// Spreads instantiation over frames: InstanceAsync hides the parent, instantiates the templates
// under it one a frame in order, and shows the parent again after the last. The last one made
// becomes Instance, on which the routines run.
#include <memory>
#include <vector>

#include "platform/assets/loader.h"
#include "platform/core/gameobject.h"
#include "platform/routine/routine.h"

class InstantateAsyncManager final : public eng::Component {
 public:
  static eng::Ref<InstantateAsyncManager> Instance;

  void Awake() override;
  // Ends the step when there is no Instance.
  static void InstanceAsync(std::vector<std::shared_ptr<const eng::Prefab>> objects,
                            eng::Ref<eng::GameObject> self);

 private:
  eng::Routine Instantiating(std::vector<std::shared_ptr<const eng::Prefab>> objects,
                             eng::Ref<eng::GameObject> self);
};

// The demo scene's caller: a press of its button hands its templates and parent on.
class InstantateAsyncDemo final : public eng::Component {
 public:
  std::vector<std::shared_ptr<const eng::Prefab>> templates;
  eng::Ref<eng::GameObject> parent;
  void Spawn() { InstantateAsyncManager::InstanceAsync(templates, parent); }
};
