/*
 * Brings up a menu's sounds and plays them by key. The steps build on each other: FindAudioCon
 * sets the controller, WaitForClipList takes the clip list from it, and HandOverTable passes it
 * the name table. After that PlayKey can turn a key into a clip name and play it, while TouchSndFn
 * ignores presses until SoundsReady holds.
 */
#include "menus/MenuController.h"

#include "platform/core/gameobject.h"
#include "sound/AudioManager.h"

void MenuController::FindAudioCon() {
  audioCon = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<Audio_Controller>();
}

eng::Routine MenuController::WaitForClipList() {
  co_await eng::EndOfFrame();
  while (!audioCon->Audio_List()) co_await eng::EndOfFrame();
  audioList = audioCon->Audio_List();
  co_await eng::EndOfFrame();
}

void MenuController::HandOverTable() {
  audioCon->SoundNameDic(soundNameDic);
  soundsReady_ = true;
}

std::shared_ptr<Sound> MenuController::PlayKey(const std::string& key, bool loop) {
  auto it = soundNameDic->find(key);
  if (it == soundNameDic->end())
    throw eng::MissingObject("the menu's sound-name table has no key \"" + key + "\"");
  return AudioManager::Main()->PlayNewSoundClip(audioList->GetAudioClip(it->second), it->second, 1, loop,
                                                false, nullptr);
}

void MenuController::StartMusic() {
  audioCon->BgmSndStop();
  audioCon->BGMSndItem(PlayKey("bgm", true));
}

void MenuController::TouchSndFn(CallFn CallFn1) {
  if (!SoundsReady()) return;
  StopCoroutine("NaSoundDelayCall");
  auto click = PlayKey("touch", false);
  // The clip's length is the delay, so a click of 0.2 s runs its action 0.2 s later.
  if (CallFn1)
    StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({click->clip->length(), std::move(CallFn1)}));
}

// The pair is taken by value, so the action stays alive through the wait.
eng::Routine MenuController::NaSoundDelayCall(std::pair<float, CallFn> param) {
  co_await eng::Seconds(param.first);
  if (param.second) param.second();
}
