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

struct Physics2D {
  static constexpr int kAllLayers = -1;
  // The colliders containing the world point, topmost first; a collider counts when the bit
  // of its object's layer is set in layerMask.
  static std::vector<Ref<Collider2D>> OverlapPointAll(Vec2 worldPoint, int layerMask = kAllLayers);
  // The topmost of them, or null.
  static Ref<Collider2D> OverlapPoint(Vec2 worldPoint, int layerMask = kAllLayers);
};

}  // namespace eng
