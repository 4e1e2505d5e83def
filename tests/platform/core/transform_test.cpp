// Points between world space and an object's own space, through its parents.
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

TEST_F(EngineTest, InverseTransformPointUndoesTransformPointThroughTheParents) {
  LoadSceneText(
      R"([{"name": "P", "transform": {"position": [5, -2, 1], "rotation": [0, 0, 90], "scale": [2, 2, 1]},
                     "children": [{"name": "C", "transform": {"position": [1, 1, 0], "scale": [0.5, 4, 1]}}]}])");
  Transform& c = Obj("P/C").transform();
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, -7, 2}, Vec3{-0.25f, 10, 0}}) {
    Vec3 back = c.InverseTransformPoint(c.TransformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    EXPECT_NEAR(back.z, p.z, 1e-4);
  }
  // The child's own origin is its world position.
  Vec3 origin = c.InverseTransformPoint(c.position());
  EXPECT_NEAR(origin.magnitude(), 0, 1e-4);
  // A flat axis reads as 0 there instead of dividing by zero.
  c.localScale = {1, 0, 1};
  EXPECT_EQ(c.InverseTransformPoint({100, 100, 0}).y, 0);
}

}  // namespace
