/*
 * Brings the shelf up in two stages. Awake parks the scroll view, collects the item controllers
 * and turns the saved lists into one state per book. InitSoundPlay then waits for the clip list
 * before it plays a sound, hands out the states and either slides the shelf in or reopens it. The
 * stages share itemBookState_ControllerList and itemStateList, which are matched by position.
 * Sounds go through PlayShelfSound, which needs the name table that InitSoundPlay publishes first.
 */
#include "menus/qv_b_eng_sub1_Menu_ObjectManager.h"

#include <algorithm>

#include "app/DataManager.h"
#include "menus/BookState_Controller.h"
#include "menus/Sub1_Menu_ScrollRectSnap.h"
#include "menus/Wheel_Loop.h"
#include "platform/assets/registry.h"
#include "platform/core/errors.h"
#include "platform/core/gameobject.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"
#include "platform/ui/scroll_rect.h"
#include "sound/AudioManager.h"

using eng::Debug;
using Manager = qv_b_eng_sub1_Menu_ObjectManager;

namespace {
const auto kRegistered = eng::Register<Manager>("qv_b_eng_sub1_Menu_ObjectManager")
                             .Field("scrollViewRT", &Manager::scrollViewRT)
                             .Field("itemParent", &Manager::itemParent)
                             .Field("trash_Button", &Manager::trash_Button)
                             .Field("bgWheel", &Manager::bgWheel)
                             .Field("wheel_speed", &Manager::wheel_speed)
                             .Field("toggle", &Manager::toggle)
                             .Field("frontSpr", &Manager::frontSpr)
                             .Field("backSpr", &Manager::backSpr)
                             .Field("bookImgSpr", &Manager::bookImgSpr)
                             .Method("Pause_BG", &Manager::Pause_BG);

constexpr size_t kBooks = 10;

bool OnPhone() {
  auto p = eng::Application::platform();
  return p == eng::RuntimePlatform::Android || p == eng::RuntimePlatform::IPhonePlayer;
}

eng::Ref<eng::ScrollRect> ScrollOf(const eng::RectTransform& view) {
  return view.gameObject().GetComponent<eng::ScrollRect>();
}
}  // namespace

// Resolves the key in two steps: the table gives a clip name, and the list gives the clip of that
// name. With this scene's table "touch" becomes "BtnSnd".
std::shared_ptr<Sound> PlayShelfSound(const Audio_Controller& audioCon, const std::string& key, bool loop) {
  const auto& table = audioCon.SoundNameDic();
  auto list = audioCon.Audio_List();
  if (!table || !list) throw eng::StepError("no sound-name table or clip list yet for '" + key + "'");
  auto it = table->find(key);
  if (it == table->end()) throw eng::StepError("no sound key '" + key + "' in the shelf's table");
  return AudioManager::Main()->PlayNewSoundClip(list->GetAudioClip(it->second), it->second, 1, loop, false,
                                                nullptr);
}

void Manager::Awake() {
  if (auto holder = eng::GameObject::FindWithTag("DATACONTROLL"))
    dataControll = holder->GetComponent<Data_Controll>();

  // Off screen to the right, and still, until the train has slid in (or the music starts).
  scrollViewRT->localPosition = {850, 0, 0};
  ScrollOf(*scrollViewRT)->SetEnabled(false);

  // Children without a BookState_Controller are skipped, so a position in the list counts
  // controllers, not children.
  for (eng::GameObject* child : itemParent->liveChildren())
    if (auto item = child->GetComponent<BookState_Controller>()) itemBookState_ControllerList.push_back(item);

  // Saved lists of another length than ten are never read past their end, nor past ten books.
  itemStateList.clear();
  if (DataManager* dm = DataManager::current.get()) {
    // The shortest of the three lengths wins: lists of 12 and 8 entries give 8 states.
    size_t n = std::min({dm->bookDownLoadList.size(), dm->bookUseList.size(), kBooks});
    for (size_t i = 0; i < n; ++i) {
      // The use flag decides first. Use 1 with download 0 gives NoDownLoad, while any use value
      // other than 1 gives Disable, whatever the download flag says.
      if (dm->bookUseList[i] == 1)
        itemStateList.push_back(dm->bookDownLoadList[i] != 0 ? BookItemState::Play
                                                             : BookItemState::NoDownLoad);
      else
        itemStateList.push_back(BookItemState::Disable);
    }
  } else if (dataControll) {
    // This source has download flags only, so no book comes out as Disable. With neither source
    // the state list stays empty and InitSoundPlay sets no item.
    size_t n = std::min(dataControll->bookDownLoad.size(), kBooks);
    for (size_t i = 0; i < n; ++i)
      itemStateList.push_back(dataControll->bookDownLoad[i] ? BookItemState::Play
                                                            : BookItemState::NoDownLoad);
  }

  eng::Screen::SetSleepTimeout(eng::SleepTimeout::NeverSleep);
  if (bgWheel) Wheel_Loop::TurnForever(*bgWheel, wheel_speed);

  // InitSoundPlay uses audioCon without testing it, so the lookup comes before the routine is
  // started.
  audioCon = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<Audio_Controller>();
  trash_Button->gameObject().SetActive(false);
  StartCoroutine("InitSoundPlay", InitSoundPlay());
}

// Stopping by name also drops a touch action that is still waiting for its click to end.
void Manager::OnDisable() {
  StopCoroutine("NaSoundDelayCall");
  StopCoroutine("InitSoundPlay");
}

eng::Routine Manager::InitSoundPlay() {
  co_await eng::EndOfFrame();
  audioList = audioCon->Audio_List();
  // The clip list may arrive some frames later, so it is asked for once per frame, with no limit
  // on the wait.
  while (!audioList) {
    co_await eng::EndOfFrame();
    audioList = audioCon->Audio_List();
  }
  co_await eng::EndOfFrame();

  // Must come before the first PlayShelfSound, which throws while there is no table. The
  // controller gets a copy, so later changes to soundNameDic do not reach it.
  audioCon->SoundNameDic(std::make_shared<const SoundNameTable>(soundNameDic));
  audioCon->NaSndStop();
  audioCon->NaSndItem(PlayShelfSound(*audioCon, "first_effect", false));
  if (toggle) toggle->SetIsOn(false);

  // The shorter list sets the bound: 10 controllers and 8 states leave the last two items as they
  // were.
  for (size_t i = 0; i < itemBookState_ControllerList.size() && i < itemStateList.size(); ++i)
    itemBookState_ControllerList[i]->SetBookState(itemStateList[i]);

  eng::Ref<eng::ScrollRect> scroll = ScrollOf(*scrollViewRT);
  // Despite its name, true means that the slide-in has been started before: the other branch sets
  // it, and it outlives this component.
  if (DataManager::isFirstSub1) {
    // Back from a book: reopen at it, without the slide-in.
    float count = static_cast<float>(itemBookState_ControllerList.size());
    // Index 4 among 10 items gives 5 / 10, the middle of the scroll range. The test on count
    // avoids a division by zero.
    if (count > 0)
      scroll->SetHorizontalNormalizedPosition(static_cast<float>(DataManager::sub1_Index + 1) / count);
    scroll->SetEnabled(true);
    StartMusic();
    scrollViewRT->localPosition.x = 0;
    scrollViewRT->gameObject().GetComponent<Sub1_Menu_ScrollRectSnap>()->CompleteFn(false);
  } else {
    DataManager::isFirstSub1 = true;
    eng::Ref<Manager> self(this);
    // Moves from x 850 to 0 in three seconds. Scrolling and music wait for the end, so the user
    // cannot drag the view while the tween is moving it.
    eng::Tween::moveLocalX(scrollViewRT->gameObject(), 0, 3).setEase(eng::Ease::Linear).setOnComplete([self] {
      Debug::Log("Complete Move scrollView");
      ScrollOf(*self->scrollViewRT)->SetEnabled(true);
      self->StartMusic();
    });
  }

  // Comes last because it only informs: the button and the closing have empty handlers, and the
  // shelf is set up either way.
  if (!NetworkChecking() && OnPhone())
    eng::NativePopup::Show(DataManager::APP_NAME, "네트워크에 연결되어 있지 않습니다.", {"확인"}, {[] {}},
                           [] {});
}

void Manager::StartMusic() {
  audioCon->BgmSndStop();
  audioCon->BGMSndItem(PlayShelfSound(*audioCon, "bgm", true));
}

// Cancels the action of an earlier touch that is still waiting, so of two quick taps only the
// second one's action runs. The delay is the clip's own length: a click of 0.4 seconds runs the
// action 0.4 seconds later.
void Manager::TouchSndFn(std::function<void()> CallFn1) {
  StopCoroutine("NaSoundDelayCall");
  std::shared_ptr<Sound> click = PlayShelfSound(*audioCon, "touch", false);
  if (CallFn1)
    StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({click->clip->length(), std::move(CallFn1)}));
}

eng::Routine Manager::NaSoundDelayCall(DelayedAction param) {
  co_await eng::Seconds(param.first);
  if (param.second) param.second();
}

void Manager::Pause_BG() { toggle->SetIsOn(!toggle->isOn()); }

// Accepts a local network or a carrier connection; any other answer counts as no network.
bool Manager::NetworkChecking() const {
  auto r = eng::Application::internetReachability();
  return r == eng::NetworkReachability::ReachableViaLocalAreaNetwork ||
         r == eng::NetworkReachability::ReachableViaCarrierDataNetwork;
}
