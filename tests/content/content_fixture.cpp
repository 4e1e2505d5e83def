/*
 * Runs the app for the content tests and gives them a small scene to start downloads from. Launch
 * empties the persistent folder and starts the app, OpenShelf loads the scene and keeps references
 * to its objects, and Check passes those references to the content check. They have to be called
 * in that order, since Check uses what OpenShelf stored and OpenShelf needs a running engine. The
 * remaining helpers step frames, open a book, and build, read, write and list the files that tests
 * compare.
 */
#include "content/content_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/registry.h"
#include "platform/services/files.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {
// The scene text in OpenShelf names this type and these two fields, so the strings here must match
// its JSON keys.
const auto kProbe = eng::Register<ProbeBookItem>("ProbeBookItem")
                        .Field("trash", &ProbeBookItem::trash)
                        .Field("currentBookState", &BookItemBase::currentBookState);
}  // namespace

void ContentTest::Launch(eng::RuntimePlatform platform) {
  // The old run ends first, so that it cannot write into the folder after it has been emptied.
  engine_.reset();
  for (auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
  service_.Reset();
  LaunchDemo(service_.url(), platform, false);
  // A failed ASSERT returns from this function only; a test that must stop too wraps the call in
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro", 5));
  services().SetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  for (int i = 0; i < 10; ++i)
    dm().subPath[static_cast<size_t>(i)] = "/books/b" + std::to_string(i + 1) + "/";
}

void ContentTest::OpenShelf(BookItemState itemState, const std::string& extraObjects) {
  std::string state = std::to_string(static_cast<int>(itemState));
  // The comma is added only when there are extra objects, since a JSON list cannot begin with one.
  LoadSceneText("[" + extraObjects + (extraObjects.empty() ? "" : ",") + R"(
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Item", "components": [{"type": "ProbeBookItem", "fields": {"trash": {"ref": "Canvas/Trash"},
                                       "currentBookState": )" +
                    state + R"(}}], "children": [
        {"name": "Bar", "active": false, "components": [{"type": "Image"}, {"type": "Slider"}]},
        {"name": "Down", "components": [{"type": "Image"}, {"type": "Button"}]}
      ]},
      {"name": "Trash", "components": [{"type": "Image"}]}
    ]},
    {"name": "ScrollView", "tag": "ScrollView"},
    {"name": "Manager", "tag": "AssetBundle_Manager", "components": [{"type": "AssetBundle_Manager"}]}
  ])",
                "Shelf");
  item_ = Obj("Canvas/Item").GetComponent<ProbeBookItem>();
  manager_ = Obj("Manager").GetComponent<AssetBundle_Manager>();
  down_ = Obj("Canvas/Item/Down").GetComponent<eng::Button>();
  // Bar is inactive in the scene, so it is reached by its path below the active Canvas and not
  // through Obj like the others.
  bar_ =
      eng::GameObject::Find("Canvas")->transform().Find("Item/Bar")->gameObject().GetComponent<eng::Slider>();
}

void ContentTest::Check(int index) {
  down_->interactable = false;  // as the item does before it hands the press on
  manager_->AssetBundle_Content_Checking(index, down_, bar_, item_);
}

void ContentTest::OpenBook(int bookNumber) {
  // Book 7 becomes "07" and book 10 stays "10". The part number and the next scene's name are set
  // before GoToLoad starts the change of scene.
  std::string number = (bookNumber < 10 ? "0" : "") + std::to_string(bookNumber);
  DataManager::partNum = bookNumber;
  dm().nextSceneName = "qv_b_eng_sub1_book" + number;
  dm().GoToLoad("qv_b_eng_Contaner");
}

eng::GameObject* ContentTest::PlacedBook() {
  auto root = eng::GameObject::Find("Scene_Controll");
  if (!root) return nullptr;
  auto children = root->liveChildren();
  return children.empty() ? nullptr : children.front();
}

bool ContentTest::StepUntil(const std::function<bool()>& condition, int frameLimit) {
  for (int i = 0; i < frameLimit; ++i) {
    if (condition()) return true;
    Step();
  }
  // The last step may be the one that fulfils the condition, so it is asked once more: a limit of
  // 600 allows 600 steps and 601 checks.
  return condition();
}

// Numbers the names from 0: version 2 with "a" and "b" gives Ver = 2, Bundle0 = a and Bundle1 = b.
// An empty list still writes the group's header.
std::string ContentTest::Info(int version, const std::vector<std::string>& names) {
  std::string s;
  if (version >= 0) s += "[VerSion]\nVer = " + std::to_string(version) + "\n";
  s += "[AssetBundleInfo]\n";
  for (size_t i = 0; i < names.size(); ++i) s += "Bundle" + std::to_string(i) + " = " + names[i] + "\n";
  return s;
}

std::string ContentTest::BookFolder(int bookNumber) const {
  return dir_.path() + "/Data/" + (bookNumber < 10 ? "0" : "") + std::to_string(bookNumber);
}

// A file that cannot be opened reads as "", just like an empty one; PersistentFiles tells the two
// apart.
std::string ContentTest::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void ContentTest::WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> ContentTest::PersistentFiles() const {
  std::vector<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(dir_.path())) {
    if (e.is_directory()) continue;
    std::string rel = fs::relative(e.path(), dir_.path()).generic_string();
    // The whole relative path is compared, so files with these names inside a subfolder are still
    // listed.
    if (rel != "prefs.json" && rel != eng::FolderLock::kFileName) out.push_back(rel);
  }
  // Directory iteration has no fixed order, so the sort is what lets tests compare with a literal
  // list.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace testing_support
