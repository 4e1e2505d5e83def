// A clip that plays one pass of "play_1" when a "COLLECT" collider is touched.
#include "behaviours/Gaf_Controll.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

// 12 frames a second: "play_1" is 8 frames, two thirds of a second. The girl is tagged
// "COLLECT" and stands at the screen's centre; the tree at (4, 0) is not.
const char* kScene = R"({
  "animations": [{"name": "girl", "frameRate": 12,
                  "frames": ["g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9", "g10", "g11", "g12"],
                  "sequences": [{"name": "idle_1", "start": 1, "end": 4}, {"name": "play_1", "start": 5, "end": 12}]}],
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "fields": {"orthographicSize": 4}}]},
    {"name": "Girl", "tag": "COLLECT", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D", "fields": {"size": [2, 3]}},
      {"type": "FrameAnimationPlayer", "fields": {"animation": "girl"}}, {"type": "Gaf_Controll"}]},
    {"name": "Tree", "transform": {"position": [4, 0, 0]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 3]}}]}
  ]})";

class GafControllTest : public EngineTest {
 protected:
  void SetUp() override {
    engine().trace().SetLogEnabled(true);
    engine().LoadSceneFromPrefab("ClipTouch", PrefabText(kScene));
    Step();
  }
  eng::FrameAnimationPlayer& clip() { return *Obj("Girl").GetComponent<eng::FrameAnimationPlayer>(); }
  void Touch(eng::Vec2 screen) {
    engine().system<eng::InputSystem>().Tap(screen);
    Step(2);
  }
  static constexpr float kGirlX = 640, kTreeX = 640 + 4 * 90;
};

TEST_F(GafControllTest, StartsIdleAndLogsTheSequences) {
  EXPECT_EQ(clip().sequence, "idle_1");
  EXPECT_TRUE(clip().isPlaying());
  auto logs = EventsOf({"log"});
  EXPECT_EQ(logs, (std::vector<std::string>{"log 2", "log Start frame: 1", "log End frame: 4",
                                            "log Start frame: 5", "log End frame: 12"}));
}

TEST_F(GafControllTest, ATouchPlaysOnePassThenIdlesAgain) {
  size_t mark = Mark();
  Touch({kGirlX, 360});
  EXPECT_EQ(clip().sequence, "play_1");
  EXPECT_EQ(EventsOf({"log"}, mark), (std::vector<std::string>{"log idle_1", "log click"}));
  // A second touch during the pass is logged and changes nothing.
  mark = Mark();
  Touch({kGirlX, 360});
  EXPECT_EQ(EventsOf({"log"}, mark), (std::vector<std::string>{"log play_1"}));
  RunFor(0.7);
  EXPECT_EQ(clip().sequence, "idle_1");
  EXPECT_TRUE(clip().isPlaying());
  // The idle loop wraps on its own: it stays idle.
  RunFor(1);
  EXPECT_EQ(clip().sequence, "idle_1");
}

TEST_F(GafControllTest, OnlyACollectColliderCounts) {
  size_t mark = Mark();
  Touch({kTreeX, 360});
  Touch({200, 650});  // nothing there
  EXPECT_EQ(clip().sequence, "idle_1");
  EXPECT_TRUE(EventsOf({"log"}, mark).empty());
}

TEST_F(GafControllTest, OnceDestroyedItNoLongerEndsThePass) {
  eng::Destroy(Obj("Girl").GetComponent<Gaf_Controll>());
  Step();
  clip().SetSequence("play_1", true);
  RunFor(1);
  EXPECT_EQ(clip().sequence, "play_1");
  EXPECT_FALSE(HasEvent("^error"));
}

}  // namespace
