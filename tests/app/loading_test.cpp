/*
 * Checks scene changes made through the app-state object: the cover, the progress bar and the
 * order of the traced events. The tests start offline, wait for the intro and then request a
 * further change.
 */
#include <gtest/gtest.h>

#include "app/EnterLoadPage.h"
#include "app/app_fixture.h"

using testing_support::AppTest;

namespace {

TEST_F(AppTest, ChangeThroughTheLoadingSceneCoversFillsAndUncovers) {
  Launch(eng::RuntimePlatform::Android, false);
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  size_t mark = Mark();
  // The loading scene goes on to this name, so it is set before GoToLoad.
  dm().nextSceneName = "qv_b_eng_Intro";
  dm().GoToLoad("qv_b_eng_Loading");
  EXPECT_TRUE(DataManager::isDupge);
  EXPECT_TRUE(dm().DupgePopup->activeSelf());
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro", 5));
  EXPECT_FALSE(DataManager::isDupge);
  auto events = Events(mark);
  std::vector<std::string> kept;
  for (auto& e : events)
    if (e.rfind("scene", 0) == 0 || e.find("덥개") != std::string::npos || e.find("loaded!!") != std::string::npos ||
        e.find("Load End2") != std::string::npos)
      kept.push_back(e);
  // The cover goes on before the loading scene is entered and comes off before the target scene's
  // own event.
  EXPECT_EQ(kept, (std::vector<std::string>{"log 덥개: True", "log qv_b_eng_Loading loaded!!", "scene qv_b_eng_Loading",
                                            "log 덥개: False", "log Scene Load End2", "scene qv_b_eng_Intro"}));
  // The app-state object's loop waits whole frames and logs the progress below 0.9.
  EXPECT_TRUE(HasEvent("^log loading 0.00$", mark));
  EXPECT_TRUE(HasEvent("^log loading 0.60$", mark));
}

TEST_F(AppTest, TheBarIsFullForOneEndOfFrameBeforeTheCoverGoesOff) {
  Launch(eng::RuntimePlatform::Android, false);
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  dm().nextSceneName = "qv_b_eng_Intro";
  dm().GoToLoad("qv_b_eng_Loading");
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Loading", 5));
  // Held as a Ref, which turns empty when the bar goes away with its scene.
  eng::Ref<eng::Slider> bar = eng::FindObjectOfType<EnterLoadPage>()->Slider;
  std::vector<float> values;
  bool coverOffSeen = false;
  while (!coverOffSeen) {
    Step();
    coverOffSeen = !DataManager::isDupge;
    // The frame that takes the cover off also lets the target in, which takes the bar away.
    if (!coverOffSeen) values.push_back(bar->value());
  }
  EXPECT_FALSE(bar);
  // Two samples are needed to compare the last one, full, with the one before it, still below 1.
  ASSERT_GE(values.size(), 2u);
  EXPECT_FLOAT_EQ(values.back(), 1.f);
  EXPECT_LT(values[values.size() - 2], 1.f);
}

TEST_F(AppTest, InstantLoadLetsTheSceneInWithoutProgressLines) {
  auto s = settings_;
  Launch(eng::RuntimePlatform::Android, false);
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  // With zero load frames the coroutine gets as far as its "loaded!!" line inside StartCoroutine,
  // so no Step follows.
  engine().settingsMutable().sceneLoadFrames = 0;
  size_t mark = Mark();
  dm().StartCoroutine("Load", dm().Load("qv_b_eng_Intro"));
  EXPECT_FALSE(HasEvent("^log loading", mark));
  EXPECT_TRUE(HasEvent("^log qv_b_eng_Intro loaded!!$", mark));
}

TEST_F(AppTest, UnknownTargetLeavesTheCoverOn) {
  Launch(eng::RuntimePlatform::Android, false);
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  // No such scene exists: the load ends in an error and the cover stays on.
  dm().GoToLoad("qv_b_eng_Nowhere");
  Step(3);
  EXPECT_TRUE(DataManager::isDupge);
  EXPECT_TRUE(HasEvent("^error DataManager.Load: "));
}

}  // namespace
