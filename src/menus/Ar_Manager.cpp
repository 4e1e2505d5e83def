/*
 * Brings the two camera rigs and the model back to their start state. ResetAR and Test share
 * TurnRigsBack, which animates the rigs and lets each completion clear its own reset flag, while
 * ResetCamera sets everything at once. All three read the start poses, so the rigs must have
 * registered theirs first.
 */
#include "menus/Ar_Manager.h"

#include "platform/assets/registry.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace {
// The method name "IsUserControll" is bound to the setter, so a scene event using that name
// changes the flag.
const auto kRegistered = eng::Register<Ar_Manager>("Ar_Manager")
                             .Field("isUserControll", &Ar_Manager::isUserControll)
                             .Field("camera_H", &Ar_Manager::camera_H)
                             .Field("camera_V", &Ar_Manager::camera_V)
                             .Field("camera3D", &Ar_Manager::camera3D)
                             .Method("IsUserControll", &Ar_Manager::SetIsUserControll)
                             .Method("Test", &Ar_Manager::Test)
                             .Method("ResetCamera", &Ar_Manager::ResetCamera);

void PlaceAt(eng::GameObject& rig, eng::Vec3 position, eng::Quat rotation) {
  rig.transform().SetPosition(position);
  rig.transform().SetRotation(rotation);
}
}  // namespace

void Ar_Manager::ResetAR(std::function<void()> callBack) {
  TurnRigsBack(std::move(callBack));
  eng::Tween::scale(*eng::GameObject::FindWithTag("Obj3D"), eng::Vec3::one(), 0.9f);
}

void Ar_Manager::Test() { TurnRigsBack(nullptr); }

void Ar_Manager::TurnRigsBack(std::function<void()> callBack) {
  // With control off ArY_Controll stops reading drags, so they can't work against the turn; the
  // resets here don't switch it on again.
  SetIsUserControll(false);
  reset_H = true;
  reset_V = true;
  eng::Ref<Ar_Manager> self(this);
  eng::Tween::rotate(*camera_H, first_rotation_H.eulerAngles(), 0.99f).setOnComplete([self] {
    // The tween works from Euler angles; placing the rig afterwards restores the exact registered
    // pose, position included.
    PlaceAt(*self->camera_H, self->first_position_H, self->first_rotation_H);
    self->reset_H = false;
  });
  eng::Tween::rotate(*camera_V, first_rotation_V.eulerAngles(), 1.0f).setOnComplete([self, callBack] {
    PlaceAt(*self->camera_V, self->first_position_V, self->first_rotation_V);
    self->reset_V = false;
    // Shorter and started first, the horizontal rig's turn is over by now.
    if (!self->reset_H && callBack) callBack();
  });
}

void Ar_Manager::ResetCamera() {
  camera3D->fieldOfView = 50;
  PlaceAt(*camera_H, first_position_H, first_rotation_H);
  PlaceAt(*camera_V, first_position_V, first_rotation_V);
  eng::GameObject::FindWithTag("Obj3D")->transform().localScale = eng::Vec3::one();
}

std::string Ar_Manager::ShowState() const {
  std::string out = isUserControll ? "user control on" : "user control off";
  if (reset_H) out += ", resetting H";
  // Both flags together give ", resetting H V"; the vertical one alone gives ", resetting V".
  if (reset_V) out += reset_H ? " V" : ", resetting V";
  return out;
}
