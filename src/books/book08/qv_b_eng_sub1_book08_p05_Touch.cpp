/*
 * Hands the index of a pressed vehicle to the book's controller, and registers the helper so that
 * a scene can set that index on each vehicle.
 */
#include "books/book08/qv_b_eng_sub1_book08_p05_Touch.h"

#include "platform/assets/registry.h"
#include "reader/BookObjectManagers.h"

void qv_b_eng_sub1_book08_p05_Touch::Forward() {
  Controller<qv_b_eng_sub1_book08_objectManager>().OnClickFn(index);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book08_p05_Touch>("qv_b_eng_sub1_book08_p05_Touch")
                            .BaseName("BookTouchHelper")
                            .Field("index", &qv_b_eng_sub1_book08_p05_Touch::index);
