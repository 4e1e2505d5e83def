#pragma once
// Graphic: the base of every drawn UI element (image, text). Headless: a colour, whether it
// takes pointer hits, and its rectangle from the Transform (see raycast.h for the hit rules).
// Image, RawImage and Text are the drawn kinds the app uses.
#include <memory>
#include <string>
#include <vector>  // asset.h uses it without its include

#include "platform/assets/asset.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
};

// A sprite drawn in the UI; fillAmount (0 to 1) is how much of it a filled image shows. A
// sprite made from a texture at run time shows that texture's pixels: `show` describes them.
class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;
  float fillAmount = 1;
  std::string ShowState() const override;
};

// A surface for pictures that arrive at run time (video frames).
class RawImage : public Graphic {};

class Text : public Graphic {
 public:
  std::string text;
};

}  // namespace eng
