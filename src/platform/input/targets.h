#pragma once
// What a driver (the runner's tap and show, tests) needs to aim at an object.
#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace eng {

// The screen point at the centre of an object: of its first enabled 2D collider when it has
// one and no Graphic, else of its Transform (a UI element's rectangle is centred there).
Vec2 ScreenCenterOf(const GameObject& g);

// Whether a tap at ScreenCenterOf(g) would reach the object and do something there:
//  - through the UI: the first object, up from the topmost UI element under that point, with
//    a press or click handler is g, and g's Button, Toggle or Slider (if any) is interactable;
//  - else through a collider: no UI element is under that point, the topmost collider under
//    it belongs to g, and g has an enabled MouseHandler component.
bool IsTappable(const GameObject& g);

}  // namespace eng
