#pragma once
// The app on the demo content with a book service that can misbehave, and a stand-in shelf: the
// content check beside a probe item that records the states it is given.
#include <functional>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/DataManager.h"
#include "content/AssetBundle_Manager.h"
#include "content/BookItemBase.h"
#include "support/fault_service.h"
#include "app/app_fixture.h"
#include "support/fixture.h"

namespace testing_support {

class ProbeBookItem : public BookItemBase {
 public:
  eng::Ref<eng::GameObject> trash;
  std::vector<BookItemState> states;  // every state set, in order

  void SetBookState(BookItemState _bookState) override {
    currentBookState = _bookState;
    states.push_back(_bookState);
  }
  eng::Ref<eng::GameObject> GetTrashButton() const override { return trash; }
};

class ContentTest : public DemoRunTest {
 protected:
  // A run on the demo content from a clean persistent folder, started offline (no start-up
  // requests) up to the intro; then the network comes on and book N's path is "/books/bN/".
  void Launch(eng::RuntimePlatform platform = eng::RuntimePlatform::Other);
  DataManager& dm() { return *DataManager::current; }

  // The stand-in shelf scene; its item starts in the given state. Extra objects (a JSON list's
  // items) come first.
  void OpenShelf(BookItemState itemState = BookItemState::NoDownLoad, const std::string& extraObjects = "");
  ProbeBookItem& item() { return *item_; }
  AssetBundle_Manager& manager() { return *manager_; }
  eng::Button& downButton() { return *down_; }
  eng::Slider& bar() { return *bar_; }
  eng::GameObject& trash() { return *item_->trash; }
  // The item's download button pressed for the book at the index (from 0).
  void Check(int index = 0);

  // What the shelf does to open book N in the container scene.
  void OpenBook(int bookNumber);
  // The book object the container scene placed, or null.
  eng::GameObject* PlacedBook();

  // Steps until the condition holds; false after the frame limit.
  bool StepUntil(const std::function<bool()>& condition, int frameLimit = 600);

  // "[VerSion]" with "Ver" (none when version < 0) and "[AssetBundleInfo]" with the names.
  static std::string Info(int version, const std::vector<std::string>& names);
  std::string BookFolder(int bookNumber) const;
  static std::string ReadFile(const std::string& path);
  static void WriteFile(const std::string& path, const std::string& bytes);
  // Files below the persistent folder, relative and sorted, the preference store and the lock
  // left out.
  std::vector<std::string> PersistentFiles() const;

  FaultService service_;
  eng::Ref<ProbeBookItem> item_;
  eng::Ref<AssetBundle_Manager> manager_;
  eng::Ref<eng::Button> down_;
  eng::Ref<eng::Slider> bar_;
};

}  // namespace testing_support
