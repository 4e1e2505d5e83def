/*
 * Turns the releases on an egg into numbered taps for the controller, so that the page can tell a
 * first tap from a repeat.
 */
#include "books/book07/qv_b_eng_sub1_book07_p02_Touch.h"

#include "platform/assets/registry.h"
#include "reader/BookObjectManagers.h"
#include "reader/BookPage.h"

void qv_b_eng_sub1_book07_p02_Touch::Awake() {
  BookTouchHelper::Awake();
  touchCollider = gameObject().GetComponent<eng::Collider2D>();
  index = BookPage::NameNumber(gameObject().name).value_or(0);
}

void qv_b_eng_sub1_book07_p02_Touch::Forward() {
  // Tested before the increment, so stored counts 0 and 1 pass and go out as 1 and 2.
  if (touchCnt > 1) return;
  ++touchCnt;
  Controller<qv_b_eng_sub1_book07_objectManager>().OnClickFn(index, touchCnt);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book07_p02_Touch>("qv_b_eng_sub1_book07_p02_Touch")
                            .BaseName("BookTouchHelper");
