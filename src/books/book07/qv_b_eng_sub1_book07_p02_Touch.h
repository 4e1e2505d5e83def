#pragma once
// Book 07's egg helper: on the release after a press that began on its egg, it hands its egg's
// number and how many releases it has forwarded to the controller's OnClickFn. It forwards at
// most two between two openings of its page (the counts 1 and 2), then locks itself until the
// page's opening sets touchCnt back to 0.
//
// The egg's number comes from the second "_"-separated part of the object's name ("Egg_03"
// is egg 3). A name without a number leaves index at 0; the page's opening then gives the
// helper the number of its place.
#include "platform/physics2d/collider2d.h"
#include "reader/BookTouchHelper.h"

class qv_b_eng_sub1_book07_p02_Touch : public BookTouchHelper {
 public:
  int touchCnt = 0;
  eng::Ref<eng::Collider2D> touchCollider;
  int index = 0;  // 1-based; 0 when the name carries no number

  qv_b_eng_sub1_book07_p02_Touch() : BookTouchHelper(FireOn::Release) {}
  void Awake() override;

 protected:
  void Forward() override;
};
