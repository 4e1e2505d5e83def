#include "reader/BookObjectManagers.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book05_objectManager::OnClickFn() {
  // The page classes register CollectFn; the page-class map picks the one of this page.
  eng::InvokeRegisteredMethod(CurrentPageComponent(), "CollectFn");
}

namespace {
template <class T>
void RegisterBook(const char* name) {
  eng::Register<T>(name).BaseName("BookController");
}

const bool kBooks = [] {
  RegisterBook<qv_b_eng_sub1_book01_objectManager>("qv_b_eng_sub1_book01_objectManager");
  RegisterBook<qv_b_eng_sub1_book02_objectManager>("qv_b_eng_sub1_book02_objectManager");
  RegisterBook<qv_b_eng_sub1_book03_objectManager>("qv_b_eng_sub1_book03_objectManager");
  RegisterBook<qv_b_eng_sub1_book04_objectManager>("qv_b_eng_sub1_book04_objectManager");
  eng::Register<qv_b_eng_sub1_book05_objectManager>("qv_b_eng_sub1_book05_objectManager")
      .BaseName("BookController")
      .Method("OnClickFn", &qv_b_eng_sub1_book05_objectManager::OnClickFn);
  RegisterBook<qv_b_eng_sub1_book06_objectManager>("qv_b_eng_sub1_book06_objectManager");
  RegisterBook<qv_b_eng_sub1_book07_objectManager>("qv_b_eng_sub1_book07_objectManager");
  RegisterBook<qv_b_eng_sub1_book08_objectManager>("qv_b_eng_sub1_book08_objectManager");
  RegisterBook<qv_b_eng_sub1_book09_objectManager>("qv_b_eng_sub1_book09_objectManager");
  RegisterBook<qv_b_eng_sub1_book10_objectManager>("qv_b_eng_sub1_book10_objectManager");
  return true;
}();
}  // namespace
