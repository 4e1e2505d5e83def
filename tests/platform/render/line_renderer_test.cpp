// Line renderers: their points in either space, what `show` prints, and their material.
#include "platform/render/line_renderer.h"

#include <gtest/gtest.h>

#include "platform/ui/scene_builder.h"
#include "platform/ui/sprite_renderer.h"
#include "support/fixture.h"

using namespace eng;
using namespace ui_test;
using testing_support::EngineTest;

namespace {

// Each test builds its line through Line(), which loads a scene with a single object and hands
// back its renderer.
class LineRendererTest : public EngineTest {
 protected:
  LineRenderer& Line(Json fields = Json::object(), Vec3 at = {0, 0, 0}, Vec3 scale = {1, 1, 1}) {
    Json n = Node("Line", Json::array({Comp("LineRenderer", std::move(fields))}));
    n["transform"] = {{"position", {at.x, at.y, at.z}}, {"scale", {scale.x, scale.y, scale.z}}};
    LoadSceneText(Json::array({n}).dump());
    return *Obj("Line").GetComponent<LineRenderer>();
  }
};

TEST_F(LineRendererTest, PointsAreKeptInTheirSpaceAndShownInTheWorld) {
  // In world space the points ignore the object's position and scale, so they print just as given.
  LineRenderer& world = Line({{"positions", {{1, 2, 0}, {3, 4, 0}}}, {"startWidth", 0.1}, {"endWidth", 0.1}},
                             {10, 0, 0}, {2, 2, 1});
  EXPECT_EQ(world.ShowState(),
            "line (1.00, 2.00, 0.00) (3.00, 4.00, 0.00) width 0.10 colour (1.00, 1.00, 1.00, 1.00)");
  // Kept in the object's own space, the same points move and scale with it.
  world.useWorldSpace = false;
  // Equal widths print as one number, different ones as a range. The object's scale of 2 does not
  // change the printed widths.
  world.endWidth = 0.3f;
  world.material->color = {1, 0, 0, 0.5f};
  EXPECT_EQ(
      world.ShowState(),
      "line (12.00, 4.00, 0.00) (16.00, 8.00, 0.00) width 0.10 to 0.30 colour (1.00, 0.00, 0.00, 0.50)");
}

TEST_F(LineRendererTest, PointsOutsideTheCountEndTheStep) {
  LineRenderer& line = Line();
  EXPECT_EQ(line.positionCount(), 0);
  // Growing the count fills the new places with zero points, which is why point 0 can be read
  // without being set.
  line.SetPositionCount(2);
  line.SetPosition(1, {5, 6, 7});
  EXPECT_EQ(line.GetPosition(0), Vec3(0, 0, 0));
  EXPECT_EQ(line.GetPosition(1), Vec3(5, 6, 7));
  // Valid indices run from 0 to the count minus 1, so 2 is refused with two points.
  EXPECT_THROW(line.SetPosition(2, {}), BadInput);
  EXPECT_THROW(line.GetPosition(-1), BadInput);
  // A negative count is taken as 0 instead of throwing.
  line.SetPositionCount(-3);
  EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(LineRendererTest, AShaderNamedInContentIsTheDocumentsOwnCopy) {
  LineRenderer& line = Line({{"material", {{"name", "Glow"}, {"shader", "Unlit Colour"}}}});
  ASSERT_TRUE(line.material->shader);
  EXPECT_EQ(line.material->shader->name, "Unlit Colour");
  // This compares the shader objects, not their names: content gets an object of its own, while
  // repeated Find calls for one name return the same one.
  EXPECT_NE(line.material->shader, Shader::Find("Unlit Colour"));
  // A material made in code takes the platform's own sprite shader; one name is one shader.
  EXPECT_EQ(Material().shader, Shader::Find(Shader::kSprite));
  EXPECT_EQ(Shader::Find("Unlit Colour"), Shader::Find("Unlit Colour"));
  EXPECT_EQ(Shader::Find(""), nullptr);
  EXPECT_THROW(Line({{"material", {{"shader", ""}}}}), ContentError);
}

}  // namespace
