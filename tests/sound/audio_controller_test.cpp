// The scene's clip list, audio controller slots and stops, and the sound toggles.
#include "sound/Audio_Controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/app_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/ui/selectable.h"
#include "platform/video/videoplayer.h"
#include "sound/AudioManager.h"
#include "sound/SoundToggleSetting.h"
#include "support/fixture.h"

using testing_support::AppTest;
using testing_support::EngineTest;

namespace {

// Clips, the clip list (with an empty entry), the controller, a sound toggle and a video toggle.
const char* kScene = R"({
  "clips": [{"name": "BtnSnd", "samples": 300, "frequency": 1000}, {"name": "Bgm", "samples": 5000, "frequency": 1000},
            {"name": "Na01", "samples": 5000, "frequency": 1000}, {"name": "Fx01", "samples": 5000, "frequency": 1000},
            {"name": "Wind", "samples": 1000, "frequency": 1000}],
  "objects": [
    {"name": "Clips", "tag": "AudioList", "components": [
      {"type": "AudioList", "fields": {"audioClip": ["BtnSnd", null, "Bgm", "Na01", "Fx01", "Wind"]}}]},
    {"name": "ObjectManager", "tag": "ObjectManager", "components": [{"type": "Audio_Controller"}]},
    {"name": "Screen", "components": [{"type": "VideoPlayer"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "SoundBtn", "components": [
        {"type": "Button", "fields": {"onClick": [
          {"target": "Canvas/SoundBtn", "component": "SoundToggleSetting", "method": "SoundToggleChangedHandler"}]}},
        {"type": "SoundToggleSetting", "fields": {"muteBtn_On": {"ref": "Canvas/SoundBtn/On"},
                                                   "muteBtn_Off": {"ref": "Canvas/SoundBtn/Off"}}}],
       "children": [{"name": "On"}, {"name": "Off"}]},
      {"name": "VideoSoundBtn", "components": [
        {"type": "SoundToggleSetting_Video", "fields": {"muteBtn_On": {"ref": "Canvas/VideoSoundBtn/On"},
                                                         "muteBtn_Off": {"ref": "Canvas/VideoSoundBtn/Off"},
                                                         "m_srcVideo": {"ref": "Screen"}}}],
       "children": [{"name": "On"}, {"name": "Off"}]}
    ]}
  ]})";

// The base is a parameter so the same helpers serve the bare engine and the launched app. Members
// of a dependent base are not found by plain lookup, hence "this->" and "template" below.
template <class Base>
class SoundScene : public Base {
 protected:
  void LoadSoundScene() { this->engine().LoadSceneFromPrefab("Sounds", Base::PrefabText(kScene)); }
  Audio_Controller& Con() { return *this->Obj("ObjectManager").template GetComponent<Audio_Controller>(); }
  SoundToggleSetting& Toggle() {
    return *this->Obj("Canvas/SoundBtn").template GetComponent<SoundToggleSetting>();
  }
  SoundToggleSetting_Video& VideoToggle() {
    return *this->Obj("Canvas/VideoSoundBtn").template GetComponent<SoundToggleSetting_Video>();
  }
  // Which face a toggle shows: "On", "Off", or "both"/"none" when it is wrong.
  static std::string Face(SoundToggleBase& t) {
    // Reads both faces rather than isOn, so a toggle whose flag and picture disagree is caught.
    bool on = t.muteBtn_On->activeSelf(), off = t.muteBtn_Off->activeSelf();
    return on && off ? "both" : on ? "On" : off ? "Off" : "none";
  }
  // As page and menu code plays a clip of the scene.
  std::shared_ptr<Sound> Play(const std::string& clip, bool loop = false) {
    // The clip's name doubles as the sound's name, which is what the stop of all compares with the
    // table and the music. An unknown clip throws before anything plays.
    return AudioManager::Main()->PlayNewSoundClip(Con().Audio_List()->GetAudioClip(clip), clip, 1, loop,
                                                  false, nullptr);
  }
};

class AudioControllerTest : public SoundScene<EngineTest> {
 protected:
  // Several tests expect "log" lines among the events, so logging has to be on before the scene
  // loads.
  AudioControllerTest() {
    engine().trace().SetLogEnabled(true);
    LoadSoundScene();
  }
};

TEST_F(AudioControllerTest, ClipListSkipsEmptyEntriesAndFailsOnUnknownNames) {
  AudioList& list = *Con().Audio_List();
  // The length counts the null entry, while the items built from the list leave it out: six
  // against five.
  EXPECT_EQ(list.GetLenth(), 6);
  EXPECT_EQ(list.audioiItems.size(), 5u);
  EXPECT_EQ(list.GetAudioClip("Wind")->length(), 1.f);
  EXPECT_THROW(list.GetAudioClip("Nope"), eng::StepError);
}

TEST_F(AudioControllerTest, SoundAllStopSparesTheMusicAndAPlayingClick) {
  // Maps the two roles to clip names. "touch" is what spares the click; without a table the click
  // is stopped like everything else, as a later test shows.
  Con().SoundNameDic(std::make_shared<SoundNameTable>(SoundNameTable{{"touch", "BtnSnd"}, {"bgm", "Bgm"}}));
  Con().BGMSndItem(Play("Bgm", true));
  Con().NaSndItem(Play("Na01"));
  Con().FxSndItem(Play("Fx01"));
  auto wind = Play("Wind", true);
  auto click = Play("BtnSnd");
  Step();
  size_t mark = Mark();
  Con().SoundAllStop();
  EXPECT_TRUE(Con().BGMSndItem()->playing());
  EXPECT_TRUE(click->playing());
  // Wind sits in no slot, so it is reached only by the sweep over the remaining sounds. A missing
  // source tells a finished sound from one that was merely stopped, which would still hold it.
  for (auto& s : {Con().NaSndItem(), Con().FxSndItem(), wind}) {
    EXPECT_FALSE(s->playing()) << s->name;
    EXPECT_FALSE(s->source) << s->name << " is finished";
  }
  EXPECT_EQ(EventsOf({"sound.stop", "log"}, mark),
            (std::vector<std::string>{"log Na", "sound.stop Na01", "sound.stop Fx01", "sound.stop Wind"}));
  EXPECT_TRUE(Con().NaSndItem()) << "the slot keeps its stopped sound";
}

// The stopped sound stays in the music slot and still carries the name "Bgm". The second Bgm is a
// different object that was never put in the slot, yet it survives, so sparing goes by name and
// not by identity.
TEST_F(AudioControllerTest, MusicNameIsSparedAfterItsSlotWasStopped) {
  Con().BGMSndItem(Play("Bgm", true));
  Con().BgmSndStop();
  EXPECT_FALSE(Con().BGMSndItem()->source);
  auto again = Play("Bgm", true);
  auto na = Play("Na01");
  Con().SoundAllStop();
  EXPECT_TRUE(again->playing());
  EXPECT_FALSE(na->playing());
}

// Nothing names a click or a music clip here, so nothing is spared and no error is raised.
TEST_F(AudioControllerTest, WithoutTableOrMusicEverySoundStops) {
  auto click = Play("BtnSnd");
  auto wind = Play("Wind", true);
  Con().SoundAllStop();
  EXPECT_FALSE(click->playing());
  EXPECT_FALSE(wind->playing());
  EXPECT_EQ(EventsOf({"sound.stop"}), (std::vector<std::string>{"sound.stop BtnSnd", "sound.stop Wind"}));
}

// A missing table is accepted, but a table that lacks "touch" is an error: the lookup throws and
// ends the calling step. Anyone who sets a table has to include that key.
TEST_F(AudioControllerTest, TableWithoutTouchEndsTheStopStep) {
  Con().SoundNameDic(std::make_shared<SoundNameTable>(SoundNameTable{{"bgm", "Bgm"}}));
  auto wind = Play("Wind", true);
  EXPECT_THROW(Con().SoundAllStop(), eng::StepError);
}

TEST_F(AudioControllerTest, SlotStopsOnEmptyPausedOrFinishedSlotsDoNothing) {
  size_t mark = Mark();
  Con().NaSndStop();
  Con().FxSndStop();
  Con().BgmSndStop();
  // The log line is written even when the slots are empty, so it does not show that a narration
  // was stopped.
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"log Na"}));

  Con().NaSndItem(Play("Na01"));
  Con().NaSndItem()->PlayOrPause(false, false);  // paused
  Con().FxSndItem(Play("Fx01"));
  Con().FxSndItem()->stop();
  // No frame runs in this test, so the per-frame pass that would finish the sound is replaced by a
  // direct call.
  Con().FxSndItem()->Finish();  // finished
  // Marked afresh, so the play and stop events of the setup above stay out of the comparison.
  mark = Mark();
  Con().NaSndStop();
  Con().FxSndStop();
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"log Na"}));
  EXPECT_TRUE(Con().NaSndItem()->source) << "a paused narration is left alone";
  // And a paused sound is passed over by the stop of all.
  Con().SoundAllStop();
  EXPECT_TRUE(Con().NaSndItem()->source);
}

// Filling a slot only changes which sound it holds. Code that wants the old narration silent must
// call NaSndStop first, or the old sound plays on with no slot to stop it by.
TEST_F(AudioControllerTest, ReplacingASlotLeavesTheOldSoundPlaying) {
  auto first = Play("Na01");
  Con().NaSndItem(first);
  Con().NaSndItem(Play("Fx01"));
  EXPECT_TRUE(first->playing());
}

TEST_F(AudioControllerTest, ToggleWithoutAppStateStartsOnAndStoresNothing) {
  Step();
  EXPECT_TRUE(Toggle().isOn);
  EXPECT_EQ(Face(Toggle()), "On");
  size_t mark = Mark();
  // Goes through the button, so the onClick entry in the scene text, which names the handler as a
  // string, is tested along with the handler.
  Obj("Canvas/SoundBtn").GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_FALSE(Toggle().isOn);
  EXPECT_EQ(Face(Toggle()), "Off");
  EXPECT_TRUE(Events(mark).empty()) << "turning sound off plays no click and logs nothing";
  Toggle().SoundToggleChangedHandler();
  EXPECT_TRUE(Toggle().isOn);
  // Only turning sound on clicks. No log line follows, and no preference is stored, because there
  // is no app state in this fixture.
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"sound.play BtnSnd 1.00 once"}));
  EXPECT_FALSE(services().PrefHas("IsMute"));
}

TEST_F(AudioControllerTest, VideoToggleSetsItsPlayerVolume) {
  Step();
  auto& v = VideoToggle();
  // Taken before the toggle loses its reference, so the volume can still be read at the end.
  auto* player = Obj("Screen").GetComponent<eng::VideoPlayer>().get();
  EXPECT_TRUE(v.GetIsOn());
  EXPECT_FLOAT_EQ(player->volume(), 1.f);
  v.SoundToggleChangedHandler();
  EXPECT_FALSE(v.GetIsOn());
  EXPECT_FLOAT_EQ(player->volume(), 0.f);
  EXPECT_EQ(Face(v), "Off");
  // Before the video screen has a player the toggle still switches.
  v.m_srcVideo = nullptr;
  v.SoundToggleChangedHandler();
  EXPECT_TRUE(v.GetIsOn());
  EXPECT_EQ(Face(v), "On");
  // The toggle says on, but the player keeps the 0 set earlier, since there was nothing to pass
  // the new volume to.
  EXPECT_FLOAT_EQ(player->volume(), 0.f);
}

class SoundToggleAppTest : public SoundScene<AppTest> {
 protected:
  // The app has to be running for its mute state to exist. If the intro scene is never reached,
  // the fatal assertion keeps the test body from running.
  void SetUp() override {
    Launch(eng::RuntimePlatform::Android, false);
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  }
};

TEST_F(SoundToggleAppTest, ToggleReadsAndStoresTheMuteFlag) {
  // Stored before the scene loads, because the toggle reads the flag as it starts. The flag is the
  // opposite of isOn: muted means off. Lower-case "true" is accepted here, though the toggle
  // itself writes "True" and "False".
  services().PrefSet("IsMute", "true");
  LoadSoundScene();
  Step();
  EXPECT_FALSE(Toggle().isOn) << "the stored flag decides the first face";
  EXPECT_TRUE(dm().isMute);
  EXPECT_EQ(Face(Toggle()), "Off");
  Step();
  EXPECT_EQ(eng::AudioListener::volume, 0.f);

  size_t mark = Mark();
  Toggle().SoundToggleChangedHandler();
  EXPECT_EQ(services().PrefGet("IsMute"), "False");
  EXPECT_FALSE(dm().isMute);
  // The logged pair matches the new mute flag followed by the new isOn: unmuting gives "False,
  // True", muting gives "True, False". The click appears only when sound comes on.
  EXPECT_EQ(EventsOf({"sound.play", "log"}, mark),
            (std::vector<std::string>{"sound.play BtnSnd 1.00 once", "log False, True"}));
  mark = Mark();
  Toggle().SoundToggleChangedHandler();
  EXPECT_EQ(services().PrefGet("IsMute"), "True");
  EXPECT_EQ(EventsOf({"sound.play", "log"}, mark), (std::vector<std::string>{"log True, False"}));
}

}  // namespace
