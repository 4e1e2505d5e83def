/*
 * Pointer reading and hit test behind a rig's drag; the callback runs before RayCastFn returns, or
 * not at all when the ray misses.
 */
#include "menus/ArRigDrag.h"

#include "platform/physics2d/collider2d.h"
#include "platform/render/camera.h"

namespace ar_rig {

eng::Vec2 Pointer() {
  eng::Vec3 p = eng::Input::mousePosition();
  return {p.x, p.y};
}

void RayCastFn(const std::function<void()>& callFn) {
  eng::Vec2 at = Pointer();
  eng::Ray ray = eng::Camera::main()->ScreenPointToRay({at.x, at.y, 0});
  eng::RaycastHit2D hit = eng::Physics2D::GetRayIntersection(ray);
  if (hit && hit.collider->tag() == "Contents_Touch") callFn();
}

}  // namespace ar_rig
