// The scene's sound player and its playbacks.
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/registry.h"
#include "platform/audio/audio_source.h"
#include "sound/AudioManager.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

// At 1000 samples a second one sample is one millisecond, so 0.5 s gives 500 samples and positions
// in the tests read as milliseconds. The cast drops any fraction.
std::shared_ptr<const eng::AudioClip> Clip(const std::string& name, float seconds) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  c->frequency = 1000;
  c->samples = static_cast<int>(seconds * 1000);
  return c;
}

class SoundPlayerTest : public EngineTest {
 protected:
  // The scene has no player of its own, so the first call to Main makes one.
  SoundPlayerTest() { LoadSceneText(R"([{"name": "Root"}])"); }
  std::shared_ptr<Sound> Play(const std::string& name, float seconds, bool loop = false,
                              bool interrupts = false, float volume = 1) {
    return AudioManager::Main()->PlayNewSoundClip(Clip(name, seconds), name, volume, loop, interrupts,
                                                  nullptr);
  }
};

TEST_F(SoundPlayerTest, InterruptingSoundPausesTheOthersAndResumesThemWhenItEnds) {
  auto music = Play("Music", 10, true);
  auto fx = Play("Fx", 10);
  RunFor(1);
  std::vector<std::string> finishedCalls;
  // Made without starting, so the end callback is in place before playing(true) starts the sound
  // and pauses the others. The callback writes to a local list by reference, so that list must
  // outlive the speech.
  auto speech = AudioManager::Main()->NewSoundClip(Clip("Speech", 0.5f), "Speech", 1, false, true,
                                                   [&](Sound& s) { finishedCalls.push_back(s.name); });
  speech->playing(true);
  EXPECT_TRUE(speech->playing());
  EXPECT_FALSE(music->playing());
  EXPECT_FALSE(fx->playing());
  int musicAt = music->source->timeSamples();
  // One second is about 1000 samples; the looser bound leaves room for frame rounding.
  EXPECT_GT(musicAt, 900);
  RunFor(0.4);
  EXPECT_EQ(music->source->timeSamples(), musicAt) << "a paused sound holds its place";
  // 0.4 s and 0.3 s add up to 0.7 s, past the speech's 0.5 s.
  RunFor(0.3);  // the speech ends, and the next per-frame pass finishes it
  EXPECT_EQ(finishedCalls, std::vector<std::string>{"Speech"});
  EXPECT_FALSE(speech->source) << "a finished sound gives its source up";
  EXPECT_FALSE(speech->playing());
  // finished() is false again once the source is gone, so it cannot be used to ask whether a sound
  // ended earlier; an empty source shows that.
  EXPECT_FALSE(speech->finished());
  EXPECT_TRUE(music->playing());
  EXPECT_TRUE(fx->playing());
  Step();
  EXPECT_GT(music->source->timeSamples(), musicAt);
  // Had the music run on during the speech it would be about 700 samples further, well outside
  // this window of 300.
  EXPECT_LT(music->source->timeSamples(), musicAt + 300) << "resumed where it was paused";
  EXPECT_EQ(AudioManager::Main()->sounds.size(), 3u) << "finished sounds stay registered";
}

TEST_F(SoundPlayerTest, PlayRequestOnAPlayingSoundPausesIt) {
  auto s = Play("A", 2);
  RunFor(0.5);
  // The same request acts as a switch: it pauses a playing sound and resumes a paused one. Callers
  // that only want the sound running must check playing() first.
  s->PlayOrPause(true, false);
  EXPECT_FALSE(s->playing());
  int at = s->source->timeSamples();
  RunFor(0.5);
  EXPECT_EQ(s->source->timeSamples(), at);
  s->PlayOrPause(true, false);
  EXPECT_TRUE(s->playing());
  RunFor(0.5);
  EXPECT_GT(s->source->timeSamples(), at);
  EXPECT_EQ(EventsOf({"sound.play"}), (std::vector<std::string>{"sound.play A 1.00 once"}))
      << "a resume is no new start";
}

TEST_F(SoundPlayerTest, LoopingSoundNeverFinishesByItself) {
  auto s = Play("Loop", 0.5f, true);
  // Long enough for six rounds of the half-second clip.
  RunFor(3);
  EXPECT_TRUE(s->playing());
  EXPECT_FALSE(s->finished());
  EXPECT_TRUE(s->source);
  EXPECT_TRUE(EventsOf({"sound.end"}).empty());
  // Ending a sound by hand takes two steps: stop() silences it and writes the event, and Finish()
  // gives up the source without a second event.
  s->stop();
  EXPECT_TRUE(s->source) << "a stopped sound keeps its source";
  s->Finish();
  EXPECT_FALSE(s->source);
  EXPECT_EQ(EventsOf({"sound.stop"}), (std::vector<std::string>{"sound.stop Loop"}));
}

TEST_F(SoundPlayerTest, OnceSoundFinishesAfterItsLength) {
  auto s = Play("Once", 0.5f);
  // Checked on both sides of the 0.5 s length, at 0.45 s and 0.55 s. A natural end writes
  // "sound.end", never "sound.stop".
  RunFor(0.45);
  EXPECT_TRUE(s->source);
  RunFor(0.1);
  EXPECT_FALSE(s->source);
  EXPECT_EQ(EventsOf({"sound.play", "sound.end"}),
            (std::vector<std::string>{"sound.play Once 1.00 once", "sound.end Once"}));
  // Stops of a finished or stopped sound do nothing.
  s->stop();
  s->Reset();
  EXPECT_EQ(EventsOf({"sound.stop"}).size(), 0u);
}

TEST_F(SoundPlayerTest, OwnVolumeAndLoopApplyAtTheNextPerFrameUpdate) {
  auto s = Play("Half", 1, true, false, 0.5f);
  // The start line shows what is heard once the update has applied them.
  EXPECT_EQ(EventsOf({"sound.play"}), (std::vector<std::string>{"sound.play Half 0.50 loop"}));
  // The source still has its defaults right after the start; the sound's own volume and loop are
  // copied to it by the per-frame update. Code that reads the source in the same frame sees 1 and
  // no loop.
  EXPECT_FLOAT_EQ(s->source->volume, 1.f);
  EXPECT_FALSE(s->source->loop);
  Step();
  EXPECT_FLOAT_EQ(s->source->volume, 0.5f);
  EXPECT_TRUE(s->source->loop);
  s->mute(true);
  EXPECT_TRUE(s->mute());
}

TEST_F(SoundPlayerTest, TheStartLineShowsTheSoundsOwnVolumeAndLoop) {
  struct Case {
    float volume;
    bool loop;
    const char* line;
  };
  const Case cases[] = {
      {1, false, "sound.play S 1.00 once"},
      {0.5f, true, "sound.play S 0.50 loop"},
      {0.5f, false, "sound.play S 0.50 once"},
      {1, true, "sound.play S 1.00 loop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The scene is not reloaded between cases and every sound is called "S", so only the mark
    // separates one case's events from the last.
    size_t mark = Mark();
    auto s = Play("S", 2, c.loop, false, c.volume);
    Step();
    EXPECT_EQ(EventsOf({"sound.play"}, mark), std::vector<std::string>{c.line});
    s->PlayOrPause(false, false);
    s->PlayOrPause(true, false);
    EXPECT_EQ(EventsOf({"sound.play"}, mark).size(), 1u) << "a resume is no new start";
    // Ends this case's sound so that it does not play on into the next one.
    s->stop();
    s->Finish();
  }
}

TEST_F(SoundPlayerTest, MainFindsTheSceneOwnPlayerOrMakesOne) {
  LoadSceneText(R"([{"name": "Root"}, {"name": "Speakers", "components": [{"type": "AudioManager"}]}])");
  auto found = AudioManager::Main();
  EXPECT_EQ(&found->gameObject(), &Obj("Speakers"));
  // The scene's player was used, so no object with the default name was created beside it.
  EXPECT_FALSE(eng::GameObject::Find("AudioManager"));

  LoadSceneText(R"([{"name": "Root"}])");
  auto made = AudioManager::Main();
  EXPECT_EQ(made->gameObject().name, "AudioManager");
  EXPECT_EQ(made.get(), AudioManager::Main().get()) << "remembered";

  // A new scene gets a new player; the old one and its sounds end with their scene.
  auto s = made->PlayNewSoundClip(Clip("A", 5), "A", 1, false, false, nullptr);
  // The test's shared pointer keeps the Sound object alive after its scene has gone, so it can
  // still be asked and answers that it is not playing.
  LoadSceneText(R"([{"name": "Root"}])");
  EXPECT_FALSE(s->playing());
  auto next = AudioManager::Main();
  EXPECT_NE(next.get(), nullptr);
  EXPECT_TRUE(next->sounds.empty());
}

// Plays a clip in its update, then notes that it got past the request.
class Asker : public eng::Component {
 public:
  // Left null on purpose by the scene text below, which makes each Update ask for a missing clip.
  std::shared_ptr<const eng::AudioClip> clip;
  // Stays false when the request throws, since the exception leaves Update before the assignment.
  bool after = false;
  void Update() override {
    AudioManager::Main()->PlayNewSoundClip(clip, "Ghost", 1, false, false, nullptr);
    after = true;
  }
};
const auto kAsker = eng::Register<Asker>("SoundPlayerTestAsker");

TEST_F(SoundPlayerTest, MissingClipEndsOnlyTheStepThatAsked) {
  LoadSceneText(R"([{"name": "Asker", "components": [{"type": "SoundPlayerTestAsker"}]}])");
  auto music = Play("Music", 10);
  Step(2);
  const std::string message =
      "Couldn't find AudioClip with name 'Ghost'. Are you sure the file is in a folder named 'Resources'?";
  // Only the first sentence is matched, as the pattern is a regular expression and the full
  // message ends in a question mark; the whole text is compared at the end of the test.
  EXPECT_TRUE(HasEvent("^error SoundPlayerTestAsker.Update: " +
                       std::string("Couldn't find AudioClip with name 'Ghost'")));
  EXPECT_FALSE(Obj("Asker").GetComponent<Asker>()->after);
  EXPECT_EQ(AudioManager::Main()->sounds.size(), 1u) << "no sound is made for a missing clip";
  EXPECT_TRUE(music->playing()) << "the rest of the frame went on";
  try {
    // Making a sound straight from a resource name fails in the constructor with the same message;
    // the next line is reached only if it does not throw.
    Sound s("NoSuchResource");
    ADD_FAILURE() << "no error";
  } catch (const eng::StepError& e) {
    EXPECT_EQ(std::string(e.what()), Sound::MissingClipMessage("NoSuchResource"));
  }
  EXPECT_EQ(Sound::MissingClipMessage("Ghost"), message);
}

TEST_F(SoundPlayerTest, BuiltInResourceClipsPlayByName) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = "SoundPlayerTestResource";
  c->samples = 500;
  c->frequency = 1000;
  // Added to the global registry, where a lookup by name finds it without any clip list. The last
  // check compares pointers, so the sound must use this very clip.
  eng::GlobalAssets().Add(c);
  auto s = AudioManager::Main()->PlayNewSound("SoundPlayerTestResource", 1, false, false, nullptr);
  EXPECT_TRUE(s->playing());
  EXPECT_EQ(s->clip, c);
}

}  // namespace
