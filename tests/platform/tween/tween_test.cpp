#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/alpha.h"
#include "platform/ui/graphic.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

constexpr float kTol = 1e-4f;

// 0.1 s frames keep the arithmetic readable, and their sums are inexact in binary, as real
// frame times are.
class TweenTest : public EngineTest {
 protected:
  TweenTest() {
    EngineSettings s = settings_;
    s.frameSeconds = 0.1;
    Restart(s);
    LoadSceneText(R"([{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}])");
  }
  GameObject& A() { return Obj("A"); }
  GameObject& B() { return Obj("B"); }
};

// ---- ease curves ----

TEST(EaseTest, CurvesAtSamplePoints) {
  struct Case {
    Ease ease;
    float quarter, half;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},           {Ease::OutSine, 0.3826834f, 0.7071068f},  // sin(t·π/2)
      {Ease::OutCubic, 0.578125f, 0.875f},                                             // 1 - (1 - t)^3
      {Ease::OutExpo, 0.8232233f, 0.96875f},                                           // 1 - 2^(-10t)
      {Ease::InExpo, 0.0055243f, 0.03125f},                                            // 2^(10(t - 1))
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-6);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-6);
    // The ends are exact, and outside [0, 1] the curve holds its end.
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
  }
}

// ---- frame semantics ----

TEST_F(TweenTest, AdvancesOncePerFrameAndLandsExactlyOnTheEnd) {
  int completedAt = -1;
  auto d = Tween::moveLocal(A(), {3, 6, 9}, 0.3f).setOnComplete([&] {
    completedAt = static_cast<int>(engine().frameCount());
  });
  EXPECT_GE(d.id, 1);
  EXPECT_EQ(A().transform().localPosition, Vec3(0, 0, 0)) << "nothing moves before the first step";
  Step();
  EXPECT_EQ(A().transform().localPosition, Vec3(0, 0, 0)) << "the frame of its start shows its start";
  Step();
  EXPECT_NEAR(A().transform().localPosition.x, 1, kTol);
  EXPECT_NEAR(A().transform().localPosition.z, 3, kTol);
  Step();
  EXPECT_NEAR(A().transform().localPosition.y, 4, kTol);
  EXPECT_EQ(completedAt, -1);
  Step();
  EXPECT_EQ(A().transform().localPosition, Vec3(3, 6, 9));
  EXPECT_EQ(completedAt, 3) << "the frame of 0.3 s";
  EXPECT_FALSE(Tween::isTweening(d.id));
  EXPECT_FALSE(Tween::isTweening(A()));
  Step(3);
  EXPECT_EQ(completedAt, 3) << "a completion runs once";
}

TEST_F(TweenTest, SixtiethFramesEndOnTheirFrame) {
  // 1/60 s frames add up to a hair off 0.5 s; the tween still ends on frame 30, of 0.5 s.
  settings_.frameSeconds = 1.0 / 60.0;
  Restart();
  LoadSceneText(R"([{"name": "O"}])");
  int64_t doneIn = -1;
  Tween::moveLocalX(Obj("O"), 1, 0.5f).setOnComplete([&] { doneIn = engine().frameCount(); });
  while (doneIn < 0 && engine().frameCount() < 100) Step();
  EXPECT_EQ(doneIn, 30);
  EXPECT_EQ(Obj("O").transform().localPosition.x, 1);
}

// Starts a tween of its object in the step it is told.
class Starter : public Component {
 public:
  int step = 3;
  void Update() override {
    if (step == 3) Go();
  }
  void LateUpdate() override {
    if (step == 6) Go();
  }
  void Go() {
    if (started) return;
    started = true;
    Tween::moveLocalX(gameObject(), 10, 1.0f);
  }
  bool started = false;
};

TEST_F(TweenTest, AStartedTweenFirstMovesInTheNextFrameWhicheverStepStartedIt) {
  A().AddComponent<Starter>()->step = 3;
  B().AddComponent<Starter>()->step = 6;
  Step();
  EXPECT_EQ(A().transform().localPosition.x, 0) << "started in Update, before the animation step";
  EXPECT_EQ(B().transform().localPosition.x, 0) << "started in LateUpdate, after it";
  Step();
  EXPECT_NEAR(A().transform().localPosition.x, 1, kTol);
  EXPECT_NEAR(B().transform().localPosition.x, 1, kTol);
}

// ---- delay ----

TEST_F(TweenTest, DelayChangesNothingAndStartValuesAreReadWhenItEnds) {
  A().transform().localPosition = {1, 0, 0};
  std::vector<float> values;
  Tween::moveLocalX(A(), 5, 0.4f).setDelay(0.25f);
  Tween::value(B(), 0, 1, 0.2f).setDelay(0.25f).setOnUpdate([&](float v) { values.push_back(v); });
  Step(3);  // the frames of 0, 0.1 and 0.2 s
  EXPECT_EQ(A().transform().localPosition.x, 1);
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(Tween::isTweening(A())) << "a waiting tween is running";
  // Moved while the tween waits: it starts from here.
  A().transform().localPosition = {3, 0, 0};
  Step();  // 0.3 s: 0.05 s past the delay
  EXPECT_NEAR(A().transform().localPosition.x, 3 + 2 * 0.05f / 0.4f, kTol);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0], 0.25f, kTol);
  Step(3);
  EXPECT_NEAR(A().transform().localPosition.x, 3 + 2 * 0.35f / 0.4f, kTol);
  EXPECT_EQ(values.back(), 1.0f);
  Step();
  EXPECT_EQ(A().transform().localPosition.x, 5);
}

// ---- loops ----

TEST_F(TweenTest, PingPongTurnsWithoutJumpsAndNeverEnds) {
  std::vector<float> values;
  bool completed = false;
  auto d = Tween::value(A(), 0, 3, 0.3f).setLoopPingPong().setOnUpdate([&](float v) { values.push_back(v); });
  d.setOnComplete([&] { completed = true; });
  Step(13);
  const float expected[] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0};
  ASSERT_EQ(values.size(), std::size(expected));
  for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], kTol) << "frame " << i;
  Step(500);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(Tween::isTweening(d.id));
}

TEST_F(TweenTest, PingPongGoesBackAlongTheSameCurve) {
  std::vector<float> values;
  Tween::value(A(), 0, 1, 0.4f).setEase(Ease::OutCubic).setLoopPingPong().setOnUpdate([&](float v) {
    values.push_back(v);
  });
  Step(9);
  ASSERT_EQ(values.size(), 9u);
  EXPECT_EQ(values[0], 0.0f);
  EXPECT_NEAR(values[2], 0.875f, kTol);  // half way up
  EXPECT_EQ(values[4], 1.0f);
  EXPECT_NEAR(values[6], 0.875f, kTol);  // half way down
  EXPECT_NEAR(values[7], values[1], kTol);
  EXPECT_EQ(values[8], 0.0f);
}

TEST_F(TweenTest, RestartLoopsRunTheirPassesThenComplete) {
  struct Case {
    int passes;
    int completesAfterFrames;  // 0: never; the first frame is that of the start
  };
  for (Case c : {Case{1, 3}, Case{3, 7}, Case{0, 0}}) {
    SCOPED_TRACE(c.passes);
    std::vector<float> values;
    int frames = 0;
    int completedAt = 0;
    Tween::value(A(), 0, 1, 0.2f)
        .setLoopCount(c.passes)
        .setOnUpdate([&](float v) { values.push_back(v); })
        .setOnComplete([&] { completedAt = frames; });
    for (frames = 1; frames <= 60 && completedAt == 0; ++frames) Step();
    EXPECT_EQ(completedAt, c.completesAfterFrames);
    // Every pass starts again from the start value.
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_NEAR(values[1], 0.5f, kTol);
    if (c.passes != 1) {
      EXPECT_NEAR(values[2], 0.0f, kTol);
    }
    if (completedAt) {
      EXPECT_EQ(values.back(), 1.0f);
    }
    Tween::cancelAll();
  }
}

TEST_F(TweenTest, EndlessWheelTurnsAboutItsOwnZ) {
  Tween::rotateAround(A(), {0, 0, 1}, 360, 6.0f).setLoopCount(0);
  RunFor(1.6);  // up to the frame of 1.5 s
  EXPECT_NEAR(A().transform().localEulerAngles().z, 90, 0.01);
  RunFor(4.5);
  EXPECT_NEAR(std::fmod(A().transform().localEulerAngles().z + 180, 360) - 180, 0, 0.01);
  RunFor(3);
  EXPECT_NEAR(A().transform().localEulerAngles().z, 180, 0.01);
  EXPECT_TRUE(Tween::isTweening(A()));
}

// ---- cancelling ----

TEST_F(TweenTest, CancelStopsWithoutCompletion) {
  std::vector<std::string> done;
  auto a = Tween::moveLocalX(A(), 10, 1.0f).setOnComplete([&] { done.push_back("a"); });
  auto a2 = Tween::moveLocalY(A(), 10, 1.0f).setOnComplete([&] { done.push_back("a2"); });
  auto b = Tween::moveLocalX(B(), 10, 1.0f).setOnComplete([&] { done.push_back("b"); });
  auto c = Tween::value(Obj("B/C"), 0, 1, 1.0f).setOnComplete([&] { done.push_back("c"); });
  Step(3);
  Tween::cancel(a.id);
  Tween::cancel(0);  // no tween has id 0
  EXPECT_FALSE(Tween::isTweening(a.id));
  EXPECT_TRUE(Tween::isTweening(a2.id));
  Step(2);
  EXPECT_NEAR(A().transform().localPosition.x, 2, kTol) << "a cancelled tween stays where it was";
  EXPECT_NEAR(A().transform().localPosition.y, 4, kTol);

  Tween::cancel(B());
  EXPECT_FALSE(Tween::isTweening(B()));
  EXPECT_TRUE(Tween::isTweening(c.id)) << "cancelling an object leaves its children's tweens";
  EXPECT_TRUE(Tween::isTweening(A()));
  Tween::cancelAll();
  EXPECT_FALSE(Tween::isTweening(A()));
  EXPECT_FALSE(Tween::isTweening(c.id));
  Step(20);
  EXPECT_TRUE(done.empty());
  EXPECT_NEAR(B().transform().localPosition.x, 4, kTol);
  // The setters of a cancelled tween do nothing.
  b.setOnComplete([&] { done.push_back("late"); }).setDelay(1);
  Step(20);
  EXPECT_TRUE(done.empty());
}

TEST_F(TweenTest, CallbacksStartAndCancelTweens) {
  std::vector<std::string> log;
  // Both end in the same step; the first one's completion cancels the second.
  int second = 0;
  Tween::value(A(), 0, 1, 0.1f).setOnComplete([&] {
    log.push_back("first");
    Tween::cancel(second);
    // Started from a completion: it first advances in the next frame.
    Tween::moveLocalX(A(), 1, 0.1f).setOnComplete([&] { log.push_back("third"); });
  });
  second = Tween::moveLocalY(B(), 5, 0.1f).setOnComplete([&] { log.push_back("second"); }).id;
  Step(2);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_EQ(B().transform().localPosition.y, 0) << "cancelled before its step";
  EXPECT_EQ(A().transform().localPosition.x, 0);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));

  // An update that cancels its own tween in its last step ends it without its completion;
  // starting many tweens from a callback does not upset the walk.
  int updates = 0;
  int self = 0;
  self = Tween::value(A(), 0, 1, 0.1f)
             .setOnUpdate([&](float v) {
               ++updates;
               for (int i = 0; i < 50; ++i) Tween::value(B(), 0, 1, 5.0f);
               if (v == 1.0f) Tween::cancel(self);
             })
             .setOnComplete([&] { log.push_back("self"); })
             .id;
  Step(12);
  EXPECT_EQ(updates, 2) << "its start and its end";
  EXPECT_TRUE(Tween::isTweening(B()));
  EXPECT_EQ(log.size(), 2u);
}

// ---- zero-time tweens ----

TEST_F(TweenTest, ZeroTimeAppliesAtOnceAndCompletesInTheNextStep) {
  auto g = A().AddComponent<Graphic>();
  bool moved = false;
  Tween::moveLocal(A(), {1, 2, 3}, 0).setOnComplete([&] { moved = true; });
  Tween::alpha(A().transform(), 0.25f, 0);
  EXPECT_EQ(A().transform().localPosition, Vec3(1, 2, 3)) << "inside the starting call";
  EXPECT_EQ(g->color.a, 0.25f);
  EXPECT_FALSE(moved);

  float reported = -1;
  bool valueDone = false;
  Tween::value(B(), 4, 2.11f, 0).setOnUpdate([&](float v) { reported = v; }).setOnComplete([&] {
    valueDone = true;
  });
  // A loop on a 0 s tween does not spin: it ends in its first step.
  bool looped = false;
  Tween::value(B(), 0, 1, 0).setLoopPingPong().setOnComplete([&] { looped = true; });
  // Changed between the start and the step: the step does not put the old end value back.
  A().transform().localPosition = {7, 7, 7};
  Step();
  EXPECT_TRUE(moved);
  EXPECT_EQ(A().transform().localPosition, Vec3(7, 7, 7));
  EXPECT_EQ(reported, 2.11f);
  EXPECT_TRUE(valueDone);
  EXPECT_TRUE(looped);
  EXPECT_FALSE(Tween::isTweening(A()));
  EXPECT_FALSE(Tween::isTweening(B()));
}

TEST_F(TweenTest, ZeroTimeTweenCancelledBeforeItsStepNeverCompletes) {
  // A highlight's fallback: a 0 s fade whose completion starts the pulse, cancelled in the
  // same frame.
  auto g = A().AddComponent<Graphic>();
  g->color.a = 0.5f;
  int pulse = 0;
  int box = Tween::alpha(A(), 1, 0)
                .setOnComplete([&] { pulse = Tween::alpha(A(), 0, 0.3f).setLoopPingPong().id; })
                .id;
  EXPECT_EQ(g->color.a, 1);
  Tween::cancel(box);
  Step(5);
  EXPECT_EQ(pulse, 0);
  EXPECT_FALSE(Tween::isTweening(A()));
  EXPECT_EQ(g->color.a, 1);
}

// ---- destroyed objects ----

// Destroys an object in its Update, so the object still exists at the animation step.
class Destroyer : public Component {
 public:
  Ref<GameObject> victim;
  void Update() override { Destroy(victim); }
};

TEST_F(TweenTest, DestroyedObjectEndsItsTweensSilently) {
  auto g = Obj("B/C").AddComponent<Graphic>();
  int updates = 0;
  bool completed = false;
  // The callback touches the object; it must not run once the object is gone.
  Ref<Graphic> ref = g;
  auto v = Tween::value(Obj("B/C"), 0, 1, 1.0f).setOnUpdate([&, ref](float a) {
    ++updates;
    ref->color.a = a;
  });
  v.setOnComplete([&] { completed = true; });
  auto m = Tween::moveLocal(B(), {5, 5, 5}, 1.0f).setOnComplete([&] { completed = true; });
  Step(2);
  EXPECT_EQ(updates, 2);
  A().AddComponent<Destroyer>()->victim = &B();
  Step();  // Destroyer starts and destroys B (and C) in Update, before the animation step
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(Tween::isTweening(v.id));
  EXPECT_FALSE(Tween::isTweening(m.id));
  Step(20);
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(HasEvent("^error"));

  // Destroyed between frames: freed at once.
  auto a = Tween::moveLocal(A(), {1, 1, 1}, 1.0f).setOnComplete([&] { completed = true; });
  Destroy(&A());
  EXPECT_FALSE(Tween::isTweening(a.id));
  Step(20);
  EXPECT_FALSE(completed);
}

// ---- pause ----

TEST_F(TweenTest, PausedTweensHoldTheirTime) {
  auto x = Tween::moveLocalX(A(), 10, 1.0f);
  Tween::moveLocalY(A(), 10, 1.0f);
  auto b = Tween::moveLocalX(B(), 10, 1.0f);
  Step(3);
  Tween::pause(x.id);
  Tween::pause(B());
  Step(3);
  EXPECT_NEAR(A().transform().localPosition.x, 2, kTol);
  EXPECT_NEAR(A().transform().localPosition.y, 5, kTol);
  EXPECT_NEAR(B().transform().localPosition.x, 2, kTol);
  EXPECT_TRUE(Tween::isTweening(x.id)) << "a paused tween is still there";
  Tween::resume(x.id);
  Tween::resume(B());
  Step(3);
  EXPECT_NEAR(A().transform().localPosition.x, 5, kTol);
  EXPECT_NEAR(B().transform().localPosition.x, 5, kTol);
  Step(5);
  EXPECT_EQ(A().transform().localPosition.x, 10);
  EXPECT_FALSE(Tween::isTweening(b.id));
}

// ---- what the tweens change ----

// A colour holder of another kind, registered as such a component would be next to its class.
class Tint : public Component {
 public:
  float opacity = 1;
};
const bool kTintAlpha =
    RegisterAlpha<Tint>([](const Tint& t) { return t.opacity; }, [](Tint& t, float a) { t.opacity = a; });

class FancyGraphic : public Graphic {};

TEST_F(TweenTest, AlphaOfAnElementOrOfAWholeObject) {
  ASSERT_TRUE(kTintAlpha);
  auto own = B().AddComponent<Graphic>();
  auto tint = B().AddComponent<Tint>();
  GameObject& c = Obj("B/C");
  auto child = c.AddComponent<FancyGraphic>();  // covered by Graphic's entry
  child->color = {0.2f, 0.3f, 0.4f, 0.5f};
  c.SetActive(false);  // inactive children fade with their parent

  Tween::alpha(B().transform(), 0, 1.0f);
  Step(6);
  EXPECT_NEAR(own->color.a, 0.5f, kTol);
  EXPECT_NEAR(tint->opacity, 0.5f, kTol) << "every alpha holder on the element";
  EXPECT_EQ(child->color.a, 0.5f) << "the element alone";

  Tween::cancelAll();
  Tween::alpha(B(), 1, 1.0f);
  Step(6);
  EXPECT_NEAR(own->color.a, 0.75f, kTol);
  EXPECT_NEAR(child->color.a, 0.75f, kTol) << "each holder from its own start";
  EXPECT_EQ(child->color.r, 0.2f) << "only the alpha";
  Step(5);
  EXPECT_EQ(own->color.a, 1);
  EXPECT_EQ(tint->opacity, 1);
  EXPECT_EQ(child->color.a, 1);
}

TEST_F(TweenTest, MovesScalesAndRotations) {
  A().transform().SetParent(&B().transform(), false);
  B().transform().localPosition = {100, 0, 0};
  Tween::move(A(), {103.12f, -1.88f, -10}, 0.4f).setEase(Ease::OutCubic);
  Tween::scale(A(), {2, 2, 2}, 0.4f);
  Step(3);
  EXPECT_NEAR(A().transform().position().x, 100 + 3.12f * 0.875f, kTol) << "world position, eased";
  EXPECT_NEAR(A().transform().localScale.y, 1.5f, kTol);
  Step(2);
  EXPECT_NEAR(A().transform().position().x, 103.12f, kTol);
  EXPECT_NEAR(A().transform().position().y, -1.88f, kTol);
  EXPECT_NEAR(A().transform().localPosition.z, -10, kTol);
  EXPECT_EQ(A().transform().localScale, Vec3(2, 2, 2));

  // About z the short way: a wobble from -3 to 3 passes 0, not 180.
  GameObject& c = Obj("B/C");
  c.transform().SetLocalEulerAngles({0, 0, -3});
  Tween::rotateZ(c, 3, 0.2f);
  Step(2);
  EXPECT_NEAR(std::fmod(c.transform().localEulerAngles().z + 180, 360) - 180, 0, 0.01);
  Step();
  EXPECT_NEAR(c.transform().localEulerAngles().z, 3, 0.01);

  Tween::rotate(B(), {10, 350, 0}, 0.2f);
  Step(2);
  Vec3 half = B().transform().rotation().eulerAngles();
  EXPECT_NEAR(half.x, 5, 0.01);
  EXPECT_NEAR(half.y, 355, 0.01);
  Step();
  EXPECT_EQ(B().transform().localRotation, Quat::Euler(10, 350, 0));
}

TEST_F(TweenTest, FailingCallbackEndsOnlyItself) {
  int updates = 0;
  bool otherDone = false;
  auto failing = Tween::value(A(), 0, 1, 0.3f)
                     .setOnUpdate([&](float) {
                       ++updates;
                       throw MissingObject("missing object: 'Img'");
                     })
                     .setOnComplete([] { Fail("no page"); });
  Tween::value(B(), 0, 1, 0.3f).setOnComplete([&] { otherDone = true; });
  Step(4);
  EXPECT_EQ(updates, 4) << "the tween goes on after a failed update";
  EXPECT_TRUE(otherDone);
  EXPECT_FALSE(Tween::isTweening(failing.id));
  EXPECT_TRUE(HasEvent("^error Tween.onUpdate: missing object: 'Img'$"));
  EXPECT_TRUE(HasEvent("^error Tween.onComplete: no page$"));

  size_t mark = Mark();
  Tween::moveLocalX(A(), 1, 1).setOnUpdate([](float) {});
  EXPECT_TRUE(HasEvent("^error Tween.setOnUpdate", mark));
}

}  // namespace
