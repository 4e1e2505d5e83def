#pragma once
// The book shelf scene of the demo content, opened with the app-state object of a run started
// without network (its per-book lists set by the test), or alone; with helpers to reach the
// train, its items and the pointer.
#include <functional>
#include <string>
#include <vector>

#include "menus/BookState_Controller.h"
#include "menus/Sub1_Menu_ScrollRectSnap.h"
#include "menus/menu_fixture.h"
#include "menus/qv_b_eng_sub1_Menu_ObjectManager.h"
#include "platform/ui/scroll_rect.h"

namespace testing_support {

class ShelfTest : public MenuTest {
 protected:
  static constexpr const char* kTrain = "Canvas/ScrollView/ContentAnchor/Train";

  struct Open {
    std::vector<int> use = std::vector<int>(10, 1);
    std::vector<int> downloaded = std::vector<int>(10, 0);
    std::vector<int> version = std::vector<int>(10, 0);
    bool returning = false;  // back from a book: the menu return position is set
    int sub1Index = 0;
    eng::RuntimePlatform platform = eng::RuntimePlatform::Other;
    bool online = true;
  };
  // Starts the app (offline, so the lists stay as the test sets them), then opens the shelf and
  // runs until its sound step has set the items.
  void OpenShelf(const Open& open);
  void OpenShelf() { OpenShelf(Open{}); }
  // The shelf scene alone, without the app-state object; its document changed first by patch.
  void OpenShelfAlone(const std::function<void(eng::Json& document)>& patch = nullptr);
  // The fields of the scene's substitute book data in a shelf document.
  static eng::Json& DataControllFields(eng::Json& document);
  // The first visit's slide-in to its end.
  void SlideIn();

  qv_b_eng_sub1_Menu_ObjectManager& Manager();
  Sub1_Menu_ScrollRectSnap& Snap();
  eng::ScrollRect& Scroll();
  BookState_Controller& Item(int book);
  eng::GameObject& Trash();
  eng::Transform& Train();
  float TrainX() { return Train().localPosition.x; }
  std::string BookFolder(int book) const;

  // The pointer, in screen pixels (the shelf's view is centred on the screen once in place).
  void Press(float x, float y = 360);
  void MoveTo(float x, float y = 360);
  void Release();
  void TapAt(const eng::GameObject& g);
};

}  // namespace testing_support
