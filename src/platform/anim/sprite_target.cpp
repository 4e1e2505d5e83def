#include "platform/anim/sprite_target.h"

#include <utility>
#include <vector>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"

namespace eng {

namespace {
std::vector<std::pair<std::string, SpriteSetter>>& Setters() {
  static std::vector<std::pair<std::string, SpriteSetter>> s;
  return s;
}
}  // namespace

bool RegisterSpriteSetter(const std::string& typeName, SpriteSetter setter) {
  Setters().emplace_back(typeName, std::move(setter));
  return true;
}

bool ApplySprite(GameObject& target, const std::string& spriteName) {
  bool any = false;
  for (auto& [type, setter] : Setters()) {
    if (!FindComponentByTypeName(target, type)) continue;
    any = true;
    Engine::Current().Guard(type + " sprite", [&] { setter(target, spriteName); });
  }
  return any;
}

}  // namespace eng
