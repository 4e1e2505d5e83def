/*
 * Registers the drawn UI kinds for loading from content, with the derived kinds building on
 * Graphic's fields, and lets sprites be set on images by name.
 */
#include "platform/ui/graphic.h"

#include "platform/anim/sprite_target.h"
#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/render/texture2d.h"

namespace eng {
namespace {
const auto kGraphic = Register<Graphic>("Graphic")
                          .Field("color", &Graphic::color)
                          .Field("raycastTarget", &Graphic::raycastTarget);
const auto kImage = Register<Image>("Image")
                        .Base<Graphic>()
                        .Field("sprite", &Image::sprite)
                        .Field("fillAmount", &Image::fillAmount);
const auto kRawImage = Register<RawImage>("RawImage").Base<Graphic>();
// An object may carry several Images; each one gets the sprite looked up for the name, with its
// present sprite handed to the lookup.
const bool kImageSprite = RegisterSpriteSetter("Image", [](GameObject& g, const std::string& name) {
  for (auto& img : g.GetComponents<Image>()) img->sprite = SpriteNamed(name, img->sprite);
});
const auto kText = Register<Text>("Text").Base<Graphic>().Field("text", &Text::text);
}  // namespace

// Empty when the image has no sprite or the sprite has no texture.
std::string Image::ShowState() const { return sprite && sprite->texture ? sprite->texture->Describe() : ""; }

}  // namespace eng
