#pragma once
// Camera: how the world maps to the screen. It looks along its forward axis (its rotation
// applied to +z), with +y up and +x to the right on the screen. Screen points are in pixels
// from the lower left corner; a screen point's z is the distance in front of the camera.
//
// Orthographic: orthographicSize is half the height of the view in world units. Perspective:
// fieldOfView is the vertical angle in degrees. Both fill the camera's viewport rectangle
// (rect, in fractions of the screen), and the aspect is that rectangle's width over height.
//
// The main camera is the first enabled camera on an active object tagged "MainCamera", in
// scene order. Where a scene has none, world points are UI points (the screen's centre is
// the world's origin, one unit a pixel): see WorldToScreen and ScreenToWorld below.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class Camera final : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect;
  float depth = 0;

  // Null (checked: using it ends the step) when no camera qualifies.
  static Ref<Camera> main();

  // The viewport in screen pixels.
  Rect pixelRect() const;
  float aspect() const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // From the near plane through the screen point (x, y).
  Ray ScreenPointToRay(Vec3 screen) const;
  // "camera size 4.00 at (0.00, 0.00, -10.00)" or "camera fov 60.00 at (...)", then the
  // viewport when it is not the whole screen: "viewport (0.000, 0.125, 1.000, 0.750)".
  std::string ShowState() const override;

 private:
  // Half the view's extent at a distance in front of the camera, in world units.
  Vec2 HalfExtentAt(float distance) const;
};

// The world point under a screen point on the plane z = 0 (through the main camera, or the UI
// mapping without one), and the screen point of a world point.
Vec3 ScreenToWorld(Vec2 screen);
Vec2 WorldToScreen(Vec3 world);
// The ray through a screen point: the main camera's, or straight along +z without one.
Ray ScreenToRay(Vec2 screen);

}  // namespace eng
