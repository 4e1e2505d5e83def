#pragma once
// The book controllers of books 01 to 05: the one design of BookController with each book's
// tables, page-class map and music; book 05 adds the entry of its touch helpers.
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
