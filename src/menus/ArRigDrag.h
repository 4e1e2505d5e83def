#pragma once
// What the viewer's two camera rigs (ArY_Controll, ArX_Controll) share: the one-finger drag
// read from the touches every frame, the start of a drag, and the hit rule.
#include <functional>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace ar_rig {

// The pointer's screen position.
eng::Vec2 Pointer();

// Runs callFn when the first 2D collider along the main camera's ray through the pointer, at
// any distance over the default ray-cast layers, is tagged "Contents_Touch".
void RayCastFn(const std::function<void()>& callFn);

// Down(): a drag starts under the hit rule, anchored at the pointer. A press that misses the
// area also ends a drag whose release never came (both fingers lifted in one frame, a touch
// taken away), so such a drag cannot go on from where it was left.
template <class Rig>
void StartDrag(Rig& rig) {
  rig.isDown = false;
  RayCastFn([&rig] {
    rig.isDown = true;
    rig.position = Pointer();
  });
}

// The frame's touches: several fingers only mark the rig, so that the next one-finger move
// re-anchors the drag; with one finger its phase decides.
template <class Rig>
void ReadDrag(Rig& rig) {
  const int count = eng::Input::touchCount();
  if (count > 1) {
    rig.TwoTouchState = true;
    return;
  }
  if (count == 0) return;
  switch (eng::Input::GetTouch(0).phase) {
    case eng::TouchPhase::Began:
      // A lone finger going down is a new gesture. A pinch ends with its fingers lifted, which
      // leaves its mark; kept, the first move would re-anchor under the hit rule and start a
      // drag that began outside the area.
      rig.TwoTouchState = false;
      rig.Down();
      break;
    case eng::TouchPhase::Moved:
      if (rig.TwoTouchState) {
        rig.TwoTouchState = false;
        rig.Down();
      } else {
        rig.Moved(Pointer());
      }
      break;
    case eng::TouchPhase::Ended:
      rig.isDown = false;
      break;
    case eng::TouchPhase::Stationary:
    case eng::TouchPhase::Canceled:
      break;
  }
}

}  // namespace ar_rig
