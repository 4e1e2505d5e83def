/*
 * Checks which UI elements a screen point hits and in what order they are reported. Scenes are
 * built as JSON, loaded and queried directly; no frame is stepped, so each answer must reflect
 * canvas, group and screen state as it stands at the call. World (0, 0) lies at the middle of the
 * screen and one world unit is one pixel, so an element there is hit at (640, 360) on 1280 x 720.
 */
#include "platform/ui/raycast.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/scene_builder.h"
#include "support/fixture.h"

using namespace eng;
using namespace ui_test;
using testing_support::EngineTest;

namespace {

class RaycastTest : public EngineTest {
 protected:
  static std::vector<std::string> Names(const std::vector<GameObject*>& objs) {
    std::vector<std::string> out;
    for (auto* g : objs) out.push_back(g->name);
    return out;
  }
};

// D (order 5) and M (nested canvas, order 3) lead. Within Low, later siblings come first and child
// C precedes its parent B. F2 stays because its group is disabled, while F's enabled group blocks
// it.
TEST_F(RaycastTest, TopmostFirstByCanvasOrderThenSceneThenHierarchy) {
  Json noRays = Comp("CanvasGroup", {{"blocksRaycasts", false}});
  Json inactive = ImageNode("H");
  inactive["active"] = false;
  LoadSceneText(
      Json::array(
          {CanvasNode("High", 5, Json::array({ImageNode("D")})),
           CanvasNode(
               "Low", 0,
               Json::array(
                   {ImageNode("A"),
                    ImageNode("B", {0, 0}, {100, 100}, Json::array(), Json::array({ImageNode("C")})),
                    Node("Group", Json::array({noRays}), Json::array({ImageNode("F")})),
                    Node("OffGroup", Json::array({Comp("CanvasGroup", {{"blocksRaycasts", false}}, false)}),
                         Json::array({ImageNode("F2")})),
                    Node("G", Json::array({Comp("Image", {{"raycastTarget", false}})})), inactive,
                    Node("I", Json::array({Comp("Image", {}, false)})), ImageNode("K", {500, 0}),
                    CanvasNode("Nested", 3, Json::array({ImageNode("M")}))})),
           CanvasNode("Hidden", 9, Json::array({ImageNode("J")}), false), ImageNode("Loose")})
          .dump());
  // KeptCanvas ties with Low at order 0, and its E is expected ahead of everything in Low.
  Json kept = {{"objects", Json::array({CanvasNode("KeptCanvas", 0, Json::array({ImageNode("E")}))})}};
  DontDestroyOnLoad(*Instantiate(*PrefabText(kept.dump())));

  EXPECT_EQ(Names(UIRaycastAll({640, 360})), (std::vector<std::string>{"D", "M", "E", "F2", "C", "B", "A"}));
  EXPECT_EQ(Names(UIRaycastAll({1140, 360})), (std::vector<std::string>{"K"}));
  EXPECT_FALSE(UIRaycastHits({10, 10}));

  // Hiding a canvas or blocking a group takes its elements out at once.
  Obj("High").GetComponent<Canvas>()->SetEnabled(false);
  // A group added to B removes its child C as well as B itself.
  Obj("Low/B").AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(Names(UIRaycastAll({640, 360})), (std::vector<std::string>{"M", "E", "F2", "A"}));
}

TEST_F(RaycastTest, RectangleFollowsWorldPositionScaleAndScreenSize) {
  // Child at local (100, 50), size 40 x 20, under a parent at (10, 0) scaled 2: world centre
  // (210, 100), half extents (40, 20).
  Json parent = Node("P", Json::array(), Json::array({ImageNode("E", {100, 50}, {40, 20})}));
  parent["transform"]["position"] = {10, 0};
  parent["transform"]["scale"] = {2, 2, 1};
  LoadSceneText(Json::array({CanvasNode("C", 0, Json::array({parent}))}).dump());

  struct Case {
    int width, height;
    Vec2 at;
    bool hit;
  };
  // On 1280 x 720 the centre is (640 + 210, 360 + 100) = (850, 460) and the far corner (890, 480),
  // which still counts as a hit. The bottom edge is y 440, so 439 misses. On 800 x 600 the centre
  // becomes (610, 400).
  const Case cases[] = {
      {1280, 720, {850, 460}, true},  {1280, 720, {890, 480}, true},   // centre, corner
      {1280, 720, {891, 460}, false}, {1280, 720, {850, 439}, false},  // just outside
      {800, 600, {610, 400}, true},   {800, 600, {850, 460}, false},   // the centre moves with the screen
  };
  for (const auto& c : cases) {
    services().screenWidth = c.width;
    services().screenHeight = c.height;
    EXPECT_EQ(UIRaycastHits(c.at), c.hit) << c.width << "x" << c.height << " at " << c.at.x << "," << c.at.y;
  }
  services().screenWidth = 800;
  services().screenHeight = 600;
  EXPECT_EQ(WorldToScreenPoint({210, 100, 0}), Vec2(610, 400));
  EXPECT_EQ(ScreenToWorldPoint({0, 0}), Vec3(-400, -300, 0));
}

}  // namespace
