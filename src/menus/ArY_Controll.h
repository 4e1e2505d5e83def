#pragma once
// The viewer's horizontal camera rig (camera_H): a one-finger drag over the "Contents_Touch"
// area turns it about its own vertical axis, while user control is on. It registers its start
// pose with Ar_Manager before its first frame.
#include <functional>
#include <string>

#include "menus/Ar_Manager.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

class ArY_Controll : public eng::Component {
 public:
  // Degrees of turn = pointer x travel / (ySpeed * 0.02).
  float ySpeed = 120;
  eng::Vec2 position;  // the pointer at the last accepted press or move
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

  // The rig's local rotation, and "dragging" during a drag.
  std::string ShowState() const override;
};
