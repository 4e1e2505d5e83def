#pragma once
// Book 05's touch helpers, both passing nothing to the controller's OnClickFn: the gift's,
// which fires on the release after a press on the gift, and the party page's tap area's,
// which fires on the press.
#include "reader/BookTouchHelper.h"

class qv_b_eng_sub1_book05_p01_Touch : public BookTouchHelper {
 public:
  qv_b_eng_sub1_book05_p01_Touch() : BookTouchHelper(FireOn::Release) {}

 protected:
  void Forward() override;
};

class qv_b_eng_sub1_book05_p05_Touch : public BookTouchHelper {
 public:
  qv_b_eng_sub1_book05_p05_Touch() : BookTouchHelper(FireOn::Press) {}

 protected:
  void Forward() override;
};
