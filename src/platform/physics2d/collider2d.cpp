#include "platform/physics2d/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/ui/sprite_renderer.h"

namespace eng {
namespace {
const auto kCollider2D = Register<Collider2D>("Collider2D").Field("offset", &Collider2D::offset);
const auto kBox =
    Register<BoxCollider2D>("BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size);
const auto kCircle = Register<CircleCollider2D>("CircleCollider2D")
                         .Base<Collider2D>()
                         .Field("radius", &CircleCollider2D::radius);

struct Hit {
  int sortingOrder;
  int order;
  Collider2D* collider;
};

void Collect(GameObject& g, Vec2 p, int layerMask, int& order, std::vector<Hit>& out) {
  if (g.isDestroying() || !g.activeSelf()) return;
  int index = order++;
  bool inMask = (layerMask & (1 << (g.layer & 31))) != 0;
  if (inMask) {
    int sorting = 0;
    if (auto sr = g.GetComponent<SpriteRenderer>()) sorting = sr->sortingOrder;
    for (auto& c : g.GetComponents<Collider2D>())
      if (c->isActiveAndEnabled() && c->OverlapPoint(p)) out.push_back({sorting, index, c.get()});
  }
  for (GameObject* child : g.liveChildren()) Collect(*child, p, layerMask, order, out);
}
}  // namespace

Vec2 Collider2D::worldCenter() const {
  Vec3 pos = transform().position();
  Vec3 s = transform().lossyScale();
  return {pos.x + offset.x * s.x, pos.y + offset.y * s.y};
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
  Vec2 c = worldCenter();
  Vec3 s = transform().lossyScale();
  float hw = std::fabs(size.x * s.x) / 2;
  float hh = std::fabs(size.y * s.y) / 2;
  return p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh;
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
  Vec2 c = worldCenter();
  Vec3 s = transform().lossyScale();
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  return (p - c).magnitude() <= r;
}

std::vector<Ref<Collider2D>> Physics2D::OverlapPointAll(Vec2 worldPoint, int layerMask) {
  std::vector<Hit> hits;
  int order = 0;
  for (Scene* s : LoadedScenesForLookup())
    for (GameObject* r : LiveRootsOf(s)) Collect(*r, worldPoint, layerMask, order, hits);
  // Several colliders on one object keep their component order.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.order > b.order;
  });
  std::vector<Ref<Collider2D>> out;
  for (auto& h : hits) out.emplace_back(h.collider);
  return out;
}

Ref<Collider2D> Physics2D::OverlapPoint(Vec2 worldPoint, int layerMask) {
  auto all = OverlapPointAll(worldPoint, layerMask);
  if (all.empty())
    return Ref<Collider2D>::Missing("a 2D collider at " + ToString(Vec3(worldPoint.x, worldPoint.y)));
  return all.front();
}

}  // namespace eng
