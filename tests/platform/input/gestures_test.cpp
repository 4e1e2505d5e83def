/*
 * Drives the touch gesture helpers and the selectable through the engine's queued input: each test
 * queues finger events, steps the engine so that they are delivered, then reads the result of that
 * frame. A pinch needs two delivered frames, one for the fingers to go down and one for the move
 * that is compared with it. Fingers still down would carry over from case to case, so the table of
 * pinches lifts them before the next one.
 */
#include "platform/input/gestures.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/scene_builder.h"
#include "support/fixture.h"

using namespace eng;
using namespace ui_test;
using testing_support::EngineTest;

namespace {

class GesturesTest : public EngineTest {
 protected:
  InputSystem& In() { return engine().system<InputSystem>(); }
};

TEST_F(GesturesTest, PinchComparesTheFingersSpreadWithTheFrameBefore) {
  // A UI panel over the lower left corner: fingers that begin there may be left out.
  LoadSceneText(
      Json::array({CanvasNode("Canvas", 0, Json::array({ImageNode("Panel", {-540, -260})}))}).dump());
  // How the fingers are read: the fingers' filter and the wheel.
  struct Read {
    bool ignoreGui = false;
    int required = 0;
    // Scroll amount of the frame and its weight: 2 at 0.1 changes the pinch by 0.2, to a ratio of
    // 0.8 and a scale of 1.2.
    float wheel = 0, sensitivity = 0;
  };
  struct Seen {
    size_t count;
    // Ratio is the old spread over the new and scale the new over the old: from 100 to 200 pixels
    // off the centre gives 0.5 and 2.
    float ratio, scale;
    Vec2 center;
  };
  struct Case {
    const char* name;
    std::vector<Vec2> from, to;  // fingers 0, 1, ...
    Read read;
    Seen seen;
  };
  // The corner pair goes from about 653.9 to 793.8 pixels apart, hence a ratio of 0.8238 and a
  // scale of 1.2139.
  const std::vector<Vec2> near{{500, 360}, {700, 360}}, far{{400, 360}, {800, 360}},
      cornerAndMiddle{{100, 100}, {700, 360}}, cornerAndMiddleApart{{50, 100}, {800, 360}};
  const Case cases[] = {
      {"apart", near, far, {}, {2, 0.5f, 2, {600, 360}}},
      {"together", far, near, {}, {2, 2, 0.5f, {600, 360}}},
      {"sideways", near, {{600, 460}, {800, 460}}, {}, {2, 1, 1, {700, 460}}},
      // Twice as far from their centre, which stays.
      {"three apart",
       {{500, 360}, {700, 360}, {600, 460}},
       {{400, 326.667f}, {800, 326.667f}, {600, 526.667f}},
       {},
       {3, 0.5f, 2, {600, 393.333f}}},
      {"one finger", {{500, 360}}, {{800, 360}}, {}, {1, 1, 1, {800, 360}}},
      {"wheel", {{500, 360}}, {{500, 360}}, {false, 0, 2, 0.1f}, {1, 0.8f, 1.2f, {500, 360}}},
      {"pinch wins over wheel", near, far, {false, 0, 2, 0.1f}, {2, 0.5f, 2, {600, 360}}},
      {"wheel without sensitivity", {}, {}, {false, 0, 3, 0}, {0, 1, 1, {0, 0}}},
      {"began over the UI, kept",
       cornerAndMiddle,
       cornerAndMiddleApart,
       {},
       {2, 0.8238f, 1.2139f, {425, 230}}},
      {"began over the UI, left out", cornerAndMiddle, cornerAndMiddleApart, {true}, {1, 1, 1, {800, 360}}},
      {"required count met", near, far, {false, 2}, {2, 0.5f, 2, {600, 360}}},
      {"required count missed", near, far, {false, 3}, {0, 1, 1, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < c.from.size(); ++i) In().TouchDown(static_cast<int>(i), c.from[i]);
    // The fingers must have a frame of their own before the move, or there would be no earlier
    // position to compare with.
    Step();
    for (size_t i = 0; i < c.to.size(); ++i) In().TouchMove(static_cast<int>(i), c.to[i]);
    In().Scroll(c.read.wheel);
    Step();
    auto fingers = TouchGestures::GetFingers(c.read.ignoreGui, c.read.required);
    ASSERT_EQ(fingers.size(), c.seen.count);
    EXPECT_NEAR(TouchGestures::GetPinchRatio(fingers, c.read.sensitivity), c.seen.ratio, 1e-3);
    EXPECT_NEAR(TouchGestures::GetPinchScale(fingers, c.read.sensitivity), c.seen.scale, 1e-3);
    Vec2 center = TouchGestures::GetScreenCenter(fingers);
    EXPECT_NEAR(center.x, c.seen.center.x, 1e-2);
    EXPECT_NEAR(center.y, c.seen.center.y, 1e-2);
    for (size_t i = 0; i < c.from.size(); ++i) In().TouchUp(static_cast<int>(i));
    // One frame delivers the lifts with the fingers still listed, the next drops them, so the
    // following case starts with none down.
    Step(2);
  }
}

TEST_F(GesturesTest, FingersThatLeaveAreNotCounted) {
  LoadSceneText("[]");
  In().TouchDown(0, {500, 360});
  In().TouchDown(1, {700, 360});
  Step();
  Vec2 at{900, 360};
  // The lift carries its own position, so the finger moves and ends in one event.
  In().TouchUp(1, &at);
  In().TouchMove(0, {400, 360});
  Step();
  // Finger 1 lifts as it moves: the frame's touches still list it, the gestures do not.
  EXPECT_EQ(In().touchCount(), 2);
  auto fingers = TouchGestures::GetFingers();
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_EQ(fingers[0].index, 0);
  // The position of the frame before, not the one just moved to.
  EXPECT_EQ(fingers[0].lastScreenPosition, Vec2(500, 360));
  EXPECT_EQ(TouchGestures::GetPinchScale(fingers), 1);
  In().TouchCancel(0);
  Step();
  EXPECT_TRUE(TouchGestures::GetFingers().empty());
}

TEST_F(GesturesTest, CameraLookupFallsBackToTheMainCameraAndKeepsIt) {
  LoadSceneText(R"([{"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                    {"name": "Other", "components": [{"type": "Camera"}]}])");
  Ref<Camera> field;
  EXPECT_EQ(TouchGestures::GetCamera(field).get(), Obj("Main").GetComponent<Camera>().get());
  EXPECT_EQ(field.get(), Obj("Main").GetComponent<Camera>().get());
  Ref<Camera> other = Obj("Other").GetComponent<Camera>();
  EXPECT_EQ(TouchGestures::GetCamera(other).get(), Obj("Other").GetComponent<Camera>().get());
  // The other camera stays active, yet an empty field does not take it: the result and the field
  // both stay empty.
  Obj("Main").SetActive(false);
  Ref<Camera> none;
  EXPECT_FALSE(TouchGestures::GetCamera(none));
  EXPECT_FALSE(none);
}

TEST_F(GesturesTest, APressOnTheSelectablesColliderSelectsItAndOneElsewhereDeselects) {
  LoadSceneText(R"([{"name": "Model", "transform": {"size": [100, 100]},
                     "components": [{"type": "BoxCollider2D", "fields": {"size": [100, 100]}},
                                    {"type": "GestureSelectable"}]}])");
  auto selectable = Obj("Model").GetComponent<GestureSelectable>();
  Step();
  struct Case {
    Vec2 at;
    bool selected;
  };
  // The collider reaches 50 pixels each way from (640, 360), so (660, 380) is on it and (100, 100)
  // is not; a second press on it keeps it selected.
  const Case cases[] = {{{640, 360}, true}, {{640, 360}, true}, {{100, 100}, false}, {{660, 380}, true}};
  for (const Case& c : cases) {
    In().Tap(c.at);
    Step(3);
    EXPECT_EQ(selectable->isSelected, c.selected) << ToString({c.at.x, c.at.y});
    EXPECT_EQ(selectable->ShowState(), c.selected ? "selected" : "");
  }
}

}  // namespace
