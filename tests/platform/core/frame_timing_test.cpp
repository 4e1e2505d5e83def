// Every timed thing of the platform lasts its own length, whichever step of the frame starts
// it: a thing of 0.5 s started at time t ends in the frame of time t + 0.5; a pause of 0.2 s,
// made and ended from any step, moves that end by 0.2 s.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/anim/frame_animation_player.h"
#include "platform/assets/registry.h"
#include "platform/audio/audio_source.h"
#include "platform/routine/routine.h"
#include "platform/tween/tween.h"
#include "platform/video/videoplayer.h"
#include "platform/video/videosystem.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

enum class Thing { Tween, Wait, Invoke, Audio, FrameAnimation, Video };
enum class From {
  Input,
  Start,
  Update,
  Routine,
  Invocation,
  AnimationStep,
  LateUpdate,
  EndOfFrame,
  Destruction,
  Between
};

const char* Name(Thing t) {
  static const char* const names[] = {"tween",      "Seconds wait",    "Invoke",
                                      "audio clip", "frame animation", "video"};
  return names[static_cast<int>(t)];
}
const char* Name(From f) {
  static const char* const names[] = {
      "the input step",       "Start",      "Update",           "a routine", "an invocation",
      "a tween's completion", "LateUpdate", "the end of frame", "OnDestroy", "between frames"};
  return names[static_cast<int>(f)];
}

constexpr float kLength = 0.5f;

class RunOnDestroy : public Component {
 public:
  std::function<void()> action;
  void OnDestroy() override {
    if (action) action();
  }
};

// Runs the actions planned for a frame from the step it is told, and notes when its timed thing
// starts and ends.
class StepActor : public Component {
 public:
  From from = From::Update;
  std::map<int64_t, std::vector<std::function<void()>>> plan;
  double startedAt = -1;
  double endedAt = -1;

  void RunDue() {
    auto it = plan.find(Frame());
    if (it == plan.end()) return;
    auto actions = it->second;
    for (auto& act : actions) act();
  }
  void Ended() {
    if (endedAt < 0) endedAt = Engine::Current().time();
  }

  void Start() override {
    if (from == From::Start) RunDue();
    if (from == From::Routine) StartCoroutine("routine", EveryFrame());
  }
  void Update() override {
    Ref<StepActor> self(this);
    if (Due(Frame() + 1)) {
      if (from == From::Input) Engine::Current().services().queued.push_back([self] { self->RunDue(); });
      if (from == From::Invocation) Invoke("RunDue", 0);
    }
    if (!Due(Frame())) return;
    if (from == From::Update) RunDue();
    if (from == From::EndOfFrame) StartCoroutine("eof", AtTheEndOfTheFrame());
    if (from == From::Destruction) {
      auto doomed = NewGameObject("Doomed")->AddComponent<RunOnDestroy>();
      doomed->action = [self] { self->RunDue(); };
      Destroy(&doomed->gameObject());
    }
  }
  void LateUpdate() override {
    // A 0 s tween started after the animation step completes in the next one.
    if (from == From::AnimationStep && Due(Frame() + 1))
      Tween::value(gameObject(), 0, 1, 0).setOnComplete([self = Ref<StepActor>(this)] { self->RunDue(); });
    if (from == From::LateUpdate) RunDue();
  }

 private:
  static int64_t Frame() { return Engine::Current().frameCount(); }
  bool Due(int64_t frame) const { return plan.count(frame) != 0; }
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame();
      RunDue();
    }
  }
  Routine AtTheEndOfTheFrame() {
    co_await EndOfFrame();
    RunDue();
  }
};

const auto kStepActor =
    Register<StepActor>("StepActor").Method("RunDue", &StepActor::RunDue).Method("Ended", &StepActor::Ended);

// Waits the length, then tells the actor.
Routine WaitTheLength(Ref<StepActor> actor) {
  co_await Seconds(kLength);
  if (actor) actor->Ended();
}

// 0.1 s frames: a 0.5 s thing lasts five.
class FrameTimingTest : public EngineTest {
 protected:
  FrameTimingTest() {
    settings_.frameSeconds = 0.1;
    Restart();
  }

  // A scene with a speaker, a clip of five frames at 10 a second and a video player, all of
  // 0.5 s, and the actor, made for the frame its plan begins with.
  void Load(From from) {
    Restart();
    engine().system<VideoSystem>().SetCatalogue({{"v.mp4", kLength}});
    engine().LoadSceneFromPrefab("Test", PrefabText(R"({"animations": [{"name": "five", "frameRate": 10,
        "frames": ["f1", "f2", "f3", "f4", "f5"]}], "objects": [
        {"name": "Speaker", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
        {"name": "Clip", "components": [{"type": "FrameAnimationPlayer",
          "fields": {"animation": "five", "wrapMode": "Once"}}]},
        {"name": "Video", "components": [{"type": "VideoPlayer"}]}]})"));
    auto sound = std::make_shared<AudioClip>();
    sound->name = "c";
    sound->samples = 22050;
    sound->frequency = 44100;
    Obj("Speaker").GetComponent<AudioSource>()->clip = sound;
    Obj("Video").GetComponent<VideoPlayer>()->Open("v.mp4");
    from_ = from;
    actor_ = nullptr;
    engine().trace().AddListener([this](const std::string& line) {
      if (actor_ && line.find(" sound.end ") != std::string::npos) actor_->Ended();
    });
  }

  // Starts the thing in frame 3 (0.3 s); with a pause, holds it from frame 5 to frame 7.
  void Plan(Thing thing, bool pause) {
    GameObject* host = NewGameObject("Host");
    auto place = [this, host, thing, pause] {
      actor_ = host->AddComponent<StepActor>();
      actor_->from = from_;
      StepActor* a = actor_.get();
      Ref<StepActor> self = actor_;
      auto speaker = Obj("Speaker").GetComponent<AudioSource>();
      auto clip = Obj("Clip").GetComponent<FrameAnimationPlayer>();
      auto video = Obj("Video").GetComponent<VideoPlayer>();
      clip->AddStopPlayListener([self](FrameAnimationPlayer&) { self->Ended(); });
      video->onEnd.AddListener(a, &StepActor::Ended);
      auto tween = std::make_shared<int>(0);
      a->plan[3].push_back([=] {
        self->startedAt = Engine::Current().time();
        switch (thing) {
          case Thing::Tween:
            *tween =
                Tween::moveLocalX(self->gameObject(), 1, kLength).setOnComplete([self] { self->Ended(); }).id;
            break;
          case Thing::Wait:
            self->StartCoroutine("wait", WaitTheLength(self));
            break;
          case Thing::Invoke:
            self->Invoke("Ended", kLength);
            break;
          case Thing::Audio:
            speaker->Play();
            break;
          case Thing::FrameAnimation:
            clip->SetSequence("", true);
            break;
          case Thing::Video:
            video->Play();
            break;
        }
      });
      if (!pause) return;
      a->plan[5].push_back([=] {
        if (thing == Thing::Tween) Tween::pause(*tween);
        if (thing == Thing::Audio) speaker->Pause();
        if (thing == Thing::Video) video->Pause();
      });
      a->plan[7].push_back([=] {
        if (thing == Thing::Tween) Tween::resume(*tween);
        if (thing == Thing::Audio) speaker->UnPause();
        if (thing == Thing::Video) video->Play();
      });
    };
    // Made between frames, a component starts in the next one.
    if (from_ != From::Start) place();
    while (engine().frameCount() < 3) Step();
    if (from_ == From::Start) place();
  }

  // Runs until the thing ends; its start and end times.
  std::pair<double, double> Run() {
    for (int i = 0; i < 20 && actor_->endedAt < 0; ++i) {
      if (from_ == From::Between) actor_->RunDue();
      Step();
    }
    return {actor_->startedAt, actor_->endedAt};
  }

  From from_ = From::Update;
  Ref<StepActor> actor_;
};

TEST_F(FrameTimingTest, EveryTimedThingLastsItsLengthWhicheverStepStartsIt) {
  const Thing things[] = {Thing::Tween, Thing::Wait,           Thing::Invoke,
                          Thing::Audio, Thing::FrameAnimation, Thing::Video};
  const From froms[] = {From::Input,       From::Start,         From::Update,     From::Routine,
                        From::Invocation,  From::AnimationStep, From::LateUpdate, From::EndOfFrame,
                        From::Destruction, From::Between};
  for (Thing thing : things)
    for (From from : froms) {
      SCOPED_TRACE(std::string(Name(thing)) + " started from " + Name(from));
      Load(from);
      Plan(thing, false);
      auto [started, ended] = Run();
      EXPECT_NEAR(started, 0.3, 1e-9);
      EXPECT_NEAR(ended - started, kLength, 1e-6);
    }
}

TEST_F(FrameTimingTest, APauseMovesTheEndByItsOwnLengthWhicheverStepMakesIt) {
  // Started at 0.3 s, held from 0.5 s to 0.7 s.
  const Thing things[] = {Thing::Tween, Thing::Audio, Thing::Video};
  const From froms[] = {From::Input,      From::Update,        From::Routine,
                        From::Invocation, From::AnimationStep, From::LateUpdate,
                        From::EndOfFrame, From::Destruction,   From::Between};
  for (Thing thing : things)
    for (From from : froms) {
      SCOPED_TRACE(std::string(Name(thing)) + " paused from " + Name(from));
      Load(from);
      Plan(thing, true);
      auto [started, ended] = Run();
      EXPECT_NEAR(ended, 0.3 + kLength + 0.2, 1e-6);
    }
}

}  // namespace
