/*
 * Carries a page from activation to its opening and back to rest. OnEnable leads to InitPage,
 * which sets the visuals and starts InitSoundPlay; that routine gathers the clip list, audioCon
 * and pageNum and then calls Opening. Lines then run through ClipOf, PlaySoundKey and CallSndFn,
 * whose delayed routine starts the next step. OnDisable and ResetPage both silence the page and
 * drop its waiting steps, but only OnDisable forgets audioList.
 */
#include "reader/BookPage.h"

#include <cstdio>

#include "app/DataManager.h"
#include "menus/MenuParts.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"
#include "sound/AudioManager.h"

using eng::Debug;

int BookPage::IntParseFast(const std::string& value) { return DataManager::IntParseFast(value); }

// Only BadInput becomes an empty result; another exception passes through to the caller.
std::optional<int> BookPage::NameNumber(const std::string& name) {
  try {
    return menus::NumberInName(name);
  } catch (const eng::BadInput&) {
    return std::nullopt;
  }
}

std::string BookPage::PageKey(const std::string& suffix) const { return PageSoundKey(pageNum, suffix); }

// With pageNum 1, suffix "_num" and number 3, the suffix grows to "_num03" and the key is
// "p02_num03".
std::string BookPage::PageKey(const std::string& suffix, int number) const {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", number);
  return PageKey(suffix + digits);
}

// InitPage already uses objectManager when OnEnable calls it, so the lookup can't wait until
// Start.
void BookPage::Awake() {
  objectManager = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<BookController>();
}

void BookPage::Start() { AddClipCallbacks(); }

void BookPage::OnEnable() {
  if (!isInit) InitPage();
}

// isInit turns true only after StartState returns, so a start state that throws leaves the page to
// be set up again on its next activation.
void BookPage::InitPage() {
  objectManager->NaSubVisible(false, std::nullopt);
  StartState();
  isInit = true;
  StartCoroutine("InitSoundPlay", InitSoundPlay());
}

eng::Ref<AudioList> BookPage::ControllerClipList() const {
  eng::Ref<Audio_Controller> con = objectManager->AudioCon();
  return con ? con->Audio_List() : eng::Ref<AudioList>();
}

eng::Routine BookPage::InitSoundPlay() {
  if (!audioList) {
    co_await eng::EndOfFrame();
    audioList = ControllerClipList();
    while (!audioList) {
      co_await eng::EndOfFrame();
      audioList = ControllerClipList();
    }
  }
  Debug::Log("---1----");
  // Gives the page being left time to run OnDisable, whose SoundAllStop and cancelAll would
  // otherwise hit the first line of this one.
  co_await eng::EndOfFrame();
  Debug::Log("--2---");
  audioCon = objectManager->AudioCon();
  audioCon->NaSndStop();
  audioCon->FxSndStop();
  // Read only now, so PageKey called from StartState would still use the earlier pageNum, which is
  // 0 at first.
  pageNum = objectManager->CurrentPageNum();
  Debug::Log("pageNum: " + std::to_string(pageNum));
  Opening();
}

// Two lookups: in book 02 the key "p01_na01" gives the name "B02_03", and that name gives the
// clip.
std::pair<std::string, std::shared_ptr<const eng::AudioClip>> BookPage::ClipOf(
    const std::string& sndName) const {
  const auto& table = audioCon->SoundNameDic();
  if (!table) throw eng::MissingObject("the sound-name table of " + audioCon->DescribeForError());
  const std::string& clipName = TableEntry(*table, sndName, "sound key");
  return {clipName, audioList->GetAudioClip(clipName)};
}

std::shared_ptr<Sound> BookPage::CallSndFn(const std::string& sndName, std::function<void()> CallFn1,
                                           float delay) {
  // Done even when CallFn1 is empty, so the step of an earlier line can't cut into this one. A
  // clip of 1.5 seconds with delay 0.5 runs its step after 2 seconds.
  StopCoroutine("NaSoundDelayCall");
  std::shared_ptr<Sound> sound = PlaySoundKey(sndName, 1.f, false);
  if (CallFn1)
    StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({sound->clip->length() + delay, std::move(CallFn1)}));
  return sound;
}

std::shared_ptr<Sound> BookPage::PlaySoundKey(const std::string& sndName, float volume, bool loop) {
  auto [clipName, clip] = ClipOf(sndName);
  return AudioManager::Main()->PlayNewSoundClip(clip, clipName, volume, loop, false, nullptr);
}

void BookPage::ReplaceMusic(const std::string& sndName, float volume) {
  // The old music is stopped while the slot still holds it, before the new sound takes its place.
  audioCon->BgmSndStop();
  audioCon->BGMSndItem(PlaySoundKey(sndName, volume, true));
}

void BookPage::NarrationLine(const std::string& sndName, std::function<void()> next, float delay) {
  // One key picks both caption and clip, so the two tables of a book have to share their keys.
  objectManager->NaSubVisible(true, sndName);
  audioCon->NaSndItem(CallSndFn(sndName, std::move(next), delay));
}

void BookPage::CaptionOff() { objectManager->NaSubVisible(false, std::nullopt); }

// param is taken by value: the coroutine keeps its own copy across the wait, where a reference to
// the caller's temporary would dangle.
eng::Routine BookPage::NaSoundDelayCall(DelayedAction param) {
  co_await eng::Seconds(param.first);
  if (param.second) param.second();
}

eng::Routine BookPage::InitPlayGAF(std::pair<eng::Ref<eng::FrameAnimationPlayer>, std::string> param) {
  co_await eng::EndOfFrame();
  eng::FrameAnimationPlayer& clip = *param.first;
  clip.SetSequence(param.second, false);
  clip.playAutomatically = true;
  clip.wrapMode = eng::WrapMode::Loop;
  clip.Play();
}

eng::Routine BookPage::NextPage() {
  co_await eng::Seconds(2);
  objectManager->RightPage();
}

void BookPage::StopPending() {
  StopCoroutine("InitPlayGAF");
  StopCoroutine("NaSoundDelayCall");
  StopCoroutine("NextPage");
}

namespace {
// Whether the scene's sound player is there and stays: asking for it while the scene goes away
// would make a new one in the dying scene.
bool PlayerStays() {
  AudioManager* m = AudioManager::_instance.get();
  return m && !m->life().destroying && !m->gameObject().isDestroying();
}
}  // namespace

void BookPage::OnDisable() {
  // The controller (and its audio controller) may be going away with the book.
  BookController* manager = objectManager.get();
  if (manager) {
    Audio_Controller* con = manager->AudioCon().get();
    // A page that is merely switched off stops the sounds in any case; one that is being destroyed
    // does so only if the player stays.
    if (con && (PlayerStays() || !gameObject().isDestroying())) con->SoundAllStop();
    if (manager->naSubTxt) manager->NaSubVisible(false, std::nullopt);
  }
  StopPending();
  StopCoroutine("InitSoundPlay");
  CancelInvoke();
  eng::Tween::cancelAll();
  audioList = nullptr;
  isInit = false;
}

void BookPage::ResetPage() {
  objectManager->AudioCon()->SoundAllStop();
  StopPending();
  CancelInvoke();
  eng::Tween::cancelAll();
  // InitPage is called directly, as the page stays active and OnEnable won't run. audioList is
  // kept, which spares the wait for it.
  isInit = false;
  InitPage();
}

void BookPage::AddStopPlayCallback(const eng::Ref<eng::FrameAnimationPlayer>& clip,
                                   std::function<void(eng::FrameAnimationPlayer&)> callback) {
  clipCallbacks_.emplace_back(clip, clip->AddStopPlayListener(std::move(callback)));
}

void BookPage::OnDestroy() {
  for (auto& [clip, id] : clipCallbacks_)
    if (clip) clip->RemoveListener(id);
  clipCallbacks_.clear();
}

void BookPage::PlayLooping(const eng::Ref<eng::FrameAnimationPlayer>& clip, const std::string& sequence) {
  clip->SetSequence(sequence, true);
  clip->playAutomatically = true;
  clip->wrapMode = eng::WrapMode::Loop;
  // Activated last, so the clip wakes with its sequence, autoplay and looping already set.
  clip->gameObject().SetActive(true);
}

bool BookPage::IsPassEnd(const eng::FrameAnimationPlayer& clip, const std::string& sequence) {
  // A negative index means the sequence is unknown and must not match a current index that is
  // negative too.
  int index = clip.SequenceIndex(sequence);
  return index >= 0 && clip.isPlaying() && clip.currentSequenceIndex() == index;
}
