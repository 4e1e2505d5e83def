/*
 * Hands the index of a pressed character to the book's controller, and registers the helper so
 * that a scene can set that index on each character.
 */
#include "books/book10/qv_b_eng_sub1_book10_p07_Touch.h"

#include "platform/assets/registry.h"
#include "reader/BookObjectManagers.h"

void qv_b_eng_sub1_book10_p07_Touch::Forward() {
  Controller<qv_b_eng_sub1_book10_objectManager>().OnClickFn(index);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book10_p07_Touch>("qv_b_eng_sub1_book10_p07_Touch")
                            .BaseName("BookTouchHelper")
                            .Field("index", &qv_b_eng_sub1_book10_p07_Touch::index);
