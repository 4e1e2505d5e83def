#pragma once
// A book on its own content, placed as the container scene places it: its controller, its
// pages, taps, drags and its story in the trace. Book tests derive from BookTest and name the
// book number.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/loader.h"
#include "reader/BookController.h"
#include "support/fixture.h"

namespace testing_support {

class BookTest : public EngineTest {
 protected:
  explicit BookTest(int book);

  // The book's content document, read once per run of the tests.
  static std::shared_ptr<const eng::Prefab> Content(int book);
  // "qv_b_eng_sub1_bookNN".
  static std::string BookName(int book);

  // The book under "Holder", shown from the given page; `before` runs after it is made and
  // before its first frame. Runs `seconds` (0: not a frame).
  void Open(int page = 0, const std::function<void()>& before = nullptr, double seconds = 0.1);
  BookController& Controller();
  template <class T>
  T& Manager() {
    return *Obj(BookPath("ObjectManager")).GetComponent<T>();
  }
  // The object of the page at a 0-based index, and its page component.
  eng::GameObject& PageObject(int index);
  template <class T>
  T& Page(int index) {
    return *PageObject(index).GetComponent<T>();
  }
  // A path below the book object: "pageParent/Page_02/Guide".
  std::string BookPath(const std::string& below) const;
  eng::GameObject& BookObj(const std::string& below) { return Obj(BookPath(below)); }

  // Pointer at the centre of an object (a UI element or a 2D collider): a tap is two frames.
  void Tap(eng::GameObject& g);
  // A held pointer: press on an object, move in screen pixels (a frame each), let go.
  void Press(eng::GameObject& g);
  void MoveTo(eng::Vec2 screen);
  void Release();

  // The book's story in the trace from a mark: captions, sounds (not the book's music, not the
  // click) and highlights, with the book's path prefix cut.
  std::vector<std::string> Story(size_t from);
  // The time of the first trace line from a mark that matches; a failure when none does.
  double TimeOf(const std::string& pattern, size_t from);
  // The book's tables: the clip of a sound key, its length in the book's clip list, the caption
  // of a caption key, and a narration line as the story tells it (its caption, then its sound).
  const std::string& Clip(const std::string& key) const;
  double Length(const std::string& key) const;
  const std::string& Caption(const std::string& key) const;
  std::vector<std::string> Line(const std::string& key) const;
  static std::vector<bool> States(const std::vector<eng::Ref<eng::GameObject>>& list);

  const int book_;
};

}  // namespace testing_support
