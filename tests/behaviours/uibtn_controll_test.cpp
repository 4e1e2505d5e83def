// The shared home and back buttons: click, delay, and where back goes.
#include "behaviours/UIBtn_Controll.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_fixture.h"
#include "platform/ui/selectable.h"
#include "support/fixture.h"

using testing_support::AppTest;
using testing_support::EngineTest;

namespace {

// A click of 0.5 s; both buttons bound to one component, each passing itself.
const char* kScene = R"({
  "clips": [{"name": "BtnSnd", "samples": 500, "frequency": 1000}],
  "objects": [
    {"name": "Clips", "tag": "AudioList", "components": [{"type": "AudioList", "fields": {"audioClip": ["BtnSnd"]}}]},
    {"name": "ObjectManager", "tag": "ObjectManager", "components": [{"type": "Audio_Controller"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIBtn_Controll"}], "children": [
      {"name": "HomeBtn", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": "Canvas", "component": "UIBtn_Controll", "method": "HomeBtnClickFn", "arg": {"ref": "Canvas/HomeBtn"}}]}}]},
      {"name": "BackBtn", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": "Canvas", "component": "UIBtn_Controll", "method": "BackBtnClickFn", "arg": {"ref": "Canvas/BackBtn"}}]}}]}
    ]}
  ]})";

// Holds the button scene for two kinds of test: with the whole app running and with the bare
// engine. As the base is a template parameter, its members are reached through this-> or Base::,
// without which the compiler would not look for them there.
template <class Base>
class ButtonScene : public Base {
 protected:
  void LoadButtons() {
    // The text holds clips as well as objects, so it is loaded as a prefab and made into a scene.
    this->engine().LoadSceneFromPrefab("Buttons", Base::PrefabText(kScene));
    this->Step();
  }
  eng::Button& Btn(const std::string& name) {
    return *this->Obj("Canvas/" + name).template GetComponent<eng::Button>();
  }
  // Raises the button's event directly, without pointer input, so neither the layout nor the
  // button's interactable flag decides whether the handler runs.
  void Press(const std::string& name) { Btn(name).onClick.Invoke(); }
};

class UIBtnAppTest : public ButtonScene<AppTest> {
 protected:
  // Launches the app, waits for its intro and then swaps in the button scene. The scene names are
  // written last, so that nothing set during the launch is left in them. A failed ASSERT here ends
  // this helper but not the test that called it.
  void Start(const std::string& currentScene, const std::string& backScene = "") {
    Launch(eng::RuntimePlatform::Android, false);
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
    LoadButtons();
    // The back rule reads the current scene from nextSceneName, which is also where it writes its
    // target.
    dm().nextSceneName = currentScene;
    dm().backSceneName = backScene;
  }
  bool SceneChangeStarted(size_t mark) { return HasEvent("^log Load Scene: qv_b_eng_Loading$", mark); }
};

TEST_F(UIBtnAppTest, BackGoesByTheAreaOfTheCurrentSceneAfterTheClick) {
  struct Case {
    const char* current;
    const char* back;
    const char* next;  // empty: no scene change
    const char* lastPart;
  };
  // The area decides the target: a book or a menu under sub1 to sub3 goes to that area's menu, and
  // Video goes to the stored back scene. The others have no target. The last part is the text
  // after the final underscore, so "qv_b" gives "b".
  const Case cases[] = {
      {"qv_b_eng_sub1_book03", "", "qv_b_eng_sub1_Menu", "book03"},
      {"qv_b_eng_sub2_Menu", "", "qv_b_eng_sub2_Menu", "Menu"},
      {"qv_b_eng_sub3_Menu", "", "qv_b_eng_sub3_Menu", "Menu"},
      {"qv_b_eng_Video", "qv_b_eng_sub3_Menu", "qv_b_eng_sub3_Menu", "Video"},
      {"qv_b_eng_Main", "", "", "Main"},
      {"qv_b_eng_Contaner", "", "", "Contaner"},
      {"qv_b", "", "", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    Start(c.current, c.back);
    size_t mark = Mark();
    Press("BackBtn");
    EXPECT_FALSE(Btn("BackBtn").interactable);
    EXPECT_EQ(EventsOf({"sound.play"}, mark), std::vector<std::string>{"sound.play BtnSnd 1.00 once"});
    // The clip lasts 500 / 1000 = 0.5 s, so this check falls just before its end and the next, at
    // 0.55 s, just after it.
    RunFor(0.45);
    EXPECT_FALSE(SceneChangeStarted(mark)) << "the change waits for the click's length";
    RunFor(0.1);
    EXPECT_TRUE(HasEvent(std::string("^log sssss: ") + c.lastPart + "$", mark));
    if (*c.next) {
      EXPECT_TRUE(SceneChangeStarted(mark));
      EXPECT_EQ(dm().nextSceneName, c.next);
      EXPECT_TRUE(RunUntil("scene qv_b_eng_Loading", 1));
    } else {
      EXPECT_FALSE(SceneChangeStarted(mark));
      // Without a target the stored name must stay as it was, or the next press would start from a
      // wrong scene.
      EXPECT_EQ(dm().nextSceneName, c.current);
      EXPECT_FALSE(Btn("BackBtn").interactable) << "the pressed button stays off";
    }
  }
}

TEST_F(UIBtnAppTest, HomeGoesToTheMainMenuThroughTheLoadingScene) {
  Start("qv_b_eng_sub1_book01");
  size_t mark = Mark();
  Press("HomeBtn");
  RunFor(0.55);
  EXPECT_TRUE(HasEvent("^log Go Main$", mark));
  EXPECT_EQ(dm().nextSceneName, "qv_b_eng_Main");
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Main", 2));
  auto scenes = EventsOf({"scene"}, mark);
  // The exact list shows that the loading scene comes first and that no other scene is opened on
  // the way.
  EXPECT_EQ(scenes, (std::vector<std::string>{"scene qv_b_eng_Loading", "scene qv_b_eng_Main"}));
}

TEST_F(UIBtnAppTest, HomeThenBackWithinTheClickRunsOnlyBack) {
  Start("qv_b_eng_sub1_book03");
  size_t mark = Mark();
  Press("HomeBtn");
  RunFor(0.2);
  Press("BackBtn");
  // Home was pressed at 0 s and would act at 0.5 s; back was pressed at 0.2 s and acts at 0.7 s.
  // The time is now 0.6 s, so home's action would have shown if the second press had not replaced
  // it.
  RunFor(0.4);  // past the end of home's click
  EXPECT_FALSE(HasEvent("^log Go Main$", mark));
  EXPECT_FALSE(SceneChangeStarted(mark));
  RunFor(0.15);
  EXPECT_TRUE(SceneChangeStarted(mark));
  EXPECT_EQ(dm().nextSceneName, "qv_b_eng_sub1_Menu");
  EXPECT_FALSE(Btn("HomeBtn").interactable);
  EXPECT_FALSE(Btn("BackBtn").interactable);
  // Runs on well past both clicks, in case home's action was merely delayed.
  RunFor(1);
  EXPECT_FALSE(HasEvent("^log Go Main$", mark));
  // Two clicks; the shelf that opens then plays its own sounds.
  auto sounds = EventsOf({"sound.play"}, mark);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound.play BtnSnd 1.00 once"), 2);
}

TEST_F(UIBtnAppTest, SceneEndingBeforeTheClickEndsDropsTheAction) {
  Start("qv_b_eng_sub1_book03");
  size_t mark = Mark();
  Press("HomeBtn");
  RunFor(0.2);
  // The scene is replaced 0.2 s into the click, and the pending action goes with the component
  // that was waiting.
  LoadSceneText(R"([{"name": "Elsewhere"}])");
  RunFor(1);
  EXPECT_FALSE(HasEvent("^log Go Main$", mark));
  EXPECT_FALSE(SceneChangeStarted(mark));
  EXPECT_EQ(dm().nextSceneName, "qv_b_eng_sub1_book03");
}

// Runs the same scene on the bare engine, where no app state exists to hold scene names. Logging
// is turned on before the scene is loaded, since the tests compare log lines.
class UIBtnAloneTest : public ButtonScene<EngineTest> {
 protected:
  UIBtnAloneTest() {
    engine().trace().SetLogEnabled(true);
    LoadButtons();
  }
};

TEST_F(UIBtnAloneTest, WithoutAppStateTheButtonComesBackAfterTheClick) {
  for (const char* name : {"HomeBtn", "BackBtn"}) {
    SCOPED_TRACE(name);
    size_t mark = Mark();
    Press(name);
    EXPECT_FALSE(Btn(name).interactable);
    RunFor(0.45);
    EXPECT_FALSE(Btn(name).interactable);
    RunFor(0.1);
    // Unlike in the app, where the pressed button stays off, it can be used again here, as no
    // scene change follows.
    EXPECT_TRUE(Btn(name).interactable);
    std::vector<std::string> expected{"sound.play BtnSnd 1.00 once"};
    // Home logs before it looks for the app state, while back has no current scene name to split
    // and so logs nothing.
    if (std::string(name) == "HomeBtn") expected.push_back("log Go Main");
    EXPECT_EQ(EventsOf({"sound.play", "log", "scene"}, mark), expected);
  }
  // The rule alone logs the last part and stops.
  size_t mark = Mark();
  // In the app this name would lead to the sub1 menu; here the list of all events shows that
  // nothing follows the log line.
  Obj("Canvas").GetComponent<UIBtn_Controll>()->BackSceneFindFn("qv_b_eng_sub1_book02");
  EXPECT_EQ(Events(mark), std::vector<std::string>{"log sssss: book02"});
}

}  // namespace
