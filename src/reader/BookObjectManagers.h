#pragma once
// The book controllers of books 01 to 10: the one design of BookController with each book's
// tables, page-class map and music; books 05, 07, 08 and 10 add the entry of their touch
// helpers.
#include "reader/BookController.h"

class qv_b_eng_sub1_book01_objectManager : public BookController {
 public:
  qv_b_eng_sub1_book01_objectManager() : BookController(BookTablesOf(1)) {}
};

class qv_b_eng_sub1_book02_objectManager : public BookController {
 public:
  qv_b_eng_sub1_book02_objectManager() : BookController(BookTablesOf(2)) {}
};

class qv_b_eng_sub1_book03_objectManager : public BookController {
 public:
  qv_b_eng_sub1_book03_objectManager() : BookController(BookTablesOf(3)) {}
};

namespace eng {
class Camera;
}

class qv_b_eng_sub1_book04_objectManager : public BookController {
 public:
  // The extra camera that the last pages zoom with.
  eng::Ref<eng::Camera> flashCamera;

  qv_b_eng_sub1_book04_objectManager() : BookController(BookTablesOf(4)) {}
  // The flash camera back to its start view: size 4 at (0, 0, -10). Pages call it as they
  // start, so a missing camera is reported and the page goes on.
  void FlashCameraReset();
};

class qv_b_eng_sub1_book05_objectManager : public BookController {
 public:
  qv_b_eng_sub1_book05_objectManager() : BookController(BookTablesOf(5)) {}
  // The touch helpers' entry: the current page's CollectFn, without click or wait.
  void OnClickFn();
};

class qv_b_eng_sub1_book06_objectManager : public BookController {
 public:
  qv_b_eng_sub1_book06_objectManager() : BookController(BookTablesOf(6)) {}
};

class qv_b_eng_sub1_book07_objectManager : public BookController {
 public:
  qv_b_eng_sub1_book07_objectManager() : BookController(BookTablesOf(7)) {}
  // The egg helpers' entry: the egg page on show hatches egg `index` (1-based), without click
  // or wait. A page that is no egg page ends the touch.
  void OnClickFn(int index, int touchCnt);
};

class qv_b_eng_sub1_book08_objectManager : public BookController {
 public:
  qv_b_eng_sub1_book08_objectManager() : BookController(BookTablesOf(8)) {}
  // The touch helpers' entry: CollectFn(index) of the current page's
  // qv_b_eng_sub1_book08_p05, without click or wait.
  void OnClickFn(int index);
};

class qv_b_eng_sub1_book09_objectManager : public BookController {
 public:
  qv_b_eng_sub1_book09_objectManager() : BookController(BookTablesOf(9)) {}
};

class qv_b_eng_sub1_book10_objectManager : public BookController {
 public:
  qv_b_eng_sub1_book10_objectManager() : BookController(BookTablesOf(10)) {}
  // The touch helpers' entry: CollectFn(index) of the current page's
  // qv_b_eng_sub1_book10_p07, without click or wait.
  void OnClickFn(int index);
};
