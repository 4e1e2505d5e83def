#pragma once
// The drawing and touch behaviours: each answers a touch by itself, with no scene controller.
//
// Both line components make their lines one way (createLine): a new object "Line" on the layer
// "UI" with a line renderer of 2 points in world space, 0.1 wide at both ends, and a new
// material of the platform's unlit single-colour shader in a colour drawn at random (red, green
// and blue each from 0 to 1, alpha from 0.3 to 1). Points are always written with z = 0. Lines
// let go stay in the scene until it ends.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics2d/mouse_handler.h"
#include "platform/render/line_renderer.h"
#include "platform/routine/routine.h"

eng::Ref<eng::LineRenderer> createLine();

// On an object with a 2D collider: a press on it draws a line from the object to the pointer;
// lifted over another object's collider (of another name), the line ends at that object and is
// let go; lifted over nothing, the line goes; lifted over an object of the same name, it stays
// attached and the next press moves its end again.
class DragGameObject final : public eng::Component, public eng::MouseHandler {
 public:
  bool isDrag = true;
  eng::Ref<eng::LineRenderer> line;
  eng::Vec3 mousePos;

  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  eng::Routine Drawing();
  eng::Routine Lifted();
};

// Free lines across the screen: a press starts one at the pointer, its end follows while held,
// and the release lets it go.
class DrawLineTest final : public eng::Component {
 public:
  eng::Ref<eng::LineRenderer> line;
  eng::Vec3 mousePos;

  void Update() override;
};
