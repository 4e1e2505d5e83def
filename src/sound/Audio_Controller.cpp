/*
 * Stops or pauses the sounds held in the controller's slots and looks up the scene's clips by
 * name. AudioList indexes its clips in Awake, and Audio_Controller finds that list by tag.
 * Stopping a playing slot ends in Finish, so the sound's callback runs and whatever it had paused
 * resumes. SoundAllStop instead walks the AudioManager's list and spares some sounds by name.
 */
#include "sound/Audio_Controller.h"

#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/services/services.h"

namespace {
const auto kAudioList = eng::Register<AudioList>("AudioList").Field("audioClip", &AudioList::audioClip);
const auto kAudioController = eng::Register<Audio_Controller>("Audio_Controller")
                                  .Field("audioList", &Audio_Controller::audioList)
                                  .Method("NaSndStop", &Audio_Controller::NaSndStop)
                                  .Method("FxSndStop", &Audio_Controller::FxSndStop)
                                  .Method("BgmSndStop", &Audio_Controller::BgmSndStop)
                                  .Method("BgmSndPause", &Audio_Controller::BgmSndPause)
                                  .Method("SoundAllStop", &Audio_Controller::SoundAllStop);

// Stops and finishes a slot's sound when it is playing; a paused one is left alone.
void StopSlot(const std::shared_ptr<Sound>& slot) {
  if (slot && slot->playing()) {
    slot->stop();
    slot->Finish();
  }
}
// A table that is set must name the click.
const std::string& TouchClip(const SoundNameTable& table) {
  auto it = table.find("touch");
  if (it == table.end()) throw eng::MissingObject("the sound-name table has no key \"touch\"");
  return it->second;
}
}  // namespace

void AudioList::Awake() {
  // Null entries are skipped, and of two clips with the same name the later one wins.
  for (auto& clip : audioClip)
    if (clip) audioiItems[clip->name] = clip;
}

std::shared_ptr<const eng::AudioClip> AudioList::GetAudioClip(const std::string& audioName) const {
  auto it = audioiItems.find(audioName);
  if (it == audioiItems.end())
    throw eng::MissingObject("no clip '" + audioName + "' in the scene's AudioList");
  return it->second;
}

void Audio_Controller::Awake() {
  audioList = eng::GameObject::FindWithTag("AudioList")->GetComponent<AudioList>();
}

void Audio_Controller::NaSndStop() {
  eng::Debug::Log("Na");
  StopSlot(naSndItem);
}

void Audio_Controller::FxSndStop() { StopSlot(fxSndItem); }

void Audio_Controller::BgmSndStop() { StopSlot(bgmSndItem); }

void Audio_Controller::BgmSndPause(bool _isPause) {
  // A play request on a playing sound would pause it: ask only for the change.
  Sound* bgm = bgmSndItem.get();
  // Pausing goes ahead only while the sound plays, and resuming only while it does not; a finished
  // sound has no source and is ignored.
  if (!bgm || !bgm->source || bgm->playing() != _isPause) return;
  // Passing false leaves the other sounds as they are.
  bgm->PlayOrPause(!_isPause, false);
}

void Audio_Controller::SoundAllStop() {
  // Runs before the list is walked, so sounds resumed by this Finish are still met by the loop.
  NaSndStop();
  auto player = AudioManager::Main();
  // Walks a copy, because a callback run by Finish may add sounds to the list.
  auto pass = player->sounds;
  for (auto& s : pass) {
    if (!s->playing()) continue;
    // Compares names, not objects, so every sound sharing the background clip's name is spared;
    // without a sound-name table no click is.
    bool spared =
        (bgmSndItem && s->name == bgmSndItem->name) || (soundNameDic && s->name == TouchClip(*soundNameDic));
    if (spared) continue;
    s->stop();
    s->Finish();
  }
}
