#pragma once
// The touch-gesture reader: the fingers on the screen as gestures see them, and what they
// make together (their centre, their spread, a pinch), read from the input of the frame.
//
// Pinch ratio and pinch scale compare the fingers' spread (their mean distance from their
// centre) with the frame before: the ratio is previous / current (below 1 as they move apart),
// the scale current / previous (above 1 as they move apart). Without two fingers both are 1,
// or, with a wheel sensitivity s, 1 - s (ratio) and 1 + s (scale) per wheel notch away from the
// user; a pinch wins over the wheel.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics2d/mouse_handler.h"

namespace eng {

class Camera;

// A finger on the screen this frame, where it was the frame before (where it went down, in
// the frame it did), and whether its touch began over a UI element.
struct GestureFinger {
  int index = 0;
  Vec2 screenPosition;
  Vec2 lastScreenPosition;
  bool startedOverGui = false;
};

struct TouchGestures {
  // The fingers down this frame (not those that left), in the order they went down; without
  // those that began over the UI when ignoreStartedOverGui; with requiredFingerCount above 0,
  // none unless exactly that many are left.
  static std::vector<GestureFinger> GetFingers(bool ignoreStartedOverGui = false,
                                               int requiredFingerCount = 0);
  // The mean screen position; zero for no fingers.
  static Vec2 GetScreenCenter(const std::vector<GestureFinger>& fingers);
  static Vec2 GetLastScreenCenter(const std::vector<GestureFinger>& fingers);
  // The mean distance from the centre.
  static float GetScreenDistance(const std::vector<GestureFinger>& fingers);
  static float GetLastScreenDistance(const std::vector<GestureFinger>& fingers);
  static float GetPinchRatio(const std::vector<GestureFinger>& fingers, float wheelSensitivity = 0);
  static float GetPinchScale(const std::vector<GestureFinger>& fingers, float wheelSensitivity = 0);
  // The camera in the field, else the main camera, which is then written into the field; null
  // when there is neither.
  static Ref<Camera> GetCamera(Ref<Camera>& camera);
};

// Something a finger selects: a pointer press on a 2D collider of its object selects it, a
// press anywhere else (seen in this component's Update) deselects it.
class GestureSelectable : public Component, public MouseHandler {
 public:
  bool isSelected = false;

  void Select() { isSelected = true; }
  void Deselect() { isSelected = false; }
  void OnMouseDown() override;
  void Update() override;
  // "selected" while it is.
  std::string ShowState() const override { return isSelected ? "selected" : ""; }

 private:
  int64_t selectedFrame_ = -1;
};

}  // namespace eng
