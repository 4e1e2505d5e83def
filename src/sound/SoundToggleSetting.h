#pragma once
// The sound on/off buttons: SoundToggleSetting on the screens with a sound button, and
// SoundToggleSetting_Video on the video screen, which also sets its video player's volume.
// Both store the mute flag through the app-state object when there is one.
#include <string>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/video/videoplayer.h"
#include "sound/Audio_Controller.h"

// What the two toggles share; not a component of its own.
class SoundToggleBase : public eng::Component {
 public:
  eng::Ref<eng::GameObject> muteBtn_On;
  eng::Ref<eng::GameObject> muteBtn_Off;
  std::string btnSound = "BtnSnd";
  eng::Ref<AudioList> audioList;
  bool isOn = true;

  void Start() override;
  // Bound to the toggle's button in the scene.
  void SoundToggleChangedHandler();
  // Shows the face of the current state.
  virtual void SoundBtnOnOff();
};

class SoundToggleSetting final : public SoundToggleBase {};

class SoundToggleSetting_Video final : public SoundToggleBase {
 public:
  eng::Ref<eng::VideoPlayer> m_srcVideo;  // empty until the video screen has one

  void SoundBtnOnOff() override;
  bool GetIsOn() const { return isOn; }
};
