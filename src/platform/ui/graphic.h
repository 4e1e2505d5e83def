#pragma once
// Graphic: the base of every drawn UI element (image, text). Headless: a colour, whether it
// takes pointer hits, and its rectangle from the Transform.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
};

}  // namespace eng
