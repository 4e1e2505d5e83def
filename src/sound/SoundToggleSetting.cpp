/*
 * Registers the two sound toggles with the engine and runs the on/off state they share. Start
 * takes isOn from the saved mute flag; a press flips it, saves its opposite and refreshes through
 * the virtual SoundBtnOnOff, which the video toggle extends with its player's volume.
 */
#include "sound/SoundToggleSetting.h"

#include "app/DataManager.h"
#include "platform/assets/registry.h"
#include "platform/services/services.h"
#include "sound/AudioManager.h"

namespace {
// Returns the builder so that the video toggle can add its own field after the shared ones.
template <class T>
eng::TypeBuilder<T> RegisterToggle(const std::string& name) {
  auto b = eng::Register<T>(name);
  b.Field("muteBtn_On", &T::muteBtn_On)
      .Field("muteBtn_Off", &T::muteBtn_Off)
      .Field("btnSound", &T::btnSound)
      .Field("audioList", &T::audioList)
      .Field("isOn", &T::isOn)
      .Method("SoundToggleChangedHandler", &T::SoundToggleChangedHandler)
      .Method("SoundBtnOnOff", &T::SoundBtnOnOff);
  return b;
}

const auto kToggle = RegisterToggle<SoundToggleSetting>("SoundToggleSetting");
const auto kVideoToggle = RegisterToggle<SoundToggleSetting_Video>("SoundToggleSetting_Video")
                              .Field("m_srcVideo", &SoundToggleSetting_Video::m_srcVideo);

const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

void SoundToggleBase::Start() {
  audioList = eng::GameObject::FindWithTag("AudioList")->GetComponent<AudioList>();
  btnSound = "BtnSnd";
  // The stored flag means muted, so it is negated; without an app-state object the toggle starts
  // on.
  isOn = DataManager::current ? !DataManager::current->LoadIsMute_PP() : true;
  SoundBtnOnOff();
}

void SoundToggleBase::SoundBtnOnOff() {
  muteBtn_On->SetActive(isOn);
  muteBtn_Off->SetActive(!isOn);
}

void SoundToggleBase::SoundToggleChangedHandler() {
  DataManager* dm = DataManager::current.get();
  if (isOn) {
    isOn = false;
    if (dm) dm->SaveIsMute_PP(true);
  } else {
    isOn = true;
    if (dm) dm->SaveIsMute_PP(false);
    // Only switching on clicks, after the unmuted flag has been saved.
    AudioManager::Main()->PlayNewSoundClip(audioList->GetAudioClip(btnSound), btnSound, 1, false, false,
                                           nullptr);
  }
  SoundBtnOnOff();
  if (dm) eng::Debug::Log(std::string(Flag(dm->LoadIsMute_PP())) + ", " + Flag(isOn));
}

void SoundToggleSetting_Video::SoundBtnOnOff() {
  SoundToggleBase::SoundBtnOnOff();
  // The player is optional, so an empty reference leaves just the button faces to change.
  if (eng::VideoPlayer* v = m_srcVideo.get()) v->SetVolume(isOn ? 1.f : 0.f);
}
