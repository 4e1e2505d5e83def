#pragma once
// SpriteRenderer: a sprite drawn in the world, outside the UI. sortingOrder puts it above
// (higher) or below the other sprites; 2D pointer hits honour it (see physics2d/collider2d.h).
// `material` is the renderer's own (see material.h); it is never null.
#include <memory>
#include <vector>  // asset.h uses it without its include

#include "platform/assets/asset.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/material.h"

namespace eng {

class SpriteRenderer final : public Component {
 public:
  Color color = Color::white();
  std::shared_ptr<const Sprite> sprite;
  int sortingOrder = 0;
  std::shared_ptr<Material> material = std::make_shared<Material>();
};

}  // namespace eng
