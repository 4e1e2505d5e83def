// The test components: the saved book-use array, the scrolling background, the cover, the shuffle
// and the held-back scene load.
#include "behaviours/ZZZ.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_fixture.h"
#include "platform/services/json.h"
#include "support/fixture.h"

using testing_support::AppTest;
using testing_support::EngineTest;

namespace {

// The first LoadData runs before the test has saved anything and logs an empty text, which the
// trace shows as a bare "log". The second joins the ten saved values without separators: {1, 0, 1,
// 1, ...} gives "1011000001".
TEST_F(EngineTest, ZZZLogsTheSavedBookUseValuesOneAfterAnother) {
  engine().trace().SetLogEnabled(true);
  LoadSceneText(R"([{"name": "Z", "components": [{"type": "ZZZ"}]}])");
  auto& z = *Obj("Z").GetComponent<ZZZ>();
  z.LoadData();
  eng::SaveHelper::SaveIntArray("bookUse", {1, 0, 1, 1, 0, 0, 0, 0, 0, 1});
  z.LoadData();
  EXPECT_EQ(EventsOf({"log"}), (std::vector<std::string>{"log", "log 1011000001"}));
}

class ZZZBGTest : public EngineTest {
 protected:
  void SetUp() override {
    LoadSceneText(
        R"([{"name": "BG", "components": [{"type": "ZZZBG", "fields": {"bg_backward": {"ref": "BG/Back"},
                        "bg_foward": {"ref": "BG/Front"}, "backward_speed": 4, "foward_speed": 2}}],
                      "children": [{"name": "Back", "transform": {"position": [100, 5]}},
                                   {"name": "Front", "transform": {"position": [50, 7]}}]}])");
    bg = Obj("BG").GetComponent<ZZZBG>().get();
  }
  float X(const char* layer) { return Obj(std::string("BG/") + layer).transform().localPosition.x; }
  ZZZBG* bg = nullptr;
};

// The speeds are seconds for one pass, so a larger number means a slower layer. Back goes from 100
// to -100 in 4 s and Front from 50 to -50 in 2 s, which makes 50 units a second for both. The
// tolerance of 1 is thus 0.02 s of movement.
TEST_F(ZZZBGTest, LayersScrollToTheNegativeOfTheirXAndStartOver) {
  bg->Play_BG();
  RunFor(1);
  EXPECT_NEAR(X("Back"), 100 - 200 * 0.25f, 1);  // a quarter of its 4 s
  EXPECT_NEAR(X("Front"), 50 - 100 * 0.5f, 1);   // half of its 2 s
  RunFor(1.5);
  // At 2.5 s Front has finished one pass of 2 s and is 0.5 s into the next, so it stands near 25.
  EXPECT_NEAR(X("Front"), 50 - 100 * 0.25f, 1.5);  // on its second pass
}

// Pause_BG is a toggle: the first call holds both layers, the second lets them go on from where
// they stood.
TEST_F(ZZZBGTest, PauseHoldsBothAndResumesThemAndStopPutsThemBack) {
  bg->Play_BG();
  RunFor(0.5);
  bg->Pause_BG();
  const float back = X("Back"), front = X("Front");
  RunFor(1);
  EXPECT_EQ(X("Back"), back);
  EXPECT_EQ(X("Front"), front);
  EXPECT_NE(bg->ShowState().find(", paused"), std::string::npos);
  bg->Pause_BG();
  RunFor(0.5);
  // Front has played about 1 s of its 2 s pass by now, so it has not jumped back to its start and
  // a smaller x does prove movement.
  EXPECT_LT(X("Front"), front);
  bg->Stop_BG();
  RunFor(0.5);
  // Stop_BG uses fixed places, x 1160 and x 540 with y 0, and not the places the scene gave the
  // layers (100, 5 and 50, 7).
  EXPECT_EQ(Obj("BG/Back").transform().localPosition, eng::Vec3(1160, 0, 0));
  EXPECT_EQ(Obj("BG/Front").transform().localPosition, eng::Vec3(540, 0, 0));
  EXPECT_EQ(bg->ShowState(), "backward x 1160.00, forward x 540.00");
}

TEST_F(EngineTest, ShuffleListKeepsTheEntriesAndOneEntryStays) {
  LoadSceneText(R"([{"name": "T", "components": [{"type": "ZZZTEST"}]}])");
  auto& t = *Obj("T").GetComponent<ZZZTEST>();
  std::vector<int> one{7};
  // Comparing addresses shows that the list is shuffled in place and that the caller's own list is
  // returned.
  EXPECT_EQ(&t.ShuffleList(one), &one);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> none;
  EXPECT_TRUE(t.ShuffleList(none).empty());
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  bool moved = false;
  // A single shuffle may leave the order as it was by chance, so one changed order in five rounds
  // is enough. Each round shuffles the result of the round before.
  for (int round = 0; round < 5; ++round) {
    t.ShuffleList(list);
    moved = moved || list != std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  }
  EXPECT_TRUE(moved);
}

class ZZZTESTAppTest : public AppTest {
 protected:
  void SetUp() override {
    Launch(eng::RuntimePlatform::Android, false);
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
    LoadSceneText(R"([{"name": "T", "components": [{"type": "ZZZTEST"}]}])", "Tests");
  }
  // Looked up at each call, because a test may load the scene again and replace the component.
  ZZZTEST& test() { return *Obj("T").GetComponent<ZZZTEST>(); }
};

// The flag is read on both sides of the limit, at 4.9 s and at 5.1 s.
TEST_F(ZZZTESTAppTest, SetDupgeShowsTheCoverForFiveSeconds) {
  size_t mark = Mark();
  test().SetDupge();
  EXPECT_TRUE(DataManager::isDupge);
  RunFor(4.9);
  EXPECT_TRUE(DataManager::isDupge);
  RunFor(0.2);
  EXPECT_FALSE(DataManager::isDupge);
  EXPECT_EQ(EventsOf({"log"}, mark),
            (std::vector<std::string>{"log dddd", "log 덥개: True", "log 덥개: False"}));
}

TEST_F(ZZZTESTAppTest, LoadHoldsTheSceneUntilItIsReady) {
  size_t mark = Mark();
  test().StartLoad("qv_b_eng_Main");
  // The end anchor keeps a scene whose name merely starts the same way from ending the wait.
  ASSERT_TRUE(RunUntil("^[0-9.]+ scene qv_b_eng_Main$", 2));
  // Started between frames, the load moves on only at the end of the next one.
  EXPECT_EQ(
      EventsOf({"log"}, mark),
      (std::vector<std::string>{"log about to qv_b_eng_Main load!", "log loading 0.00", "log loading 0.00",
                                "log loading 0.30", "log loading 0.60", "log qv_b_eng_Main loaded!!"}));
  // A scene the build does not hold ends the step.
  LoadSceneText(R"([{"name": "T", "components": [{"type": "ZZZTEST"}]}])", "Tests");
  mark = Mark();
  test().StartLoad("qv_b_eng_Nowhere");
  // No frame has run since StartLoad, so the error has to come from within the call itself.
  EXPECT_TRUE(HasEvent("^error .*the scene qv_b_eng_Nowhere in the build", mark));
}

// The run of 6 s outlasts the five seconds of the cover, and errors are collected too, so the
// single line shows that nothing follows later.
TEST_F(EngineTest, SetDupgeWithoutTheAppStateObjectOnlyLogs) {
  engine().trace().SetLogEnabled(true);
  LoadSceneText(R"([{"name": "T", "components": [{"type": "ZZZTEST"}]}])");
  Obj("T").GetComponent<ZZZTEST>()->SetDupge();
  RunFor(6);
  EXPECT_EQ(EventsOf({"log", "error"}), (std::vector<std::string>{"log dddd"}));
}

}  // namespace
