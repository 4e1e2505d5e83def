#include "platform/ui/graphic.h"

#include "platform/assets/registry.h"

namespace eng {
namespace {
const auto kGraphic = Register<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}  // namespace
}  // namespace eng
