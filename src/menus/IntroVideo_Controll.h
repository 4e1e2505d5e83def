#pragma once
// The intro scene: plays the intro video once on a blue backdrop, then opens the main menu
// directly by name; a tap on the full-screen control skips it.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"
#include "platform/video/videoplayer.h"

class IntroVideo_Controll : public eng::Component {
 public:
  eng::Ref<eng::VideoPlayer> m_srcVideo;
  eng::Ref<eng::RawImage> rawImage;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void TouchBtnFn();

  void OnReady();
  void OnFirstFrameReady();
  void OnError(int errorCode, int errorCodeExtra);
  void OnEnd();
  void OnResize();

  void PlayVideo();
  void StopVideo();

 private:
  // Must be the last thing a caller does: outside a frame the load replaces the scene, and
  // this component with it, before it returns.
  void LoadMain();
  bool mainRequested_ = false;
};
