#pragma once
// The viewer's vertical camera rig (camera_V): a one-finger drag over the "Contents_Touch" area
// tilts it (between minClamp and maxClamp) and turns it, whether or not user control is on;
// 5 pixels of travel make 1 degree, whatever the frame rate. It registers its start pose with
// Ar_Manager before its first frame.
#include <functional>
#include <string>

#include "menus/Ar_Manager.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

class ArX_Controll : public eng::Component {
 public:
  float minClamp = -35;
  float maxClamp = 55;
  float rotationX = 0;  // accumulated turn, applied negated about the vertical axis
  float sensitivityX = 5;
  float rotationY = 0;  // accumulated tilt
  float sensitivityY = 5;
  eng::Vec2 position;
  eng::Ref<Ar_Manager> arManager;
  bool isDown = false;
  bool TwoTouchState = false;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void Down();
  void Moved(eng::Vec2 touchPosition);
  void Up();
  void RayCastFn(const std::function<void()>& callFn);
  void RayCastFn(const std::function<void(eng::Vec2)>& callFn, eng::Vec2 _param);

  // The rig's local rotation, its tilt and turn, and "dragging" during a drag.
  std::string ShowState() const override;
};
