#include "platform/ui/sprite_renderer.h"

#include "platform/assets/registry.h"

namespace eng {
namespace {
const auto kSpriteRenderer = Register<SpriteRenderer>("SpriteRenderer")
                                 .Field("color", &SpriteRenderer::color)
                                 .Field("sprite", &SpriteRenderer::sprite)
                                 .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}  // namespace
}  // namespace eng
