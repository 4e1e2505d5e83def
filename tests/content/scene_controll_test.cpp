// The container scene: opening a downloaded book from its folder, and the way back to the shelf
// when the book cannot be opened.
#include "content/Scene_Controll.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "content/IniFile.h"
#include "content/content_fixture.h"
#include "platform/assets/bundle.h"
#include "menus/BookState_Controller.h"
#include "platform/services/json.h"

using testing_support::ContentTest;
namespace fs = std::filesystem;

namespace {

class SceneControllTest : public ContentTest {
 protected:
  // A bundle holding the named objects, each a plain object with one child.
  static std::string Bundle(const std::vector<std::string>& objects) {
    std::string s = R"({"format": 1, "name": "test", "objects": [)";
    for (size_t i = 0; i < objects.size(); ++i)
      s += std::string(i ? "," : "") + R"({"name": ")" + objects[i] +
           R"(", "transform": {"position": [5, 6, 7],
               "scale": [2, 2, 2]}, "children": [{"name": "Page"}]})";
    return s + "]}";
  }
  // The book's folder as the download leaves it.
  void Downloaded(int book, const std::vector<std::string>& listed, const std::string& bundleText) {
    std::string folder = BookFolder(book);
    std::string own = "qv_b_eng_sub1_book" + folder.substr(folder.size() - 2) + ".bundle";
    WriteFile(folder + "/AssetBundleInfo.txt", Info(1, listed));
    for (auto& name : listed)
      if (name != own) WriteFile(folder + "/" + name, "extra");
    WriteFile(folder + "/" + own, bundleText);
  }
  // The book as the shelf knows it: enabled, downloaded at version 2, saved to disk.
  void Saved(int book) {
    const size_t i = static_cast<size_t>(book - 1);
    dm().bookUseList[i] = 1;
    dm().bookDownLoadList[i] = 1;
    dm().bookVersionList[i] = 2;
    eng::SaveHelper::SaveIntArray("bookDownLoad", dm().bookDownLoadList);
    eng::SaveHelper::SaveIntArray("bookVersion", dm().bookVersionList);
    eng::PlayerPrefs::Save();
  }
  // Back on the shelf through the loading scene, the book offered for download again: its flag
  // and version cleared in memory and on disk, its item showing NoDownLoad.
  void ExpectBackAtTheShelf(int book, size_t mark) {
    ASSERT_TRUE(RunUntil("scene qv_b_eng_sub1_Menu", 5));
    EXPECT_EQ(EventsOf({"scene"}, mark),
              (std::vector<std::string>{"scene qv_b_eng_Contaner", "scene qv_b_eng_Loading",
                                        "scene qv_b_eng_sub1_Menu"}));
    const size_t i = static_cast<size_t>(book - 1);
    EXPECT_EQ(dm().bookDownLoadList[i], 0);
    EXPECT_EQ(dm().bookVersionList[i], 0);
    auto onDisk = nlohmann::json::parse(ReadFile(dir_.path() + "/prefs.json"));
    EXPECT_EQ(onDisk.value("bookDownLoad", ""), "[0,0,0,0,0,0,0,0,0,0]");
    EXPECT_EQ(onDisk.value("bookVersion", ""), "[0,0,0,0,0,0,0,0,0,0]");
    ASSERT_TRUE(RunUntil(" log Na$", 1));
    char item[64];
    std::snprintf(item, sizeof item, "Canvas/ScrollView/ContentAnchor/Train/Book_%02d", book);
    EXPECT_EQ(Obj(item).GetComponent<BookState_Controller>()->GetBookState(), BookItemState::NoDownLoad);
  }
};

TEST_F(SceneControllTest, OpensBookSevenFromItsFolderAndTakesTheCoverOff) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Downloaded(7, {"qv_b_eng_sub1_book07.bundle", "qv_b_eng_sub1_book07_sounds.bundle"},
             Bundle({"qv_b_eng_sub1_book01", "qv_b_eng_sub1_book07"}));
  size_t mark = Mark();
  OpenBook(7);
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Contaner", 5));
  eng::Ref<eng::Slider> bar = eng::FindObjectOfType<Scene_Controll>()->Slider;
  // In before its first frame: the bar at 0, the load begun, the cover still on.
  EXPECT_FLOAT_EQ(bar->value(), 0.f);
  EXPECT_TRUE(DataManager::isDupge);
  std::vector<float> atFrameEnds;
  while (DataManager::isDupge && atFrameEnds.size() < 30) {
    Step();
    atFrameEnds.push_back(bar->value());
  }
  ASSERT_FALSE(DataManager::isDupge);
  // The bar follows the object load at each end of frame, then stays where it was.
  ASSERT_GE(atFrameEnds.size(), 3u);
  EXPECT_EQ(std::vector<float>(atFrameEnds.begin(), atFrameEnds.begin() + 3),
            (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_TRUE(HasEvent("^log iniPath : Data/07/AssetBundleInfo.txt$", mark));
  for (const char* line : {"^log Asset:0$", "^log Asset:0.25$", "^log Asset:0.5$", "^log Asset:0.75$"})
    EXPECT_TRUE(HasEvent(line, mark)) << line;

  eng::GameObject* book = PlacedBook();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->name, "qv_b_eng_sub1_book07");
  EXPECT_EQ(book->transform().position(), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(book->transform().localScale, (eng::Vec3{1, 1, 1}));
  EXPECT_TRUE(book->transform().Find("Page"));
  EXPECT_FALSE(eng::GameObject::Find("LoadingCam"));
  EXPECT_EQ(eng::FindObjectOfType<Scene_Controll>()->currentGameObject.get(), book);
}

TEST_F(SceneControllTest, AMissingFolderFileOrListedBundleGoesBackToTheShelfToDownloadAgain) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
  };
  const std::string own = "qv_b_eng_sub1_book07.bundle";
  const std::string bundle = Bundle({"qv_b_eng_sub1_book07"});
  const Case cases[] = {
      {"no folder", [] {}},
      {"no info file", [&] { WriteFile(BookFolder(7) + "/" + own, bundle); }},
      {"a listed file missing",
       [&] {
         Downloaded(7, {own}, bundle);
         WriteFile(BookFolder(7) + "/AssetBundleInfo.txt", Info(1, {own, "pages.bundle"}));
       }},
      // The info file may name files outside the folder that happen to exist.
      {"a listed name outside the folder",
       [&] {
         Downloaded(7, {own}, bundle);
         WriteFile(BookFolder(7) + "/AssetBundleInfo.txt", Info(1, {own, "../07/" + own}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Launch());
    Saved(7);
    c.prepare();
    size_t mark = Mark();
    OpenBook(7);
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Contaner", 5));
    // Not on a phone: no popup, its confirm at once.
    ASSERT_NO_FATAL_FAILURE(ExpectBackAtTheShelf(7, mark));
    EXPECT_FALSE(HasEvent("^log Asset:", mark));
    EXPECT_FALSE(HasEvent("^popup ", mark));
    if (std::string(c.name).rfind("a listed", 0) == 0) {
      EXPECT_TRUE(HasEvent("^log 경로 체크 실패 : " + BookFolder(7) + "$", mark));
    }
  }
}

TEST_F(SceneControllTest, ABundleThatCannotBeLoadedIsReportedAndOfferedForDownloadAgain) {
  struct Case {
    const char* name;
    std::string text;
    const char* logged;
  };
  std::string deep =
      R"({"format": 1, "objects": [)" + std::string(20000, '[') + std::string(20000, ']') + "]}";
  const Case cases[] = {
      {"truncated", Bundle({"qv_b_eng_sub1_book01"}).substr(0, 40), "^log Failed to load AssetBundle!$"},
      {"empty", "", "^log Failed to load AssetBundle!$"},
      {"foreign", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "^log Failed to load AssetBundle!$"},
      {"nested 20,000 deep", deep, "^log Failed to load AssetBundle!$"},
      {"without the book object", Bundle({"qv_b_eng_sub1_book02"}),
       "^error .*holds no object 'qv_b_eng_sub1_book01'"},
      {"a component this app does not know",
       R"({"format": 1, "objects": [{"name": "qv_b_eng_sub1_book01", "components": [{"type": "Nope"}]}]})",
       "^error Scene_Controll.LoadAssetBundle: .*unknown component type 'Nope'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Launch(eng::RuntimePlatform::Android));
    Saved(1);
    Downloaded(1, {"qv_b_eng_sub1_book01.bundle"}, c.text);
    size_t mark = Mark();
    OpenBook(1);
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Contaner", 5));
    ASSERT_TRUE(RunUntil(" popup ", 2));
    EXPECT_TRUE(HasEvent(c.logged, mark));
    EXPECT_EQ(
        EventsOf({"popup"}, mark),
        std::vector<std::string>{"popup 핌보 영어|책을 열 수 없습니다.\\n다시 다운로드하여 주십시요.|확인"});
    // Until the child answers, the cover stays on and nothing is placed or forgotten.
    Step(30);
    EXPECT_TRUE(DataManager::isDupge);
    EXPECT_EQ(PlacedBook(), nullptr);
    EXPECT_EQ(dm().bookDownLoadList[0], 1);
    ASSERT_TRUE(services().AnswerPopup("확인"));
    ASSERT_NO_FATAL_FAILURE(ExpectBackAtTheShelf(1, mark));
  }
}

TEST_F(SceneControllTest, AFileOfTheBookPastItsCapOrNotARegularFileIsADamagedCopy) {
  const std::string own = "qv_b_eng_sub1_book01.bundle";
  const std::string bundle = Bundle({"qv_b_eng_sub1_book01"});
  testing_support::TempDir outside;
  WriteFile(outside.path() + "/" + own, bundle);
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"the bundle past its cap",
       [&] { fs::resize_file(BookFolder(1) + "/" + own, eng::AssetBundle::kMaxFileBytes + 1); }},
      {"the info file past its cap",
       [&] { fs::resize_file(BookFolder(1) + "/AssetBundleInfo.txt", IniFile::kMaxFileBytes + 1); }},
      {"the bundle a link to a whole one elsewhere",
       [&] {
         fs::remove(BookFolder(1) + "/" + own);
         fs::create_symlink(outside.path() + "/" + own, BookFolder(1) + "/" + own);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Launch(eng::RuntimePlatform::Android));
    Saved(1);
    Downloaded(1, {own}, bundle);
    c.spoil();
    size_t mark = Mark();
    OpenBook(1);
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Contaner", 5));
    Step(10);
    EXPECT_EQ(
        EventsOf({"popup"}, mark),
        std::vector<std::string>{"popup 핌보 영어|책을 열 수 없습니다.\\n다시 다운로드하여 주십시요.|확인"});
    EXPECT_EQ(PlacedBook(), nullptr);
    ASSERT_TRUE(services().AnswerPopup("확인"));
    ASSERT_NO_FATAL_FAILURE(ExpectBackAtTheShelf(1, mark));
  }
}

TEST_F(SceneControllTest, PlacingATemplateOfTheAppsResourcesReplacesTheBook) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Downloaded(1, {"qv_b_eng_sub1_book01.bundle"}, Bundle({"qv_b_eng_sub1_book01"}));
  OpenBook(1);
  ASSERT_TRUE(RunUntil("log 덥개: False", 5));
  eng::GameObject* first = PlacedBook();
  ASSERT_NE(first, nullptr);
  testing_support::TempDir resources;
  WriteFile(resources.path() + "/resources/qv_b_eng_01/Extra.json",
            R"({"format": 1, "objects": [{"name": "Extra"}]})");
  engine().settingsMutable().contentRoot = resources.path();
  DataManager::current->SetDupgePopupVisible(true);
  size_t mark = Mark();
  eng::FindObjectOfType<Scene_Controll>()->SetScene(std::string("Extra"));
  EXPECT_TRUE(HasEvent("^log 여기 탐!!!! Extra$", mark));
  EXPECT_FALSE(DataManager::isDupge);
  Step();
  ASSERT_NE(PlacedBook(), nullptr);
  EXPECT_EQ(PlacedBook()->name, "Extra");
  EXPECT_EQ(eng::GameObject::Find("Scene_Controll")->liveChildren().size(), 1u);
}

}  // namespace
