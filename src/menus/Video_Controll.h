#pragma once
// The video screen: plays the title song, one song or chant, or a whole list without end. It
// shows the total time, play, pause, stop and a seek bar on two bars that hide themselves 3 s
// after the last show, an end popup after a single video, fits the picture to a portrait
// screen, follows the screen's sound toggle and goes back to the screen that opened it.
//
// The component sits on the seek bar, so its pointer handlers are the seek bar's.
#include <functional>
#include <string>
#include <utility>

#include "platform/core/component.h"
#include "platform/routine/routine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"
#include "platform/video/videoplayer.h"
#include "sound/Audio_Controller.h"
#include "sound/SoundToggleSetting.h"

class Video_Controll : public eng::Component,
                       public eng::IPointerEnterHandler,
                       public eng::IPointerExitHandler,
                       public eng::IPointerDownHandler,
                       public eng::IPointerUpHandler,
                       public eng::IDragHandler {
 public:
  using DelayedAction = std::pair<float, std::function<void()>>;

  eng::Ref<eng::VideoPlayer> m_srcVideo;
  eng::Ref<eng::RawImage> rawImage;
  eng::Ref<eng::Slider> m_srcSlider;
  eng::Ref<eng::Slider> enBar;
  eng::Ref<eng::Text> totalTime;
  eng::Ref<eng::Text> currentTime;  // never written
  eng::Ref<eng::Button> playBtn;
  eng::Ref<eng::Button> pauseBtn;
  eng::Ref<eng::Button> backBtn;
  eng::Ref<eng::RectTransform> topUI;
  eng::Ref<eng::RectTransform> bottomUI;
  eng::Ref<eng::GameObject> endPopup;
  eng::Ref<eng::RectTransform> videoUI;
  eng::Ref<SoundToggleSetting_Video> soundToggleSetting_Video;

  eng::Ref<AudioList> audioList;
  std::string btnSndStr = "BtnSnd";

  bool isPlay = false;
  bool m_bUpdate = true;
  bool m_bActiveDrag = true;
  bool isHide = false;
  int m_iOrgWidth = 0;
  int m_iOrgHeight = 0;
  int currentPlayVideoIndex = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void TouchPlayPauseBtn();
  void StopVideo();
  // A tap on the picture: show or hide the bars.
  void TouchBtnFn();
  void GotoMainMenu();

  void OnPointerEnter(eng::PointerEventData& eventData) override;
  void OnPointerExit(eng::PointerEventData& eventData) override;
  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;
  void OnDrag(eng::PointerEventData& eventData) override;

  void OnReady();
  void OnFirstFrameReady();
  void OnEnd();
  void OnError(int errorCode, int errorCodeExtra);
  void OnResize();

  void PlayVideo();
  void PauseVideo();
  void MoveUI();
  void Resize();
  void BackSceneFindFn(const std::string& sceneName);
  static int roundFn(float a);
  // "{0:D2}:{1:D2}" of a length: its minutes (hours dropped) and seconds.
  static std::string TimeText(int64_t lengthMs);

  eng::Routine PlayUI_ShowHide();
  eng::Routine NaSoundDelayCall(DelayedAction param);

 private:
  void PlayClick();
  // The stop steps shared by StopVideo and the end of a video.
  void StopSteps();
  // At most one auto-hide is pending: each start drops the one before.
  void RestartAutoHide();
  void OpenListEntry();
};
