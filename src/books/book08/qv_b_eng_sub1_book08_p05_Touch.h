#pragma once
// On each vehicle of book 08's last page: a press on its collider hands the vehicle's number
// (1 to 4, set in the scene) to the controller's OnClickFn, whichever "Collect" collider the
// ray met first.
#include "reader/BookTouchHelper.h"

class qv_b_eng_sub1_book08_p05_Touch : public BookTouchHelper {
 public:
  int index = 0;

  qv_b_eng_sub1_book08_p05_Touch() : BookTouchHelper(FireOn::Press) {}

 protected:
  void Forward() override;
};
