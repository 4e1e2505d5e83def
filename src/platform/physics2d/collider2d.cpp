/*
 * Answers which 2D collider lies at a world point or along a ray. WalkAll numbers the objects of
 * the loaded scenes in hierarchy order and hands each eligible collider to a visitor as a Hit; the
 * queries then test the shape and rank the hits with Above. No result is kept between queries, so
 * each one walks the scenes again.
 */
#include "platform/physics2d/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/raycast.h"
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

// Every live enabled collider in the mask, with the order that decides which is on top.
template <class Visit>
void Walk(GameObject& g, int layerMask, int& order, const Visit& visit) {
  if (g.isDestroying() || !g.activeSelf()) return;
  // Taken before the children are walked, so a child has a higher number than its parent and lies
  // above it at equal sorting order.
  int index = order++;
  // The & 31 keeps the shift within the mask's 32 bits. Layer 2 tests 1 << 2 = 4, the bit
  // kDefaultRaycastLayers clears. An object outside the mask loses only its own colliders; its
  // children are still walked.
  bool inMask = (layerMask & (1 << (g.layer & 31))) != 0;
  if (inMask) {
    int sorting = 0;
    if (auto sr = g.GetComponent<SpriteRenderer>()) sorting = sr->sortingOrder;
    for (auto& c : g.GetComponents<Collider2D>())
      if (c->isActiveAndEnabled()) visit(Hit{sorting, index, c.get()});
  }
  for (GameObject* child : g.liveChildren()) Walk(*child, layerMask, order, visit);
}

template <class Visit>
void WalkAll(int layerMask, const Visit& visit) {
  int order = 0;
  for (Scene* s : LoadedScenesForLookup())
    for (GameObject* r : LiveRootsOf(s)) Walk(*r, layerMask, order, visit);
}

// Two colliders on one object compare equal, neither being above the other, which is the strict
// ordering stable_sort requires.
bool Above(const Hit& a, const Hit& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  return a.order > b.order;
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
  // A mirrored object has a negative scale: size 2 at scale -3 gives a half width of 3, where a
  // signed -3 would let no point pass the test below.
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
  WalkAll(layerMask, [&](const Hit& h) {
    if (h.collider->OverlapPoint(worldPoint)) hits.push_back(h);
  });
  // Several colliders on one object keep their component order.
  std::stable_sort(hits.begin(), hits.end(), Above);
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

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
  RaycastHit2D best;
  Hit bestHit{};
  WalkAll(layerMask, [&](const Hit& h) {
    float z = h.collider->transform().position().z;
    float t;
    if (std::fabs(ray.direction.z) < 1e-6f) {
      if (std::fabs(ray.origin.z - z) > 1e-4f) return;
      t = 0;  // a ray in the collider's plane meets it where it starts, if at all
    } else {
      // This counts in lengths of the direction, so it is a distance only for a unit direction.
      // From z = -10 with direction z 1, a collider at z = 0 is met at t = 10.
      t = (z - ray.origin.z) / ray.direction.z;
    }
    if (t < 0 || t > distance) return;
    Vec3 p = ray.GetPoint(t);
    if (!h.collider->OverlapPoint({p.x, p.y})) return;
    // Crossings within 1e-5 count as equally far, so that rounding does not outweigh the sorting
    // order. When neither collider is above the other, the one visited first stays, as in
    // OverlapPointAll.
    bool nearer = !best || t < best.distance - 1e-5f;
    bool sameAndAbove = best && std::fabs(t - best.distance) <= 1e-5f && Above(h, bestHit);
    if (nearer || sameAndAbove) {
      best = {Ref<Collider2D>(h.collider), p, t};
      bestHit = h;
    }
  });
  return best;
}

Ref<Collider2D> ColliderUnder(Vec2 screen) {
  if (Camera::main()) return Physics2D::GetRayIntersection(ScreenToRay(screen)).collider;
  Vec3 world = ScreenToWorldPoint(screen);
  return Physics2D::OverlapPoint({world.x, world.y});
}

}  // namespace eng
