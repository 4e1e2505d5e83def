/*
 * Sends the taps of both helpers to the book 05 controller's OnClickFn and registers the two
 * classes under the base name BookTouchHelper.
 */
#include "books/book05/qv_b_eng_sub1_book05_Touch.h"

#include "platform/assets/registry.h"
#include "reader/BookObjectManagers.h"

void qv_b_eng_sub1_book05_p01_Touch::Forward() {
  Controller<qv_b_eng_sub1_book05_objectManager>().OnClickFn();
}

void qv_b_eng_sub1_book05_p05_Touch::Forward() {
  Controller<qv_b_eng_sub1_book05_objectManager>().OnClickFn();
}

namespace {
// The bool only gives the lambda something to initialise, so that both registrations run during
// static initialisation.
const bool kHelpers = [] {
  eng::Register<qv_b_eng_sub1_book05_p01_Touch>("qv_b_eng_sub1_book05_p01_Touch").BaseName("BookTouchHelper");
  eng::Register<qv_b_eng_sub1_book05_p05_Touch>("qv_b_eng_sub1_book05_p05_Touch").BaseName("BookTouchHelper");
  return true;
}();
}  // namespace
