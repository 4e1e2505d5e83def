// Screen fitting: objects moved and scaled by the screen's width, cameras boxed to an aspect, UI
// rectangles sized to the view or to a child, and the drag threshold from the density.
#include <gtest/gtest.h>

#include "behaviours/CenterPosition.h"
#include "behaviours/ScreenFit.h"
#include "platform/assets/registry.h"
#include "platform/ui/scene_builder.h"
#include "support/fixture.h"

using namespace ui_test;
using eng::Vec3;
using testing_support::EngineTest;

namespace {

// Describes the main camera that the screen fitting tests measure against. Load puts it first in
// the scene, and components under test refer to it by its name or find it by its tag, so both have
// to stay as they are. Extra components are added to the same object, which is how the aspect test
// places its script on the camera. A test sets the screen first and then loads, since the
// components work out their sizes in the frame that Load runs.
Json Camera(float size = 4, Json extra = Json::array()) {
  Json comps = Json::array({Comp("Camera", {{"orthographicSize", size}})});
  for (auto& c : extra) comps.push_back(c);
  return {{"name", "Main Camera"},
          {"tag", "MainCamera"},
          {"transform", {{"position", {0, 0, -10}}}},
          {"components", comps}};
}

class ScreenFitTest : public EngineTest {
 protected:
  // Has to be called before Load; a change of screen after the first frame would come too late for
  // components that measure it in Start.
  void Screen(int w, int h, float dpi = 320) {
    services().SetScreen(w, h, eng::ScreenOrientation::LandscapeLeft);
    services().dpi = dpi;
  }
  // Loads the objects (and a camera first) and runs their first frame.
  void Load(Json objects, float cameraSize = 4, Json cameraExtra = Json::array()) {
    Json all = Json::array({Camera(cameraSize, std::move(cameraExtra))});
    for (auto& o : objects) all.push_back(o);
    LoadSceneText(all.dump());
    Step();
  }
  // Compares each axis on its own, with a tolerance for the rounding of float factors, and prints
  // the whole vector on a failure.
  static void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << eng::ToString(got);
    EXPECT_NEAR(got.y, want.y, 1e-4) << eng::ToString(got);
    EXPECT_NEAR(got.z, want.z, 1e-4) << eng::ToString(got);
  }
};

TEST_F(ScreenFitTest, TheFamilyMovesAndScalesByTheScreensWidth) {
  struct Case {
    const char* name;
    int w, h;
    float cameraSize;
    const char* type;
    Vec3 position, scale;  // placed at (2, 1, 3) with scale (2, 2, 1)
  };
  // The factor is half the view's width over the reference 7.11. For 2340 x 1080 at camera size 4,
  // half the width is 4 x 2340 / 1080 = 8.6667, which gives 1.2189; 1024 x 768 gives 5.3333 and so
  // 0.7501.
  const float wide = 8.666667f / 7.11f, tablet = 5.333333f / 7.11f, hd = 7.111111f / 7.11f;
  // The factor applies to x and y of the position but leaves z at 3, while all three axes of the
  // scale take it. A sprite at 2340 x 1080 therefore goes from scale 2 to 2 x 1.2189 x 1.1115,
  // about 2.71.
  const Case cases[] = {
      {"16:9 stays within 1.00016", 1280, 720, 4, "CenterPosition", {2 * hd, hd, 3}, {2 * hd, 2 * hd, hd}},
      {"19.5:9 spreads out",
       2340,
       1080,
       4,
       "CenterPosition",
       {2 * wide, wide, 3},
       {2 * wide, 2 * wide, wide}},
      {"4:3 draws in",
       1024,
       768,
       4,
       "CenterPosition",
       {2 * tablet, tablet, 3},
       {2 * tablet, 2 * tablet, tablet}},
      {"collider as the plain member",
       2340,
       1080,
       4,
       "CenterPosition_Collider",
       {2 * wide, wide, 3},
       {2 * wide, 2 * wide, wide}},
      {"sprite grows by 1.1115 more",
       2340,
       1080,
       4,
       "CenterPosition_Sprite",
       {2 * wide, wide, 3},
       {2 * wide * 1.1115f, 2 * wide * 1.1115f, wide * 1.1115f}},
      {"particle keeps its place",
       2340,
       1080,
       4,
       "CenterPosition_Particle",
       {2, 1, 3},
       {2 * wide * 1.1115f, 2 * wide * 1.1115f, wide * 1.1115f}},
      {"scale changes nothing", 2340, 1080, 4, "CenterPosition_Scale", {2, 1, 3}, {2, 2, 1}},
      // Another size than the reference 4: hw = 8.889, s = 1.2502, y = s x 5 - s x (4 - 1) = 2s.
      {"size 5 lifts the rows",
       1280,
       720,
       5,
       "CenterPosition",
       {2 * 8.888889f / 7.11f, 2 * 8.888889f / 7.11f, 3},
       {2 * 8.888889f / 7.11f, 2 * 8.888889f / 7.11f, 8.888889f / 7.11f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen(c.w, c.h);
    // CenterPosition works with the camera it is given, so it needs the reference; the other
    // members look up the main camera themselves.
    Json fields =
        std::string(c.type) == "CenterPosition" ? Json{{"cam", {{"ref", "Main Camera"}}}} : Json::object();
    Json obj = {{"name", "Thing"},
                {"transform", {{"position", {2, 1, 3}}, {"scale", {2, 2, 1}}}},
                {"components", Json::array({Comp(c.type, fields)})}};
    Load(Json::array({obj}), c.cameraSize);
    EXPECT_FALSE(HasEvent("^error"));
    ExpectNear(Obj("Thing").transform().position(), c.position);
    ExpectNear(Obj("Thing").transform().localScale, c.scale);
  }
}

TEST_F(ScreenFitTest, TheOffsetIsTakenWhereTheObjectWasPlacedAndTheScaleMemberNotesItsParent) {
  Screen(2340, 1080);
  Load(Json::array({Node("Group", Json::array(),
                         Json::array({Node("Leaf", Json::array({Comp("CenterPosition_Scale")}))}), {1, 1}),
                    Node("Moved", Json::array({Comp("CenterPosition_Collider")}), Json::array(), {-3, 2})}));
  auto* moved = Obj("Moved").GetComponent<CenterPosition_Collider>().get();
  // The offset is the reference view's upper left corner (-7.11, 4) minus the place in the scene
  // (-3, 2), which is (-4.11, 2). It is taken before the object moves; taken afterwards it would
  // already contain the factor.
  ExpectNear(moved->orijinVec, {-7.11f + 3, 4 - 2, 0});
  EXPECT_EQ(moved->cam.get(), eng::Camera::main().get());
  EXPECT_EQ(Obj("Group/Leaf").GetComponent<CenterPosition_Scale>()->parentObject.get(), &Obj("Group"));
}

TEST_F(ScreenFitTest, WithoutItsCameraAMemberEndsItsStepAndStaysPut) {
  // CenterPosition takes no main camera; the others find none in a scene without one.
  for (const char* type : {"CenterPosition", "CenterPosition_Sprite"}) {
    SCOPED_TRACE(type);
    // This scene is loaded without the helper, because Load would add a main camera.
    LoadSceneText(Json::array({Node("Thing", Json::array({Comp(type)}), Json::array(), {2, 1})}).dump());
    size_t mark = Mark();
    Step();
    EXPECT_TRUE(HasEvent(std::string("^error ") + type + ".Start: missing object", mark));
    // The error comes before any change to the transform, so the object is still exactly where the
    // scene put it.
    ExpectNear(Obj("Thing").transform().position(), {2, 1, 0});
  }
}

TEST_F(ScreenFitTest, CenterPositionLogsTheViewAndItsFactors) {
  engine().trace().SetLogEnabled(true);
  Screen(2340, 1080);
  Load(Json::array(
      {Node("Thing", Json::array({Comp("CenterPosition", {{"cam", {{"ref", "Main Camera"}}}})}))}));
  // Both values are half extents in world units: H is the camera's size and W is that times the
  // aspect, 4 x 2340 / 1080.
  EXPECT_TRUE(HasEvent("^log W:8.666667/ H:4$"));
  EXPECT_TRUE(HasEvent("^log sW:1.21894/ sH:1$"));
}

TEST_F(ScreenFitTest, TheCameraIsBoxedToItsAspect) {
  struct Case {
    const char* name;
    int w, h;
    float widthAspect, heightAspect;
    eng::Rect viewport;
  };
  // The viewport is the content's aspect fitted into the screen's. On 1024 x 768, 1.3333 / 1.7778
  // = 0.75 of the height is used, and the remaining 0.25 is split into two bars of 0.125. A screen
  // wider than the content loses width in the same way: at 2340 x 1080 the ratio is 1.21875, so
  // the width is 1 / 1.21875, about 0.82.
  const Case cases[] = {
      {"4:3 letterboxed", 1024, 768, 16, 9, {0, 0.125f, 1, 0.75f}},
      {"19.5:9 pillarboxed", 2340, 1080, 16, 9, {(1 - 1 / 1.21875f) / 2, 0, 1 / 1.21875f, 1}},
      {"16:9 fills the screen", 1280, 720, 16, 9, {0, 0, 1, 1}},
      {"4:3 content on 16:9", 1280, 720, 4, 3, {0.125f, 0, 0.75f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen(c.w, c.h);
    // The script sits on the camera object and also refers to it by name, so the viewport read
    // below is that of the main camera.
    Load(Json::array(), 4,
         Json::array({Comp("CameraControllAspect", {{"widthAspect", c.widthAspect},
                                                    {"heightAspect", c.heightAspect},
                                                    {"camera", {{"ref", "Main Camera"}}}})}));
    eng::Rect r = eng::Camera::main()->rect;
    EXPECT_NEAR(r.x, c.viewport.x, 1e-5);
    EXPECT_NEAR(r.y, c.viewport.y, 1e-5);
    EXPECT_NEAR(r.width, c.viewport.width, 1e-5);
    EXPECT_NEAR(r.height, c.viewport.height, 1e-5);
  }
}

TEST_F(ScreenFitTest, RectanglesTakeTheCameraViewAndCollidersTheirRectangle) {
  Screen(2340, 1080);
  // Size and offset start at values that differ from the expected ones, so the checks below can
  // pass only if the component writes both.
  Json box = Comp("BoxCollider2D", {{"size", {1, 1}}, {"offset", {5, 5}}});
  Load(Json::array(
           {Node("Frame", Json::array({Comp("AutoScaleRect"), box, Comp("ColliderSetSize")})),
            Node("Plain", Json::array({box, Comp("ColliderSetSize")}), Json::array(), {0, 0}, {40, 30})}),
       3);
  // 100 UI units a world unit: twice the size by the camera's aspect, 2340 / 1080.
  EXPECT_NEAR(Obj("Frame").transform().sizeDelta.x, 2 * 3 * 2340.f / 1080.f * 100, 1e-2);
  // The height is 2 x 3 x 100 = 600 for camera size 3; the width above is that times the aspect,
  // 1300.
  EXPECT_NEAR(Obj("Frame").transform().sizeDelta.y, 600, 1e-3);
  auto plain = Obj("Plain").GetComponent<eng::BoxCollider2D>();
  EXPECT_EQ(plain->size, eng::Vec2(40, 30));
  EXPECT_EQ(plain->offset, eng::Vec2(0, 0));
  EXPECT_EQ(Obj("Plain").GetComponent<ColliderSetSize>()->ShowState(), "collider 40.00 x 30.00");
}

TEST_F(ScreenFitTest, ScrollContentsFollowTheirFirstActiveChildEveryFrame) {
  // The active flag is set apart from the node, as the order of children and their flags together
  // decide which one is followed.
  auto child = [](const char* name, bool active, eng::Vec2 size) {
    Json n = Node(name, Json::array(), Json::array(), {0, 0}, size);
    n["active"] = active;
    return n;
  };
  // Wide skips the inactive A and takes B's width of 900, although C is wider. Its own height of
  // 300 stays, since each component writes one axis.
  Load(Json::array({Node("Wide", Json::array({Comp("ScrollContentsWidth_Controll")}),
                         Json::array({child("A", false, {500, 1}), child("B", true, {900, 2}),
                                      child("C", true, {1200, 3})}),
                         {0, 0}, {100, 300}),
                    Node("Tall", Json::array({Comp("ScrollContentsHeight_Controll")}),
                         Json::array({child("A", false, {1, 80})}), {0, 0}, {300, 400})}));
  EXPECT_EQ(Obj("Wide").transform().sizeDelta, eng::Vec2(900, 300));
  EXPECT_EQ(Obj("Tall").transform().sizeDelta, eng::Vec2(300, 400));  // no active child: kept
  // A comes before B, so once active it becomes the first active child and the width falls from
  // 900 to 500.
  Obj("Wide").transform().Find("A")->gameObject().SetActive(true);
  Obj("Tall").transform().Find("A")->gameObject().SetActive(true);
  // One frame is enough for the change to show, which is what separates these components from
  // those that measure once in Start.
  Step();
  EXPECT_EQ(Obj("Wide").transform().sizeDelta, eng::Vec2(500, 300));
  EXPECT_EQ(Obj("Tall").transform().sizeDelta, eng::Vec2(300, 80));
}

TEST_F(ScreenFitTest, TheDragThresholdComesFromTheDensity) {
  engine().trace().SetLogEnabled(true);
  struct Case {
    float dpi, cm;
    int threshold;
    bool warned;
  };
  // The threshold is dpi x cm / 2.54, cut to a whole number: 420 x 0.5 / 2.54 = 82.7 gives 82. A
  // density of 3 gives 0.59, which would cut to 0, so the default stays and a warning is logged,
  // as it is for a density of 0.
  const Case cases[] = {
      {420, 0.5f, 82, false},
      {160, 0.5f, 31, false},
      {254, 1, 100, false},
      {0, 0.5f, eng::EventSystem::kDefaultDragThreshold, true},  // the device does not say
      {3, 0.5f, eng::EventSystem::kDefaultDragThreshold, true},  // under a pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    Screen(1280, 720, c.dpi);
    size_t mark = Mark();
    // Loading again for each case gives a new event system, so a threshold set by the case before
    // cannot pass for an unchanged default.
    Load(Json::array(
        {Node("ES", Json::array({Comp("EventSystem"), Comp("SetThreshold", {{"eventSystem", {{"ref", "ES"}}},
                                                                            {"dragThresholdCM", c.cm}})}))}));
    EXPECT_EQ(eng::EventSystem::current()->pixelDragThreshold, c.threshold);
    EXPECT_EQ(HasEvent("^log warning: SetThreshold: the screen's density .* stays at 10 pixels$", mark),
              c.warned);
  }
  // Without an event system nothing changes, and nothing fails.
  size_t mark = Mark();
  // There is neither a reference nor an event system in the scene here, and that is passed over
  // without even the warning.
  Load(Json::array({Node("Alone", Json::array({Comp("SetThreshold")}))}));
  EXPECT_FALSE(HasEvent("^(error|log warning)", mark));
}

TEST_F(ScreenFitTest, RatioControllLogsHeightOverWidth) {
  engine().trace().SetLogEnabled(true);
  Screen(2340, 1080);
  Load(Json::array({Node("Ratio", Json::array({Comp("RatioControll")}))}));
  // 1080 / 2340 = 0.46153846, printed with seven significant digits.
  EXPECT_TRUE(HasEvent("^log 0.4615385$"));
}

}  // namespace
