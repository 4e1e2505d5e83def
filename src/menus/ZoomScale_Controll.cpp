/*
 * Turns a pinch into a new local scale and, in relative mode, a new position for the object it
 * sits on. Each frame Update checks its gates, reads the fingers and hands factor and centre to
 * Scale, which does the work. The scale is kept in the transform itself, so each factor multiplies
 * the last result.
 */
#include "menus/ZoomScale_Controll.h"

#include "platform/assets/registry.h"
#include "platform/core/transform.h"

namespace {
const auto kRegistered = eng::Register<ZoomScale_Controll>("ZoomScale_Controll")
                             .Field("IgnoreGuiFingers", &ZoomScale_Controll::IgnoreGuiFingers)
                             .Field("RequiredFingerCount", &ZoomScale_Controll::RequiredFingerCount)
                             .Field("RequiredSelectable", &ZoomScale_Controll::RequiredSelectable)
                             .Field("WheelSensitivity", &ZoomScale_Controll::WheelSensitivity)
                             .Field("Camera", &ZoomScale_Controll::Camera)
                             .Field("Relative", &ZoomScale_Controll::Relative)
                             .Field("Minimum", &ZoomScale_Controll::Minimum)
                             .Field("Maximum", &ZoomScale_Controll::Maximum);
}  // namespace

void ZoomScale_Controll::Awake() {
  arManager = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<Ar_Manager>();
}

void ZoomScale_Controll::Update() {
  if (RequiredSelectable && !RequiredSelectable->isSelected) return;
  if (!arManager->IsUserControll()) return;
  auto fingers = eng::TouchGestures::GetFingers(IgnoreGuiFingers, RequiredFingerCount);
  Scale(eng::TouchGestures::GetPinchScale(fingers, WheelSensitivity),
        eng::TouchGestures::GetScreenCenter(fingers));
}

void ZoomScale_Controll::Scale(float scale, eng::Vec2 screenCenter) {
  if (scale <= 0) return;
  if (Relative) {
    eng::Ref<eng::Camera> cam = eng::TouchGestures::GetCamera(Camera);
    if (!cam) return;
    // Stretches the offset from the pinch centre: with the centre at x 200, the model at 300 and a
    // factor of 1.5, x becomes 350. at.z stays untouched, so the way back to world space uses the
    // same depth.
    eng::Vec3 at = cam->WorldToScreenPoint(transform().position());
    at.x = screenCenter.x + (at.x - screenCenter.x) * scale;
    at.y = screenCenter.y + (at.y - screenCenter.y) * scale;
    transform().SetPosition(cam->ScreenToWorldPoint(at));
  }
  // Only x is read and then written to all three axes. With limits 1 and 3, 2.5 times 1.5 gives
  // 3.75 and ends at 3.
  scaleVal = eng::Mathf::Clamp(transform().localScale.x * scale, Minimum, Maximum);
  transform().localScale = {scaleVal, scaleVal, scaleVal};
}

std::string ZoomScale_Controll::ShowState() const {
  return "scale " + eng::ToString(transform().localScale) + " at " + eng::ToString(transform().position());
}
