#pragma once
// SpriteRenderer: a sprite drawn in the world, outside the UI. sortingOrder puts it above
// (higher) or below the other sprites; 2D pointer hits honour it (see physics2d/collider2d.h).
// `material` is the renderer's own (see render/renderer.h).
#include <memory>
#include <vector>  // asset.h uses it without its include

#include "platform/assets/asset.h"
#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace eng {

class SpriteRenderer final : public Renderer {
 public:
  Color color = Color::white();
  std::shared_ptr<const Sprite> sprite;
  int sortingOrder = 0;
};

}  // namespace eng
