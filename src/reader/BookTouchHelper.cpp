/*
 * Turns a press or release on the helper's collider into one run of Touch, which calls the derived
 * class's Forward when the pointer's ray meets a "Collect" collider first.
 */
#include "reader/BookTouchHelper.h"

#include "platform/assets/registry.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

void BookTouchHelper::Awake() {
  // The tagged object must exist by the time this runs.
  objectManager = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<BookController>();
}

void BookTouchHelper::OnMouseDown() {
  if (fireOn_ == FireOn::Press) StartCoroutine(Touch());
}

void BookTouchHelper::OnMouseUp() {
  if (fireOn_ == FireOn::Release) StartCoroutine(Touch());
}

eng::Ref<eng::Collider2D> BookTouchHelper::FirstHitUnderPointer() {
  eng::Ray ray = eng::Camera::main()->ScreenPointToRay(eng::Input::mousePosition());
  return eng::Physics2D::GetRayIntersection(ray).collider;
}

eng::Routine BookTouchHelper::Touch() {
  eng::Ref<eng::Collider2D> hit = FirstHitUnderPointer();
  // A ray that meets nothing yields null, so that is tested before the tag.
  if (hit && hit->gameObject().CompareTag("Collect")) Forward();
  co_await eng::NextFrame();
}

static const auto reg = eng::Register<BookTouchHelper>("BookTouchHelper");
