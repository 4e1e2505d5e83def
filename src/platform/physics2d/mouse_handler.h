#pragma once
// MouseHandler: pointer callbacks of an object with a 2D collider. A behaviour derives from it
// alongside Component:
//
//   class Gift : public eng::Component, public eng::MouseHandler {
//     void OnMouseUpAsButton() override { StartCoroutine("Open", Open()); }
//   };
//
// A press that the UI does not take goes to the topmost enabled collider under the pointer
// (see collider2d.h); every live enabled MouseHandler component on that collider's object
// gets, in its component order:
//  - OnMouseDown in the frame of the press;
//  - OnMouseDrag in every later frame while the pointer is held, moving or not;
//  - OnMouseUp in the frame of the release, wherever the pointer is;
//  - then OnMouseUpAsButton when the topmost collider under the pointer at the release is
//    the pressed one.
// A handler that needs several frames starts a routine.
namespace eng {

class MouseHandler {
 public:
  virtual ~MouseHandler() = default;
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
};

}  // namespace eng
