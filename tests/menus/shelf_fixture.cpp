/*
 * Brings the shelf scene to a known state and gives the tests short ways to reach its objects.
 * OpenShelf starts the app, fills the app-state object once the intro scene is up, and only then
 * loads the shelf, which takes its items' states from those lists. OpenShelfAlone loads a patched
 * scene document without that object. Both return once the trace shows the log line Na, so the
 * items are set by then. The accessors search the scene anew on each call, and the pointer helpers
 * run frames after their input.
 */
#include "menus/shelf_fixture.h"

#include <cstdio>
#include <stdexcept>

#include "platform/input/input.h"
#include "platform/input/targets.h"

namespace testing_support {

void ShelfTest::OpenShelf(const Open& open) {
  Launch(open.platform, false);
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  dm().bookUseList = open.use;
  dm().bookDownLoadList = open.downloaded;
  dm().bookVersionList = open.version;
  DataManager::isFirstSub1 = open.returning;
  DataManager::sub1_Index = open.sub1Index;
  // The network comes back only after the lists are in place, so the start itself ran offline even
  // for an online shelf.
  if (open.online) services().SetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  eng::SceneManager::LoadScene("qv_b_eng_sub1_Menu");
  ASSERT_TRUE(RunUntil(" log Na$", 1));
}

void ShelfTest::OpenShelfAlone(const std::function<void(eng::Json& document)>& patch) {
  // The settings are copied, so the changed content root applies to this restart and leaves the
  // fixture's own untouched.
  auto s = settings_;
  s.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
  Restart(s);
  engine().trace().SetLogEnabled(true);
  engine().LoadBuildList();
  const std::string file = s.contentRoot + "/scenes/qv_b_eng_sub1_Menu.json";
  eng::Json doc = eng::Prefab::FromFile(file)->document();
  if (patch) patch(doc);
  engine().LoadSceneFromPrefab("qv_b_eng_sub1_Menu", eng::Prefab::FromJson(doc, file));
  ASSERT_TRUE(RunUntil(" log Na$", 1));
}

eng::Json& ShelfTest::DataControllFields(eng::Json& document) {
  for (auto& o : document["objects"])
    if (o["name"] == "DATACONTROLL") return o["components"][0]["fields"];
  throw std::runtime_error("no DATACONTROLL in the shelf document");
}

// The slide lasts 3 s; the limit of 3.1 s leaves a little room for frames, and running out of it
// fails the test.
void ShelfTest::SlideIn() { ASSERT_TRUE(RunUntil(" log Complete Move scrollView$", 3.1)); }

qv_b_eng_sub1_Menu_ObjectManager& ShelfTest::Manager() {
  return *Obj("ObjectManager").GetComponent<qv_b_eng_sub1_Menu_ObjectManager>();
}
Sub1_Menu_ScrollRectSnap& ShelfTest::Snap() {
  return *Obj("Canvas/ScrollView").GetComponent<Sub1_Menu_ScrollRectSnap>();
}
eng::ScrollRect& ShelfTest::Scroll() { return *Obj("Canvas/ScrollView").GetComponent<eng::ScrollRect>(); }

BookState_Controller& ShelfTest::Item(int book) {
  char name[16];
  // Numbers are padded to two digits: book 7 is Book_07.
  std::snprintf(name, sizeof name, "/Book_%02d", book);
  return *Obj(std::string(kTrain) + name).GetComponent<BookState_Controller>();
}

eng::GameObject& ShelfTest::Trash() { return Obj("Canvas").transform().Find("Trash_Button")->gameObject(); }
eng::Transform& ShelfTest::Train() { return Obj(kTrain).transform(); }

std::string ShelfTest::BookFolder(int book) const {
  char name[8];
  std::snprintf(name, sizeof name, "%02d", book);
  return dir_.path() + "/Data/" + name;
}

void ShelfTest::Press(float x, float y) {
  engine().system<eng::InputSystem>().PressAt({x, y});
  Step();
}
void ShelfTest::MoveTo(float x, float y) {
  engine().system<eng::InputSystem>().MoveTo({x, y});
  Step();
}
void ShelfTest::Release() {
  engine().system<eng::InputSystem>().Release();
  Step();
}
void ShelfTest::TapAt(const eng::GameObject& g) {
  engine().system<eng::InputSystem>().Tap(eng::ScreenCenterOf(g));
  Step(2);
}

}  // namespace testing_support
