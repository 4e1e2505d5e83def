#pragma once
// How frame animation puts a sprite on a renderer. Each renderer class (UI image, sprite
// renderer) teaches it once, next to its own definition:
//
//   static const bool reg = eng::RegisterSpriteSetter("Image", [](eng::GameObject& g, const std::string& s)
//   {...});
//
// The setter is called only on objects that carry a component registered as (or derived
// from) that type name, with the sprite's name.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class GameObject;
class Sprite;

using SpriteSetter = std::function<void(GameObject& target, const std::string& spriteName)>;

// Returns true, so that it can initialise a static.
bool RegisterSpriteSetter(const std::string& typeName, SpriteSetter setter);
// Gives the sprite to every renderer on the target that has a setter; false when none has.
bool ApplySprite(GameObject& target, const std::string& spriteName);
// For setters: the sprite of that name among the app's own assets, else one sprite per name
// made on first use with the size of `like` (the renderer's current sprite, when it has one).
std::shared_ptr<const Sprite> SpriteNamed(const std::string& name, const std::shared_ptr<const Sprite>& like);

}  // namespace eng
