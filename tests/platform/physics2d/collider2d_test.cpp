/*
 * Probes colliders with single points and compares the names of those hit. One test checks how an
 * object's and its parent's scale change the shape; the other checks which collider counts as
 * topmost where several overlap, and how layer masks, disabled components and inactive parents
 * take colliders out of the search.
 */
#include "platform/physics2d/collider2d.h"

#include <gtest/gtest.h>

#include "platform/ui/scene_builder.h"
#include "platform/ui/sprite_renderer.h"
#include "support/fixture.h"

using namespace eng;
using namespace ui_test;
using testing_support::EngineTest;

namespace {

class Collider2DTest : public EngineTest {
 protected:
  // Gives "none" for a miss, so hits and misses compare as plain strings and a null collider is
  // not dereferenced.
  std::string TopAt(Vec2 p, int mask = Physics2D::kAllLayers) {
    auto c = Physics2D::OverlapPoint(p, mask);
    return c ? c->name() : "none";
  }
};

TEST_F(Collider2DTest, ShapesScaleWithTheirObject) {
  // Box 20 x 10 with offset (5, 0) under a parent at (100, 0) scaled 2: centre (110, 0), half
  // extents (20, 10). Circle of radius 10 scaled (1, 3): radius 30 around (0, 100).
  Json parent = Node(
      "P", Json::array(),
      Json::array(
          {Node("Box", Json::array({Comp("BoxCollider2D", {{"size", {20, 10}}, {"offset", {5, 0}}})}))}));
  parent["transform"]["position"] = {100, 0};
  parent["transform"]["scale"] = {2, 2, 1};
  Json circle =
      Node("Circle", Json::array({Comp("CircleCollider2D", {{"radius", 10}})}), Json::array(), {0, 100});
  circle["transform"]["scale"] = {1, 3, 1};
  LoadSceneText(Json::array({parent, circle}).dump());

  struct Case {
    Vec2 at;
    const char* hit;
  };
  // The corner (130, 10) lies exactly on the box's edge and still counts. The circle takes the
  // larger scale on both axes, so (29, 100) hits although x is scaled by 1. The point (22, 122) is
  // about 31.1 from the centre: inside the circle's bounding square but outside the radius of 30.
  const Case cases[] = {
      {{110, 0}, "Box"},     {{130, 10}, "Box"},   {{131, 0}, "none"},
      {{89, 0}, "none"},     {{110, -11}, "none"}, {{0, 129}, "Circle"},
      {{29, 100}, "Circle"}, {{0, 131}, "none"},   {{22, 122}, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(TopAt(c.at), c.hit) << c.at.x << "," << c.at.y;
  EXPECT_EQ(Obj("P/Box").GetComponent<Collider2D>()->worldCenter(), Vec2(110, 0));
}

TEST_F(Collider2DTest, TopmostBySortingOrderThenHierarchy) {
  auto box = [](const std::string& name, Json extra = Json::array(), int layer = 0) {
    Json comps = Json::array({Comp("BoxCollider2D", {{"size", {10, 10}}})});
    for (auto& c : extra) comps.push_back(c);
    Json n = Node(name, comps);
    n["layer"] = layer;
    return n;
  };
  LoadSceneText(
      Json::array({box("Front", Json::array({Comp("SpriteRenderer", {{"sortingOrder", 2}})})), box("A"),
                   Node("Group", Json::array(), Json::array({box("B"), box("OnLayer3", {}, 3)})),
                   box("Off", Json::array(), 0)})
          .dump());
  Obj("Off").GetComponent<Collider2D>()->SetEnabled(false);

  std::vector<std::string> names;
  for (auto& c : Physics2D::OverlapPointAll({0, 0})) names.push_back(c->name());
  // Front comes first in the hierarchy, yet its sorting order of 2 puts it on top. The others have
  // no renderer and rank by hierarchy, later ones higher. Off would follow them but is disabled.
  EXPECT_EQ(names, (std::vector<std::string>{"Front", "OnLayer3", "B", "A"}));
  EXPECT_EQ(TopAt({0, 0}, 1 << 3), "OnLayer3");
  EXPECT_EQ(TopAt({0, 0}, 1 << 5), "none");
  // At -1 Front drops below colliders without a renderer, and the inactive Group takes B and
  // OnLayer3 away with it, which leaves A on top.
  Obj("Front").GetComponent<SpriteRenderer>()->sortingOrder = -1;
  Obj("Group").SetActive(false);
  EXPECT_EQ(TopAt({0, 0}), "A");
}

}  // namespace
