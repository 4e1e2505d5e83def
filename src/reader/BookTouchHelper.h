#pragma once
// The touch helpers of the books: a component on an object with a 2D collider that hands a
// touch on that collider to the book controller. Every member of the family keeps one rule:
//  - when created it finds the book controller (on the object tagged "ObjectManager");
//  - it fires when the pointer is pressed on its collider, or when the pointer is released
//    after a press that began there (wherever the release is), as the member chooses;
//  - firing starts a step routine that casts the main camera's ray through the pointer and,
//    when the first 2D collider along it (any distance, the layers ray casts see by default)
//    is tagged exactly "Collect", calls Forward; then it waits a frame and ends.
// Whatever collider lies first along the ray decides, the helper's own or another: a "Collect"
// collider in front takes the touch for this helper, any other collider in front swallows it.
// A disabled collider receives no pointer events, so a page blocks its helper by disabling it.
//
// A member says only what it passes on: Forward calls its controller's OnClickFn with its own
// values (Controller<M>() is the controller as the book's class). A member that needs more
// when created overrides Awake and calls this one first.
#include "platform/core/component.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/mouse_handler.h"
#include "platform/routine/routine.h"
#include "reader/BookController.h"

class BookTouchHelper : public eng::Component, public eng::MouseHandler {
 public:
  enum class FireOn { Press, Release };

  eng::Ref<BookController> objectManager;

  void Awake() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  FireOn fireOn() const { return fireOn_; }
  // The first 2D collider along the main camera's ray through the pointer; null when the ray
  // meets none. No main camera ends the step.
  static eng::Ref<eng::Collider2D> FirstHitUnderPointer();

 protected:
  explicit BookTouchHelper(FireOn fireOn) : fireOn_(fireOn) {}
  // The touch reached a "Collect" collider: the controller's OnClickFn with this helper's values.
  virtual void Forward() = 0;
  template <class M>
  M& Controller() const {
    return BookControllerAs<M>(objectManager);
  }

 private:
  eng::Routine Touch();

  FireOn fireOn_;
};
