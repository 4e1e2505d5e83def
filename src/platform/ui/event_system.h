#pragma once
// EventSystem: the scene's UI input settings and its selected object. A press on an
// interactable Selectable selects it; a press anywhere else clears the selection, so during a
// button's click the selected object is that button. Without an EventSystem in the loaded
// scenes the UI still takes pointer events, with the default drag threshold, and nothing is
// selected.
#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace eng {

class EventSystem final : public Component {
 public:
  static constexpr int kDefaultDragThreshold = 10;
  // Pixels the pointer travels from the press before a drag begins.
  int pixelDragThreshold = kDefaultDragThreshold;

  // The first live enabled EventSystem on an active object, scenes in load order; null if none.
  static Ref<EventSystem> current();

  Ref<GameObject> currentSelectedGameObject() const { return selected_; }
  // "drag threshold 10".
  std::string ShowState() const override { return "drag threshold " + std::to_string(pixelDragThreshold); }
  void SetSelectedGameObject(GameObject* g) { selected_ = Ref<GameObject>(g); }

 private:
  Ref<GameObject> selected_;
};

}  // namespace eng
