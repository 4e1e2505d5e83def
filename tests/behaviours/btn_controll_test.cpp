// The early book button: shown by the substitute data, and a content check without a shelf item.
#include "behaviours/Btn_Controll.h"

#include <gtest/gtest.h>

#include "content/content_fixture.h"

using testing_support::ContentTest;

namespace {

// Builds the scene as JSON text by joining strings. The downloaded argument is pasted in unquoted,
// so it must itself be a valid JSON array. With withData false the whole DATACONTROLL object goes,
// together with its trailing comma, so the list still parses.
std::string Scene(const std::string& buttonName, const std::string& downloaded, bool withData = true) {
  std::string data =
      withData
          ? R"({"name": "Data", "tag": "DATACONTROLL", "components": [{"type": "Data_Controll", "fields":
      {"bookDownLoad": )" +
                downloaded +
                R"(, "bookVersion": [0,0,0,0,0,0,0,0,0,0], "bundleWebPath": ["","","","","","","","","",""]}}]},)"
          : "";
  // The slider starts active and at 0.5, so a later check for 0 and hidden passes only if the
  // button's own code changed it.
  return "[" + data + R"(
    {"name": "Manager", "tag": "AssetBundle_Manager", "components": [{"type": "AssetBundle_Manager"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": ")" +
         buttonName + R"(", "components": [{"type": "Btn_Controll"}], "children": [
        {"name": "Dim_Btn", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "DownLoad_Slider", "components": [{"type": "Image"}, {"type": "Slider", "fields": {"value": 0.5}}]}]}]}])";
}

// Ten flags, one per book, counted from 0: the true in kThird is index 2, which is the book of
// "Btn_03".
const std::string kNone = "[false,false,false,false,false,false,false,false,false,false]";
const std::string kThird = "[false,false,true,false,false,false,false,false,false,false]";

class BtnControllTest : public ContentTest {
 protected:
  // Looks the component up anew on every call, so it follows a scene reload. The name must match
  // the one given to Scene.
  Btn_Controll& button(const std::string& name = "Btn_03") {
    return *Obj("Canvas/" + name).GetComponent<Btn_Controll>();
  }
};

TEST_F(BtnControllTest, TheNameGivesTheBookAndTheDataWhetherItsButtonShows) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  struct Case {
    const char* name;
    std::string downloaded;
    int index;
    bool shown;
  };
  // The index is the number in the name less one: "Btn_03" gives 2. "Btn_10_old" gives 9, so two
  // digits are read and the text after them is ignored.
  const Case cases[] = {
      {"Btn_03", kNone, 2, true},
      {"Btn_03", kThird, 2, false},
      {"Btn_10_old", kNone, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + c.downloaded);
    LoadSceneText(Scene(c.name, c.downloaded));
    Btn_Controll& b = button(c.name);
    EXPECT_EQ(b.bookIndex, c.index);
    EXPECT_EQ(b.downLoadSlider->value(), 0);
    EXPECT_FALSE(b.downLoadSlider->gameObject().activeSelf());
    // The index and the slider are checked before any frame has run, so loading alone must set
    // them. Whether the button shows is checked only after this frame.
    Step();
    EXPECT_EQ(b.dimBtn->gameObject().activeSelf(), c.shown);
  }
  EXPECT_FALSE(HasEvent("^error"));
}

TEST_F(BtnControllTest, APressDownloadsTheBookWithNoShelfItem) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The address uses the book number, 3, while the data lists below use the index, 2. The version
  // given here, 2, is the one expected in bookVersionList afterwards.
  service_.Set("/books/b3/AssetBundleInfo.txt", {200, Info(2, {"a.bundle"})});
  service_.Set("/books/b3/a.bundle", {200, "AAAA"});
  LoadSceneText(Scene("Btn_03", kNone));
  Step();
  size_t mark = Mark();
  button().BtnClick();
  // No frame has run since the press, so BtnClick itself must block a second press before it
  // returns.
  EXPECT_FALSE(button().dimBtn->interactable);
  ASSERT_TRUE(RunUntil("log 모든 에셋번들 다운로드 완료", 5));
  Step(2);
  EXPECT_EQ(ReadFile(BookFolder(3) + "/a.bundle"), "AAAA");
  EXPECT_EQ(dm().bookVersionList[2], 2);
  EXPECT_EQ(dm().bookDownLoadList[2], 1);
  EXPECT_TRUE(button().dimBtn->interactable);
  EXPECT_TRUE(button().dimBtn->gameObject().activeSelf());
  EXPECT_FALSE(button().downLoadSlider->gameObject().activeSelf());
  EXPECT_FALSE(HasEvent("^error", mark));
  // A failure puts the button back too, with no item to restore.
  service_.Set("/books/b3/AssetBundleInfo.txt", {404, "gone"});
  // A new mark keeps the first download's events out of the last check. The failure is expected as
  // a plain log line, not as an error event.
  mark = Mark();
  button().BtnClick();
  ASSERT_TRUE(RunUntil("log Error :다운로드 오류 : ", 5));
  EXPECT_TRUE(button().dimBtn->interactable);
  EXPECT_FALSE(HasEvent("^error", mark));
}

TEST_F(BtnControllTest, MissingPiecesEndTheirStepOnly) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  struct Case {
    const char* name;
    std::string scene;
    const char* error;
  };
  // The three cases fail at different points: the first two in Awake, the last in Start. "Btn_11"
  // parses well and gives index 10, but the ten-entry lists end at index 9.
  const Case cases[] = {
      {"no number in the name", Scene("Button", kNone),
       "^error Btn_Controll.Awake: no book number in the name Button$"},
      {"no substitute data", Scene("Btn_01", kNone, false),
       "^error Btn_Controll.Awake: missing object: object tagged 'DATACONTROLL'$"},
      {"a book past the data", Scene("Btn_11", kNone), "^error Btn_Controll.Start: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Marked per case, so an error left by an earlier case cannot satisfy this one.
    size_t mark = Mark();
    LoadSceneText(c.scene);
    Step(2);
    EXPECT_TRUE(HasEvent(c.error, mark)) << testing::PrintToString(EventsOf({"error"}, mark));
  }
}

}  // namespace
