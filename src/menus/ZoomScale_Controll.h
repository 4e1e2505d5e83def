#pragma once
// The viewer's pinch scale of the model it sits on: a uniform scale between Minimum and
// Maximum, by the fingers' pinch, optionally about the fingers' centre on the screen (the
// model moves). Only while user control is on, and while RequiredSelectable (when set) is
// selected.
#include <string>

#include "menus/Ar_Manager.h"
#include "platform/core/component.h"
#include "platform/input/gestures.h"
#include "platform/render/camera.h"

class ZoomScale_Controll : public eng::Component {
 public:
  bool IgnoreGuiFingers = false;
  int RequiredFingerCount = 0;
  eng::Ref<eng::GestureSelectable> RequiredSelectable;
  float WheelSensitivity = 0;
  // For Relative; none: the scene's main camera, kept here at first use.
  eng::Ref<eng::Camera> Camera;
  bool Relative = false;
  float Minimum = 1;
  float Maximum = 3;
  float scaleVal = 1;  // the uniform scale last applied
  eng::Ref<Ar_Manager> arManager;

  void Awake() override;
  void Update() override;

  void Scale(float scale, eng::Vec2 screenCenter);

  // "scale (1.50, 1.50, 1.50) at (x, y, z)": the model's local scale and world position.
  std::string ShowState() const override;
};
