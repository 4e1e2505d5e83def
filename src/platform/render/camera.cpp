/*
 * Converts points between world and screen through a camera. WorldToScreenPoint turns a world
 * point into camera space and scales it to the viewport; ScreenToWorldPoint takes the same steps
 * backwards, and both rest on pixelRect and HalfExtentAt. The free functions at the end look up
 * the main camera on each call and fall back to the UI mapping without one.
 */
#include "platform/render/camera.h"

#include <cmath>
#include <cstdio>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/services/services.h"
#include "platform/ui/raycast.h"

namespace eng {

namespace {
const auto kCamera = Register<Camera>("Camera")
                         .Field("orthographic", &Camera::orthographic)
                         .Field("orthographicSize", &Camera::orthographicSize)
                         .Field("fieldOfView", &Camera::fieldOfView)
                         .Field("nearClipPlane", &Camera::nearClipPlane)
                         .Field("farClipPlane", &Camera::farClipPlane)
                         .Field("rect", &Camera::rect)
                         .Field("depth", &Camera::depth);

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

Ref<Camera> Camera::main() {
  for (const Ref<GameObject>& g : GameObject::FindGameObjectsWithTag("MainCamera"))
    for (auto& c : g->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  return Ref<Camera>::Missing("the main camera");
}

Rect Camera::pixelRect() const {
  Services& s = Engine::Current().services();
  float w = static_cast<float>(s.screenWidth), h = static_cast<float>(s.screenHeight);
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // A viewport without height counts as square, which avoids a division by zero.
  return r.height > 0 ? r.width / r.height : 1.f;
}

Vec2 Camera::HalfExtentAt(float distance) const {
  // The angle spans the whole view, hence the half: 60 degrees at distance 10 gives 10 * tan(30
  // degrees), about 5.77. An orthographic view has the same extent at every distance.
  float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * kDegToRad / 2);
  return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 local = transform().rotation().Inverse().Rotate(world - transform().position());
  Rect r = pixelRect();
  Vec2 half = HalfExtentAt(local.z);
  // A point level with a perspective camera has local.z 0 and so no extent to divide by; it is
  // reported at the viewport's centre.
  if (half.x == 0 || half.y == 0) return {r.x + r.width / 2, r.y + r.height / 2, local.z};
  // With a half extent of 5 and a viewport 800 pixels wide starting at 0, local.x 2.5 lands at 400
  // + 0.5 * 400 = 600.
  return {r.x + r.width / 2 + local.x / half.x * r.width / 2, r.y + r.height / 2 + local.y / half.y * r.height / 2,
          local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Rect r = pixelRect();
  Vec2 half = HalfExtentAt(screen.z);
  float nx = r.width > 0 ? (screen.x - r.x - r.width / 2) / (r.width / 2) : 0;
  float ny = r.height > 0 ? (screen.y - r.y - r.height / 2) / (r.height / 2) : 0;
  Vec3 local{nx * half.x, ny * half.y, screen.z};
  return transform().position() + transform().rotation().Rotate(local);
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  // The caller's z is ignored in favour of the near plane, which is why the functions below can
  // pass 0.
  Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  Vec3 forward = transform().rotation().Rotate({0, 0, 1});
  if (orthographic) return {nearPoint, forward};
  // Perspective rays fan out from the camera's position through the near point, which relies on a
  // near plane distance above 0; orthographic rays all run along forward.
  return {nearPoint, (nearPoint - transform().position()).normalized()};
}

std::string Camera::ShowState() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, orthographic ? "camera size %.2f at " : "camera fov %.2f at ",
                orthographic ? orthographicSize : fieldOfView);
  std::string out = buf + ToString(transform().position());
  if (rect != Rect{}) {
    std::snprintf(buf, sizeof buf, " viewport (%.3f, %.3f, %.3f, %.3f)", static_cast<double>(rect.x),
                  static_cast<double>(rect.y), static_cast<double>(rect.width),
                  static_cast<double>(rect.height));
    out += buf;
  }
  return out;
}

Vec3 ScreenToWorld(Vec2 screen) {
  Ref<Camera> cam = Camera::main();
  if (!cam) return ScreenToWorldPoint(screen);
  // The distance from the camera to the plane z = 0 along the ray.
  Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  // A ray parallel to the plane z = 0 has no single crossing, so its origin's x and y stand in for
  // one.
  if (std::fabs(ray.direction.z) < 1e-6f) return {ray.origin.x, ray.origin.y, 0};
  Vec3 p = ray.GetPoint(-ray.origin.z / ray.direction.z);
  return {p.x, p.y, 0};
}

Vec2 WorldToScreen(Vec3 world) {
  Ref<Camera> cam = Camera::main();
  if (!cam) return WorldToScreenPoint(world);
  Vec3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Ray ScreenToRay(Vec2 screen) {
  if (Ref<Camera> cam = Camera::main()) return cam->ScreenPointToRay({screen.x, screen.y, 0});
  Vec3 p = ScreenToWorldPoint(screen);
  // The start lies far back because GetRayIntersection drops crossings behind the origin: a
  // collider at z = -50 is still ahead of this ray.
  return {{p.x, p.y, -1e6f}, {0, 0, 1}};
}

}  // namespace eng
