// Lines drawn by touch: from an object to another, and free lines across the screen.
#include <gtest/gtest.h>

#include "behaviours/LineDrawing.h"
#include "platform/core/layers.h"
#include "platform/input/input.h"
#include "platform/ui/scene_builder.h"
#include "support/fixture.h"

using namespace ui_test;
using eng::Vec2;
using eng::Vec3;
using testing_support::EngineTest;

namespace {

// A camera of size 4 on the 1280 x 720 screen: 90 pixels a unit, (0, 0) at the screen's centre.
Vec2 Screen(float x, float y) { return {640 + 90 * x, 360 + 90 * y}; }

// Builds a camera and some stars, plays a stroke through the input system, then compares the lines
// left in the scene as text. Positions are given in world units throughout; Screen turns them into
// the pixels the input expects, which holds only for the camera that Load sets up.
class LineDrawingTest : public EngineTest {
 protected:
  void Load(Json objects) {
    // The size of 4 is what Screen relies on: 720 pixels over 2 x 4 units gives its 90 pixels a
    // unit.
    Json all = Json::array({{{"name", "Main Camera"},
                             {"tag", "MainCamera"},
                             {"transform", {{"position", {0, 0, -10}}}},
                             {"components", Json::array({Comp("Camera", {{"orthographicSize", 4}})})}}});
    for (auto& o : objects) all.push_back(o);
    LoadSceneText(all.dump());
    // Runs the objects' first frame before a test sends any input.
    Step();
  }
  static Json Star(const std::string& name, Vec2 at, bool isDrag = true) {
    Json n =
        Node(name, Json::array({Comp("CircleCollider2D"), Comp("DragGameObject", {{"isDrag", isDrag}})}));
    n["transform"] = {{"position", {at.x, at.y, 0}}};
    return n;
  }
  eng::InputSystem& input() { return engine().system<eng::InputSystem>(); }
  // A press at one world point, moves through the others, and the release at the last.
  void Stroke(std::vector<Vec2> points) {
    // A stroke of n points queues n + 1 events: a press, n - 1 moves and a release. The n + 2
    // frames that follow leave one frame more than there are events.
    input().PressAt(Screen(points[0].x, points[0].y));
    for (size_t i = 1; i < points.size(); ++i) input().MoveTo(Screen(points[i].x, points[i].y));
    input().Release();
    Step(static_cast<int>(points.size()) + 2);
  }
  // The lines in the scene, as `show` prints them.
  std::vector<std::string> Lines() {
    // Looks at root objects alone, so a line parented to something else would not be listed.
    std::vector<std::string> out;
    for (eng::GameObject* r : engine().activeScene()->liveRoots())
      if (auto line = r->GetComponent<eng::LineRenderer>()) out.push_back(line->ShowState().substr(0, 40));
    return out;
  }
  // Cut to the same 40 characters as in Lines, so whatever ShowState prints beyond them plays no
  // part in the comparison.
  static std::string Line(Vec3 a, Vec3 b) {
    return ("line " + eng::ToString(a) + " " + eng::ToString(b)).substr(0, 40);
  }
};

TEST_F(LineDrawingTest, WhereTheFingerIsLiftedDecidesTheLine) {
  struct Case {
    const char* name;
    std::vector<Vec2> stroke;
    std::vector<std::string> lines;
  };
  // In the last case the finger ends 0.2 right of and 0.2 above A's centre, about 0.28 units away,
  // so it is still on A. The middle point of the first case lies on neither star, which shows that
  // the point of release decides and not the path.
  const Case cases[] = {
      {"on the other star: a line between the two, let go",
       {{-3, 0}, {0, 1}, {3, 0}},
       {Line({-3, 0, 0}, {3, 0, 0})}},
      {"on empty space: the line goes", {{-3, 0}, {0, 3}}, {}},
      {"on the star itself: the line stays where the finger was",
       {{-3, 0}, {-2.8f, 0.2f}},
       {Line({-3, 0, 0}, {-2.8f, 0.2f, 0})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(Json::array({Star("A", {-3, 0}), Star("B", {3, 0})}));
    // Events are counted from here, so an error in one case is not reported again by the next.
    size_t mark = Mark();
    Stroke(c.stroke);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

TEST_F(LineDrawingTest, ALineLeftAttachedIsCarriedOnByTheNextPressAndLetGoLinesStay) {
  Load(Json::array({Star("A", {-3, 0}), Star("B", {3, 0})}));
  Stroke({{-3, 0}, {-2.9f, 0}});  // lifted on A: attached
  auto* a = Obj("A").GetComponent<DragGameObject>().get();
  ASSERT_TRUE(a->line);
  // The component drops its reference when the line is let go, so the test keeps its own pointer
  // to look at the line afterwards.
  eng::LineRenderer* first = a->line.get();
  Stroke({{-3, 0}, {0, 0}, {3, 0}});
  EXPECT_FALSE(a->line);
  // The second stroke moved the end of the same line to B; had it started another, this one would
  // still end near A.
  EXPECT_EQ(first->GetPosition(1), Vec3(3, 0, 0));
  Stroke({{-3, 0}, {3, 0}});  // a new line; the first stays
  EXPECT_EQ(Lines(), (std::vector<std::string>{Line({-3, 0, 0}, {3, 0, 0}), Line({-3, 0, 0}, {3, 0, 0})}));
}

TEST_F(LineDrawingTest, APressThatDrawsNothingCanBeLiftedAnywhere) {
  // With isDrag off there is never a line: lifting over nothing or over another star is safe.
  Load(Json::array({Star("Sleepy", {0, -2}, false), Star("B", {3, 0})}));
  size_t mark = Mark();
  Stroke({{0, -2}, {0, 3}});
  Stroke({{0, -2}, {3, 0}});
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(HasEvent("^error", mark));
}

TEST_F(LineDrawingTest, NewLinesAreThinWorldLinesOnTheUiLayerInARandomColour) {
  Load(Json::array());
  std::vector<eng::Color> colours;
  for (int i = 0; i < 20; ++i) {
    // The colour is random, so its ranges are checked over twenty lines and not on a single draw.
    eng::Ref<eng::LineRenderer> line = createLine();
    EXPECT_EQ(line->gameObject().name, "Line");
    EXPECT_EQ(line->gameObject().layer, eng::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->startWidth, 0.1f);
    EXPECT_EQ(line->endWidth, 0.1f);
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_EQ(line->material->shader, eng::Shader::Find(eng::Shader::kUnlitColour));
    const eng::Color c = line->material->color;
    for (float v : {c.r, c.g, c.b}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 1);
    }
    EXPECT_GE(c.a, 0.3f);
    EXPECT_LE(c.a, 1);
    colours.push_back(c);
  }
  EXPECT_NE(colours[0], colours[1]);
}

TEST_F(LineDrawingTest, FreeLinesFollowThePointerUntilTheRelease) {
  Load(Json::array({Node("Board", Json::array({Comp("DrawLineTest")}))}));
  auto* board = Obj("Board").GetComponent<DrawLineTest>().get();
  input().PressAt(Screen(-4, 2));
  input().MoveTo(Screen(0, 0));
  // Two frames for the two events queued so far; the pointer is still down, so the line must still
  // be attached.
  Step(2);
  ASSERT_TRUE(board->line);
  EXPECT_EQ(board->line->GetPosition(1), Vec3(0, 0, 0));
  input().MoveTo(Screen(2, -1));
  input().Release();
  Step(2);
  EXPECT_FALSE(board->line);
  // A press and release at one point leave a line of length zero.
  Stroke({{4, -2}});
  EXPECT_EQ(Lines(), (std::vector<std::string>{Line({-4, 2, 0}, {2, -1, 0}), Line({4, -2, 0}, {4, -2, 0})}));
  // The last pointer position is kept in world units with z at 0, although the camera stands at z
  // = -10.
  EXPECT_EQ(board->mousePos, Vec3(4, -2, 0));
}

}  // namespace
