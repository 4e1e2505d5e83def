// The 3D model viewer: the two camera rigs, the pinch zoom and scale, and the resets.
#include <gtest/gtest.h>

#include <cmath>

#include "menus/ArX_Controll.h"
#include "menus/ArY_Controll.h"
#include "menus/Ar_Manager.h"
#include "menus/ZoomScale_Controll.h"
#include "menus/Zoom_Controll.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "support/fixture.h"

using eng::Json;
using eng::Vec2;
using eng::Vec3;

namespace {

// The screen is 1280 x 720; the main camera sees 100 pixels a unit, and the touch area covers
// the screen above y 120.
constexpr float kOutsideY = 60;

struct SceneSetup {
  bool userControl = true;
  Vec3 tiltV{10, 0, 0};
  Vec3 modelScale{1, 1, 1};
  Vec3 modelAt{0, 0, 0};
  Json zoom = Json::object();
  Json scale = Json::object();
  bool withManager = true;
  bool selectable = false;  // the model, with a collider of 4 x 4 units at the origin
  bool buttons = false;     // a UI strip along the bottom of the screen, below y 120
};

class ViewerTest : public testing_support::EngineTest {
 protected:
  void Load(const SceneSetup& s = {}) {
    Json zoom = s.zoom;
    zoom["Camera"] = {{"ref", "camera_H/camera_V/Camera3D"}};
    Json scale = s.scale;
    if (!scale.contains("Camera")) scale["Camera"] = {{"ref", "camera_H/camera_V/Camera3D"}};
    Json model = {{"name", "Model"},
                  {"tag", "Obj3D"},
                  {"transform",
                   {{"position", {s.modelAt.x, s.modelAt.y, s.modelAt.z}},
                    {"scale", {s.modelScale.x, s.modelScale.y, s.modelScale.z}}}},
                  {"components", Json::array({{{"type", "ZoomScale_Controll"}, {"fields", scale}}})}};
    Json objects = Json::array();
    if (s.withManager)
      objects.push_back(
          {{"name", "ObjectManager"},
           {"tag", "ObjectManager"},
           {"components", Json::array({{{"type", "Ar_Manager"},
                                        {"fields",
                                         {{"isUserControll", s.userControl},
                                          {"camera_H", {{"ref", "camera_H"}}},
                                          {"camera_V", {{"ref", "camera_H/camera_V"}}},
                                          {"camera3D", {{"ref", "camera_H/camera_V/Camera3D"}}}}}},
                                       {{"type", "Zoom_Controll"}, {"fields", zoom}}})}});
    objects.push_back(
        Json::parse(R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
        "components": [{"type": "Camera", "fields": {"orthographicSize": 3.6}}]})"));
    objects.push_back(
        Json::parse(R"({"name": "TouchArea", "tag": "Contents_Touch", "transform": {"position": [0, 0.6, 0]},
        "components": [{"type": "BoxCollider2D", "fields": {"size": [12.8, 6]}}]})"));
    Json rigs = Json::parse(R"({"name": "camera_H", "transform": {"position": [0, 1, 0]},
        "components": [{"type": "ArY_Controll"}], "children": [
          {"name": "camera_V", "components": [{"type": "ArX_Controll"}], "children": [
            {"name": "Camera3D", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "fields": {"orthographic": false, "fieldOfView": 50}}]}]}]})");
    rigs["children"][0]["transform"] = {{"rotation", {s.tiltV.x, s.tiltV.y, s.tiltV.z}}};
    objects.push_back(rigs);
    if (s.selectable) {
      model["components"].push_back({{"type", "BoxCollider2D"}, {"fields", {{"size", {4, 4}}}}});
      model["components"].push_back({{"type", "GestureSelectable"}});
    }
    objects.push_back(model);
    if (s.buttons)
      objects.push_back(Json::parse(
          R"({"name": "Canvas", "transform": {"size": [1280, 720]}, "components": [{"type": "Canvas"}],
          "children": [{"name": "Strip", "transform": {"position": [0, -300], "size": [1280, 120]},
                        "components": [{"type": "Image"}]}]})"));
    LoadSceneText(objects.dump());
    Step();
  }

  eng::InputSystem& In() { return engine().system<eng::InputSystem>(); }
  void Down(int finger, Vec2 at) {
    In().TouchDown(finger, at);
    Step();
  }
  void Move(int finger, Vec2 at) {
    In().TouchMove(finger, at);
    Step();
  }
  void Up(int finger) {
    In().TouchUp(finger);
    Step();
  }
  // One finger down at the first point, through the others, lifted at the last.
  void Drag(const std::vector<Vec2>& path) {
    Down(0, path.front());
    for (size_t i = 1; i < path.size(); ++i) Move(0, path[i]);
    Up(0);
  }
  // Two fingers about a centre, from one distance apart to another over some frames.
  void Pinch(Vec2 center, float from, float to, int frames = 1, bool lift = true) {
    In().TouchDown(0, {center.x - from / 2, center.y});
    In().TouchDown(1, {center.x + from / 2, center.y});
    Step();
    for (int i = 1; i <= frames; ++i) {
      float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
      In().TouchMove(0, {center.x - d / 2, center.y});
      In().TouchMove(1, {center.x + d / 2, center.y});
      Step();
    }
    if (!lift) return;
    In().TouchUp(0);
    In().TouchUp(1);
    Step();
  }

  Ar_Manager& Manager() { return *Obj("ObjectManager").GetComponent<Ar_Manager>(); }
  ArY_Controll& RigH() { return *Obj("camera_H").GetComponent<ArY_Controll>(); }
  ArX_Controll& RigV() { return *Obj("camera_H/camera_V").GetComponent<ArX_Controll>(); }
  Zoom_Controll& Zoom() { return *Obj("ObjectManager").GetComponent<Zoom_Controll>(); }
  eng::Camera& Camera3D() { return *Obj("camera_H/camera_V/Camera3D").GetComponent<eng::Camera>(); }
  eng::Transform& Model() { return Obj("Model").transform(); }
  float TurnH() { return Obj("camera_H").transform().localEulerAngles().y; }
};

// The turn of a rig about y in (-180, 180].
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance) << eng::ToString(a) << " vs " << eng::ToString(b);
  EXPECT_NEAR(a.y, b.y, tolerance) << eng::ToString(a) << " vs " << eng::ToString(b);
  EXPECT_NEAR(a.z, b.z, tolerance) << eng::ToString(a) << " vs " << eng::ToString(b);
}

TEST_F(ViewerTest, DragTurnsBothRigsAndTheTiltStopsAtItsClamps) {
  struct Case {
    const char* name;
    std::vector<std::vector<Vec2>> drags;
    float turnH;  // degrees: x travel / 2.4
    float turnV;  // rotationX: -(x travel) / 5
    float tilt;   // rotationY: 10 - (y travel) / 5, within -35 to 55
  };
  const Case cases[] = {
      {"right", {{{640, 400}, {700, 400}, {760, 400}}}, 50, -24, 10},
      {"left and down", {{{900, 600}, {660, 500}}}, -100, 48, 30},
      {"down to the floor", {{{640, 700}, {640, 400}, {640, 150}}}, 0, 0, 55},
      {"up to the ceiling", {{{640, 150}, {640, 700}}}, 0, 0, -35},
      {"down past the clamp, then back up", {{{640, 700}, {640, 130}, {640, 230}}}, 0, 0, 35},
      {"turning has no limit", {{{100, 400}, {1200, 400}}, {{100, 400}, {1200, 400}}}, 916.67f, -440, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    for (const auto& d : c.drags) Drag(d);
    float expectedH = std::fmod(c.turnH, 360.0f);
    EXPECT_NEAR(Signed(TurnH()), Signed(expectedH < 0 ? expectedH + 360 : expectedH), 2e-2);
    EXPECT_NEAR(RigV().rotationX, c.turnV, 1e-3);
    EXPECT_NEAR(RigV().rotationY, c.tilt, 1e-3);
    ExpectNear(RigV().transform().localRotation.Rotate({0, 0, 1}),
               eng::Quat::Euler(c.tilt, -c.turnV, 0).Rotate({0, 0, 1}));
    EXPECT_FALSE(RigH().isDown);
    EXPECT_FALSE(RigV().isDown);
  }
}

TEST_F(ViewerTest, OnlyMovesOverTheTouchAreaCount) {
  // Pressed outside: the drag never starts, even across the area.
  Load();
  Drag({{640, kOutsideY}, {640, 300}, {800, 400}});
  EXPECT_NEAR(Signed(TurnH()), 0, 1e-3);
  EXPECT_EQ(RigV().rotationX, 0);
  EXPECT_EQ(RigV().rotationY, 10);
  // A move off the area changes nothing, not even the anchor: coming back covers the whole way.
  Down(0, {640, 400});
  Move(0, {700, kOutsideY});
  EXPECT_NEAR(Signed(TurnH()), 0, 1e-3);
  EXPECT_TRUE(RigH().isDown);
  Move(0, {760, 400});
  EXPECT_NEAR(TurnH(), 50, 2e-2);
  EXPECT_NEAR(RigV().rotationX, -24, 1e-3);
  // A still finger turns nothing.
  Step(5);
  EXPECT_NEAR(TurnH(), 50, 2e-2);
  Up(0);
}

TEST_F(ViewerTest, AfterAPinchTheFingerThatStaysStartsANewDragWithoutAJump) {
  Load();
  Down(0, {400, 400});
  Move(0, {460, 400});
  EXPECT_NEAR(TurnH(), 25, 2e-2);
  // A second finger: a pinch, which turns nothing.
  Down(1, {900, 400});
  Move(1, {1000, 400});
  EXPECT_TRUE(RigH().TwoTouchState);
  EXPECT_NEAR(TurnH(), 25, 2e-2);
  // The first finger lifts; the other's first move anchors a new drag there...
  Up(0);
  Move(1, {1010, 400});
  EXPECT_FALSE(RigH().TwoTouchState);
  EXPECT_NEAR(TurnH(), 25, 2e-2);
  EXPECT_EQ(RigH().position, Vec2(1010, 400));
  // ...and the next turns by its own travel.
  Move(1, {1070, 400});
  EXPECT_NEAR(TurnH(), 50, 2e-2);
  EXPECT_NEAR(RigV().rotationX, -24, 1e-3);
  Up(1);
}

// A pinch ends with its fingers lifted, not moved alone, so nothing clears its mark then: the
// next one-finger move would re-anchor under the hit rule and start a drag that began outside.
TEST_F(ViewerTest, AfterAPinchADragThatStartsOutsideTheAreaTurnsNothing) {
  for (bool together : {false, true}) {
    SCOPED_TRACE(together ? "both fingers lifted in one frame" : "one finger lifted after the other");
    Load();
    Down(0, {400, 400});
    Down(1, {900, 400});
    Move(1, {1000, 400});
    if (together) {
      In().TouchUp(0);
      In().TouchUp(1);
      Step();
    } else {
      Up(0);
      Up(1);
    }
    ASSERT_TRUE(RigH().TwoTouchState);
    Drag({{640, kOutsideY}, {700, 400}, {760, 400}, {820, 400}});
    EXPECT_NEAR(TurnH(), 0, 2e-2);
    EXPECT_NEAR(RigV().rotationX, 0, 1e-3);
  }
}

// A drag whose release never arrives must not leave a rig dragging: the next press starts anew.
TEST_F(ViewerTest, ADragWhoseReleaseNeverCameEndsAtTheNextPress) {
  struct Case {
    const char* name;
    bool cancel;  // else a second finger comes, and both lift in one frame
  };
  const Case cases[] = {{"both fingers lift in one frame", false}, {"the touch is taken away", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    Down(0, {400, 400});
    Move(0, {460, 400});
    if (c.cancel) {
      In().TouchCancel(0);
    } else {
      Down(1, {900, 400});
      In().TouchUp(0);
      In().TouchUp(1);
    }
    Step();
    Step(2);
    // No finger is on the screen, yet no release reached the rigs.
    EXPECT_EQ(In().touchCount(), 0);
    // A press outside the area starts nothing and ends the lost drag: crossing into the area
    // turns neither rig.
    Down(0, {640, kOutsideY});
    EXPECT_FALSE(RigH().isDown);
    EXPECT_FALSE(RigV().isDown);
    Move(0, {700, 400});
    Move(0, {760, 400});
    EXPECT_NEAR(TurnH(), 25, 2e-2);
    EXPECT_NEAR(RigV().rotationX, -12, 1e-3);
    Up(0);
    // A press inside starts from its own point, and its first move already turns.
    Down(0, {300, 400});
    Move(0, {360, 400});
    EXPECT_NEAR(TurnH(), 50, 2e-2);
    EXPECT_NEAR(RigV().rotationX, -24, 1e-3);
    Up(0);
  }
}

TEST_F(ViewerTest, PinchZoomsTheCameraAndScalesTheModelWithinTheirClamps) {
  struct Case {
    const char* name;
    float from, to;
    int frames;
    float target;  // 50 x from / to, within 10 to 60
    float scale;   // 1 x to / from, within 1 to 3
  };
  const Case cases[] = {
      {"apart", 200, 400, 2, 25, 2},
      {"far apart", 100, 400, 3, 12.5f, 3},
      {"past the zoom's end", 100, 1000, 4, 10, 3},
      {"together", 400, 200, 2, 60, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    EXPECT_EQ(Zoom().Target, 50);  // the camera's own field of view, read at the start
    Pinch({640, 400}, c.from, c.to, c.frames);
    EXPECT_NEAR(Zoom().Target, c.target, 1e-3);
    ExpectNear(Model().localScale, {c.scale, c.scale, c.scale});
    // The camera eases towards the target.
    float before = Camera3D().fieldOfView;
    Step();
    float factor = 1 - std::exp(-10.0f / 60.0f);
    EXPECT_NEAR(Camera3D().fieldOfView, before + (c.target - before) * factor, 1e-3);
    RunFor(3);
    EXPECT_NEAR(Camera3D().fieldOfView, c.target, 1e-2);
    ExpectNear(Model().localScale, {c.scale, c.scale, c.scale});
  }
}

TEST_F(ViewerTest, ZoomWorksOnAnOrthographicCamerasSize) {
  SceneSetup s;
  s.zoom = {{"Minimum", 1}, {"Maximum", 8}};
  Load(s);
  Camera3D().orthographic = true;
  Camera3D().orthographicSize = 4;
  Zoom().Target = Zoom().GetCurrent();
  const float fov = Camera3D().fieldOfView;
  Pinch({640, 400}, 200, 400);
  EXPECT_NEAR(Zoom().Target, 2, 1e-3);
  RunFor(3);
  EXPECT_NEAR(Camera3D().orthographicSize, 2, 1e-2);
  EXPECT_EQ(Camera3D().fieldOfView, fov);
}

TEST_F(ViewerTest, FingersThatBeganOnTheButtonsDoNotZoom) {
  // The zoom leaves out fingers that began over the UI; the model's scale counts them.
  SceneSetup s;
  s.buttons = true;
  Load(s);
  In().TouchDown(0, {400, kOutsideY});
  In().TouchDown(1, {600, kOutsideY});
  Step();
  In().TouchMove(0, {300, kOutsideY});
  In().TouchMove(1, {700, kOutsideY});
  Step();
  EXPECT_EQ(Zoom().Target, 50);
  ExpectNear(Model().localScale, {2, 2, 2});
}

TEST_F(ViewerTest, TheModelsScaleBecomesUniformFromItsXScale) {
  SceneSetup s;
  s.modelScale = {2, 1, 0.5f};
  Load(s);
  ExpectNear(Model().localScale, {2, 2, 2});
  s.modelScale = {5, 1, 1};
  Load(s);
  ExpectNear(Model().localScale, {3, 3, 3});
}

TEST_F(ViewerTest, RelativeScalingMovesTheModelAboutTheFingersCentreEvenAtTheClamp) {
  SceneSetup s;
  s.tiltV = {0, 0, 0};
  s.modelAt = {1, 1, 0};
  s.scale = {{"Relative", true}};
  s.zoom = {{"Minimum", 50}, {"Maximum", 50}};  // the camera's view holds still
  Load(s);
  auto screenOfModel = [&] {
    Vec3 p = Camera3D().WorldToScreenPoint(Model().position());
    return Vec2{p.x, p.y};
  };
  const Vec2 center{640, 400};
  Vec2 start = screenOfModel();
  float depth = Camera3D().WorldToScreenPoint(Model().position()).z;
  // Twice as far apart: twice as far from the centre on the screen, at the same depth.
  Pinch(center, 200, 400);
  Vec2 now = screenOfModel();
  EXPECT_NEAR(now.x, center.x + (start.x - center.x) * 2, 0.05);
  EXPECT_NEAR(now.y, center.y + (start.y - center.y) * 2, 0.05);
  EXPECT_NEAR(Camera3D().WorldToScreenPoint(Model().position()).z, depth, 1e-3);
  ExpectNear(Model().localScale, {2, 2, 2});
  // At 3 the scale holds, the model still moves out.
  Pinch(center, 200, 400);
  ExpectNear(Model().localScale, {3, 3, 3});
  Vec2 further = screenOfModel();
  EXPECT_NEAR(further.x, center.x + (now.x - center.x) * 2, 0.1);
  // No camera at all: nothing moves and nothing scales.
  s.scale = {{"Relative", true}, {"Camera", nullptr}};
  Load(s);
  eng::Destroy(&Obj("Main Camera"));
  Step();
  Vec3 at = Model().position();
  Pinch(center, 200, 400);
  ExpectNear(Model().position(), at);
  ExpectNear(Model().localScale, {1, 1, 1});
}

TEST_F(ViewerTest, ARequiredSelectableMustBeSelectedForTheModelToScale) {
  SceneSetup s;
  s.selectable = true;
  s.scale = {{"RequiredSelectable", {{"ref", "Model"}}}};
  Load(s);
  // The first finger lands beside the model (4 units right of it, beyond even the collider
  // of a model scaled 2), then on it.
  const Vec2 beside{1150, 400}, on{640, 400};
  Pinch(beside, 200, 400);
  ExpectNear(Model().localScale, {1, 1, 1});
  Pinch(on, 200, 400);
  EXPECT_TRUE(Obj("Model").GetComponent<eng::GestureSelectable>()->isSelected);
  ExpectNear(Model().localScale, {2, 2, 2});
  Pinch(beside, 200, 400);
  EXPECT_FALSE(Obj("Model").GetComponent<eng::GestureSelectable>()->isSelected);
  ExpectNear(Model().localScale, {2, 2, 2});
}

TEST_F(ViewerTest, WithUserControlOffOnlyTheVerticalRigAnswers) {
  SceneSetup s;
  s.userControl = false;
  Load(s);
  Drag({{640, 400}, {760, 300}});
  EXPECT_NEAR(Signed(TurnH()), 0, 1e-3);
  EXPECT_NEAR(RigV().rotationX, -24, 1e-3);
  EXPECT_NEAR(RigV().rotationY, 30, 1e-3);
  Pinch({640, 400}, 200, 400);
  EXPECT_EQ(Zoom().Target, 50);
  EXPECT_EQ(Camera3D().fieldOfView, 50);
  ExpectNear(Model().localScale, {1, 1, 1});
  // On again (the toggle's binding): everything answers.
  eng::InvokeRegisteredMethod(Manager(), "IsUserControll", true);
  Pinch({640, 400}, 200, 400);
  EXPECT_NEAR(Zoom().Target, 25, 1e-3);
  ExpectNear(Model().localScale, {2, 2, 2});
}

TEST_F(ViewerTest, TheRigsRegisterTheirWorldStartPoses) {
  Load();
  ExpectNear(Manager().First_position_H(), {0, 1, 0});
  EXPECT_LT(eng::Quat::Angle(Manager().First_rotation_H(), eng::Quat::identity()), 1e-3f);
  ExpectNear(Manager().First_position_V(), {0, 1, 0});
  EXPECT_LT(eng::Quat::Angle(Manager().First_rotation_V(), eng::Quat::Euler(10, 0, 0)), 1e-2f);
  EXPECT_NEAR(RigV().rotationY, 10, 1e-3);
  EXPECT_NEAR(RigV().rotationX, 0, 1e-3);
}

TEST_F(ViewerTest, AStartTiltReadNearly360IsPulledTo55AtTheFirstMove) {
  SceneSetup s;
  s.tiltV = {-10, 30, 0};
  Load(s);
  EXPECT_NEAR(RigV().rotationY, 350, 1e-2);
  EXPECT_NEAR(RigV().rotationX, -30, 1e-2);
  // A small move up still lands at the upper clamp.
  Drag({{640, 400}, {640, 405}});
  EXPECT_NEAR(RigV().rotationY, 55, 1e-3);
}

TEST_F(ViewerTest, ResetARTurnsTheRigsBackThenCallsBackAndShrinksTheModel) {
  // The frame at which each part is done, the frame of the reset being the first: the horizontal
  // rig (0.99 s), the vertical one and the callback (1 s), the model (0.9 s). At 60 frames a
  // second both rigs end in one frame, the horizontal one first.
  struct Case {
    double frameSeconds;
    int doneH, doneV, doneModel;
  };
  const Case cases[] = {{1.0 / 60, 61, 61, 55}, {1.0 / 200, 199, 201, 181}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameSeconds);
    eng::EngineSettings settings = settings_;
    settings.frameSeconds = c.frameSeconds;
    Restart(settings);
    Load();
    Drag({{400, 300}, {640, 500}});
    Pinch({640, 400}, 200, 400);
    ASSERT_NEAR(TurnH(), 100, 2e-2);
    int calls = 0;
    bool hDoneFirst = false;
    Manager().ResetAR([&] {
      ++calls;
      hDoneFirst = !Manager().reset_H;
    });
    EXPECT_FALSE(Manager().IsUserControll());
    EXPECT_TRUE(Manager().reset_H);
    EXPECT_TRUE(Manager().reset_V);
    int doneH = 0, doneV = 0, doneModel = 0, called = 0;
    for (int frame = 1; frame <= c.doneV + 10; ++frame) {
      Step();
      if (!doneH && !Manager().reset_H) doneH = frame;
      if (!doneV && !Manager().reset_V) doneV = frame;
      if (!doneModel && Model().localScale == Vec3(1, 1, 1)) doneModel = frame;
      if (!called && calls) called = frame;
      // Halfway, the horizontal rig is halfway home.
      if (frame == c.doneH / 2) {
        EXPECT_NEAR(TurnH(), 50, 1.5);
      }
    }
    EXPECT_EQ(doneH, c.doneH);
    EXPECT_EQ(doneV, c.doneV);
    EXPECT_EQ(doneModel, c.doneModel);
    EXPECT_EQ(called, c.doneV);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hDoneFirst);
  }
  // Exactly at the start poses.
  EXPECT_EQ(Obj("camera_H").transform().rotation(), Manager().First_rotation_H());
  EXPECT_EQ(Obj("camera_H/camera_V").transform().rotation(), Manager().First_rotation_V());
  ExpectNear(Obj("camera_H").transform().position(), Manager().First_position_H());
  ExpectNear(Obj("camera_H/camera_V").transform().position(), Manager().First_position_V());
  // User control stays off: a pinch neither zooms nor scales...
  float target = Zoom().Target;
  Pinch({640, 400}, 200, 400);
  EXPECT_EQ(Zoom().Target, target);
  ExpectNear(Model().localScale, {1, 1, 1});
  // ...and the vertical rig's next move starts from the angles it had before the reset.
  float tilt = RigV().rotationY, turn = RigV().rotationX;
  Drag({{640, 400}, {645, 400}});
  EXPECT_NEAR(RigV().rotationX, turn - 1, 1e-3);
  EXPECT_NEAR(RigV().rotationY, tilt, 1e-3);
  EXPECT_LT(eng::Quat::Angle(RigV().transform().localRotation, eng::Quat::Euler(tilt, -(turn - 1), 0)),
            1e-2f);
}

TEST_F(ViewerTest, TestTurnsTheRigsBackAndLeavesTheModel) {
  Load();
  Drag({{400, 300}, {640, 500}});
  Pinch({640, 400}, 200, 400);
  eng::InvokeRegisteredMethod(Manager(), "Test");
  RunFor(1.1);
  EXPECT_FALSE(Manager().reset_H);
  EXPECT_FALSE(Manager().reset_V);
  EXPECT_FALSE(Manager().IsUserControll());
  EXPECT_EQ(Obj("camera_H").transform().rotation(), Manager().First_rotation_H());
  ExpectNear(Model().localScale, {2, 2, 2});
}

TEST_F(ViewerTest, ResetCameraPutsEverythingBackAtOnceAndTheZoomEasesOn) {
  Load();
  Drag({{400, 300}, {640, 500}});
  Pinch({640, 400}, 200, 400);
  RunFor(3);
  ASSERT_NEAR(Camera3D().fieldOfView, 25, 1e-2);
  float tilt = RigV().rotationY;
  eng::InvokeRegisteredMethod(Manager(), "ResetCamera");
  EXPECT_EQ(Camera3D().fieldOfView, 50);
  EXPECT_EQ(Obj("camera_H").transform().rotation(), Manager().First_rotation_H());
  EXPECT_EQ(Obj("camera_H/camera_V").transform().rotation(), Manager().First_rotation_V());
  ExpectNear(Model().localScale, {1, 1, 1});
  EXPECT_TRUE(Manager().IsUserControll());
  EXPECT_EQ(RigV().rotationY, tilt);
  // The zoom's target is still 25: the field of view eases back to it.
  Step();
  EXPECT_NEAR(Camera3D().fieldOfView, 50 - 25 * (1 - std::exp(-10.0f / 60.0f)), 1e-3);
  RunFor(3);
  EXPECT_NEAR(Camera3D().fieldOfView, 25, 1e-2);
}

TEST_F(ViewerTest, WithoutTheSceneControllerEveryStepEndsAndTheRunGoesOn) {
  SceneSetup s;
  s.withManager = false;
  size_t mark = Mark();
  Load(s);
  Drag({{640, 400}, {760, 300}});
  EXPECT_TRUE(HasEvent("error ArY_Controll.Awake: missing object", mark));
  EXPECT_TRUE(HasEvent("error ArY_Controll.LateUpdate: ", mark));
  EXPECT_TRUE(HasEvent("error ZoomScale_Controll.Update: ", mark));
  // The vertical rig needs the controller only to register its pose.
  EXPECT_TRUE(HasEvent("error ArX_Controll.Start: ", mark));
  EXPECT_NEAR(RigV().rotationX, -24, 1e-3);
  EXPECT_NEAR(Signed(TurnH()), 0, 1e-3);
}

}  // namespace
