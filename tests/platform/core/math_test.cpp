#include "platform/core/math.h"

#include <gtest/gtest.h>

#include "platform/core/gameobject.h"
#include "platform/core/transform.h"
#include "support/fixture.h"

using namespace eng;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance) << ToString(a) << " vs " << ToString(b);
  EXPECT_NEAR(a.y, b.y, tolerance) << ToString(a) << " vs " << ToString(b);
  EXPECT_NEAR(a.z, b.z, tolerance) << ToString(a) << " vs " << ToString(b);
}

TEST(QuatTest, EulerAnglesApplyZThenXThenY) {
  // Z first takes +x to +y, which the turn about y leaves alone; y first would take it to -z.
  ExpectNear(Quat::Euler(0, 90, 90).Rotate({1, 0, 0}), {0, 1, 0});
  // About +x the forward axis goes to -y, which the turn about y leaves alone.
  ExpectNear(Quat::Euler(90, 90, 0).Rotate({0, 0, 1}), {0, -1, 0});
  // A turn about y takes the forward axis towards +x.
  ExpectNear(Quat::Euler(0, 90, 0).Rotate({0, 0, 1}), {1, 0, 0});
  // The product is the rotation of the right first, then the left.
  Quat tilt = Quat::Euler(30, 0, 0), turn = Quat::Euler(0, 40, 0);
  EXPECT_LT(Quat::Angle(turn * tilt, Quat::Euler(30, 40, 0)), 1e-2f);
}

TEST(QuatTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 set;
    Vec3 read;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},          {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}},
      {{0, 370, 0}, {0, 10, 0}},       {{0, -90, 0}, {0, 270, 0}},   {{45, 200, 300}, {45, 200, 300}},
      {{-35, -725, 0}, {325, 355, 0}}, {{55, 180, 0}, {55, 180, 0}}, {{0, 359.99999f, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.set));
    ExpectNear(Quat::Euler(c.set).eulerAngles(), c.read, 2e-3f);
  }
  // Past 90 degrees of tilt another set of angles names the same rotation.
  Quat over = Quat::Euler(100, 0, 0);
  ExpectNear(over.eulerAngles(), {80, 180, 180}, 2e-3f);
  EXPECT_LT(Quat::Angle(Quat::Euler(over.eulerAngles()), over), 1e-2f);
}

TEST(QuatTest, AxisAngleInverseAndAngle) {
  ExpectNear(Quat::AngleAxis(90, {0, 0, 5}).Rotate({1, 0, 0}), {0, 1, 0});
  EXPECT_EQ(Quat::AngleAxis(90, {0, 0, 0}), Quat::identity());
  Quat q = Quat::Euler(20, 70, -15);
  ExpectNear((q.Inverse() * q).Rotate({1, 2, 3}), {1, 2, 3});
  ExpectNear(q.Inverse().Rotate(q.Rotate({4, -1, 2})), {4, -1, 2});
  EXPECT_NEAR(Quat::Angle(Quat::identity(), Quat::Euler(0, 30, 0)), 30, 1e-2);
  // q and -q are one rotation.
  EXPECT_NEAR(Quat::Angle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0, 1e-2);
  // A quaternion that drifted off unit length still reads its angles.
  Quat drift{q.x * 1.5f, q.y * 1.5f, q.z * 1.5f, q.w * 1.5f};
  ExpectNear(drift.eulerAngles(), q.eulerAngles(), 2e-3f);
}

class TransformRotationTest : public testing_support::EngineTest {};

TEST_F(TransformRotationTest, RotateTurnsAboutTheObjectsOwnAxesOrTheWorlds) {
  LoadSceneText(R"([{"name": "Rig", "transform": {"rotation": [30, 0, 0]},
                     "children": [{"name": "Eye", "transform": {"position": [0, 0, -10]}}]}])");
  Transform& rig = Obj("Rig").transform();
  // About its own y axis, which the tilt leans: the tilt stays 30 whatever the turn.
  rig.Rotate({0, 90, 0});
  ExpectNear(rig.localRotation.Rotate({0, 1, 0}), Quat::Euler(30, 0, 0).Rotate({0, 1, 0}));
  EXPECT_LT(Quat::Angle(rig.localRotation, Quat::Euler(30, 0, 0) * Quat::Euler(0, 90, 0)), 1e-2f);
  // About the world's y axis: tilt, then turn, which Euler (30, 90, 0) is.
  rig.localRotation = Quat::Euler(30, 0, 0);
  rig.Rotate({0, 90, 0}, Space::World);
  ExpectNear(rig.eulerAngles(), {30, 90, 0}, 2e-3f);
  // The child follows the rig round: the world y turn takes its -z offset to -x.
  ExpectNear(Obj("Rig/Eye").transform().position(), Quat::Euler(30, 90, 0).Rotate({0, 0, -10}));
  rig.SetEulerAngles({0, 90, 0});
  ExpectNear(Obj("Rig/Eye").transform().position(), {-10, 0, 0});
  // A world rotation set on the child holds under its parent's.
  Obj("Rig/Eye").transform().SetRotation(Quat::Euler(10, 20, 0));
  ExpectNear(Obj("Rig/Eye").transform().eulerAngles(), {10, 20, 0}, 2e-3f);
}

}  // namespace
