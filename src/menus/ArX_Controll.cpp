/*
 * Turns a camera rig with one finger. LateUpdate lets ReadDrag sort the touches, which calls back
 * Down to anchor the drag and Moved to rotate. Start takes the angles from the scene and gives the
 * starting pose to the Ar_Manager found in Awake.
 */
#include "menus/ArX_Controll.h"

#include "menus/ArRigDrag.h"
#include "platform/assets/registry.h"
#include "platform/core/transform.h"

namespace {
const auto kRegistered = eng::Register<ArX_Controll>("ArX_Controll");
}  // namespace

void ArX_Controll::Awake() {
  arManager = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<Ar_Manager>();
}

void ArX_Controll::Start() {
  position = {};
  // As the engine reports them, 0 to 360: a small upward tilt reads as nearly 360.
  eng::Vec3 angles = transform().localEulerAngles();
  // Negated here and again in Moved, so the first drag continues from the scene's turn.
  rotationX = -angles.y;
  rotationY = angles.x;
  arManager->SetFirst_position_V(transform().position());
  arManager->SetFirst_rotation_V(transform().rotation());
}

void ArX_Controll::LateUpdate() { ar_rig::ReadDrag(*this); }

void ArX_Controll::Down() { ar_rig::StartDrag(*this); }

void ArX_Controll::Moved(eng::Vec2 touchPosition) {
  if (!isDown) return;
  RayCastFn(
      [this](eng::Vec2 at) {
        // With sensitivityX 10, a move from x 100 to 80 adds 2. Off the touch area the anchor
        // stays too, so the next hit applies the whole distance since the last one.
        rotationX += (position.x - at.x) / sensitivityX;
        rotationY = eng::Mathf::Clamp(rotationY + (position.y - at.y) / sensitivityY, minClamp, maxClamp);
        transform().localRotation = eng::Quat::Euler(rotationY, -rotationX, 0);
        position = at;
      },
      touchPosition);
}

void ArX_Controll::Up() { isDown = false; }

void ArX_Controll::RayCastFn(const std::function<void()>& callFn) { ar_rig::RayCastFn(callFn); }

void ArX_Controll::RayCastFn(const std::function<void(eng::Vec2)>& callFn, eng::Vec2 _param) {
  ar_rig::RayCastFn([&] { callFn(_param); });
}

std::string ArX_Controll::ShowState() const {
  return "rotation " + eng::ToString(transform().localEulerAngles()) + " tilt " + eng::ToStringFixed(rotationY) +
         " turn " + eng::ToStringFixed(rotationX) + (isDown ? " dragging" : "");
}
