/*
 * Converts between world and screen points and finds the UI elements under a screen point. The hit
 * test walks each loaded scene's tree from its roots, passing down the canvas order and whether
 * rays are allowed, and numbers the objects as it goes. The hits are then sorted by canvas order
 * and that number, topmost first.
 */
#include "platform/ui/raycast.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace eng {

namespace {
Vec2 HalfScreen() {
  Services& s = Engine::Current().services();
  return {static_cast<float>(s.screenWidth) / 2, static_cast<float>(s.screenHeight) / 2};
}

struct Hit {
  int sortingOrder;
  int drawIndex;
  GameObject* object;
};

// Walks the tree in drawing order, carrying what the canvases and groups above decide.
void Collect(GameObject& g, Vec2 point, int sortingOrder, bool underCanvas, bool raysAllowed, int& drawIndex,
             std::vector<Hit>& out) {
  // activeSelf is enough here, since an inactive parent has already ended the walk above this
  // object.
  if (g.isDestroying() || !g.activeSelf()) return;
  for (auto& c : g.components()) {
    if (c->life().destroying) continue;
    if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
      // A disabled canvas hides its whole subtree, nested canvases included.
      if (!canvas->enabled()) return;
      underCanvas = true;
      sortingOrder = canvas->sortingOrder;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
      // Passed down and never set back to true, so a group further down cannot allow rays again.
      if (group->enabled() && !group->blocksRaycasts) raysAllowed = false;
    }
  }
  // Counted by reference across all scenes and taken before the children, so a child's number is
  // higher than its parent's.
  int index = drawIndex++;
  if (underCanvas && raysAllowed) {
    for (auto& c : g.components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
      if (ScreenRectOf(g.transform()).Contains(point)) out.push_back({sortingOrder, index, &g});
      // The first eligible graphic decides for the object, which is therefore listed at most once.
      break;
    }
  }
  for (GameObject* child : g.liveChildren())
    Collect(*child, point, sortingOrder, underCanvas, raysAllowed, drawIndex, out);
}
}  // namespace

Vec2 WorldToScreenPoint(Vec3 world) {
  Vec2 half = HalfScreen();
  return {world.x + half.x, world.y + half.y};
}

Vec3 ScreenToWorldPoint(Vec2 screen) {
  Vec2 half = HalfScreen();
  return {screen.x - half.x, screen.y - half.y, 0};
}

ScreenRect ScreenRectOf(const Transform& t) {
  Vec2 c = WorldToScreenPoint(t.position());
  Vec3 s = t.lossyScale();
  // The absolute value keeps xMin at or below xMax for mirrored elements: width 100 at scale -0.5
  // gives a half width of 25.
  float hw = std::fabs(t.sizeDelta.x * s.x) / 2;
  float hh = std::fabs(t.sizeDelta.y * s.y) / 2;
  return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

std::vector<GameObject*> UIRaycastAll(Vec2 screenPos) {
  std::vector<Hit> hits;
  Engine* e = Engine::CurrentOrNull();
  if (!e) return {};
  int drawIndex = 0;
  for (Scene* s : e->loadedScenes())
    for (GameObject* root : s->liveRoots()) Collect(*root, screenPos, 0, false, true, drawIndex, hits);
  // Draw numbers are unique, so no two hits tie and the unstable sort still gives one fixed order.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.drawIndex > b.drawIndex;
  });
  std::vector<GameObject*> out;
  for (auto& h : hits) out.push_back(h.object);
  return out;
}

bool UIRaycastHits(Vec2 screenPos) { return !UIRaycastAll(screenPos).empty(); }

}  // namespace eng
