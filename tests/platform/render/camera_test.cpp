/*
 * Compares camera projections, layer lookups and ray hits with values worked out by hand for a
 * 1280 x 720 screen. The first tests carry points between world and screen and check which camera
 * is the main one. Layer names and masks follow, and the ray tests then use such masks on boxes
 * placed at different depths. The last test joins these parts: a screen point passes through the
 * main camera to the collider under it.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/layers.h"
#include "platform/physics2d/collider2d.h"
#include "platform/ui/scene_builder.h"
#include "support/fixture.h"

using namespace eng;
using namespace ui_test;
using testing_support::EngineTest;

namespace {

// The tag makes the node a candidate for Camera::main(); a test that needs a different name or an
// inactive node changes the returned JSON before loading.
Json CameraNode(Json fields, Vec3 position, Vec3 rotation = {0, 0, 0}) {
  Json n = Node("Main Camera", Json::array({Comp("Camera", std::move(fields))}));
  n["tag"] = "MainCamera";
  n["transform"] = {{"position", {position.x, position.y, position.z}},
                    {"rotation", {rotation.x, rotation.y, rotation.z}}};
  return n;
}

// Projection results carry float rounding, so each axis may differ by 1e-3; a failure prints both
// whole vectors, not just the axis that differs.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << ToString(a) << " vs " << ToString(b);
  EXPECT_NEAR(a.y, b.y, 1e-3) << ToString(a) << " vs " << ToString(b);
  EXPECT_NEAR(a.z, b.z, 1e-3) << ToString(a) << " vs " << ToString(b);
}

class CameraTest : public EngineTest {};

TEST_F(CameraTest, OrthographicMapsTheViewOntoItsViewport) {
  // 1280 x 720 screen; size 4 at (1, 2, -10): the view is 8 units high and 14.22 wide.
  LoadSceneText(Json::array({CameraNode({{"orthographicSize", 4}}, {1, 2, -10})}).dump());
  Ref<Camera> cam = Camera::main();
  ASSERT_TRUE(cam);
  EXPECT_NEAR(cam->aspect(), 1280.f / 720.f, 1e-5);
  ExpectNear(cam->WorldToScreenPoint({1, 2, 0}), {640, 360, 10});
  // 720 pixels for 8 units is 90 pixels a unit: 4 units above the camera gives 360 + 4 * 90 = 720.
  // The z result is the distance from the camera, 5 - (-10) = 15.
  ExpectNear(cam->WorldToScreenPoint({1, 6, 5}), {640, 720, 15});
  // The z passed in is a distance from the camera as well, so 3 gives world z -10 + 3 = -7.
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 3}), {1 - 4 * 1280.f / 720.f, -2, -7});
  // The round trip from any screen point.
  ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint({100, 650, 7})), {100, 650, 7});
  // A viewport on the right half of the screen: its own centre and aspect.
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_NEAR(cam->aspect(), 640.f / 720.f, 1e-5);
  // The right half spans x 640 to 1280, so the view's centre lands at 960, while the depth stays
  // 10.
  ExpectNear(cam->WorldToScreenPoint({1, 2, 0}), {960, 360, 10});
  EXPECT_EQ(cam->ShowState(),
            "camera size 4.00 at (1.00, 2.00, -10.00) viewport (0.500, 0.000, 0.500, 1.000)");
  cam->orthographic = false;
  // With the default rect the viewport part is left out of the text.
  cam->rect = {};
  EXPECT_EQ(cam->ShowState(), "camera fov 60.00 at (1.00, 2.00, -10.00)");
}

TEST_F(CameraTest, PerspectiveRaysSpreadWithTheFieldOfView) {
  LoadSceneText(
      Json::array({CameraNode({{"orthographic", false}, {"fieldOfView", 90}, {"nearClipPlane", 1}}, {0, 0, -10})})
          .dump());
  Ref<Camera> cam = Camera::main();
  // 90 degrees: at distance 10 the top of the screen is 10 units up.
  ExpectNear(cam->ScreenToWorldPoint({640, 720, 10}), {0, 10, 0});
  // At 90 degrees half the view's height equals the distance, so 5 units up at distance 5 is again
  // the top edge.
  ExpectNear(cam->WorldToScreenPoint({0, 5, -5}), {640, 720, 5});
  // The ray starts on the near plane, not at the camera: at distance 1 the top edge is 1 unit up,
  // which gives (0, 1, -9).
  Ray ray = cam->ScreenPointToRay({640, 720, 0});
  ExpectNear(ray.origin, {0, 1, -9});
  ExpectNear(ray.direction, Vec3{0, 1, 1}.normalized());
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
  Json untagged = Node("Other", Json::array({Comp("Camera")}));
  Json off = CameraNode({{"orthographicSize", 1}}, {0, 0, -10});
  off["name"] = "Off";
  off["active"] = false;
  // The order matters: the untagged camera and the inactive tagged one both come before the
  // expected one, so size 2 shows that both were passed over.
  LoadSceneText(Json::array({untagged, off, CameraNode({{"orthographicSize", 2}}, {0, 0, -10})}).dump());
  ASSERT_TRUE(Camera::main());
  EXPECT_EQ(Camera::main()->orthographicSize, 2);
  Camera::main()->SetEnabled(false);
  EXPECT_FALSE(Camera::main());
  // Without a camera the world is the UI plane: the screen's centre is the origin.
  ExpectNear(ScreenToWorld({640, 360}), {0, 0, 0});
  // One unit is one pixel here: 640 + 10 and 360 - 10.
  EXPECT_EQ(WorldToScreen({10, -10, 0}), Vec2(650, 350));
}

TEST_F(CameraTest, LayersByNameFromTheEngineAndTheProject) {
  // The name has to be set before the scene below loads, since the load resolves "DragContents" to
  // 8.
  engine().SetLayerName(8, "DragContents");
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("DragContents"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(8), "DragContents");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // An unknown name adds no bit and raises no error, unlike in scene content: 32 | 256.
  EXPECT_EQ(LayerMask::GetMask({"UI", "DragContents", "Nowhere"}), (1 << 5) | (1 << 8));
  // Layer indices must fit the 32 bits of a mask, so 32 is already out of range.
  EXPECT_THROW(engine().SetLayerName(32, "x"), BadInput);
  // Content names a layer by index or by name; an unknown name is a load error.
  LoadSceneText(R"([{"name": "Bandage", "layer": "DragContents"}, {"name": "Zone", "layer": 4}])");
  EXPECT_EQ(Obj("Bandage").layer, 8);
  EXPECT_EQ(Obj("Zone").layer, 4);
  EXPECT_THROW(LoadSceneText(R"([{"name": "X", "layer": "Nowhere"}])", "Other"), ContentError);
}

class RayIntersectionTest : public EngineTest {
 protected:
  Json Box(const std::string& name, Vec3 at, int layer = 0, Json extra = Json::array()) {
    Json comps = Json::array({Comp("BoxCollider2D", {{"size", {2, 2}}})});
    for (auto& c : extra) comps.push_back(c);
    Json n = Node(name, comps);
    n["transform"] = {{"position", {at.x, at.y, at.z}}};
    n["layer"] = layer;
    return n;
  }
  // By default the ray has no length limit and uses the mask that leaves out layer 2.
  std::string FirstAlong(const Ray& ray, float distance = std::numeric_limits<float>::infinity(),
                         int mask = Physics2D::kDefaultRaycastLayers) {
    RaycastHit2D hit = Physics2D::GetRayIntersection(ray, distance, mask);
    return hit ? hit.collider->name() : "none";
  }
};

TEST_F(RayIntersectionTest, TheNearestCrossingCountsThenTheTopmost) {
  LoadSceneText(Json::array({Box("Far", {0, 0, 5}), Box("Near", {0, 0, 1}), Box("Behind", {0, 0, -20}),
                             Box("Ignored", {0, 0, 0}, 2), Box("Masked", {0, 0, 0.5f}, 8),
                             Box("Aside", {10, 0, 0}),
                             Box("SameDepthLow", {10, 0, 3}), Box("SameDepthHigh", {10, 0, 3}, 0,
                                                               Json::array({Comp("SpriteRenderer",
                                                                                 {{"sortingOrder", 1}})}))})
                    .dump());
  // Starting at z = -10, this ray meets Ignored at distance 10, Masked at 10.5, Near at 11 and Far
  // at 15. The calls below change only the mask or the length, so each expected name follows from
  // these distances.
  Ray down{{0, 0, -10}, {0, 0, 1}};
  // "Behind" starts behind the origin; "Ignored" sits on the layer ray casts skip by default.
  EXPECT_EQ(FirstAlong(down, std::numeric_limits<float>::infinity(), ~((1 << 2) | (1 << 8))), "Near");
  EXPECT_EQ(FirstAlong(down), "Masked");
  EXPECT_EQ(FirstAlong(down, std::numeric_limits<float>::infinity(), Physics2D::kAllLayers), "Ignored");
  EXPECT_EQ(FirstAlong(down, 5), "none");  // nothing within 5 units
  // Mask 1 is bit 0, so only the default layer takes part.
  RaycastHit2D hit = Physics2D::GetRayIntersection(down, 100, 1);
  EXPECT_EQ(hit.collider->name(), "Near");
  EXPECT_NEAR(hit.distance, 11, 1e-4);
  // Two at the same depth: the higher sorting order.
  EXPECT_EQ(FirstAlong({{10, 0, -10}, {0, 0, 1}}, std::numeric_limits<float>::infinity(), 1), "Aside");
  // Aside was nearer, 10 against 13, and so won despite the other box's higher sorting order.
  // Without it the two boxes at z = 3 are left. The slanted ray from z = -7 reaches x = 10 there,
  // but is already at x = 8 in Near's plane, outside its -1 to 1.
  Obj("Aside").SetActive(false);
  EXPECT_EQ(FirstAlong({{10, 0, -10}, {0, 0, 1}}), "SameDepthHigh");
  // A slanted ray crosses each plane at its own point.
  EXPECT_EQ(FirstAlong({{0, 0, -7}, Vec3{1, 0, 1}.normalized()}, std::numeric_limits<float>::infinity(), 1),
            "SameDepthHigh");
  EXPECT_EQ(FirstAlong({{0, 5, -10}, {0, 0, 1}}), "none");
}

TEST_F(RayIntersectionTest, PointerPressesGoThroughTheMainCamera) {
  // Size 36 on 720 pixels: ten pixels a unit, the camera looking at (100, 0).
  LoadSceneText(Json::array({CameraNode({{"orthographicSize", 36}}, {100, 0, -10}), Box("Target", {100, 0, 0}),
                             Box("AtOrigin", {0, 0, 0})})
                    .dump());
  // Without the camera the screen's centre would be the world origin and would hit AtOrigin.
  // Target reaches 1 unit, or 10 pixels, to each side, so 9 pixels off still hits and 11 misses.
  EXPECT_EQ(ColliderUnder({640, 360})->name(), "Target");
  EXPECT_EQ(ColliderUnder({640 + 9, 360})->name(), "Target");
  EXPECT_FALSE(ColliderUnder({640 + 11, 360}));
  ExpectNear(ScreenToWorld({650, 370}), {101, 1, 0});
}

}  // namespace
