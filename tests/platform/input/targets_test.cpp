/*
 * Finds the screen point at the centre of canvas elements and world colliders, and whether a tap
 * there would reach them.
 */
#include "platform/input/targets.h"

#include <gtest/gtest.h>

#include "platform/ui/scene_builder.h"
#include "support/fixture.h"

using namespace eng;
using namespace ui_test;
using testing_support::EngineTest;

namespace {

using TargetsTest = EngineTest;

TEST_F(TargetsTest, CentreAndTappabilityOfUiAndColliders) {
  Json button = ImageNode("Btn", {-200, 100}, {100, 100}, Json::array({Comp("Button")}));
  Json covered = ImageNode("Covered", {200, 0}, {100, 100}, Json::array({Comp("Button")}));
  Json label = Node("Label", Json::array({Comp("Text")}), Json::array(), {0, -200});
  // A later sibling at the same place, 300 wide against 100, so it hides Covered completely.
  Json blocker = ImageNode("Blocker", {200, 0}, {300, 300});
  Json box = Node("Box", Json::array({Comp("BoxCollider2D", {{"size", {50, 50}}, {"offset", {10, -10}}})}),
                  Json::array(), {100, 200});
  LoadSceneText(
      Json::array({CanvasNode("Canvas", 0, Json::array({button, covered, label, blocker})), box}).dump());

  // The origin shows at (640, 360) on the 1280 x 720 screen. The button gives 640 - 200 and 360 +
  // 100; the box gives 640 + 100 + 10 and 360 + 200 - 10, because its offset counts.
  EXPECT_EQ(ScreenCenterOf(Obj("Canvas/Btn")), Vec2(440, 460));
  EXPECT_EQ(ScreenCenterOf(Obj("Box")), Vec2(750, 550));
  EXPECT_TRUE(IsTappable(Obj("Canvas/Btn")));
  // A button under another element, a text without a handler, a collider without handlers.
  EXPECT_FALSE(IsTappable(Obj("Canvas/Covered")));
  EXPECT_FALSE(IsTappable(Obj("Canvas/Label")));
  EXPECT_FALSE(IsTappable(Obj("Box")));
}

}  // namespace
