/*
 * Checks when a sound starts, holds, wraps, ends and stops, mostly through the lines the source
 * writes to the trace. The fixture loads a scene with one Speaker object and keeps a pointer to
 * its source; tests give that source clips made of just a name, a sample count and a frequency,
 * step the engine and compare positions and events. Frames are a sixtieth of a second apart, so
 * the expected end times can be worked out exactly. Where event lists are compared, a mark is
 * taken first so that earlier lines stay out.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/routine/routine.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// The length follows from the two numbers: 4410 samples at 44100 are 0.1 s.
std::shared_ptr<const AudioClip> Clip(const std::string& name, int samples, int frequency = 44100) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->samples = samples;
  c->frequency = frequency;
  return c;
}

// Waits a clip's length the way the app times the step after a sound.
class LengthWaiter : public Component {
 public:
  int64_t resumedFrame = -1;
  Routine Wait(float seconds) {
    co_await Seconds(seconds);
    resumedFrame = Engine::Current().frameCount();
  }
};

class AudioSourceTest : public EngineTest {
 protected:
  AudioSourceTest() {
    LoadSceneText(R"([{"name": "Speaker"}])");
    source = Obj("Speaker").AddComponent<AudioSource>().get();
  }
  // Frame in which the first trace line of that text (without its time) was written.
  int64_t FrameOf(const std::string& event) {
    for (auto& [line, frame] : stamped)
      if (line == event) return frame;
    return -1;
  }
  // Cuts each line after its first space, so "1.500 sound.end bgm" is kept as "sound.end bgm" with
  // the frame it came in. The ClipEnds test calls it again after each Restart().
  void Record() {
    engine().trace().AddListener([this](const std::string& l) {
      stamped.emplace_back(l.substr(l.find(' ') + 1), engine().frameCount());
    });
  }

  AudioSource* source = nullptr;
  std::vector<std::pair<std::string, int64_t>> stamped;
};

TEST_F(AudioSourceTest, ClipEndsInTheFrameAWaitOfItsLengthResumes) {
  struct Case {
    int samples, frequency;
  };
  // Lengths of 1 s, 0.5 s, 1.3 s, about 0.363 s, a single sample and nothing: they end 60, 30, 78,
  // 22, 1 and 0 frames after the start.
  const Case cases[] = {{44100, 44100}, {22050, 44100}, {57330, 44100},
                        {8000, 22050},  {1, 44100},     {0, 44100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.samples) + "@" + std::to_string(c.frequency));
    Restart();
    stamped.clear();
    Record();
    LoadSceneText(R"([{"name": "Speaker"}])");
    auto src = Obj("Speaker").AddComponent<AudioSource>();
    auto waiter = Obj("Speaker").AddComponent<LengthWaiter>();
    // Moves the start away from frame 0, so the end has to be counted from the start and not from
    // the beginning of the run.
    Step(3);
    const int64_t startFrame = engine().frameCount();
    src->clip = Clip("c", c.samples, c.frequency);
    src->Play();
    waiter->StartCoroutine("wait", waiter->Wait(src->clip->length()));

    const double length = static_cast<double>(c.samples) / c.frequency;
    // Rounds up to whole frames. The small subtraction keeps a floating-point error from adding a
    // frame when the length is an exact number of them, as with 1.3 s and 78 frames.
    const int64_t framesToEnd = static_cast<int64_t>(std::ceil(length * 60 - 1e-6));
    // Halfway, the position is the time since the start times the frequency (the last of the
    // frames stepped is `half` frames after the start).
    if (framesToEnd > 2) {
      int64_t half = framesToEnd / 2;
      Step(static_cast<int>(half + 1));
      EXPECT_TRUE(src->isPlaying());
      EXPECT_EQ(src->timeSamples(), static_cast<int>(std::floor(half / 60.0 * c.frequency + 1e-6)));
    }
    ASSERT_TRUE(RunUntil("sound\\.end c$", length + 1));
    EXPECT_EQ(FrameOf("sound.end c") - startFrame, framesToEnd);
    EXPECT_EQ(waiter->resumedFrame, FrameOf("sound.end c"));
    EXPECT_FALSE(src->isPlaying());
    // It shows that it played through until it is played again.
    EXPECT_EQ(src->timeSamples(), c.samples);
    EXPECT_FLOAT_EQ(src->time(), static_cast<float>(length));
  }
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndEndsOnceTheLoopIsTurnedOff) {
  source->clip = Clip("bgm", 22050);  // 0.5 s
  source->loop = true;
  size_t mark = Mark();
  source->Play();
  Step(76);  // the last of these frames is 1.25 s after the start
  EXPECT_TRUE(source->isPlaying());
  // 1.25 s is two whole passes of 0.5 s and 0.25 s of the third, and 0.25 * 44100 = 11025.
  EXPECT_EQ(source->timeSamples(), 11025);
  EXPECT_NEAR(source->time(), 0.25f, 1e-4);
  source->loop = false;
  ASSERT_TRUE(RunUntil("sound\\.end bgm$", 1));
  // The pass under way is played out: the third one runs from 1.0 to 1.5 s.
  EXPECT_EQ(engine().trace().lines().back(), "1.500 sound.end bgm");
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"sound.play bgm 1.00 loop", "sound.end bgm"}));
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewinds) {
  source->clip = Clip("na", 44100);  // 1 s
  size_t mark = Mark();
  source->Play();
  RunFor(0.25);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  RunFor(2);
  EXPECT_EQ(source->timeSamples(), 11025);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  RunFor(0.5);
  source->Pause();
  source->Play();  // a paused source resumes; it is not a new start
  ASSERT_TRUE(RunUntil("sound\\.end na$", 1));
  // 0.25 s before the pause and 0.75 s after it: the end comes 2 s late, at 3.000.
  EXPECT_EQ(engine().trace().lines().back(), "3.000 sound.end na");

  source->Play();
  RunFor(0.5);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 0);
  source->Stop();  // nothing left to stop
  RunFor(2);
  // Pausing and resuming write no lines, and neither does the second Stop().
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"sound.play na 1.00 once", "sound.end na",
                                                    "sound.play na 1.00 once", "sound.stop na"}));
}

TEST_F(AudioSourceTest, TraceLinesOfStartsAndStops) {
  auto click = Clip("BtnSnd", 4410);  // 0.1 s
  source->clip = Clip("p01_na01", 88200);
  source->volume = 0.5f;
  size_t mark = Mark();
  source->Play();
  // The one-shot's volume is multiplied by the source's: 0.5 * 0.5 gives the 0.25 in the trace.
  source->PlayOneShot(click, 0.5f);
  Step();
  source->volume = 1;
  source->loop = true;
  // The one-shot is not cut off by this restart; its 0.1 s run out during the next 0.2 s.
  source->Play();  // playing: starts again from the beginning, no stop in between
  RunFor(0.2);
  source->Stop();
  source->PlayOneShot(click);
  source->PlayOneShot(click);
  Step();
  // Stop() ends the one-shots too, with a line for each of the two.
  source->Stop();
  EXPECT_EQ(Events(mark), (std::vector<std::string>{
                              "sound.play p01_na01 0.50 once",
                              "sound.play BtnSnd 0.25 once",
                              "sound.play p01_na01 1.00 loop",
                              "sound.end BtnSnd",
                              "sound.stop p01_na01",
                              "sound.play BtnSnd 1.00 once",
                              "sound.play BtnSnd 1.00 once",
                              "sound.stop BtnSnd",
                              "sound.stop BtnSnd",
                          }));
}

TEST_F(AudioSourceTest, SeekMovesTheEnd) {
  source->clip = Clip("fx", 44100);
  // 0.75 * 44100 = 33075 samples, which leaves 0.25 s to play.
  source->SetTime(0.75f);  // before the start: it starts from there
  source->Play();
  EXPECT_EQ(source->timeSamples(), 33075);
  ASSERT_TRUE(RunUntil("sound\\.end fx$", 2));
  EXPECT_EQ(engine().trace().lines().back(), "0.250 sound.end fx");
  source->Play();  // after an end it starts from the beginning
  EXPECT_EQ(source->timeSamples(), 0);
  RunFor(0.5);
  ASSERT_NEAR(engine().time(), 0.767, 1e-3);
  // The end is worked out anew from the new position: 0.767 plus the full second gives 1.767.
  source->SetTimeSamples(0);  // rewound while playing: a whole clip from now
  ASSERT_TRUE(RunUntil("sound\\.end fx$", 2));
  EXPECT_EQ(engine().trace().lines().back(), "1.767 sound.end fx");
}

TEST_F(AudioSourceTest, DeactivationStopsAndDestructionSilences) {
  source->clip = Clip("loop", 22050);
  source->loop = true;
  size_t mark = Mark();
  source->Play();
  Step();
  Obj("Speaker").SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // an inactive source does not play
  Step();
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"sound.play loop 1.00 loop", "sound.stop loop"}));

  GameObject& speaker = *engine().activeScene()->roots()[0];
  speaker.SetActive(true);  // playOnAwake: it plays again
  source->SetEnabled(false);
  // Taken after the start caused by SetActive(true), so the one play line expected below comes
  // from enabling the source again. Destroying the object adds no stop line.
  mark = Mark();
  source->SetEnabled(true);
  Step();
  Destroy(&speaker);
  RunFor(2);
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"sound.play loop 1.00 loop"}));
}

TEST_F(AudioSourceTest, DestroyingTheSourceInAFrameSilencesItBeforeItEnds) {
  source->clip = Clip("na", 4410);
  source->Play();
  // Marked after Play(), so that a correct run leaves no events. The clip lasts six frames and
  // five are stepped, so it has not ended when the source is destroyed.
  size_t mark = Mark();
  Step(5);
  Destroy(source);  // between frames: freed at once
  source = nullptr;
  RunFor(1);
  EXPECT_TRUE(Events(mark).empty());
}

TEST_F(AudioSourceTest, ContentSourcesPlayOnAwake) {
  size_t mark = Mark();
  engine().LoadSceneFromPrefab("Test", PrefabText(R"({
    "clips": [{"name": "bgm_01", "samples": 441000}, {"name": "BtnSnd", "samples": 4410}],
    "objects": [
      {"name": "Music", "components": [{"type": "AudioSource",
        "fields": {"clip": "bgm_01", "volume": 0.5, "loop": true, "mute": true}}]},
      {"name": "Click", "components": [{"type": "AudioSource",
        "fields": {"clip": "BtnSnd", "playOnAwake": false}}]},
      {"name": "Later", "active": false, "components": [{"type": "AudioSource",
        "fields": {"clip": "BtnSnd"}}]}
    ]})"));
  // Only Music starts: Click has playOnAwake off and Later is inactive. Muting neither suppresses
  // the line nor changes the volume it shows.
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"scene Test", "sound.play bgm_01 0.50 loop"}));
  EXPECT_TRUE(Obj("Music").GetComponent<AudioSource>()->mute);

  try {
    engine().LoadSceneFromPrefab("Bad", PrefabText(R"({"objects": [{"name": "A", "components": [
                   {"type": "AudioSource", "fields": {"clip": "nope"}}]}]})"));
    FAIL() << "an unknown clip must not load";
  } catch (const ContentError& e) {
    // The message names the object, component and field, so a bad clip name can be found in the
    // content.
    EXPECT_NE(std::string(e.what()).find("A.AudioSource.clip: no asset named 'nope'"), std::string::npos)
        << e.what();
  }
}

TEST_F(AudioSourceTest, ListenerVolumeBelongsToTheRun) {
  // The volume is static and would outlive the engine; Restart() has to bring it back to 1, or one
  // run's setting would carry over into the next.
  AudioListener::volume = 0;
  Restart();
  EXPECT_EQ(AudioListener::volume, 1.f);
}

}  // namespace
