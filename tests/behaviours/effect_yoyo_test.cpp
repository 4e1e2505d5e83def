// Pulsing highlights on UI images, sprites, and the fallback through alpha tweens.
#include <gtest/gtest.h>

#include <functional>

#include "behaviours/EffectYoYo.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite_renderer.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

constexpr float kTol = 1e-4f;

class EffectYoYoTest : public EngineTest {
 protected:
  EffectYoYoTest() {
    engine().trace().SetLogEnabled(true);
    LoadSceneText(R"([
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Star", "components": [{"type": "Image", "fields": {"color": [1, 0, 0, 1]}}, {"type": "EffectYoYo"}]},
        {"name": "Label", "components": [{"type": "Text", "fields": {"color": [0, 1, 0, 1]}}, {"type": "CanvasRenderer"},
                                          {"type": "EffectYoYo"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Image", "fields": {"color": [0, 0, 1, 0.5]}},
                                                            {"type": "EffectYoYo"}]}
      ]},
      {"name": "Target", "components": [{"type": "SpriteRenderer", "fields": {"color": [1, 0, 1, 1]}},
                                        {"type": "EffectYoYo_Sprite"}]},
      {"name": "Glow", "components": [{"type": "CanvasRenderer"}, {"type": "EffectYoYo_Sprite"}], "children": [
        {"name": "Part", "components": [{"type": "SpriteRenderer"}]}]}
    ])");
  }

  // Highlight kinds behind one face, so each case runs on both classes.
  struct Highlight {
    std::function<void(bool)> reset;
    std::function<void()> cancel;
    std::function<int()> boxID;
    std::function<eng::Color()> color;  // what the pulse drives
    eng::GameObject* obj;
  };
  Highlight Image(const std::string& path) {
    eng::GameObject& g = Obj(path);
    auto h = g.GetComponent<EffectYoYo>();
    auto img = g.GetComponent<eng::Image>();
    return {[h](bool d) { h->ResetEffect(d); }, [h] { h->CancleTween(); }, [h] { return h->boxID; },
            [img] { return img->color; }, &g};
  }
  Highlight Sprite(const std::string& path) {
    eng::GameObject& g = Obj(path);
    auto h = g.GetComponent<EffectYoYo_Sprite>();
    auto sr = g.GetComponent<eng::SpriteRenderer>();
    return {[h](bool d) { h->ResetEffect(d); }, [h] { h->CancleTween(); }, [h] { return h->boxID; },
            [sr] { return sr->color; }, &g};
  }
  // The fallback kinds: a text's rectangle, and a whole object with a sprite below it.
  Highlight Label() {
    eng::GameObject& g = Obj("Canvas/Label");
    auto c = g.GetComponent<EffectYoYo>();
    auto text = g.GetComponent<eng::Text>();
    return {[c](bool d) { c->ResetEffect(d); }, [c] { c->CancleTween(); }, [c] { return c->boxID; },
            [text] { return text->color; }, &g};
  }
  Highlight Glow() {
    eng::GameObject& g = Obj("Glow");
    auto c = g.GetComponent<EffectYoYo_Sprite>();
    auto part = Obj("Glow/Part").GetComponent<eng::SpriteRenderer>();
    return {[c](bool d) { c->ResetEffect(d); }, [c] { c->CancleTween(); }, [c] { return c->boxID; },
            [part] { return part->color; }, &g};
  }

  // Frames until the driven alpha first leaves 1, up to a limit.
  int FramesUntilAlphaMoves(const Highlight& h, int limit = 60) {
    for (int k = 1; k <= limit; ++k) {
      Step();
      if (h.color().a != 1.f) return k;
    }
    return -1;
  }
  // The step in which a delay of d seconds has passed, the frame of the start being the first.
  int FrameOfDelay(float d) {
    int k = 0;
    while (k * engine().deltaTime() < static_cast<double>(d) - 1e-6) ++k;
    return k + 1;
  }
  // A seed whose draws give a clear delay (and, for two, two delays a few frames apart).
  static uint32_t SeedWithDelays(int count) {
    for (uint32_t seed = 1;; ++seed) {
      eng::Random r(seed);
      float a = r.Range(0.f, 0.3f), b = r.Range(0.f, 0.3f);
      bool ok = count == 1 ? a > 0.1f : (b > 0.1f && std::abs(a - b) > 0.06f);
      if (ok) return seed;
    }
  }
};

TEST_F(EffectYoYoTest, TintedImagePulsesWhiteAndCancelLeavesItWhiteHidden) {
  for (auto [name, h] : {std::pair{"Star", Image("Canvas/Star")}, std::pair{"Target", Sprite("Target")}}) {
    SCOPED_TRACE(name);
    size_t mark = Mark();
    h.reset(false);
    EXPECT_EQ(h.color(), eng::Color::white()) << "the tint gives way to opaque white at once";
    EXPECT_EQ(Events(mark), (std::vector<std::string>{"highlight.on " + h.obj->path(), "log a1", "log a3"}));
    // Without a delay the pulse rises from 0 over 0.3 s and falls back over the next 0.3 s; the
    // first frame is that of its start.
    Step(10);
    eng::Color c = h.color();
    EXPECT_EQ((eng::Color{c.r, c.g, c.b, 1}), eng::Color::white());
    EXPECT_NEAR(c.a, 0.5f, kTol);
    Step(9);
    EXPECT_NEAR(h.color().a, 1.f, kTol);
    Step(9);
    EXPECT_NEAR(h.color().a, 0.5f, kTol);
    Step(9);
    EXPECT_NEAR(h.color().a, 0.f, kTol);
    Step(3);
    mark = Mark();
    h.cancel();
    EXPECT_EQ(h.color(), eng::Color::white());
    EXPECT_FALSE(h.obj->activeSelf());
    EXPECT_EQ(EventsOf({"highlight.off"}, mark), std::vector<std::string>{"highlight.off " + h.obj->path()});
    Step(20);
    EXPECT_EQ(h.color(), eng::Color::white()) << "no pulse is left running";
    EXPECT_FALSE(eng::Tween::isTweening(*h.obj));
  }
}

TEST_F(EffectYoYoTest, TwoResetsInARowLeaveOnePulseWithTheNewDelay) {
  uint32_t seed = SeedWithDelays(2);
  Highlight h = Image("Canvas/Star");
  h.reset(false);
  Step(5);
  int first = h.boxID();
  engine().random().Seed(seed);
  h.reset(true);
  h.reset(true);
  eng::Random expected(seed);
  expected.Range(0.f, 0.3f);
  float second = expected.Range(0.f, 0.3f);
  EXPECT_FALSE(eng::Tween::isTweening(first));
  EXPECT_TRUE(eng::Tween::isTweening(h.boxID()));
  EXPECT_EQ(h.color(), eng::Color::white());
  // The old pulse would move the alpha at once; the new one waits out its own delay.
  EXPECT_EQ(FramesUntilAlphaMoves(h), FrameOfDelay(second));
}

TEST_F(EffectYoYoTest, StartDelaysComeFromTheEngineGenerator) {
  uint32_t seed = SeedWithDelays(2);
  engine().random().Seed(seed);
  Highlight star = Image("Canvas/Star");
  Highlight target = Sprite("Target");
  star.reset(true);
  target.reset(true);
  eng::Random expected(seed);
  float d1 = expected.Range(0.f, 0.3f), d2 = expected.Range(0.f, 0.3f);
  int k1 = -1, k2 = -1;
  for (int k = 1; k <= 30 && (k1 < 0 || k2 < 0); ++k) {
    Step();
    if (k1 < 0 && star.color().a != 1.f) k1 = k;
    if (k2 < 0 && target.color().a != 1.f) k2 = k;
  }
  EXPECT_EQ(k1, FrameOfDelay(d1));
  EXPECT_EQ(k2, FrameOfDelay(d2));
  EXPECT_NE(k1, k2) << "highlights started together pulse out of phase";
}

TEST_F(EffectYoYoTest, CancelOnAHiddenHighlightKeepsItHiddenAndOpaque) {
  auto t = Obj("Canvas").transform().Find("Hidden");
  ASSERT_TRUE(t);
  eng::GameObject& g = t->gameObject();
  size_t mark = Mark();
  g.GetComponent<EffectYoYo>()->CancleTween();
  EXPECT_FALSE(g.activeSelf());
  EXPECT_EQ(g.GetComponent<eng::Image>()->color, eng::Color::white());
  EXPECT_TRUE(EventsOf({"highlight.on", "highlight.off"}, mark).empty());
  EXPECT_FALSE(eng::Tween::isTweening(g));
}

TEST_F(EffectYoYoTest, HiddenWithItsParentAHighlightPulsesOnAndAPageLeftEndsItsPulse) {
  LoadSceneText(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Page", "children": [
      {"name": "Blink", "components": [{"type": "Image"}, {"type": "EffectYoYo"}]},
      {"name": "Mark", "components": [{"type": "SpriteRenderer"}, {"type": "EffectYoYo_Sprite"}]}
    ]}]}])");
  eng::GameObject& page = Obj("Canvas/Page");
  const Highlight blink = Image("Canvas/Page/Blink");
  for (const Highlight& h : {blink, Sprite("Canvas/Page/Mark")}) {
    SCOPED_TRACE(h.obj->name);
    h.reset(false);
    Step(10);
    size_t mark = Mark();
    // The parent hidden and shown again: the pulse has gone on all the while.
    page.SetActive(false);
    Step(10);
    page.SetActive(true);
    EXPECT_TRUE(h.obj->activeSelf());
    EXPECT_TRUE(eng::Tween::isTweening(h.boxID()));
    float alpha = h.color().a;
    Step();
    EXPECT_NE(h.color().a, alpha);
    EXPECT_TRUE(EventsOf({"highlight.off"}, mark).empty());
    // What a page's deactivation does: its work with the tweens ends, then its objects go.
    eng::Tween::cancelAll();
    page.SetActive(false);
    EXPECT_EQ(EventsOf({"highlight.off"}, mark), std::vector<std::string>{"highlight.off " + h.obj->path()});
    EXPECT_TRUE(h.obj->activeSelf()) << "nothing hides it but CancleTween";
    page.SetActive(true);
    h.cancel();  // the next visit's start hides it
    EXPECT_FALSE(h.obj->activeSelf());
    EXPECT_EQ(h.color(), eng::Color::white());
    EXPECT_EQ(EventsOf({"highlight.off"}, mark).size(), 1u) << "no second line for one stop";
  }
  // A highlight pulsing when its scene ends stops without a line.
  blink.reset(true);
  size_t mark = Mark();
  LoadSceneText("[]");
  Step();
  EXPECT_TRUE(EventsOf({"highlight.off"}, mark).empty());
}

TEST_F(EffectYoYoTest, FallbackPulsesThroughAlphaTweensFromOpaqueDown) {
  uint32_t seed = SeedWithDelays(1);
  for (auto [name, h] : {std::pair{"Label", Label()}, std::pair{"Glow", Glow()}}) {
    SCOPED_TRACE(name);
    auto renderer = h.obj->GetComponent<eng::CanvasRenderer>();
    renderer->SetColor({1, 0, 0, 1});
    engine().random().Seed(seed);
    size_t mark = Mark();
    h.reset(true);
    EXPECT_EQ(renderer->GetColor(), eng::Color::white());
    int zeroTime = h.boxID();
    Step();  // the zero-time tween completes and starts the pulse
    EXPECT_NE(h.boxID(), zeroTime);
    EXPECT_TRUE(eng::Tween::isTweening(h.boxID()));
    EXPECT_EQ(EventsOf({"log"}, mark), (std::vector<std::string>{"log a4", "log a5"}));
    float delay = eng::Random(seed).Range(0.f, 0.3f);
    // The pulse's delay runs from the completion that started it, in the frame already stepped.
    EXPECT_EQ(1 + FramesUntilAlphaMoves(h), FrameOfDelay(delay));
    EXPECT_LT(h.color().a, 1.f);
    Step(3);
    float a = h.color().a;
    Step();
    EXPECT_LT(h.color().a, a) << "the fallback first falls from opaque";
    h.cancel();
    EXPECT_EQ(h.color().a, 1.f);
    EXPECT_FALSE(h.obj->activeSelf());
    Step(40);
    EXPECT_EQ(h.color().a, 1.f);
  }
}

TEST_F(EffectYoYoTest, FallbackCancelledBeforeItsZeroTimeTweenCompletesLeavesNoPulse) {
  for (auto [name, h] : {std::pair{"Label", Label()}, std::pair{"Glow", Glow()}}) {
    SCOPED_TRACE(name);
    h.reset(true);
    h.cancel();
    Step(60);
    EXPECT_FALSE(eng::Tween::isTweening(*h.obj));
    EXPECT_EQ(h.color().a, 1.f);
    EXPECT_FALSE(h.obj->activeSelf());
    EXPECT_FALSE(HasEvent("^log a5$"));
  }
}

}  // namespace
