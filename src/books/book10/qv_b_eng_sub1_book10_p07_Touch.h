#pragma once
// On each character of book 10's last page: a press on its collider hands the character's
// number (1 to 6, set in the scene) to the controller's OnClickFn, whichever "Collect"
// collider the ray met first.
#include "reader/BookTouchHelper.h"

class qv_b_eng_sub1_book10_p07_Touch : public BookTouchHelper {
 public:
  int index = 0;

  qv_b_eng_sub1_book10_p07_Touch() : BookTouchHelper(FireOn::Press) {}

 protected:
  void Forward() override;
};
