/*
 * Builds a new Material from content and gives it to the renderer at the end, so keys left out
 * take Material's defaults, not values from the renderer's earlier material.
 */
#include "platform/render/renderer.h"

namespace eng {

void ReadMaterial(Renderer& r, const Json& v, LoadContext& ctx) {
  if (!v.is_object()) ctx.Fail("expected a material");
  auto m = std::make_shared<Material>();
  for (auto& [key, value] : v.items()) {
    if (key == "name") {
      FieldTraits<std::string>::Read(m->name, value, ctx);
    } else if (key == "shader") {
      std::string shader;
      FieldTraits<std::string>::Read(shader, value, ctx);
      if (shader.empty()) ctx.Fail("a shader needs a name");
      // Made anew on each read, so two materials naming the same shader hold different Shader
      // objects.
      m->shader = std::make_shared<const Shader>(shader);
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

}  // namespace eng
