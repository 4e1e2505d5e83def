/*
 * Registers the drag threshold as a content field and finds the current event system by searching
 * the loaded scenes anew on each call; nothing is cached, so a disabled one drops out at once.
 */
#include "platform/ui/event_system.h"

#include "platform/assets/registry.h"
#include "platform/core/engine.h"

namespace eng {
namespace {
const auto kEventSystem =
    Register<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}  // namespace

Ref<EventSystem> EventSystem::current() {
  for (Scene* s : LoadedScenesForLookup())
    for (GameObject* r : LiveRootsOf(s))
      for (auto& es : r->GetComponentsInChildren<EventSystem>())
        if (es->isActiveAndEnabled()) return es;
  return Ref<EventSystem>::Missing("the event system");
}

}  // namespace eng
