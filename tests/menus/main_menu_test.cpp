// The main menu: the four buttons, the once-only scene change at the end of "play_1", the exit
// popup and the swaying decoration.
#include <gtest/gtest.h>

#include "menus/menu_fixture.h"
#include "menus/qv_b_eng_Main_ObjectManager.h"
#include "platform/ui/sprite_renderer.h"

using testing_support::MenuTest;

namespace {

// Opens the menu scene, presses its buttons and reads what follows from the event trace, the
// app-state object and the scene's own lists. A press starts with GoToMunje; the tests then run
// frames until a given trace line appears or a time is up. A mark taken just before the press
// keeps the lines of the opening out of the checks. OpenReady has to come before a press that is
// meant to work, because the menu ignores one made before its music has started.
class MainMenuTest : public MenuTest {
 protected:
  // Looked up on each call, since opening a scene again replaces the object and a kept reference
  // would belong to the earlier scene.
  qv_b_eng_Main_ObjectManager& menu() { return *eng::FindObjectOfType<qv_b_eng_Main_ObjectManager>(); }
  // Counts from 1 like the button numbers, so clip(4) reads element 3.
  eng::FrameAnimationPlayer& clip(int n) { return *menu().firstClip.at(static_cast<size_t>(n - 1)); }
  // The menu is idle once its music plays.
  void OpenReady(bool withApp = true) {
    if (withApp)
      OpenWithApp("qv_b_eng_Main");
    else
      OpenAlone("qv_b_eng_Main");
    // A failed ASSERT here leaves only this helper; the calling test still runs on. RunUntil sees
    // trace lines with their leading time, hence the number in the pattern, whereas HasEvent and
    // Count match from the event's name.
    ASSERT_TRUE(RunUntil("^[0-9.]+ sound.play main_bgm", 1));
  }
  // True when no button differs from the value asked for. AllButtons(false) is therefore not the
  // opposite of AllButtons(true): with one button on and three off, both are false.
  bool AllButtons(bool interactable) {
    for (auto& b : menu().btnList)
      if (b->interactable != interactable) return false;
    return true;
  }
};

TEST_F(MainMenuTest, EveryVisitClearsTheMenuReturnPositions) {
  Launch(eng::RuntimePlatform::Android, false);
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  // Raised only after the intro has loaded, so that the load of the main scene is what has to
  // clear them. No frame runs between that load and the checks, so the clearing must be done by
  // the time LoadScene returns.
  DataManager::isFirstSub1 = DataManager::isFirstSub2 = DataManager::isFirstSub3 = true;
  DataManager::sub2_Index = 3;
  eng::SceneManager::LoadScene("qv_b_eng_Main");
  EXPECT_FALSE(DataManager::isFirstSub1);
  EXPECT_FALSE(DataManager::isFirstSub2);
  EXPECT_FALSE(DataManager::isFirstSub3);
  EXPECT_EQ(DataManager::sub2_Index, 3) << "only the flags; the index waits for the next single video";
}

TEST_F(MainMenuTest, SoundsStartTheIdleMenu) {
  OpenWithApp("qv_b_eng_Main");
  EXPECT_TRUE(AllButtons(false)) << "the scene keeps the buttons off until the sounds start";
  ASSERT_TRUE(RunUntil("sound.play main_bgm", 1));
  EXPECT_TRUE(AllButtons(true));
  EXPECT_EQ(menu().selectNum, -1);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(clip(n).isPlaying());
    EXPECT_EQ(clip(n).sequence, "idle_1");
    EXPECT_FALSE(menu().popLightList[static_cast<size_t>(n - 1)]->activeSelf());
  }
  ASSERT_TRUE(menu().AudioCon()->BGMSndItem());
  EXPECT_EQ(menu().AudioCon()->BGMSndItem()->name, "main_bgm");
  EXPECT_TRUE(menu().AudioCon()->BGMSndItem()->loop);
}

TEST_F(MainMenuTest, EndOfAnIdlePassDoesNothing) {
  OpenReady();
  // Taken after the opening, whose own scene line would otherwise fail the checks below.
  size_t mark = Mark();
  RunFor(5);  // several passes of every character's "idle_1"
  EXPECT_FALSE(HasEvent("Load Scene", mark));
  EXPECT_FALSE(HasEvent("^scene ", mark));
  EXPECT_FALSE(menu().isIdle2);
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(clip(n).isPlaying()) << n;
}

// Each button: the click, the light, "play_1" with the hat, and at the end of its first pass
// the scene change with the fields the target screen reads.
TEST_F(MainMenuTest, EachButtonChangesSceneOnceAtTheEndOfPlay) {
  struct Case {
    int num;
    const char* next;
    bool clearsPlayAll;
  };
  // The second and third targets are crossed: button 2 leads to sub3 and button 3 to sub2.
  const Case cases[] = {{1, "qv_b_eng_sub1_Menu", false},
                        {2, "qv_b_eng_sub3_Menu", true},
                        {3, "qv_b_eng_sub2_Menu", true},
                        {4, "qv_b_eng_Video", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    OpenReady();
    // Both lists start as true and the video type as Song, so that a clearing, or a change to
    // Title, can be told from a value that was never touched.
    dm().isSongPlayList = dm().isChantPlayList = true;
    dm().currentVideoType = DataManager::VideoType::Song;
    size_t mark = Mark();
    menu().GoToMunje(c.num);
    EXPECT_TRUE(AllButtons(false));
    // Directly after the press only the click has sounded. The light and "play_1" are checked
    // after the NUM line, which comes later.
    EXPECT_EQ(EventsOf({"sound.play"}, mark), std::vector<std::string>{"sound.play BtnSnd 1.00 once"});
    ASSERT_TRUE(RunUntil("^[0-9.]+ log NUM: " + std::to_string(c.num) + "$", 0.5));
    EXPECT_TRUE(menu().popLightList[static_cast<size_t>(c.num - 1)]->activeSelf());
    EXPECT_EQ(clip(c.num).sequence, "play_1");
    // The first load goes to the loading scene; the button's real target waits in nextSceneName.
    ASSERT_TRUE(RunUntil("Load Scene: qv_b_eng_Loading", 2));
    EXPECT_EQ(dm().nextSceneName, c.next);
    // Buttons 2 and 3 have clearsPlayAll true and so expect false here; buttons 1 and 4 must leave
    // the true set above.
    EXPECT_EQ(dm().isSongPlayList, !c.clearsPlayAll);
    EXPECT_EQ(dm().isChantPlayList, !c.clearsPlayAll);
    if (c.num == 4) {
      EXPECT_EQ(dm().currentVideoType, DataManager::VideoType::Title);
      EXPECT_EQ(dm().videoUrl, "qv_b_eng_titleSong.mp4");
      EXPECT_EQ(dm().backSceneName, "qv_b_eng_Main");
    } else {
      EXPECT_EQ(dm().currentVideoType, DataManager::VideoType::Song) << "untouched";
    }
    EXPECT_TRUE(HasEvent("^sound.play HatClick 1.00 once$", mark));
    EXPECT_FALSE(clip(c.num).isPlaying()) << "stopped on its last frame";
    EXPECT_EQ(clip(c.num).currentFrame(), clip(c.num).frameCount());
  }
}

TEST_F(MainMenuTest, SecondPlayEndDuringTheChangeDoesNotChangeAgain) {
  OpenReady();
  size_t mark = Mark();
  menu().GoToMunje(3);
  ASSERT_TRUE(RunUntil("log NUM: 3", 0.5));
  // A second character ends its "play_1" a frame after the pressed one, while the change runs.
  clip(2).SetSequence("play_1", true);
  // Runs on past the loading scene to the target, so the second character's end falls inside the
  // stretch that is counted.
  ASSERT_TRUE(RunUntil("scene qv_b_eng_sub2_Menu", 5));
  EXPECT_EQ(Count("^log Load Scene: ", mark), 1);
  EXPECT_EQ(Count("^scene qv_b_eng_sub2_Menu$", mark), 1);
}

TEST_F(MainMenuTest, TitleSongUsesTheProjectPrefixForItsFileAndWayBack) {
  OpenReady();
  dm().projectFolder = "demo";
  menu().GoToMunje(4);
  ASSERT_TRUE(RunUntil("Load Scene: demo_Loading", 3));
  EXPECT_EQ(dm().videoUrl, "demo_titleSong.mp4");
  EXPECT_EQ(dm().backSceneName, "demo_Main");
  // The prefix reaches the loading scene, the video file and the way back, but the video scene
  // keeps its full name.
  EXPECT_EQ(dm().nextSceneName, "qv_b_eng_Video");
}

TEST_F(MainMenuTest, DeactivationDuringTheClickDropsThePress) {
  OpenReady();
  size_t mark = Mark();
  menu().GoToMunje(2);
  // Short enough to fall within the wait for the click, before the press has taken effect.
  RunFor(0.2);
  // Taken before the object is switched off, so the last check needn't find an inactive object.
  eng::Ref<qv_b_eng_Main_ObjectManager> kept = eng::FindObjectOfType<qv_b_eng_Main_ObjectManager>();
  kept->gameObject().SetActive(false);
  // Longer than the 0.5 s and 2 s that a whole press is allowed in the button test, so an action
  // that was merely late would still show up.
  RunFor(3);
  EXPECT_FALSE(HasEvent("NUM:", mark));
  EXPECT_FALSE(HasEvent("HatClick", mark));
  EXPECT_FALSE(HasEvent("Load Scene", mark));
  EXPECT_FALSE(kept->popLightList[1]->activeSelf());
}

TEST_F(MainMenuTest, PressBeforeTheClipsAreReadyIsIgnored) {
  OpenWithApp("qv_b_eng_Main");
  size_t mark = Mark();
  menu().GoToMunje(3);
  EXPECT_EQ(menu().selectNum, -1);
  ASSERT_TRUE(RunUntil("sound.play main_bgm", 1));
  RunFor(3);
  // Errors are listed too, so a press that failed instead of being ignored would be seen. The
  // music is the only sound, without a click.
  EXPECT_EQ(EventsOf({"error", "sound.play"}, mark),
            std::vector<std::string>{"sound.play main_bgm 1.00 loop"});
  EXPECT_TRUE(AllButtons(true));
}

TEST_F(MainMenuTest, PressOfAButtonThatIsNotThereChangesNothing) {
  OpenReady();
  size_t mark = Mark();
  // The nearest numbers outside 1 to 4, one on each side.
  for (int num : {0, 5}) {
    // As a button binding runs it: a failure ends the press with an error line.
    EXPECT_FALSE(engine().Guard("GoToMunje", [&] { menu().GoToMunje(num); })) << num;
  }
  EXPECT_EQ(Count("^error GoToMunje", mark), 2);
  // A failing press must not stop halfway: with the buttons off or selectNum changed, the menu
  // would stay blocked.
  EXPECT_TRUE(AllButtons(true));
  EXPECT_EQ(menu().selectNum, -1);
  RunFor(2);
  EXPECT_TRUE(EventsOf({"sound.play"}, mark).empty());
  EXPECT_FALSE(HasEvent("Load Scene", mark));
}

TEST_F(MainMenuTest, CloseButtonOpensTheExitPopup) {
  OpenReady();
  size_t mark = Mark();
  Tap("MainCanvas/CloseBtn");
  EXPECT_TRUE(DataManager::isBack);
  EXPECT_TRUE(dm().BackPopup->activeSelf());
  EXPECT_TRUE(EventsOf({"sound.play"}, mark).empty()) << "no click";

  OpenReady(false);
  menu().CloseBtn_Fn();  // without the app-state object: nothing, and no failure
  EXPECT_FALSE(HasEvent("^error "));
}

TEST_F(MainMenuTest, WithoutTheAppStateTheMenuLoadsItsTargetDirectly) {
  OpenReady(false);
  size_t mark = Mark();
  menu().GoToMunje(3);
  ASSERT_TRUE(RunUntil("scene qv_b_eng_sub2_Menu", 3));
  // The whole list is compared, so a loading scene on the way would fail the test.
  EXPECT_EQ(EventsOf({"scene"}, mark), std::vector<std::string>{"scene qv_b_eng_sub2_Menu"});
  EXPECT_TRUE(HasEvent("^log about to qv_b_eng_sub2_Menu load!$", mark));
  EXPECT_TRUE(HasEvent("^log qv_b_eng_sub2_Menu loaded!!$", mark));
}

TEST_F(MainMenuTest, DecorationSwaysItsSkewBackAndForth) {
  OpenReady();
  auto mat = eng::GameObject::Find("Cloud")->GetComponent<eng::SpriteRenderer>()->material;
  double start = engine().time();
  // Both start outside the range of the swing, so the first sample replaces them.
  float low = 1, high = -1;
  while (engine().time() < start + 4.5) {
    Step();
    float v = mat->GetFloat("_HorizontalSkew");
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // The first two checks ask that the swing comes within 0.001 of both ends, as a frame may miss
  // the exact peak. The last two forbid overshoot: a high of 0.0255 would pass here but fail
  // there.
  EXPECT_NEAR(high, 0.025f, 1e-3);
  EXPECT_NEAR(low, -0.025f, 1e-3);
  EXPECT_GE(low, -0.025f - 1e-6);
  EXPECT_LE(high, 0.025f + 1e-6);
}

}  // namespace
