/*
 * Forwards touches from a book's helpers to the page on show, resets book 04's extra camera and
 * registers the ten book controller classes under their own names. Each OnClickFn picks the page
 * object out of pageList with currentPageNum and calls CollectFn on a page class fixed in the
 * code, so it relies on the page-class map of BookTables.cpp placing that class at that index. The
 * registrations run as the initialiser of kBooks, without a call from elsewhere in the file.
 */
#include "reader/BookObjectManagers.h"

#include "books/book05/qv_b_eng_sub1_book05_p01.h"
#include "books/book05/qv_b_eng_sub1_book05_p05.h"
#include "books/book07/qv_b_eng_sub1_book07_p02.h"
#include "books/book08/qv_b_eng_sub1_book08_p05.h"
#include "books/book10/qv_b_eng_sub1_book10_p07.h"
#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"

void qv_b_eng_sub1_book04_objectManager::FlashCameraReset() {
  eng::Debug::Log("FlashCameraReset");
  eng::Camera* camera = flashCamera.get();
  if (!camera) {
    eng::Engine::Current().ReportError(typeName() + ".FlashCameraReset", "no flash camera");
    return;
  }
  camera->orthographicSize = 4;
  camera->transform().SetPosition({0, 0, -10});
}

void qv_b_eng_sub1_book05_objectManager::OnClickFn() {
  eng::GameObject& page = *pageList.at(static_cast<size_t>(currentPageNum));
  // Same split as Book05Page: index 3 gives 4 and still takes p01, index 4 gives 5 and takes p05.
  // A change to that map has to be made here too.
  if (currentPageNum + 1 > 4)
    page.GetComponent<qv_b_eng_sub1_book05_p05>()->CollectFn();
  else
    page.GetComponent<qv_b_eng_sub1_book05_p01>()->CollectFn();
}

void qv_b_eng_sub1_book07_objectManager::OnClickFn(int index, int touchCnt) {
  // A negative currentPageNum turns into a huge size_t, so at() throws std::out_of_range instead
  // of reading outside the list. Book07Page names the p02 class for indexes 1, 3, 5, 7 and 9.
  pageList.at(static_cast<size_t>(currentPageNum))
      ->GetComponent<qv_b_eng_sub1_book07_p02>()
      ->CollectFn(index, touchCnt);
}

// Books 08 and 10 take their one class from whatever page is on show.
void qv_b_eng_sub1_book08_objectManager::OnClickFn(int index) {
  // Book08Page names p05 for index 4 alone, so the helpers that call this belong to that page.
  eng::GameObject& page = *pageList.at(static_cast<size_t>(currentPageNum));
  page.GetComponent<qv_b_eng_sub1_book08_p05>()->CollectFn(index);
}

void qv_b_eng_sub1_book10_objectManager::OnClickFn(int index) {
  eng::GameObject& page = *pageList.at(static_cast<size_t>(currentPageNum));
  // Book10Page names p07 for index 6 alone; index is passed on unchanged.
  page.GetComponent<qv_b_eng_sub1_book10_p07>()->CollectFn(index);
}

namespace {
// For the controllers that register nothing beyond their name and base; those with a field or
// method to register spell out the chain themselves.
template <class T>
void RegisterBook(const char* name) {
  eng::Register<T>(name).BaseName("BookController");
}

// The lambda is there for its side effect: registration happens while static objects are
// initialised, and the true it returns only gives the constant a value.
const bool kBooks = [] {
  RegisterBook<qv_b_eng_sub1_book01_objectManager>("qv_b_eng_sub1_book01_objectManager");
  RegisterBook<qv_b_eng_sub1_book02_objectManager>("qv_b_eng_sub1_book02_objectManager");
  RegisterBook<qv_b_eng_sub1_book03_objectManager>("qv_b_eng_sub1_book03_objectManager");
  eng::Register<qv_b_eng_sub1_book04_objectManager>("qv_b_eng_sub1_book04_objectManager")
      .BaseName("BookController")
      .Field("flashCamera", &qv_b_eng_sub1_book04_objectManager::flashCamera)
      .Method("FlashCameraReset", &qv_b_eng_sub1_book04_objectManager::FlashCameraReset);
  eng::Register<qv_b_eng_sub1_book05_objectManager>("qv_b_eng_sub1_book05_objectManager")
      .BaseName("BookController")
      .Method("OnClickFn", &qv_b_eng_sub1_book05_objectManager::OnClickFn);
  RegisterBook<qv_b_eng_sub1_book06_objectManager>("qv_b_eng_sub1_book06_objectManager");
  RegisterBook<qv_b_eng_sub1_book07_objectManager>("qv_b_eng_sub1_book07_objectManager");
  eng::Register<qv_b_eng_sub1_book08_objectManager>("qv_b_eng_sub1_book08_objectManager")
      .BaseName("BookController")
      .Method("OnClickFn", &qv_b_eng_sub1_book08_objectManager::OnClickFn);
  RegisterBook<qv_b_eng_sub1_book09_objectManager>("qv_b_eng_sub1_book09_objectManager");
  eng::Register<qv_b_eng_sub1_book10_objectManager>("qv_b_eng_sub1_book10_objectManager")
      .BaseName("BookController")
      .Method("OnClickFn", &qv_b_eng_sub1_book10_objectManager::OnClickFn);
  return true;
}();
}  // namespace
