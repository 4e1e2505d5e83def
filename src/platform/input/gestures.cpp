/*
 * Turns the frame's touches into gesture values. GetFingers takes a snapshot of the touches still
 * down, and the centre, spread and pinch functions compute from that list without keeping state
 * between frames; with fewer than two fingers the pinch functions read the wheel instead.
 * GestureSelectable combines the collider callback with the frame's pointer press to decide
 * whether it stays selected.
 */
#include "platform/input/gestures.h"

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace eng {

namespace {
const auto kSelectable = Register<GestureSelectable>("GestureSelectable")
                             .Field("isSelected", &GestureSelectable::isSelected)
                             .Method("Select", &GestureSelectable::Select)
                             .Method("Deselect", &GestureSelectable::Deselect);

// The where function picks the current or the previous position, so one body serves both frames.
template <class Where>
Vec2 Center(const std::vector<GestureFinger>& fingers, Where where) {
  if (fingers.empty()) return {};
  Vec2 sum;
  for (const GestureFinger& f : fingers) sum = sum + where(f);
  return sum * (1.0f / static_cast<float>(fingers.size()));
}

// Two fingers at x 100 and 300 have their centre at 200 and a spread of 100, half the gap between
// them.
template <class Where>
float Spread(const std::vector<GestureFinger>& fingers, Where where) {
  if (fingers.empty()) return 0;
  Vec2 c = Center(fingers, where);
  float sum = 0;
  for (const GestureFinger& f : fingers) sum += (where(f) - c).magnitude();
  return sum / static_cast<float>(fingers.size());
}

Vec2 Now(const GestureFinger& f) { return f.screenPosition; }
Vec2 Before(const GestureFinger& f) { return f.lastScreenPosition; }

float WheelNotches() { return Engine::Current().system<InputSystem>().scrollDelta(); }
}  // namespace

std::vector<GestureFinger> TouchGestures::GetFingers(bool ignoreStartedOverGui, int requiredFingerCount) {
  InputSystem& input = Engine::Current().system<InputSystem>();
  std::vector<GestureFinger> out;
  for (int i = 0; i < input.touchCount(); ++i) {
    Touch t = input.GetTouch(i);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    bool overGui = input.TouchBeganOverUI(t.fingerId);
    if (ignoreStartedOverGui && overGui) continue;
    // The previous position is derived from the delta, which is zero in the frame a touch begins,
    // so both positions are then equal.
    out.push_back({t.fingerId, t.position, t.position - t.deltaPosition, overGui});
  }
  // The count is checked after the filters: two fingers of which one began over the UI do not
  // satisfy a requirement of two when such fingers are ignored.
  if (requiredFingerCount > 0 && static_cast<int>(out.size()) != requiredFingerCount) out.clear();
  return out;
}

Vec2 TouchGestures::GetScreenCenter(const std::vector<GestureFinger>& fingers) {
  return Center(fingers, Now);
}
Vec2 TouchGestures::GetLastScreenCenter(const std::vector<GestureFinger>& fingers) {
  return Center(fingers, Before);
}
float TouchGestures::GetScreenDistance(const std::vector<GestureFinger>& fingers) {
  return Spread(fingers, Now);
}
float TouchGestures::GetLastScreenDistance(const std::vector<GestureFinger>& fingers) {
  return Spread(fingers, Before);
}

float TouchGestures::GetPinchRatio(const std::vector<GestureFinger>& fingers, float wheelSensitivity) {
  if (fingers.size() < 2) return 1 - wheelSensitivity * WheelNotches();
  float now = GetScreenDistance(fingers), before = GetLastScreenDistance(fingers);
  // A spread going from 100 to 200 gives 0.5. Fingers on one point have no spread, and 1 then
  // means no change and avoids a division by zero.
  return now > 0 && before > 0 ? before / now : 1;
}

float TouchGestures::GetPinchScale(const std::vector<GestureFinger>& fingers, float wheelSensitivity) {
  if (fingers.size() < 2) return 1 + wheelSensitivity * WheelNotches();
  float now = GetScreenDistance(fingers), before = GetLastScreenDistance(fingers);
  return now > 0 && before > 0 ? now / before : 1;
}

Ref<Camera> TouchGestures::GetCamera(Ref<Camera>& camera) {
  if (!camera) camera = Camera::main();
  return camera;
}

void GestureSelectable::OnMouseDown() {
  isSelected = true;
  selectedFrame_ = Engine::Current().frameCount();
}

void GestureSelectable::Update() {
  // The press that selects this object is still reported as down in the same frame's Update, so
  // without the frame check it would deselect the object at once. A press taken by the UI counts
  // as elsewhere too.
  if (Input::GetMouseButtonDown(0) && selectedFrame_ != Engine::Current().frameCount()) isSelected = false;
}

}  // namespace eng
