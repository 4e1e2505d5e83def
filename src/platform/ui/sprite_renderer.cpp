#include "platform/ui/sprite_renderer.h"

#include "platform/anim/sprite_target.h"
#include "platform/assets/registry.h"
#include "platform/tween/alpha.h"

namespace eng {
namespace {
// {"name": ..., "floats": {"property": value, ...}}; each renderer gets a material of its own.
void ReadMaterial(SpriteRenderer& r, const Json& v, LoadContext& ctx) {
  if (!v.is_object()) ctx.Fail("expected a material");
  auto m = std::make_shared<Material>();
  for (auto& [key, value] : v.items()) {
    if (key == "name") {
      FieldTraits<std::string>::Read(m->name, value, ctx);
    } else if (key == "floats") {
      if (!value.is_object()) ctx.Fail("material floats: expected an object");
      for (auto& [property, f] : value.items()) {
        float x = 0;
        FieldTraits<float>::Read(x, f, ctx);
        m->SetFloat(property, x);
      }
    } else {
      ctx.Fail("unknown material key '" + key + "'");
    }
  }
  r.material = std::move(m);
}

const auto kSpriteRenderer = Register<SpriteRenderer>("SpriteRenderer")
                                 .Field("color", &SpriteRenderer::color)
                                 .Field("sprite", &SpriteRenderer::sprite)
                                 .Field("sortingOrder", &SpriteRenderer::sortingOrder)
                                 .FieldFn("material", ReadMaterial);
// Fades of a whole object reach its sprites too.
const bool kSpriteAlpha = RegisterAlpha<SpriteRenderer>(&SpriteRenderer::color);
const bool kSpriteSetter = RegisterSpriteSetter("SpriteRenderer", [](GameObject& g, const std::string& name) {
  for (auto& r : g.GetComponents<SpriteRenderer>()) r->sprite = SpriteNamed(name, r->sprite);
});
}  // namespace
}  // namespace eng
