/*
 * Runs both video menus from one controller and one snapping component, told apart by the
 * configuration each was built with. The controller holds scrolling back until the sounds are
 * loaded. After a drag the snap waits for the list to come to rest, slides the nearest item onto
 * the grid and reports that item's number to the controller. That number links the two: a press
 * counts only on the item that carries it. Starting a video writes the choice into the app state
 * and leaves through the loading scene; a later visit reads the return position back and snaps
 * there.
 */
#include "menus/VideoMenu.h"

#include <cmath>
#include <cstdio>

#include "menus/MenuParts.h"
#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"
#include "platform/ui/endless_list.h"
#include "platform/ui/event_system.h"

// The controllers keep a pointer to their configuration, so these objects have to outlive the
// menus; at namespace scope they do. The member pointers are applied to the DataManager that is
// current when a scene is left, while the return index and flag point straight at statics, which
// outlast a scene change.
const VideoMenuConfig kSongMenu{"sub2_bgm",
                                "sub2_drag",
                                326,
                                &DataManager::isSongPlayList,
                                DataManager::VideoType::Song,
                                &DataManager::songPlayList,
                                &DataManager::sub2_Index,
                                &DataManager::isFirstSub2,
                                "_sub2_Menu"};
const VideoMenuConfig kChantMenu{"sub3_bgm",
                                 "sub3_drag",
                                 410,
                                 &DataManager::isChantPlayList,
                                 DataManager::VideoType::Chant,
                                 &DataManager::chantPlayList,
                                 &DataManager::sub3_Index,
                                 &DataManager::isFirstSub3,
                                 "_sub3_Menu"};

namespace {
// The two final menu classes add no members of their own, so one template registers the same set
// under either name. The strings are independent of the C++ identifiers: renaming a member does
// not change the name it is registered under.
template <class T>
eng::TypeBuilder<T> RegisterMenu(const std::string& name) {
  auto b = eng::Register<T>(name);
  b.Field("scrollViewRT", &T::scrollViewRT)
      .Method("SongBtnClickFn", &T::SongBtnClickFn)
      .Method("PlayListBtnClickFn", &T::PlayListBtnClickFn)
      .Method("SongBtnGotoScene", &T::SongBtnGotoScene)
      .Method("PlayListBtnGotoScene", &T::PlayListBtnGotoScene)
      .Method("SetIsSecondVisit", &T::SetIsSecondVisit);
  return b;
}
// The grid width is not among the fields, because it comes from the configuration through the
// constructor.
template <class T>
eng::TypeBuilder<T> RegisterSnap(const std::string& name) {
  auto b = eng::Register<T>(name);
  b.Field("itemParent", &T::itemParent)
      .Field("contents", &T::contents)
      .Field("centerObj", &T::centerObj)
      .Field("naviParent", &T::naviParent)
      .Field("checkTime", &T::checkTime)
      .Field("checkPixel", &T::checkPixel)
      .Method("ChangeFn", &T::ChangeFn)
      .Method("CompleteFn", &T::CompleteFn);
  return b;
}
const auto kSub2 = RegisterMenu<qv_b_eng_sub2_Menu_ObjectManager>("qv_b_eng_sub2_Menu_ObjectManager");
const auto kSub3 = RegisterMenu<qv_b_eng_sub3_Menu_ObjectManager>("qv_b_eng_sub3_Menu_ObjectManager");
const auto kSnap2 = RegisterSnap<Sub2_Menu_ScrollRectSnap>("Sub2_Menu_ScrollRectSnap");
const auto kSnap3 = RegisterSnap<Sub3_Menu_ScrollRectSnap>("Sub3_Menu_ScrollRectSnap");

const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

// ---- controller ----

VideoMenu_ObjectManager::VideoMenu_ObjectManager(const VideoMenuConfig& config)
    : MenuController({{"touch", "BtnSnd"}, {"bgm", config.bgmClip}, {"drag", config.dragClip}}),
      config_(&config) {}

// Asks for the base class, so one lookup serves the song snap and the chant snap.
eng::Ref<VideoMenu_ScrollRectSnap> VideoMenu_ObjectManager::Snap() const {
  return scrollViewRT->gameObject().GetComponent<VideoMenu_ScrollRectSnap>();
}

void VideoMenu_ObjectManager::Awake() {
  // The list does not move before the menu's sounds are ready.
  scrollViewRT->gameObject().GetComponent<eng::ScrollRect>()->SetEnabled(false);
  eng::Screen::SetSleepTimeout(eng::SleepTimeout::NeverSleep);
  FindAudioCon();
  StartCoroutine("InitSoundPlay", InitSoundPlay());
}

void VideoMenu_ObjectManager::Start() {
  // The return position goes in first, so Init runs with the contents already moved there.
  SetIsSecondVisit();
  scrollViewRT->gameObject().GetComponent<eng::EndlessList>()->Init();
}

void VideoMenu_ObjectManager::OnDisable() {
  StopCoroutine("NaSoundDelayCall");
  StopCoroutine("InitSoundPlay");
}

void VideoMenu_ObjectManager::SetIsSecondVisit() {
  if (!*config_->returnFlag) return;
  const int index = *config_->returnIndex;
  // The stored index counts from 0, the grid from 1: index 2 in the song menu gives -326 * 3 =
  // -978, the place of item 3. That is already on the grid, so CompleteFn has nothing left to
  // slide but still sets the centred number and the dot.
  const float x = -config_->itemWidth * static_cast<float>(index + 1);
  char line[96];
  std::snprintf(line, sizeof line, "SetIsSecondVisit: %s, %d, %g", Flag(*config_->returnFlag), index, x);
  eng::Debug::Log(line);
  auto snap = Snap();
  snap->contents->localPosition.x = x;
  snap->CompleteFn(false);
}

eng::Routine VideoMenu_ObjectManager::InitSoundPlay() {
  // OnDisable stops this routine by name, so a menu closed during the wait does not go on to start
  // its music.
  co_await WaitForClipList();
  HandOverTable();
  scrollViewRT->gameObject().GetComponent<eng::ScrollRect>()->SetEnabled(true);
  StartMusic();
}

void VideoMenu_ObjectManager::SongBtnClickFn() {
  if (!SoundsReady()) return;
  // The pressed button is the selected object; its parent is the item, named with its number.
  auto es = eng::EventSystem::current();
  eng::Ref<eng::GameObject> selected = es->currentSelectedGameObject();
  if (!selected) throw eng::MissingObject("an item press found no selected object");
  eng::GameObject* item = selected->parent();
  if (!item)
    throw eng::BadInput("the selected object " + selected->DescribeForError() + " is in no menu item");
  // The number is taken from the name and not from the child position, since the endless list
  // reorders its items. With item 3 centred, a press on item 4 ends here.
  if (menus::NumberInName(item->name) != songIndex) return;
  eng::Ref<VideoMenu_ObjectManager> self(this);
  // The action captures the controller, not the number, so it reads songIndex at the moment it
  // runs. 0 means that nothing has been snapped yet and would ask for entry -1 of the play list.
  TouchSndFn([self] {
    if (self->songIndex == 0) return;
    self->SongBtnGotoScene(self->songIndex);
  });
}

void VideoMenu_ObjectManager::SongBtnGotoScene(int songIndex) {
  DataManager* dm = DataManager::current.get();
  if (!dm) return;
  // Checked first, so an item outside the list changes nothing.
  const std::string url = menus::At(dm->*config_->playList, songIndex - 1, "the play list");
  // With the flag off the video screen opens videoUrl and stops after it. Item 3 plays entry 2 and
  // leaves 2 as the return index, which SetIsSecondVisit turns back into item 3.
  dm->*config_->playAllFlag = false;
  dm->currentVideoType = config_->videoType;
  *config_->returnIndex = songIndex - 1;
  *config_->returnFlag = true;
  dm->videoUrl = url;
  dm->nextSceneName = "qv_b_eng_Video";
  dm->backSceneName = dm->projectFolder + config_->backSuffix;
  dm->GoToLoad(dm->projectFolder + "_Loading");
}

void VideoMenu_ObjectManager::PlayListBtnClickFn() {
  eng::Ref<VideoMenu_ObjectManager> self(this);
  TouchSndFn([self] { self->PlayListBtnGotoScene(); });
}

void VideoMenu_ObjectManager::PlayListBtnGotoScene() {
  DataManager* dm = DataManager::current.get();
  if (!dm) return;
  const std::string url = menus::At(dm->*config_->playList, 0, "the play list");
  // With the flag on the video screen reads its files from the list itself. The return flag is
  // cleared further down, so the menu then reopens at its start and not at a video.
  dm->*config_->playAllFlag = true;
  dm->currentVideoType = config_->videoType;
  songIndex = 1;
  if (auto es = eng::EventSystem::current())
    if (auto selected = es->currentSelectedGameObject())
      if (auto button = selected->GetComponent<eng::Button>()) button->interactable = false;
  *config_->returnIndex = 0;
  *config_->returnFlag = false;
  dm->videoUrl = url;
  dm->nextSceneName = "qv_b_eng_Video";
  dm->backSceneName = dm->projectFolder + config_->backSuffix;
  dm->GoToLoad(dm->projectFolder + "_Loading");
}

// ---- snap ----

void VideoMenu_ScrollRectSnap::Awake() {
  itemList.clear();
  for (eng::GameObject* child : itemParent->liveChildren()) itemList.emplace_back(child);
  naviToggleList.clear();
  for (eng::GameObject* child : naviParent->liveChildren())
    naviToggleList.push_back(child->GetComponent<eng::Toggle>());
  menus::At(naviToggleList, 0, "the navigation dots")->SetIsOn(true);
}

void VideoMenu_ScrollRectSnap::Start() {
  scroll = GetComponent<eng::ScrollRect>();
  objectManager = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<VideoMenu_ObjectManager>();
}

// The controller may snap before this component's first frame (a return to the menu).
VideoMenu_ObjectManager& VideoMenu_ScrollRectSnap::Manager() {
  if (!objectManager)
    objectManager = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<VideoMenu_ObjectManager>();
  return *objectManager;
}

void VideoMenu_ScrollRectSnap::OnPointerDown(eng::PointerEventData&) {
  eng::Debug::Log("OnPointerDown");
  // A touch takes the list over: the snap's slide is cancelled and isMove dropped, so neither the
  // tween nor the rest check in ChangeFn works against the finger.
  eng::Tween::cancel(contents->gameObject());
  isMove = false;
  startPosX = contents->localPosition.x;
}

void VideoMenu_ScrollRectSnap::OnBeginDrag(eng::PointerEventData&) {
  eng::Debug::Log("OnBeginDrag");
  eng::Tween::cancel(contents->gameObject());
  isMove = false;
  VideoMenu_ObjectManager& menu = Manager();
  // A drag before the menu's sounds are ready moves the list without its sound.
  if (!menu.SoundsReady()) return;
  menu.AudioCon()->FxSndStop();
  menu.AudioCon()->FxSndItem(menu.PlayKey("drag", false));
}

void VideoMenu_ScrollRectSnap::OnDrag(eng::PointerEventData&) {
  eng::Debug::Log("OnDrag");
  eng::Tween::cancel(contents->gameObject());
  isMove = false;
}

void VideoMenu_ScrollRectSnap::OnCancel(eng::PointerEventData&) { eng::Debug::Log("OnCancel"); }

void VideoMenu_ScrollRectSnap::OnPointerUp(eng::PointerEventData&) {
  eng::Debug::Log("OnPointerUp");
  Settle();
}

void VideoMenu_ScrollRectSnap::OnEndDrag(eng::PointerEventData&) {
  eng::Debug::Log("OnEndDrag");
  Settle();
}

void VideoMenu_ScrollRectSnap::Settle() {
  eng::Tween::cancel(contents->gameObject());
  // Pointer up and end of drag both lead here, so the named check is stopped before it is started
  // again and a single one stays pending. Without further scroll events this timer alone leads to
  // the snap; if the list is still coasting, isMove lets ChangeFn take over.
  oldPosX = std::floor(contents->localPosition.x);
  isMove = true;
  endPosX = contents->localPosition.x;
  StopCoroutine("CompleteCheck");
  StartCoroutine("CompleteCheck", CompleteCheck(checkTime, std::fabs(endPosX - startPosX) < checkPixel));
}

void VideoMenu_ScrollRectSnap::ChangeFn(eng::Vec2) {
  if (isMove) {
    StopCoroutine("CompleteCheck");
    currentPosX = contents->localPosition.x;
    // The step since the last event decides whether the list has come to rest. From -701 to -702.5
    // is 1.5, under the default 2, so the rest of the fling is cut off and the final wait begins;
    // from -701 to -720 is 19 and the list coasts on.
    if (std::fabs(oldPosX - currentPosX) < checkPixel) {
      // Must be off before the wait: events that still arrive, such as those of the snap's own
      // slide, would otherwise stop the check again.
      isMove = false;
      scroll->StopMovement();
      StartCoroutine("CompleteCheck", CompleteCheck(checkTime, false));
    }
  }
  oldPosX = std::floor(contents->localPosition.x);
}

eng::Routine VideoMenu_ScrollRectSnap::CompleteCheck(float wait, bool click) {
  co_await eng::Seconds(wait);
  eng::Debug::Log("CompleteCheck");
  CompleteFn(click);
}

int VideoMenu_ScrollRectSnap::CenterOnItem() {
  // The endless list moves and reorders the items.
  itemList.clear();
  for (eng::GameObject* child : itemParent->liveChildren()) itemList.emplace_back(child);
  const eng::Vec3 centre = centerObj->transform().position();
  float best = 1e8f;
  int result = 0;
  for (int i = 0; i < static_cast<int>(itemList.size()); ++i) {
    eng::Vec3 p = itemList[static_cast<size_t>(i)]->transform().position();
    float d = eng::Vec2(p.x - centre.x, p.y - centre.y).magnitude();
    // Strictly nearer, so of two items at equal distance the earlier child wins. Depth is left out
    // of the distance, and with no items the result is still 0.
    if (d < best) {
      best = d;
      result = i;
    }
  }
  return result;
}

void VideoMenu_ScrollRectSnap::CompleteFn(bool) {
  eng::Debug::Log("Comp");
  const int k = CenterOnItem();
  const int N = menus::NumberInName(menus::At(itemList, k, "the menu items")->name);
  currentIndex = N;
  // Handed over before the slide starts, so the item already answers a press while it is moving
  // into place.
  Manager().SongIndex(N);
  const float x = contents->localPosition.x;
  // r is the signed distance to the nearest grid line. With a width of 326, x = -1100 leaves -122
  // and the list goes to -978; x = -1200 leaves -222, more than half a width, so r becomes 104 and
  // the target is -1304.
  float r = std::fmod(x, oneItemWith);
  if (std::fabs(r) > std::fabs(oneItemWith * 0.5f)) r = r > 0 ? r - oneItemWith : r + oneItemWith;
  eng::Ref<VideoMenu_ScrollRectSnap> self(this);
  eng::Tween::moveLocalX(contents->gameObject(), x - r, 0.3f)
      .setEase(eng::Ease::OutCubic)
      .setOnComplete([self, N] {
        // The dot changes only when the slide has ended. Items count from 1 and dots from 0, so
        // item 4 lights dot 3; numbers 0 and 1 both light the first.
        self->StopCoroutine("CompleteCheck");
        menus::At(self->naviToggleList, N <= 1 ? 0 : N - 1, "the navigation dots")->SetIsOn(true);
      });
}
