#pragma once
// 2D colliders and the world-space point test that pointer presses use.
//
// Shapes are in the object's plane, at its world position (x, y) plus offset, both scaled by
// the Transform's lossyScale; rotation is not taken into account. A circle's radius scales by
// the larger of |scale.x| and |scale.y|. Edges count as inside. A collider takes part when it
// is enabled on an active object.
//
// Topmost, for overlapping colliders: the higher sortingOrder of a SpriteRenderer on the
// collider's own object first (an object without one counts as 0); at equal order the later
// loaded scene first (kept objects last), then the later in hierarchy order.
#include <limits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace eng {

class Collider2D : public Component {
 public:
  Vec2 offset{0, 0};

  // Whether the world point lies in the shape (the enabled flag is not looked at).
  virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
  // The centre of the shape in world space.
  Vec2 worldCenter() const;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 worldPoint) const override;
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 worldPoint) const override;
};

// What a ray met: the collider (null when nothing), the world point and the distance along
// the ray.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vec3 point;
  float distance = 0;
  explicit operator bool() const { return static_cast<bool>(collider); }
};

struct Physics2D {
  static constexpr int kAllLayers = -1;
  // Every layer but "Ignore Raycast" (layer 2).
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  // The colliders containing the world point, topmost first; a collider counts when the bit
  // of its object's layer is set in layerMask.
  static std::vector<Ref<Collider2D>> OverlapPointAll(Vec2 worldPoint, int layerMask = kAllLayers);
  // The topmost of them, or null.
  static Ref<Collider2D> OverlapPoint(Vec2 worldPoint, int layerMask = kAllLayers);
  // The first collider a ray meets within distance: each collider lies in the plane of its
  // object's world z; the nearest crossing counts, and at equal distance the topmost.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = std::numeric_limits<float>::infinity(),
                                         int layerMask = kDefaultRaycastLayers);
};

// The collider a pointer at a screen point is on: with a main camera the first one along the
// camera's ray through that point (default raycast layers), without one the topmost at the
// matching UI point (all layers).
Ref<Collider2D> ColliderUnder(Vec2 screen);

}  // namespace eng
