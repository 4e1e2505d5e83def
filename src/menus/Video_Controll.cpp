/*
 * Plays the title video, a single song or chant, or a whole play list, and keeps the seek bar, the
 * buttons and the sliding bars in step with the player. Start connects the player's events and
 * opens a file; the ready event begins playback, and the end event opens the next list entry or
 * shows the popup. Three flags steer the rest: m_bUpdate lets Update follow the player, isPlay
 * stays on through a pause and goes off at a stop, and isHide tells MoveUI which way to slide.
 * Leaving waits for the click sound before the scene changes.
 */
#include "menus/Video_Controll.h"

#include <cstdio>

#include "app/DataManager.h"
#include "menus/MenuParts.h"
#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"
#include "sound/AudioManager.h"

using eng::Debug;

namespace {
const auto kVideo = eng::Register<Video_Controll>("Video_Controll")
                        .Field("m_srcVideo", &Video_Controll::m_srcVideo)
                        .Field("rawImage", &Video_Controll::rawImage)
                        .Field("m_srcSlider", &Video_Controll::m_srcSlider)
                        .Field("enBar", &Video_Controll::enBar)
                        .Field("totalTime", &Video_Controll::totalTime)
                        .Field("currentTime", &Video_Controll::currentTime)
                        .Field("playBtn", &Video_Controll::playBtn)
                        .Field("pauseBtn", &Video_Controll::pauseBtn)
                        .Field("backBtn", &Video_Controll::backBtn)
                        .Field("topUI", &Video_Controll::topUI)
                        .Field("bottomUI", &Video_Controll::bottomUI)
                        .Field("endPopup", &Video_Controll::endPopup)
                        .Field("videoUI", &Video_Controll::videoUI)
                        .Field("soundToggleSetting_Video", &Video_Controll::soundToggleSetting_Video)
                        .Method("TouchPlayPauseBtn", &Video_Controll::TouchPlayPauseBtn)
                        .Method("StopVideo", &Video_Controll::StopVideo)
                        .Method("TouchBtnFn", &Video_Controll::TouchBtnFn)
                        .Method("GotoMainMenu", &Video_Controll::GotoMainMenu)
                        .Method("PlayVideo", &Video_Controll::PlayVideo)
                        .Method("PauseVideo", &Video_Controll::PauseVideo)
                        .Method("MoveUI", &Video_Controll::MoveUI)
                        .Method("Resize", &Video_Controll::Resize)
                        .Method("BackSceneFindFn", &Video_Controll::BackSceneFindFn);

// The bars' anchored y, shown and hidden.
constexpr float kTopShown = 360, kTopHidden = 495;
constexpr float kBottomShown = -360, kBottomHidden = -495;
constexpr float kBarTime = 0.5f;
constexpr double kAutoHideSeconds = 3;

// The file played when the screen runs without the app-state object.
const char* const kDefaultVideo = "qv_b_eng_titleSong.mp4";

// Asked only for songs and chants; a type other than Song would be answered with the chant flag.
bool ListPlays(const DataManager& dm, DataManager::VideoType type) {
  return type == DataManager::VideoType::Song ? dm.isSongPlayList : dm.isChantPlayList;
}
// Returns a reference into the app state, not a copy, so it must not be kept beyond the
// DataManager.
const std::vector<std::string>& ListOf(const DataManager& dm, DataManager::VideoType type) {
  return type == DataManager::VideoType::Song ? dm.songPlayList : dm.chantPlayList;
}
}  // namespace

void Video_Controll::Awake() {
  // Invisible until the first frame.
  rawImage->color = eng::Color{1, 1, 1, 0};
  audioList = eng::GameObject::FindWithTag("AudioList")->GetComponent<AudioList>();
  // Both buttons stay dead until OnFirstFrameReady, so playback cannot be toggled before there is
  // a picture.
  playBtn->interactable = false;
  pauseBtn->interactable = false;
  endPopup->SetActive(false);
  if (DataManager* dm = DataManager::current.get())
    if (dm->currentVideoType == DataManager::VideoType::Title) backBtn->gameObject().SetActive(false);
}

void Video_Controll::Start() {
  // The listeners are attached before a file is opened, so that an early ready event is not
  // missed; without it nothing would start playing.
  m_srcVideo->onReady.AddListener(this, &Video_Controll::OnReady);
  m_srcVideo->onFirstFrameReady.AddListener(this, &Video_Controll::OnFirstFrameReady);
  m_srcVideo->onError.AddListener(this, &Video_Controll::OnError);
  m_srcVideo->onEnd.AddListener(this, &Video_Controll::OnEnd);
  m_srcVideo->onResize.AddListener(this, &Video_Controll::OnResize);
  currentPlayVideoIndex = 0;
  DataManager* dm = DataManager::current.get();
  if (!dm) {
    m_srcVideo->Open(kDefaultVideo);
    return;
  }
  switch (dm->currentVideoType) {
    case DataManager::VideoType::Title:
      m_srcVideo->Open(dm->videoUrl);
      break;
    case DataManager::VideoType::Song:
    case DataManager::VideoType::Chant:
      // Play-all takes entry 0 of the list, matching the currentPlayVideoIndex set above; a single
      // video takes the address the menu stored.
      if (ListPlays(*dm, dm->currentVideoType))
        m_srcVideo->Open(menus::At(ListOf(*dm, dm->currentVideoType), 0, "the play list"));
      else
        m_srcVideo->Open(dm->videoUrl);
      break;
    case DataManager::VideoType::None:
      break;
  }
}

void Video_Controll::OnDestroy() {
  isPlay = false;
  // The player may already be gone when the scene is torn down, hence the test.
  if (m_srcVideo) m_srcVideo->Stop();
}

void Video_Controll::Update() {
  // While the flag is off everything below rests, the volume and the size check included.
  if (!m_bUpdate) return;
  if (eng::VideoPlayer* player = m_srcVideo.get()) {
    if (eng::Slider* slider = m_srcSlider.get()) slider->SetValue(player->positionFraction());
    player->SetVolume(soundToggleSetting_Video->GetIsOn() ? 1.f : 0.f);
  }
  if (isPlay) enBar->SetValue(m_srcSlider->value());
  // Resize records both measures, so when width and height change together the second test no
  // longer fires.
  if (eng::Screen::width() != m_iOrgWidth) Resize();
  if (eng::Screen::height() != m_iOrgHeight) Resize();
}

// ---- the player's events ----

int Video_Controll::roundFn(float a) { return DataManager::roundFn(static_cast<double>(a)); }

std::string Video_Controll::TimeText(int64_t lengthMs) {
  // In single precision, as the player's length is read.
  const float ms = static_cast<float>(lengthMs);
  const float seconds = ms * 0.001f;
  // Rounded to whole seconds before splitting, so minutes and seconds come from one number: 95000
  // ms gives 95 s, then 1 and 35, shown as 01:35. Whole hours drop out: 3700 s shows 01:40.
  const int total = roundFn(seconds);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", (total / 60) % 60, total % 60);
  return buf;
}

void Video_Controll::OnReady() {
  Debug::Log("OnReady");
  totalTime->text = TimeText(m_srcVideo->lengthMs());
  // Set before PlayVideo, which would otherwise take its restart branch and begin the countdown a
  // second time. This handler runs again for the next entry of a play list, which is how that
  // entry starts by itself.
  isPlay = true;
  RestartAutoHide();
  PlayVideo();
  m_srcVideo->SetVolume(soundToggleSetting_Video->GetIsOn() ? 1.f : 0.f);
}

void Video_Controll::OnFirstFrameReady() {
  Debug::Log("OnFirstFrameReady");
  rawImage->color = eng::Color::white();
  playBtn->interactable = true;
  pauseBtn->interactable = true;
}

void Video_Controll::OnError(int, int) { Debug::Log("OnError"); }

void Video_Controll::OnResize() { Debug::Log("OnResize"); }

void Video_Controll::OnEnd() {
  Debug::Log("OnEnd");
  // Rewinds and brings the bars back before the next step is chosen, so both the popup and the
  // next list entry start from the same state.
  StopSteps();
  DataManager* dm = DataManager::current.get();
  if (!dm) return;
  switch (dm->currentVideoType) {
    case DataManager::VideoType::Title:
      endPopup->SetActive(true);
      break;
    case DataManager::VideoType::Song:
    case DataManager::VideoType::Chant:
      if (ListPlays(*dm, dm->currentVideoType))
        OpenListEntry();
      else
        endPopup->SetActive(true);
      break;
    case DataManager::VideoType::None:
      break;
  }
}

void Video_Controll::OpenListEntry() {
  const auto& list = ListOf(*DataManager::current, DataManager::current->currentVideoType);
  // Wraps round, so play-all repeats: in a list of ten, index 3 leads to 4 and index 9 to 0. The
  // new index is stored only after the lookup has succeeded.
  const int next = currentPlayVideoIndex + 1 >= static_cast<int>(list.size()) ? 0 : currentPlayVideoIndex + 1;
  const std::string& file = menus::At(list, next, "the play list");
  currentPlayVideoIndex = next;
  // Its ready event plays it.
  m_srcVideo->Open(file);
}

// ---- playing ----

void Video_Controll::PlayVideo() {
  m_srcVideo->Play();
  // True only after a stop, since PauseVideo leaves isPlay alone. A replay therefore gets a new
  // countdown here, while a resume gets its own from TouchPlayPauseBtn.
  if (!isPlay) {
    isPlay = true;
    RestartAutoHide();
    m_bUpdate = true;
  }
  rawImage->color = eng::Color::white();
  isPlay = true;
  pauseBtn->gameObject().SetActive(true);
  playBtn->gameObject().SetActive(false);
  endPopup->SetActive(false);
  m_srcSlider->SetValue(m_srcVideo->positionFraction());
  enBar->SetValue(m_srcSlider->value());
  m_bUpdate = true;
}

void Video_Controll::PauseVideo() {
  m_srcVideo->Pause();
  pauseBtn->gameObject().SetActive(false);
  playBtn->gameObject().SetActive(true);
}

void Video_Controll::TouchPlayPauseBtn() {
  StopCoroutine("PlayUI_ShowHide");
  // In a state other than these three playback is left as it is, but the click still sounds and
  // the countdown starts afresh.
  eng::VideoState state = m_srcVideo->state();
  if (state == eng::VideoState::Paused || state == eng::VideoState::Stopped)
    PlayVideo();
  else if (state == eng::VideoState::Playing)
    PauseVideo();
  PlayClick();
  RestartAutoHide();
}

void Video_Controll::StopVideo() {
  PlayClick();
  StopSteps();
}

void Video_Controll::StopSteps() {
  pauseBtn->gameObject().SetActive(false);
  playBtn->gameObject().SetActive(true);
  // The countdown and running slides have to end before the bars are placed, or they would carry
  // them off again. isHide is reset along with them because MoveUI trusts it to match where the
  // bars are.
  StopCoroutine("PlayUI_ShowHide");
  isHide = false;
  eng::Tween::cancel(topUI->gameObject());
  eng::Tween::cancel(bottomUI->gameObject());
  eng::Tween::moveLocalY(topUI->gameObject(), kTopShown, 0);
  eng::Tween::moveLocalY(bottomUI->gameObject(), kBottomShown, 0);
  m_srcSlider->SetValue(0);
  enBar->SetValue(0);
  m_srcVideo->SetPositionFraction(0);
  isPlay = false;
  m_srcVideo->Stop();
  // Keeps Update away from the stopped player, so the slider stays at 0 until PlayVideo turns the
  // flag on again.
  m_bUpdate = false;
}

void Video_Controll::PlayClick() {
  AudioManager::Main()->PlayNewSoundClip(audioList->GetAudioClip(btnSndStr), btnSndStr, 1, false, false,
                                         nullptr);
}

// ---- the bars ----

void Video_Controll::RestartAutoHide() {
  // Stopping first keeps a single countdown alive. Call this only with the bars shown: the
  // countdown ends in MoveUI, which flips the state and would bring hidden bars back.
  StopCoroutine("PlayUI_ShowHide");
  StartCoroutine("PlayUI_ShowHide", PlayUI_ShowHide());
}

eng::Routine Video_Controll::PlayUI_ShowHide() {
  co_await eng::Seconds(kAutoHideSeconds);
  MoveUI();
}

void Video_Controll::MoveUI() {
  eng::Tween::cancel(topUI->gameObject());
  eng::Tween::cancel(bottomUI->gameObject());
  // isHide flips at once, not when the slide ends, so a tap in mid-slide sends the bars back from
  // where they are. Hiding moves the top bar from 360 to 495 and the bottom bar from -360 to -495,
  // out at opposite edges. Only showing starts a new countdown, and only from the bottom bar's
  // completion, so it begins once, after the half second of movement.
  if (isHide) {
    eng::Ref<Video_Controll> self(this);
    eng::Tween::moveLocalY(topUI->gameObject(), kTopShown, kBarTime).setEase(eng::Ease::OutExpo);
    eng::Tween::moveLocalY(bottomUI->gameObject(), kBottomShown, kBarTime)
        .setEase(eng::Ease::OutExpo)
        .setOnComplete([self] { self->RestartAutoHide(); });
  } else {
    eng::Tween::moveLocalY(topUI->gameObject(), kTopHidden, kBarTime).setEase(eng::Ease::InExpo);
    eng::Tween::moveLocalY(bottomUI->gameObject(), kBottomHidden, kBarTime).setEase(eng::Ease::InExpo);
  }
  isHide = !isHide;
}

void Video_Controll::TouchBtnFn() {
  // Without this a countdown about to expire would flip the bars again right after the tap.
  StopCoroutine("PlayUI_ShowHide");
  MoveUI();
}

// ---- the seek bar ----

void Video_Controll::OnPointerEnter(eng::PointerEventData&) {
  Debug::Log("OnPointerEnter");
  // With the pointer on the seek bar Update must not write the player's position into the slider,
  // or it would pull the handle away from the finger.
  m_bUpdate = false;
}

void Video_Controll::OnPointerExit(eng::PointerEventData&) {
  Debug::Log("OnPointerExit");
  m_bUpdate = true;
}

void Video_Controll::OnPointerDown(eng::PointerEventData&) {
  PlayClick();
  // Keeps the bars from sliding away while the handle is held; OnPointerUp starts the countdown
  // again.
  StopCoroutine("PlayUI_ShowHide");
}

void Video_Controll::OnDrag(eng::PointerEventData& eventData) {
  Debug::Log("OnDrag " + eventData.ToString());
  if (m_bActiveDrag) {
    m_srcVideo->SetPositionFraction(m_srcSlider->value());
    m_bActiveDrag = false;
  }
  enBar->SetValue(m_srcSlider->value());
}

void Video_Controll::OnPointerUp(eng::PointerEventData&) {
  // The release moves the video to where the handle was left. enBar is copied by hand because
  // Update may still be resting.
  m_srcVideo->SetPositionFraction(m_srcSlider->value());
  enBar->SetValue(m_srcSlider->value());
  RestartAutoHide();
}

// ---- the screen ----

void Video_Controll::Resize() {
  m_iOrgWidth = eng::Screen::width();
  m_iOrgHeight = eng::Screen::height();
  // Landscape and square screens keep full size, portrait ones shrink by width over height: 1080
  // by 1920 gives 0.5625. The casts matter, as integer division would give 0.
  float s =
      m_iOrgWidth >= m_iOrgHeight ? 1.f : static_cast<float>(m_iOrgWidth) / static_cast<float>(m_iOrgHeight);
  videoUI->localScale = {s, s, s};
}

// ---- the way back ----

void Video_Controll::GotoMainMenu() {
  // A second press replaces the pending departure, so the scene change is requested once, a full
  // clip length after the last press.
  StopCoroutine("NaSoundDelayCall");
  PlayClick();
  eng::Ref<Video_Controll> self(this);
  float wait = audioList->GetAudioClip(btnSndStr)->length();
  StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({wait, [self] {
                                                         if (DataManager* dm = DataManager::current.get())
                                                           self->BackSceneFindFn(dm->backSceneName);
                                                       }}));
}

// The parameter is taken by value so that the coroutine owns the action while it is suspended; a
// reference could dangle by the time the wait is over.
eng::Routine Video_Controll::NaSoundDelayCall(DelayedAction param) {
  co_await eng::Seconds(param.first);
  if (param.second) param.second();
}

void Video_Controll::BackSceneFindFn(const std::string& sceneName) {
  std::vector<std::string> parts = menus::SplitName(sceneName);
  Debug::Log("sssss: " + parts.back());
  DataManager* dm = DataManager::current.get();
  if (!dm) return;
  // The prefix "qv_b_eng" is three parts; the fourth names the area.
  const std::string area = parts.size() > 3 ? parts[3] : std::string();
  std::string suffix;
  // A back scene named qv_b_eng_sub2_Menu has sub2 as its fourth part and leads to the song menu.
  // A shorter name leaves the area empty and, like an unknown area, ends without a scene change.
  if (area == "Main")
    suffix = "_Main";
  else if (area == "sub2")
    suffix = "_sub2_Menu";
  else if (area == "sub3")
    suffix = "_sub3_Menu";
  else
    return;
  dm->nextSceneName = dm->projectFolder + suffix;
  dm->GoToLoad(dm->projectFolder + "_Loading");
}
