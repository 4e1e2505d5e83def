/*
 * Eases a camera's zoom value towards a clamped target. Start takes the target from the camera,
 * then LateUpdate multiplies it by the pinch ratio and moves the camera part of the way there.
 * While user control is off both steps rest, and the target is kept for later.
 */
#include "menus/Zoom_Controll.h"

#include <cmath>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/input/gestures.h"

namespace {
const auto kRegistered = eng::Register<Zoom_Controll>("Zoom_Controll")
                             .Field("IgnoreGuiFingers", &Zoom_Controll::IgnoreGuiFingers)
                             .Field("RequiredFingerCount", &Zoom_Controll::RequiredFingerCount)
                             .Field("WheelSensitivity", &Zoom_Controll::WheelSensitivity)
                             .Field("Camera", &Zoom_Controll::Camera)
                             .Field("Target", &Zoom_Controll::Target)
                             .Field("Minimum", &Zoom_Controll::Minimum)
                             .Field("Maximum", &Zoom_Controll::Maximum)
                             .Field("Dampening", &Zoom_Controll::Dampening);
}  // namespace

void Zoom_Controll::Awake() {
  arManager = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<Ar_Manager>();
}

void Zoom_Controll::Start() {
  // Without this the first easing would head for the preset Target instead of the view the camera
  // already has.
  if (eng::TouchGestures::GetCamera(Camera)) Target = GetCurrent();
}

void Zoom_Controll::LateUpdate() {
  // GetCamera also fills Camera, which GetCurrent and SetCurrent read, so it has to succeed first.
  if (!arManager->IsUserControll() || !eng::TouchGestures::GetCamera(Camera)) return;
  auto fingers = eng::TouchGestures::GetFingers(IgnoreGuiFingers, RequiredFingerCount);
  Target = eng::Mathf::Clamp(Target * eng::TouchGestures::GetPinchRatio(fingers, WheelSensitivity), Minimum,
                             Maximum);
  const float dt = static_cast<float>(eng::Engine::Current().deltaTime());
  const float current = GetCurrent();
  // The exponential makes the easing independent of the frame rate. With Dampening 10 and dt 0.1
  // the share is 1 - e^-1, about 0.63, so 60 moves to about 53.7 for a target of 50; two steps of
  // 0.05 end at the same value.
  SetCurrent(current + (Target - current) * (1 - std::exp(-Dampening * dt)));
}

float Zoom_Controll::GetCurrent() const {
  return Camera->orthographic ? Camera->orthographicSize : Camera->fieldOfView;
}

void Zoom_Controll::SetCurrent(float current) {
  if (Camera->orthographic)
    Camera->orthographicSize = current;
  else
    Camera->fieldOfView = current;
}

std::string Zoom_Controll::ShowState() const { return "zoom target " + eng::ToStringFixed(Target); }
