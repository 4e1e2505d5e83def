#pragma once
// A shelf picture (a wheel) that turns about its z axis for ever, one turn per wheel_speed
// seconds.
#include "platform/core/component.h"
#include "platform/core/transform.h"

class Wheel_Loop : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> currentRT;
  float wheel_speed = 6;  // seconds per turn

  void Awake() override;
  void Start() override;

  // One endless restarting turn of the rectangle by (its world rotation's quaternion z + 360)
  // degrees per pass; the shelf's background wheel turns the same way.
  static void TurnForever(eng::RectTransform& rt, float seconds);
};
