/*
 * Works out where on the screen to aim at an object and whether a tap there would reach it.
 * IsTappable checks the object itself first and only then looks at what lies under the point from
 * ScreenCenterOf. Any UI hit settles the answer; colliders are consulted only when no UI element
 * was hit.
 */
#include "platform/input/targets.h"

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/mouse_handler.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/raycast.h"
#include "platform/ui/selectable.h"

namespace eng {

namespace {
Ref<Collider2D> EnabledCollider(const GameObject& g) {
  for (auto& c : g.GetComponents<Collider2D>())
    if (c->enabled()) return c;
  return nullptr;
}

bool TakesPress(const GameObject& g) {
  return !ExecuteEvents::HandlersOn<IPointerDownHandler>(g).empty() ||
         !ExecuteEvents::HandlersOn<IPointerClickHandler>(g).empty();
}

bool HasMouseHandler(const GameObject& g) {
  for (auto& c : g.components())
    if (c->isActiveAndEnabled() && dynamic_cast<MouseHandler*>(c.get())) return true;
  return false;
}
}  // namespace

Vec2 ScreenCenterOf(const GameObject& g) {
  // A Graphic goes through the UI mapping even when a main camera exists; the other two returns
  // use that camera if there is one.
  if (g.GetComponent<Graphic>()) return WorldToScreenPoint(g.transform().position());
  if (auto c = EnabledCollider(g)) {
    Vec2 w = c->worldCenter();
    return WorldToScreen({w.x, w.y, c->transform().position().z});
  }
  return WorldToScreen(g.transform().position());
}

bool IsTappable(const GameObject& g) {
  if (g.isDestroying() || !g.activeInHierarchy()) return false;
  // Either road ends at g's own handlers; without any, no ray needs casting (which walks the
  // whole scene, for every object `show` lists).
  if (!TakesPress(g) && !HasMouseHandler(g)) return false;
  Vec2 at = ScreenCenterOf(g);
  auto hits = UIRaycastAll(at);
  if (!hits.empty()) {
    // The press climbs from the topmost hit to the nearest object that handles it: a plain label
    // inside a button yields the button, while a child with its own handler keeps the tap from g.
    GameObject* taker = hits.front();
    while (taker && !TakesPress(*taker)) taker = taker->parent();
    if (taker != &g) return false;
    for (auto& s : g.GetComponents<Selectable>())
      if (s->isActiveAndEnabled() && !s->IsInteractable()) return false;
    return true;
  }
  auto top = ColliderUnder(at);
  // UI handlers alone are enough to pass the early check, so the mouse handler is asked for again
  // here.
  return top && &top->gameObject() == &g && HasMouseHandler(g);
}

}  // namespace eng
