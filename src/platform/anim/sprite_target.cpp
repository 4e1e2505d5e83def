/*
 * Keeps a table of setters by component type name and runs those whose type is found on the
 * target, so the player needs no knowledge of renderer classes.
 */
#include "platform/anim/sprite_target.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"

namespace eng {

namespace {
std::vector<std::pair<std::string, SpriteSetter>>& Setters() {
  // Built on first call, so static initialisers in other source files can register in whatever
  // order they run.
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
  // Not a structured binding: clang 14 will not capture one in a lambda.
  for (auto& entry : Setters()) {
    const auto& setter = entry.second;
    if (!FindComponentByTypeName(target, entry.first)) continue;
    // Says that a setter was found, not that it succeeded.
    any = true;
    Engine::Current().Guard(entry.first + " sprite", [&] { setter(target, spriteName); });
  }
  return any;
}

std::shared_ptr<const Sprite> SpriteNamed(const std::string& name, const std::shared_ptr<const Sprite>& like) {
  if (like && like->name == name) return like;
  if (auto s = GlobalAssets().Find<Sprite>(name)) return s;
  // Kept until the program exits. The first request fixes the size: a name first made at 64 by 64
  // stays so for later callers.
  static std::map<std::string, std::shared_ptr<const Sprite>> made;
  auto& slot = made[name];
  if (!slot) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    if (like) {
      s->width = like->width;
      s->height = like->height;
    }
    slot = s;
  }
  return slot;
}

}  // namespace eng
