// The touch-helper family's rule on two probe members (one firing on the press, one on the
// release): the controller found when the helper is made, the main camera's ray at the
// pointer, the "Collect" tag of the first collider along it, and what a missing camera or
// controller does.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/targets.h"
#include "reader/BookTouchHelper.h"
#include "support/fixture.h"

namespace {

class HelperTestController : public BookController {
 public:
  HelperTestController() : BookController(BookTablesOf(1)) {}
  void Awake() override {}
  void Start() override {}
  int touches = 0;
};

class PressProbe : public BookTouchHelper {
 public:
  PressProbe() : BookTouchHelper(FireOn::Press) {}
  int64_t firedFrame = -1;

 protected:
  void Forward() override {
    ++Controller<HelperTestController>().touches;
    firedFrame = eng::Engine::Current().frameCount();
  }
};

class ReleaseProbe : public BookTouchHelper {
 public:
  ReleaseProbe() : BookTouchHelper(FireOn::Release) {}

 protected:
  void Forward() override { ++Controller<HelperTestController>().touches; }
};

const bool kRegistered = [] {
  eng::Register<HelperTestController>("TouchHelperTestController").BaseName("BookController");
  eng::Register<PressProbe>("TouchHelperTestPress").BaseName("BookTouchHelper");
  eng::Register<ReleaseProbe>("TouchHelperTestRelease").BaseName("BookTouchHelper");
  return true;
}();

// World units are pixels around the screen's centre; the camera looks along +z from z = -10.
// "Own" carries the probe; "OtherCollect" and "Plain" are colliders elsewhere; "Front" waits off
// the screen until a test moves it in front of "Own" (nearer the camera).
std::string Scene(const std::string& probe, const std::string& ownTag, bool camera = true,
                  bool manager = true) {
  std::string s = "[";
  if (camera)
    s += R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 360}}]},)";
  if (manager)
    s +=
        R"({"name": "ObjectManager", "tag": "ObjectManager", "components": [{"type": "TouchHelperTestController"}]},)";
  s += R"({"name": "Own", "tag": ")" + ownTag + R"(", "transform": {"position": [-300, 0]}, "components": [
             {"type": "BoxCollider2D", "fields": {"size": [100, 100]}}, {"type": ")" +
       probe + R"("}]},
          {"name": "OtherCollect", "tag": "Collect", "transform": {"position": [300, 0]}, "components": [
             {"type": "BoxCollider2D", "fields": {"size": [100, 100]}}]},
          {"name": "Plain", "transform": {"position": [0, 200]}, "components": [
             {"type": "BoxCollider2D", "fields": {"size": [100, 100]}}]},
          {"name": "Front", "tag": "Collect", "transform": {"position": [2000, 2000, -1]},
           "components": [{"type": "BoxCollider2D", "fields": {"size": [100, 100]}}]}])";
  return s;
}

class BookTouchHelperTest : public testing_support::EngineTest {
 protected:
  int Touches() { return Obj("ObjectManager").GetComponent<HelperTestController>()->touches; }
  eng::InputSystem& In() { return engine().system<eng::InputSystem>(); }
  eng::Vec2 At(const std::string& name) { return eng::ScreenCenterOf(Obj(name)); }
  eng::Vec2 Nowhere() { return {640, 650}; }
};

TEST_F(BookTouchHelperTest, APressMemberForwardsInThePressFrameWhenItsColliderIsTaggedCollect) {
  struct Case {
    const char* name;
    const char* tag;
    bool disabled;
    int touches;
  } cases[] = {
      {"tagged Collect", "Collect", false, 1},
      {"tagged otherwise", "Untagged", false, 0},
      {"tag compared exactly", "COLLECT", false, 0},
      {"collider disabled", "Collect", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSceneText(Scene("TouchHelperTestPress", c.tag));
    Step();
    if (c.disabled) Obj("Own").GetComponent<eng::BoxCollider2D>()->SetEnabled(false);
    In().PressAt(At("Own"));
    int64_t pressFrame = engine().frameCount();
    Step();
    EXPECT_EQ(Touches(), c.touches);
    In().Release();
    Step(3);
    EXPECT_EQ(Touches(), c.touches);  // the release adds nothing
    if (c.touches) {
      EXPECT_EQ(Obj("Own").GetComponent<PressProbe>()->firedFrame, pressFrame);
    }
  }
}

TEST_F(BookTouchHelperTest, AReleaseMemberLetsTheFirstColliderAtTheReleasePointDecide) {
  struct Case {
    const char* name;
    std::string releaseOver;  // "" for no collider
    int touches;
  } cases[] = {
      {"released on its own collider", "Own", 1},
      {"released over no collider", "", 0},
      {"released over another Collect collider", "OtherCollect", 1},
      {"released over an untagged collider", "Plain", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSceneText(Scene("TouchHelperTestRelease", "Collect"));
    Step();
    In().PressAt(At("Own"));
    Step();
    EXPECT_EQ(Touches(), 0);  // not on the press
    In().MoveTo(c.releaseOver.empty() ? Nowhere() : At(c.releaseOver));
    In().Release();
    Step(2);
    EXPECT_EQ(Touches(), c.touches);
  }
  // A press that began elsewhere is not this helper's, wherever it ends.
  LoadSceneText(Scene("TouchHelperTestRelease", "Collect"));
  Step();
  In().PressAt(At("Plain"));
  In().MoveTo(At("Own"));
  In().Release();
  Step(3);
  EXPECT_EQ(Touches(), 0);
}

TEST_F(BookTouchHelperTest, WhateverColliderIsFirstAlongTheRayDecides) {
  // A "Collect" collider in front takes the touch for the helper; an untagged one swallows it.
  for (const char* frontTag : {"Collect", "Untagged"}) {
    SCOPED_TRACE(frontTag);
    LoadSceneText(Scene("TouchHelperTestRelease", "Collect"));
    Step();
    In().PressAt(At("Own"));
    Step();
    eng::GameObject& front = Obj("Front");
    front.tag = frontTag;
    front.transform().SetPosition({-300, 0, -1});
    In().Release();
    Step(2);
    EXPECT_EQ(Touches(), std::string(frontTag) == "Collect" ? 1 : 0);
  }
}

TEST_F(BookTouchHelperTest, WithoutACameraOrAControllerTheTouchEndsWithAnErrorAndTheRunGoesOn) {
  struct Case {
    const char* name;
    bool camera, manager;
    const char* error;
  } cases[] = {
      {"no main camera", false, true, "^error .*main camera"},
      {"no controller", true, false, "^error TouchHelperTestRelease.*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t mark = Mark();
    LoadSceneText(Scene("TouchHelperTestRelease", "Collect", c.camera, c.manager));
    Step();
    auto& helper = *Obj("Own").GetComponent<ReleaseProbe>();
    eng::Engine::Current().Guard("TouchHelperTestRelease.OnMouseUp", [&] { helper.OnMouseUp(); });
    Step(2);
    EXPECT_TRUE(HasEvent(c.error, mark));
    if (c.manager) {
      EXPECT_EQ(Touches(), 0);
    }
  }
}

}  // namespace
