/*
 * Turns the horizontal rig from pointer travel. Awake finds the manager, Start registers the rig's
 * world pose with it, and LateUpdate passes the rig to the shared drag reader while user control
 * is on. Down starts a drag, Moved turns the rig only while isDown is set, and Up ends the drag.
 */
#include "menus/ArY_Controll.h"

#include "menus/ArRigDrag.h"
#include "platform/assets/registry.h"
#include "platform/core/transform.h"

namespace {
const auto kRegistered = eng::Register<ArY_Controll>("ArY_Controll");
}  // namespace

void ArY_Controll::Awake() {
  arManager = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<Ar_Manager>();
}

void ArY_Controll::Start() {
  position = {};
  arManager->SetFirst_position_H(transform().position());
  arManager->SetFirst_rotation_H(transform().rotation());
}

void ArY_Controll::LateUpdate() {
  if (!arManager->IsUserControll()) return;
  ar_rig::ReadDrag(*this);
}

void ArY_Controll::Down() { ar_rig::StartDrag(*this); }

void ArY_Controll::Moved(eng::Vec2 touchPosition) {
  if (!isDown) return;
  RayCastFn(
      [this](eng::Vec2 at) {
        // With ySpeed 120 the divisor is 2.4, so 12 pixels of travel turn 5 degrees; a larger
        // ySpeed turns the rig less.
        transform().Rotate({0, (at.x - position.x) / (ySpeed * 0.02f), 0});
        position = at;
      },
      touchPosition);
}

void ArY_Controll::Up() { isDown = false; }

void ArY_Controll::RayCastFn(const std::function<void()>& callFn) { ar_rig::RayCastFn(callFn); }

void ArY_Controll::RayCastFn(const std::function<void(eng::Vec2)>& callFn, eng::Vec2 _param) {
  ar_rig::RayCastFn([&] { callFn(_param); });
}

std::string ArY_Controll::ShowState() const {
  return "rotation " + eng::ToString(transform().localEulerAngles()) + (isDown ? " dragging" : "");
}
