#pragma once
// Renderer: the base of what draws in the world (sprites, lines). Each owns its material (see
// ui/material.h), which is never null.
#include <memory>

#include "platform/assets/registry.h"
#include "platform/core/component.h"
#include "platform/ui/material.h"

namespace eng {

class Renderer : public Component {
 public:
  std::shared_ptr<Material> material = std::make_shared<Material>();
};

// The content reader of a renderer's "material" field: {"name", "shader", "floats"}. A shader
// named in content is the document's own copy, not the platform's (see Shader).
void ReadMaterial(Renderer& renderer, const Json& value, LoadContext& ctx);

}  // namespace eng
