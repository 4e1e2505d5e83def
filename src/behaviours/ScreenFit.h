#pragma once
// Small fittings of a scene to the device's screen, each on its own object. All but the scroll
// contents act once, when created or before their first frame.
#include <string>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

// Letterboxes (bars above and below) or pillarboxes (bars left and right) a camera to a fixed
// aspect, before its first frame.
class CameraControllAspect final : public eng::Component {
 public:
  float widthAspect = 16;
  float heightAspect = 9;
  eng::Ref<eng::Camera> camera;
  void Start() override;
};

// Sizes its UI rectangle to the camera's view, 100 UI units per world unit.
class AutoScaleRect final : public eng::Component {
 public:
  eng::Ref<eng::Camera> targetCamera;  // the main camera when none is set
  void Start() override { UpdateScale(); }
  void UpdateScale();
  // "size 1137.78 x 800.00"
  std::string ShowState() const override;
};

// Gives its 2D box collider the size of its UI rectangle, centred.
class ColliderSetSize final : public eng::Component {
 public:
  eng::Ref<eng::BoxCollider2D> box2d;
  void Start() override;
  // "collider 400.00 x 300.00"
  std::string ShowState() const override;
};

// Every frame, after the other per-frame steps, a scroll view's content takes the height (or
// the width) of its first active child; the other side stays. No active child, no change.
class ScrollContentsFit : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> rt;
  void Awake() override;
  void LateUpdate() override;
  // "size 900.00 x 300.00"
  std::string ShowState() const override;

 protected:
  explicit ScrollContentsFit(bool height) : height_(height) {}

 private:
  bool height_;
};

class ScrollContentsHeight_Controll final : public ScrollContentsFit {
 public:
  ScrollContentsHeight_Controll() : ScrollContentsFit(true) {}
};

class ScrollContentsWidth_Controll final : public ScrollContentsFit {
 public:
  ScrollContentsWidth_Controll() : ScrollContentsFit(false) {}
};

// Sets the UI drag threshold from the screen's density: dragThresholdCM centimetres in pixels.
// A density the device does not know (0) keeps the event system's threshold, and says so.
class SetThreshold final : public eng::Component {
 public:
  static constexpr float inchToCm = 2.54f;
  eng::Ref<eng::EventSystem> eventSystem;
  float dragThresholdCM = 0.5f;
  void Awake() override { SetDragThreshold(); }
  void SetDragThreshold();
};

// Logs the screen's height over its width.
class RatioControll final : public eng::Component {
 public:
  void Start() override;
};
