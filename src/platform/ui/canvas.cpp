/*
 * Registers the canvas components by name, two of them with fields, and answers both group
 * questions through one shared walk that takes the flag to test.
 */
#include "platform/ui/canvas.h"

#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"

namespace eng {
namespace {
const auto kCanvas = Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
const auto kCanvasGroup = Register<CanvasGroup>("CanvasGroup")
                              .Field("alpha", &CanvasGroup::alpha)
                              .Field("interactable", &CanvasGroup::interactable)
                              .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
const auto kCanvasRenderer = Register<CanvasRenderer>("CanvasRenderer");

template <class Fn>
bool AllGroups(const GameObject& g, Fn fn) {
  // Starts at the object itself and stops at the first enabled group that refuses. With no enabled
  // group on the way up, the answer is true.
  for (const GameObject* o = &g; o; o = o->parent())
    for (auto& grp : o->GetComponents<CanvasGroup>())
      if (grp->enabled() && !fn(*grp)) return false;
  return true;
}
}  // namespace

bool CanvasGroupsAllowInteraction(const GameObject& g) {
  return AllGroups(g, [](const CanvasGroup& c) { return c.interactable; });
}

bool CanvasGroupsAllowRaycasts(const GameObject& g) {
  return AllGroups(g, [](const CanvasGroup& c) { return c.blocksRaycasts; });
}

}  // namespace eng
