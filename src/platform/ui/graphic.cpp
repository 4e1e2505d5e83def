#include "platform/ui/graphic.h"

#include "platform/assets/registry.h"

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
const auto kText = Register<Text>("Text").Base<Graphic>().Field("text", &Text::text);
}  // namespace
}  // namespace eng
