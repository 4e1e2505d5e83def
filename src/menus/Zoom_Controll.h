#pragma once
// The viewer's pinch zoom of one camera: its field of view, or its orthographic size, eases
// towards a target that the fingers' pinch moves between Minimum and Maximum; spreading the
// fingers zooms in. Only while user control is on.
#include <string>

#include "menus/Ar_Manager.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"

class Zoom_Controll : public eng::Component {
 public:
  bool IgnoreGuiFingers = true;
  int RequiredFingerCount = 0;
  float WheelSensitivity = 0;
  // None: the scene's main camera, kept here at first use.
  eng::Ref<eng::Camera> Camera;
  float Target = 10;
  float Minimum = 10;
  float Maximum = 60;
  float Dampening = 10;  // easing rate per second
  eng::Ref<Ar_Manager> arManager;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // The camera's orthographic size when it is orthographic, else its field of view.
  float GetCurrent() const;
  void SetCurrent(float current);

  // "zoom target 50.00".
  std::string ShowState() const override;
};
