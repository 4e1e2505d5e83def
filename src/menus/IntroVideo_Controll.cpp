/*
 * Drives the intro from the player's events. Start subscribes and opens the file, OnReady starts
 * playback, and the first frame lifts the blue backdrop. Both the end of the video and a tap stop
 * the player and go to LoadMain, which lets only the first request through.
 */
#include "menus/IntroVideo_Controll.h"

#include <string>

#include "app/DataManager.h"
#include "platform/assets/registry.h"
#include "platform/core/scene.h"
#include "platform/services/services.h"

using eng::Debug;

namespace {
const auto kIntroVideo = eng::Register<IntroVideo_Controll>("IntroVideo_Controll")
                             .Field("m_srcVideo", &IntroVideo_Controll::m_srcVideo)
                             .Field("rawImage", &IntroVideo_Controll::rawImage)
                             .Method("TouchBtnFn", &IntroVideo_Controll::TouchBtnFn)
                             .Method("PlayVideo", &IntroVideo_Controll::PlayVideo)
                             .Method("StopVideo", &IntroVideo_Controll::StopVideo);

// Used when the scene runs without the app-state object (started directly).
const char* const kDefaultPrefix = "qv_b_eng";
const char* const kDefaultIntro = "qv_b_eng_intro.mp4";
}  // namespace

void IntroVideo_Controll::Awake() {
  // The blue that shows until the video's first frame.
  rawImage->color = eng::Color{30.f / 255.f, 110.f / 255.f, 168.f / 255.f, 1.f};
}

void IntroVideo_Controll::Start() {
  // The listeners go on before Open, so that an event raised while opening isn't missed.
  m_srcVideo->onReady.AddListener(this, &IntroVideo_Controll::OnReady);
  m_srcVideo->onFirstFrameReady.AddListener(this, &IntroVideo_Controll::OnFirstFrameReady);
  m_srcVideo->onError.AddListener(this, &IntroVideo_Controll::OnError);
  m_srcVideo->onEnd.AddListener(this, &IntroVideo_Controll::OnEnd);
  m_srcVideo->onResize.AddListener(this, &IntroVideo_Controll::OnResize);
  m_srcVideo->Open(DataManager::current ? DataManager::current->introVideoUrl : std::string(kDefaultIntro));
}

void IntroVideo_Controll::OnDestroy() {
  // The player may already be gone when the scene is torn down, hence the test.
  if (m_srcVideo) m_srcVideo->Stop();
}

void IntroVideo_Controll::TouchBtnFn() {
  // Stopped first, because this component may no longer exist once LoadMain returns.
  StopVideo();
  LoadMain();
}

void IntroVideo_Controll::OnReady() {
  Debug::Log("OnReady");
  PlayVideo();
}

void IntroVideo_Controll::OnFirstFrameReady() {
  Debug::Log("OnFirstFrameReady");
  // White leaves the texture's colours as they are; the blue would tint the video.
  rawImage->color = eng::Color::white();
}

// No end follows an error: the screen stays until a tap.
void IntroVideo_Controll::OnError(int, int) { Debug::Log("OnError"); }

void IntroVideo_Controll::OnEnd() {
  Debug::Log("OnEnd");
  m_srcVideo->SetPositionFraction(0);
  m_srcVideo->Stop();
  LoadMain();
}

void IntroVideo_Controll::OnResize() { Debug::Log("OnResize"); }

void IntroVideo_Controll::PlayVideo() { m_srcVideo->Play(); }

void IntroVideo_Controll::StopVideo() {
  m_srcVideo->SetPositionFraction(0);
  m_srcVideo->Stop();
}

void IntroVideo_Controll::LoadMain() {
  // The end and a tap can both come in one frame; the menu is asked for once.
  if (mainRequested_) return;
  // Set before the load, since LoadScene may replace the scene, and this member with it, before it
  // returns.
  mainRequested_ = true;
  // The scene name is built from the project folder; the default prefix gives "qv_b_eng_Main".
  std::string prefix =
      DataManager::current ? DataManager::current->projectFolder : std::string(kDefaultPrefix);
  eng::SceneManager::LoadScene(prefix + "_Main");
}
