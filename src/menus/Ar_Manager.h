#pragma once
// The 3D viewer's scene controller, on the object tagged "ObjectManager": whether the child may
// turn, zoom and scale the view, the start poses that the two camera rigs register, and the
// resets back to them (animated through the tween engine, or at once).
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

class Ar_Manager : public eng::Component {
 public:
  bool isUserControll = true;
  // World poses, registered by the rigs before their first frame.
  eng::Vec3 first_position_V;
  eng::Quat first_rotation_V;
  eng::Vec3 first_position_H;
  eng::Quat first_rotation_H;
  eng::Ref<eng::GameObject> camera_H;
  eng::Ref<eng::GameObject> camera_V;
  eng::Ref<eng::Camera> camera3D;
  bool reset_H = false;
  bool reset_V = false;

  bool IsUserControll() const { return isUserControll; }
  void SetIsUserControll(bool value) { isUserControll = value; }
  eng::Vec3 First_position_V() const { return first_position_V; }
  void SetFirst_position_V(eng::Vec3 value) { first_position_V = value; }
  eng::Quat First_rotation_V() const { return first_rotation_V; }
  void SetFirst_rotation_V(eng::Quat value) { first_rotation_V = value; }
  eng::Vec3 First_position_H() const { return first_position_H; }
  void SetFirst_position_H(eng::Vec3 value) { first_position_H = value; }
  eng::Quat First_rotation_H() const { return first_rotation_H; }
  void SetFirst_rotation_H(eng::Quat value) { first_rotation_H = value; }

  // User control off; the rigs turn back to their start poses (the horizontal one in 0.99 s,
  // the vertical one in 1 s, then callBack) and the model shrinks back to scale 1 in 0.9 s.
  void ResetAR(std::function<void()> callBack);
  // ResetAR's turn of the rigs alone, without a callback.
  void Test();
  // At once: the 3D camera's field of view 50, the rigs at their start poses, the model at scale 1.
  void ResetCamera();

  // "user control on" or "user control off", then what is still turning back.
  std::string ShowState() const override;

 private:
  void TurnRigsBack(std::function<void()> callBack);
};
