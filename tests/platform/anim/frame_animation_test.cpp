/*
 * Checks frame animation playback against the engine's frame counter: which sprite shows when, and
 * in what order start, stop and frame events are raised. Most tests load a small prefab with one
 * clip, hook listeners that write to a shared log, step the engine and compare the log taken out.
 * The expected numbers rest on 60 engine frames a second, so at the clip's 10 frames a second each
 * of its frames lasts 6 steps. The rest covers frame rate changes, hidden or destroyed owners,
 * separate sprite targets and the messages for bad content.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/frame_animation_player.h"
#include "platform/anim/sprite_target.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// Shared by the listeners, the bound method and the tests. It outlives a single test, so the
// fixture's constructor empties it.
std::vector<std::string> g_log;

void Note(const std::string& what) {
  // An entry reads "frame:what", as in "24:land@8": raised during engine frame 24 while the clip
  // shows its frame 8.
  g_log.push_back(std::to_string(Engine::Current().frameCount()) + ":" + what);
}

// Takes the bound frame events.
class AnimProbe : public Component {
 public:
  // The "bound" prefix sets these entries apart from the listener's, so the log shows which of the
  // two is called first.
  void Heard(std::string event) { Note("bound " + event); }
};

// A renderer stand-in that frame animation knows how to give a sprite.
class SpriteProbe : public Component {
 public:
  std::string sprite;
};

// These constants exist for their initializers, which run before the tests and make the names
// usable as component types in the JSON below.
const auto kAnimProbe = Register<AnimProbe>("AnimProbe").Method("Heard", &AnimProbe::Heard);
const auto kSpriteProbe = Register<SpriteProbe>("SpriteProbe");
// The setter is chosen by component type name. Without it the clip would have no way to hand its
// sprite to a SpriteProbe.
const bool kSetter = RegisterSpriteSetter(
    "SpriteProbe", [](GameObject& g, const std::string& s) { g.GetComponent<SpriteProbe>()->sprite = s; });

// Frames 1-3 are "idle_1", 4-8 "play_1"; 10 frames a second.
const char* kAnimations = R"("animations": [{"name": "girl", "frameRate": 10,
    "frames": ["g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8"],
    "sequences": [{"name": "idle_1", "start": 1, "end": 3}, {"name": "play_1", "start": 4, "end": 8}],
    "events": [{"frame": 8, "name": "land"}, {"frame": 4, "name": "jump"}, {"frame": 8, "name": "dust"}]}])";

class FrameAnimationTest : public EngineTest {
 protected:
  FrameAnimationTest() { g_log.clear(); }

  // A page holding the girl's clip; extra fields for the player as JSON members.
  FrameAnimationPlayer& Load(const std::string& playerFields = "") {
    // The comma goes in only when there are extra fields, since the JSON must stay valid without
    // them.
    std::string fields = R"("animation": "girl")" + (playerFields.empty() ? "" : ", " + playerFields);
    engine().LoadSceneFromPrefab("Test", PrefabText(std::string("{") + kAnimations + R"(, "objects": [
        {"name": "Page", "children": [{"name": "Girl", "components": [
          {"type": "SpriteProbe"}, {"type": "AnimProbe"},
          {"type": "FrameAnimationPlayer", "fields": {)" +
                                                    fields + R"(}}]}]},
        {"name": "Picture", "components": [{"type": "SpriteProbe"}]}]})"));
    // The reference points into the loaded scene, so a test that restarts the engine has to load
    // again and take a new one.
    return *Obj("Page/Girl").GetComponent<FrameAnimationPlayer>();
  }
  void Listen(FrameAnimationPlayer& clip) {
    // Position and playing flag are read inside the callback, so the log records the state a
    // listener sees, not the one after the step. The listeners keep their own copy of this lambda
    // and can outlive Listen.
    auto state = [](FrameAnimationPlayer& c) {
      return "@" + std::to_string(c.currentFrame()) + (c.isPlaying() ? " playing" : " stopped");
    };
    clip.AddStartPlayListener([state](FrameAnimationPlayer& c) { Note("start" + state(c)); });
    clip.AddStopPlayListener([state](FrameAnimationPlayer& c) { Note("stop" + state(c)); });
    clip.AddFrameEventListener([](FrameAnimationPlayer& c, const std::string& e) {
      Note(e + "@" + std::to_string(c.currentFrame()));
    });
  }
  std::vector<std::string> Take() {
    auto out = g_log;
    g_log.clear();
    return out;
  }
  using Log = std::vector<std::string>;
};

TEST_F(FrameAnimationTest, FrameKOfASequenceShowsFromKOverTheFrameRate) {
  struct Case {
    float rate;
    const char* sequence;
    WrapMode wrap;
    int first, length;
  };
  const Case cases[] = {
      {10, "idle_1", WrapMode::Loop, 1, 3},   {24, "play_1", WrapMode::Loop, 4, 5},
      {30, "", WrapMode::Once, 1, 8},         {60, "play_1", WrapMode::Once, 4, 5},
      {100, "idle_1", WrapMode::Loop, 1, 3},  // faster than the frame
      {7.5f, "play_1", WrapMode::Loop, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sequence) + " at " + std::to_string(c.rate));
    Restart();
    FrameAnimationPlayer& clip = Load();
    GameObject& girl = Obj("Page/Girl");
    // Moves the start away from engine frame 0, so that a clip counting from the engine's start
    // instead of its own would fail.
    Step(5);
    clip.wrapMode = c.wrap;
    clip.SetTargetFrameRate(c.rate);
    // The rate and wrap mode are set first, so they hold from the first frame. An empty name
    // selects the whole animation, frames 1 to 8.
    clip.SetSequence(c.sequence, true);
    // The first frame is on show at once.
    EXPECT_EQ(clip.currentFrame(), c.first);
    EXPECT_EQ(girl.GetComponent<SpriteProbe>()->sprite, "g" + std::to_string(c.first));
    for (int j = 0; j < 150; ++j) {
      Step();
      // The first Step after the start is j = 0 and still shows the first frame. At rate 24, j = 2
      // gives 0.8 and stays on frame 4, while j = 3 gives 1.2 and shows frame 5. At rate 100, j =
      // 1 gives 1 and j = 2 gives 3, which wraps to 0: frame 3 of "idle_1" is skipped on that
      // pass.
      int offset = static_cast<int>(std::floor(j * c.rate / 60.0 + 1e-6));
      // A clip played once stops when its last frame has had its full time, not when that frame
      // appears. "play_1" at rate 60 reaches frame 8 at j = 4, still playing, and stops at j = 5.
      bool over = c.wrap == WrapMode::Once && offset >= c.length;
      offset = c.wrap == WrapMode::Loop ? offset % c.length : std::min(offset, c.length - 1);
      ASSERT_EQ(clip.currentFrame(), c.first + offset) << "frame " << j << " after the start";
      ASSERT_EQ(girl.GetComponent<SpriteProbe>()->sprite, "g" + std::to_string(c.first + offset));
      ASSERT_EQ(clip.isPlaying(), !over) << "frame " << j << " after the start";
    }
  }
}

TEST_F(FrameAnimationTest, LoopPassEndsJumpBackThenStopPlayThenStartPlay) {
  FrameAnimationPlayer& clip =
      Load(R"("onFrameEvent": [{"target": "Page/Girl", "component": "AnimProbe", "method": "Heard"}])");
  Listen(clip);
  clip.SetSequence("play_1", true);  // 5 frames: a pass lasts 0.5 s, 30 engine frames
  // Runs engine frames 0 to 60, so the second wrap falls on the last step.
  Step(61);
  // Events come out by frame, whatever their order in the list, and those on the same frame keep
  // their list order: land before dust. The bound method hears each event before the listener. At
  // a wrap the clip is already back on frame 4 and playing when stop-play is raised, and only then
  // do start-play and the first frame's event follow.
  EXPECT_EQ(Take(), (Log{"0:start@4 playing", "0:bound jump", "0:jump@4",             // the start
                         "24:bound land", "24:land@8", "24:bound dust", "24:dust@8",  // frame 8
                         "30:stop@4 playing", "30:start@4 playing", "30:bound jump", "30:jump@4",  // the wrap
                         "54:bound land", "54:land@8", "54:bound dust", "54:dust@8", "60:stop@4 playing",
                         "60:start@4 playing", "60:bound jump", "60:jump@4"}));
}

TEST_F(FrameAnimationTest, OncePassEndsStoppedOnTheLastFrame) {
  FrameAnimationPlayer& clip = Load(R"("wrapMode": "Once")");
  Listen(clip);
  clip.SetSequence("play_1", true);
  Step(90);
  // With Once the stop comes at engine frame 30, after frame 8 has had its 6 steps, and the flag
  // is down by then. No start-play follows.
  EXPECT_EQ(Take(), (Log{"0:start@4 playing", "0:jump@4", "24:land@8", "24:dust@8", "30:stop@8 stopped"}));
  EXPECT_EQ(clip.currentFrame(), 8);
  clip.Play();  // after its end: from the first frame again
  EXPECT_EQ(clip.currentFrame(), 4);
  Step();
  EXPECT_EQ(Take(), (Log{"90:start@4 playing", "90:jump@4"}));
}

// The app's pass-end callback: act only when a looping pass of "play_1" has ended while the
// clip still plays.
TEST_F(FrameAnimationTest, PassEndCallbackFiresAtTheEndOfAPassAndNeverOnAStop) {
  FrameAnimationPlayer& clip = Load();
  Listen(clip);
  // Added after Listen, so the log has the stop-play entry before this callback switches the
  // sequence.
  clip.AddStopPlayListener([](FrameAnimationPlayer& c) {
    if (c.isPlaying() && c.currentSequenceIndex() == c.SequenceIndex("play_1")) c.SetSequence("idle_1", true);
  });
  clip.SetSequence("play_1", true);
  Step(31);
  EXPECT_EQ(clip.currentSequenceIndex(), clip.SequenceIndex("idle_1"));
  EXPECT_EQ(clip.currentFrame(), 1);
  EXPECT_TRUE(clip.isPlaying());
  // The switch ends the wrap: no jump event of "play_1" comes after it.
  EXPECT_EQ(Take(), (Log{"0:start@4 playing", "0:jump@4", "24:land@8", "24:dust@8", "30:stop@4 playing",
                         "30:start@1 playing"}));

  // The clip is already playing, so this switch raises no start-play; the next log opens with the
  // jump event in the first step, engine frame 31.
  clip.SetSequence("play_1", true);
  Step(10);
  clip.Stop();  // the playing flag is down before stop-play: the callback leaves it
  EXPECT_EQ(Take(), (Log{"31:jump@4", "41:stop@5 stopped"}));
  Step(60);
  EXPECT_EQ(clip.currentFrame(), 5);
  EXPECT_TRUE(Take().empty());

  // Going to the frame numbered by the frame count keeps to the sequence: its last frame.
  clip.SetSequence("idle_1", true);
  clip.GotoAndStop(clip.frameCount());
  EXPECT_EQ(clip.currentFrame(), 3);
  // Frame 0 lies before the sequence and is brought up to its first frame, just as the frame count
  // above was brought down to its last.
  clip.GotoAndPlay(0);
  EXPECT_EQ(clip.currentFrame(), 1);
  EXPECT_EQ(Take(), (Log{"101:start@1 playing", "101:stop@3 stopped", "101:start@1 playing"}));
}

TEST_F(FrameAnimationTest, TargetFrameRateChangeKeepsTheFramesAlreadyRun) {
  FrameAnimationPlayer& clip = Load();
  clip.SetSequence("", true);
  Step(12);  // 0.2 s at 10 frames a second
  // Two frames have run by now, and the new rate counts on from there: 3 steps for each further
  // frame, so frame 4 shows after 3 more steps and frame 5 after 6. Applying the new rate to the
  // whole 0.2 s would give 4 frames run and jump to frame 5 at once.
  clip.SetTargetFrameRate(20);
  Step();
  EXPECT_EQ(clip.currentFrame(), 3);
  Step(2);
  EXPECT_EQ(clip.currentFrame(), 3);
  Step();
  EXPECT_EQ(clip.currentFrame(), 4);
  Step(3);
  EXPECT_EQ(clip.currentFrame(), 5);
  clip.SetTargetFrameRate(0);  // back to the animation's own
  EXPECT_FLOAT_EQ(clip.targetFrameRate(), 10);
}

// Stops the girl from inside a frame, before the animation step.
class Remover : public Component {
 public:
  Ref<GameObject> victim;
  // No engine frame has this number, so a Remover does nothing until a test sets it.
  int64_t atFrame = -1;
  bool destroy = true;
  // Update runs ahead of the animation in the same frame, so the clip is gone or inactive before
  // it can raise that frame's events.
  void Update() override {
    if (Engine::Current().frameCount() != atFrame) return;
    if (destroy)
      Destroy(victim);
    else
      victim->SetActive(false);
  }
};
const auto kRemover = Register<Remover>("Remover");

TEST_F(FrameAnimationTest, DeactivatedOwnerHoldsSilentlyAndAutoplayRestartsIt) {
  FrameAnimationPlayer& clip = Load(R"("sequence": "play_1", "playAutomatically": true)");
  Listen(clip);
  // The clip started during Load, before Listen was called, which is why the log below has no
  // start entry.
  EXPECT_TRUE(clip.isPlaying());  // playing from its creation
  Step(13);
  Obj("Page").SetActive(false);
  // Hiding the page lowers the playing flag but raises no stop-play, as the log shows. The clip
  // stays on frame 6, reached after 12 engine frames at 6 a frame.
  EXPECT_FALSE(clip.isPlaying());
  Step(60);
  EXPECT_EQ(clip.currentFrame(), 6);
  EXPECT_EQ(Take(), (Log{"0:jump@4"}));
  // Activation restarts the sequence from frame 4, not from the held frame 6. Start-play comes at
  // once, while the jump event would wait for the next step.
  engine().activeScene()->roots()[0]->SetActive(true);
  EXPECT_EQ(clip.currentFrame(), 4);
  EXPECT_EQ(Take(), (Log{"73:start@4 playing"}));

  // Without autoplay it stays where it is; played while hidden, it moves from its activation.
  clip.playAutomatically = false;
  Obj("Page").SetActive(false);
  GameObject& page = *engine().activeScene()->roots()[0];
  page.SetActive(true);
  EXPECT_FALSE(clip.isPlaying());
  page.SetActive(false);
  // Play on a hidden clip takes effect but no time passes for it: 30 steps leave it on frame 4.
  // Its time starts at activation, so the seventh step after that shows frame 5.
  clip.Play();
  Step(30);
  EXPECT_EQ(clip.currentFrame(), 4);
  page.SetActive(true);
  Step(7);
  EXPECT_EQ(clip.currentFrame(), 5);
}

TEST_F(FrameAnimationTest, DestroyedOwnerRaisesNothingMore) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    Restart();
    // The fixture's constructor clears the log once per test, so the second round has to do it
    // here.
    g_log.clear();
    FrameAnimationPlayer& clip = Load(R"("sequence": "play_1", "playAutomatically": true)");
    Listen(clip);
    // Placed outside the page, so the Remover is not affected by what it does to the girl.
    auto remover = Obj("Picture").AddComponent<Remover>();
    remover->victim = &Obj("Page/Girl");
    remover->atFrame = 24;  // the frame in which "land" would be raised
    remover->destroy = destroy;
    // Goes well past frame 24 and the wrap at frame 30, where a clip still alive would have logged
    // land, dust, stop and start.
    Step(90);
    EXPECT_EQ(Take(), (Log{"0:jump@4"}));
  }
}

TEST_F(FrameAnimationTest, SpritesGoToTheTargetOnly) {
  FrameAnimationPlayer& clip = Load(R"("target": {"ref": "Picture"}, "sequence": "play_1")");
  // The sprite is there right after loading, though the clip is not playing and no step has run.
  EXPECT_EQ(Obj("Picture").GetComponent<SpriteProbe>()->sprite, "g4");
  EXPECT_EQ(Obj("Page/Girl").GetComponent<SpriteProbe>()->sprite, "");
  clip.Play();
  Step(7);
  EXPECT_EQ(Obj("Picture").GetComponent<SpriteProbe>()->sprite, "g5");
  EXPECT_EQ(clip.currentSprite(), "g5");
  // The clip keeps its own time without a target: 19 steps after Play it is 3 frames on, at "g7".
  Destroy(&Obj("Picture"));
  Step(12);  // a target that is gone takes nothing, and nothing breaks
  EXPECT_EQ(clip.currentSprite(), "g7");
  EXPECT_EQ(Obj("Page/Girl").GetComponent<SpriteProbe>()->sprite, "");
}

TEST_F(FrameAnimationTest, BadContentIsRejectedWithItsPath) {
  struct Case {
    const char* animation;
    const char* message;
  };
  // Each entry has a single mistake, and the whole message is compared, including the path to the
  // faulty part. Frame numbers count from 1, so both 0 and a number past the list are out of
  // range.
  const Case cases[] = {
      {R"({"name": "a"})", "animations/a: frames: expected a list of sprite names"},
      {R"({"name": "a", "frames": ["x"], "loop": true})", "animations/a: unknown key 'loop'"},
      {R"({"name": "a", "frames": ["x"], "frameRate": 0})", "animations/a: frameRate must be positive"},
      {R"({"name": "a", "frames": ["x", "y"], "sequences": [{"name": "s", "start": 1, "end": 3}]})",
       "animations/a/sequences/s: 'end' is 3, outside the frames 1 to 2"},
      {R"({"name": "a", "frames": ["x", "y"], "sequences": [{"name": "s", "start": 2, "end": 1}]})",
       "animations/a/sequences/s: the sequence ends before it starts"},
      {R"({"name": "a", "frames": ["x"], "sequences": [{"name": "s", "start": 1, "end": 1},
                                                        {"name": "s", "start": 1, "end": 1}]})",
       "animations/a/sequences/s: a second sequence of that name"},
      {R"({"name": "a", "frames": ["x"], "events": [{"frame": 0, "name": "e"}]})",
       "animations/a/events[0]: 'frame' is 0, outside the frames 1 to 1"},
  };
  for (const Case& c : cases) {
    try {
      PrefabText(std::string(R"({"animations": [)") + c.animation + "]}");
      // Reached only if the content loaded without an exception, which counts as a failure of the
      // case.
      ADD_FAILURE() << "loaded: " << c.animation;
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("test.json: ") + c.message);
    }
  }
  try {
    Load(R"("wrapMode": "PingPong")");
    ADD_FAILURE() << "loaded a wrap mode that does not exist";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("wrapMode: expected \"Loop\" or \"Once\""), std::string::npos)
        << e.what();
  }
  // A sequence the animation lacks ends the step that asked for it.
  size_t mark = Mark();
  FrameAnimationPlayer& clip = Load(R"("sequence": "nope")");
  EXPECT_TRUE(
      HasEvent("^error FrameAnimationPlayer.Awake: no sequence 'nope' in the animation 'girl'$", mark));
  // An unknown name does not throw out of Load, since Awake's failure ends up in the trace and the
  // clip exists. A direct call does fail, and Guard reports that as false; the clip must not be
  // left playing.
  EXPECT_FALSE(engine().Guard("page", [&] { clip.SetSequence("idle_9", true); }));
  EXPECT_FALSE(clip.isPlaying());
}

}  // namespace
