/*
 * Small independent components that fit cameras, rectangles, colliders and touch handling to the
 * screen or to each other. CameraControllAspect and ColliderSetSize act once in Start, so later
 * changes of size pass them by, while ScrollContentsFit copies its child's size every frame.
 * AutoScaleRect and SetThreshold work when their methods are called. The ShowState methods return
 * the current size as text.
 */
#include "behaviours/ScreenFit.h"

#include <cmath>
#include <cstdio>

#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/services/services.h"

namespace {
const auto kAspect = eng::Register<CameraControllAspect>("CameraControllAspect")
                         .Field("widthAspect", &CameraControllAspect::widthAspect)
                         .Field("heightAspect", &CameraControllAspect::heightAspect)
                         .Field("camera", &CameraControllAspect::camera);
const auto kAutoScale =
    eng::Register<AutoScaleRect>("AutoScaleRect").Field("targetCamera", &AutoScaleRect::targetCamera);
const auto kColliderSize =
    eng::Register<ColliderSetSize>("ColliderSetSize").Field("box2d", &ColliderSetSize::box2d);
const auto kHeight = eng::Register<ScrollContentsHeight_Controll>("ScrollContentsHeight_Controll")
                         .Field("rt", &ScrollContentsHeight_Controll::rt);
const auto kWidth = eng::Register<ScrollContentsWidth_Controll>("ScrollContentsWidth_Controll")
                        .Field("rt", &ScrollContentsWidth_Controll::rt);
const auto kThreshold = eng::Register<SetThreshold>("SetThreshold")
                            .Field("eventSystem", &SetThreshold::eventSystem)
                            .Field("dragThresholdCM", &SetThreshold::dragThresholdCM);
const auto kRatio = eng::Register<RatioControll>("RatioControll");

std::string Size(const char* what, eng::Vec2 size) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s %.2f x %.2f", what, static_cast<double>(size.x),
                static_cast<double>(size.y));
  return buf;
}

// The first child, in hierarchy order, that is active.
eng::Transform* FirstActiveChild(const eng::Component& c) {
  for (eng::GameObject* child : c.gameObject().liveChildren())
    if (child->activeInHierarchy()) return &child->transform();
  return nullptr;
}
}  // namespace

void CameraControllAspect::Start() {
  const float W = static_cast<float>(eng::Screen::width());
  const float H = static_cast<float>(eng::Screen::height());
  // r compares the screen's shape with the wanted one. Below 1 the screen is too narrow and the
  // view loses height: 1200 x 900 for 16:9 gives r = 0.75, so a height of 0.75 starting at 0.125.
  // Above 1 it loses width: 1920 x 1080 for 4:3 gives r = 1.33, so a width of 0.75 starting at
  // 0.125.
  const float r = (W / H) / (widthAspect / heightAspect);
  if (r < 1)
    camera->rect = {0, (1 - r) / 2, 1, r};
  else
    camera->rect = {(1 - 1 / r) / 2, 0, 1 / r, 1};
}

void AutoScaleRect::UpdateScale() {
  if (!targetCamera) targetCamera = eng::Camera::main();
  // The orthographic size is half the view's height in world units, and the rectangle takes 100
  // units for each: a size of 5 at aspect 1.6 gives 1600 x 1000.
  const float V = targetCamera->orthographicSize;
  transform().sizeDelta = {2 * V * targetCamera->aspect() * 100, 2 * V * 100};
}

std::string AutoScaleRect::ShowState() const { return Size("size", transform().sizeDelta); }

void ColliderSetSize::Start() {
  // A collider set in the scene takes precedence over the object's own.
  if (!box2d) box2d = GetComponent<eng::BoxCollider2D>();
  box2d->size = transform().sizeDelta;
  box2d->offset = {0, 0};
}

std::string ColliderSetSize::ShowState() const {
  eng::BoxCollider2D* box = box2d.get();
  return box ? Size("collider", box->size) : "";
}

void ScrollContentsFit::Awake() { rt = eng::Ref<eng::RectTransform>(&transform()); }

// Runs after the frame's Update calls, so it picks up a size or an active child changed there.
// Only the axis chosen by height_ is written, and with no active child the last size stays.
void ScrollContentsFit::LateUpdate() {
  eng::Transform* child = FirstActiveChild(*this);
  if (!child) return;
  if (height_)
    rt->sizeDelta.y = child->sizeDelta.y;
  else
    rt->sizeDelta.x = child->sizeDelta.x;
}

std::string ScrollContentsFit::ShowState() const { return Size("size", transform().sizeDelta); }

void SetThreshold::SetDragThreshold() {
  eng::EventSystem* es = eventSystem.get();
  if (!es) return;
  const float dpi = eng::Screen::dpi();
  // Centimetres to pixels by way of inches: 0.5 cm at 254 dpi, with 2.54 cm to the inch, is 50
  // pixels.
  const float pixels = dragThresholdCM * dpi / inchToCm;
  // Some devices report no density: a threshold of 0 pixels would turn every touch into a drag.
  if (!std::isfinite(pixels) || pixels < 1 || pixels > 1e6f) {
    eng::Debug::LogWarning("SetThreshold: the screen's density " + eng::ToString(dpi) +
                           " dpi gives no drag threshold; it stays at " +
                           std::to_string(es->pixelDragThreshold) + " pixels");
    return;
  }
  // The check above leaves only values from 1 to a million, which an int can hold; the cast drops
  // the fraction, so 50.8 becomes 50.
  es->pixelDragThreshold = static_cast<int>(pixels);
}

void RatioControll::Start() {
  // Height over width, cast first to avoid integer division: a 1080 x 1920 portrait screen logs
  // about 1.78.
  eng::Debug::Log(
      eng::ToString(static_cast<float>(eng::Screen::height()) / static_cast<float>(eng::Screen::width())));
}
