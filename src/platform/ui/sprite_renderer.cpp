/*
 * Makes sprite renderers loadable from content and hooks them into whole-object alpha fades and
 * sprite changes by name, all through static registrations.
 */
#include "platform/ui/sprite_renderer.h"

#include "platform/anim/sprite_target.h"
#include "platform/assets/registry.h"
#include "platform/tween/alpha.h"

namespace eng {
namespace {
const auto kSpriteRenderer = Register<SpriteRenderer>("SpriteRenderer")
                                 .Field("color", &SpriteRenderer::color)
                                 .Field("sprite", &SpriteRenderer::sprite)
                                 .Field("sortingOrder", &SpriteRenderer::sortingOrder)
                                 .FieldFn("material", ReadMaterial);
// Fades of a whole object reach its sprites too.
const bool kSpriteAlpha = RegisterAlpha<SpriteRenderer>(&SpriteRenderer::color);
// Sets the sprite on each SpriteRenderer of the object; SpriteNamed also gets the sprite that
// renderer shows now.
const bool kSpriteSetter = RegisterSpriteSetter("SpriteRenderer", [](GameObject& g, const std::string& name) {
  for (auto& r : g.GetComponents<SpriteRenderer>()) r->sprite = SpriteNamed(name, r->sprite);
});
}  // namespace
}  // namespace eng
