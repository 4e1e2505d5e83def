/*
 * Lets the child hatch eggs by tapping them, then counts them aloud. Taps arrive in CollectFn,
 * which starts an egg's clip; from there the clip's own pass ends carry the hatching through
 * EggClip_Callback, which also schedules the count. NumSndCall and NumDone then take turns, one
 * number at a time, until ReturnToMother and Ending close the page. The run's state in
 * currentMunjeNum, clipEnd and countBegun_ links the two halves, so StartState has to reset it
 * before the eggs open again.
 */
#include "books/book07/qv_b_eng_sub1_book07_p02.h"

#include "menus/MenuParts.h"
#include "platform/assets/registry.h"
#include "platform/core/engine.h"

void qv_b_eng_sub1_book07_p02::Awake() {
  BookPage::Awake();
  auto fill = [](const eng::Ref<eng::GameObject>& group, std::vector<eng::Ref<eng::GameObject>>& list) {
    for (eng::GameObject* child : group->liveChildren()) list.emplace_back(child);
  };
  fill(bg_group, bgList);
  fill(flash_group, flashList);
  fill(num_group, numList);
  for (auto& picture : numList) picture->SetActive(false);
  ShowStage(0);
  for (size_t i = 0; i < egg_clip.size(); ++i)
    if (!TappableHelper(i))
      eng::Engine::Current().ReportError(typeName() + ".Awake", "egg " + std::to_string(i + 1) + " of " +
                                                                    gameObject().DescribeForError() +
                                                                    " has no highlight with its touch helper "
                                                                    "and collider: it cannot be tapped");
}

void qv_b_eng_sub1_book07_p02::AddClipCallbacks() {
  for (auto& egg : egg_clip)
    if (egg) AddStopPlayCallback(egg, &qv_b_eng_sub1_book07_p02::EggClip_Callback);
}

void qv_b_eng_sub1_book07_p02::ShowStage(size_t stage) {
  for (size_t i = 0; i < bgList.size(); ++i) {
    bgList[i]->SetActive(i == stage);
    // bgList sets the number of rounds and at() throws on a missing entry, so flash_group needs at
    // least as many live children as bg_group.
    flashList.at(i)->SetActive(i == stage);
  }
}

EffectYoYo_Sprite* qv_b_eng_sub1_book07_p02::Highlight(size_t i) const {
  return i < blink.size() ? blink[i].get() : nullptr;
}

eng::Ref<qv_b_eng_sub1_book07_p02_Touch> qv_b_eng_sub1_book07_p02::TappableHelper(size_t i) const {
  EffectYoYo_Sprite* highlight = Highlight(i);
  if (!highlight || !highlight->gameObject().GetComponent<eng::Collider2D>()) return nullptr;
  return highlight->gameObject().GetComponent<qv_b_eng_sub1_book07_p02_Touch>();
}

bool qv_b_eng_sub1_book07_p02::EveryEggTappable() const {
  for (size_t i = 0; i < egg_clip.size(); ++i)
    if (!TappableHelper(i)) return false;
  return true;
}

void qv_b_eng_sub1_book07_p02::StartState() {
  // Left over from an earlier run, clipEnd would keep the count from being scheduled, and
  // countBegun_ would send the hatching sounds down the path meant for a running count.
  currentMunjeNum = 0;
  clipEnd = false;
  countBegun_ = false;
  for (size_t i = 0; i < egg_clip.size(); ++i) {
    PlayLooping(egg_clip[i], "idle_1");
    if (i < numList.size()) numList[i]->SetActive(false);
    if (EffectYoYo_Sprite* highlight = Highlight(i)) highlight->CancleTween();
  }
  // The mother is only prepared here; ReturnToMother brings her stage back and starts her.
  first_clip->SetSequence("idle_2", false);
  first_clip->playAutomatically = false;
  first_clip->wrapMode = eng::WrapMode::Loop;
  first_clip->gameObject().SetActive(true);
  ShowStage(1);
}

void qv_b_eng_sub1_book07_p02::Opening() {
  for (size_t i = 0; i < egg_clip.size(); ++i) OpenEgg(i);
  // An egg that cannot be tapped would keep the page from its end.
  if (!EveryEggTappable()) objectManager->StarArrowControll("right", true);
}

void qv_b_eng_sub1_book07_p02::OpenEgg(size_t i) {
  egg_clip[i]->Play();
  if (EffectYoYo_Sprite* highlight = Highlight(i)) highlight->ResetEffect(true);
  // Grows on the first opening only. Opening goes through the eggs from 0 upwards, so each push
  // lands at position i, and once the list is as long as egg_clip later openings reuse it. A null
  // helper is pushed too, which keeps the places in step.
  if (touchObj.size() < egg_clip.size()) touchObj.push_back(TappableHelper(i));
  qv_b_eng_sub1_book07_p02_Touch* helper = touchObj[i].get();
  if (!helper) return;
  // The helper read its number from its name when it was first shown.
  const int number = static_cast<int>(i) + 1;
  if (helper->index < 1 || helper->index > EggCount()) {
    eng::Engine::Current().ReportError(typeName() + ".Opening",
                                       "the touch helper " + helper->DescribeForError() +
                                           " names no egg of this page: it is egg " + std::to_string(number) +
                                           ", by its place");
    // CollectFn uses the number minus 1 as a position in egg_clip. With three eggs, a helper
    // numbered 0 or 4 would point outside the list, so it takes its place plus 1.
    helper->index = number;
  }
  if (helper->touchCollider) helper->touchCollider->SetEnabled(true);
  helper->touchCnt = 0;
}

void qv_b_eng_sub1_book07_p02::CollectFn(int index, int touchCnt) {
  eng::Ref<eng::FrameAnimationPlayer>& egg =
      menus::At(egg_clip, index - 1, "the eggs of " + DescribeForError());
  objectManager->TouchSndFn(nullptr);
  HatchSound("eggBreak");
  egg->SetSequence("play_2", true);
  // A repeated tap restarts "play_2" with its sounds but stops here, so one egg adds only one to
  // currentMunjeNum in a run.
  if (touchCnt != 1) return;
  if (EffectYoYo_Sprite* highlight = Highlight(static_cast<size_t>(index - 1))) highlight->CancleTween();
  ++currentMunjeNum;
}

void qv_b_eng_sub1_book07_p02::HatchSound(const std::string& key) {
  // The test is countBegun_ and not clipEnd: in the second between scheduling the count and
  // starting it, there is no number step yet that a sound could drop.
  if (countBegun_)
    PlaySoundKey(key, 1.f, false);
  else
    CallSndFn(key, nullptr);
}

void qv_b_eng_sub1_book07_p02::EggClip_Callback(eng::FrameAnimationPlayer& clip) {
  if (IsPassEnd(clip, "play_2")) {
    clip.SetSequence("play_3", true);
    HatchSound("child_Call");
    Peekaboo();
  } else if (IsPassEnd(clip, "play_3")) {
    clip.SetSequence("idle_2", true);
    // This compares taps, not finished hatchings. With three eggs, if the third is tapped while
    // the second is still in "play_3", the end of the second's pass already schedules the count.
    // clipEnd keeps the third's own pass from scheduling it again.
    if (currentMunjeNum == EggCount() && !clipEnd) {
      clipEnd = true;
      // The name has to match the method registered at the end of the file.
      Invoke("FirstNumSndCall", 1.f);
    }
  }
}

// The number is read when "play_3" starts, not at the tap: if two eggs are tapped before either
// ends "play_2", both speak the line for 2.
void qv_b_eng_sub1_book07_p02::Peekaboo() {
  // The voice of as many eggs as have been tapped, whichever egg hatches.
  const std::string key = PageKey("_pica", currentMunjeNum);
  if (countBegun_) {
    PlaySoundKey(key, 1.f, false);
    return;
  }
  objectManager->NaSubVisible(true, key);
  CallSndFn(key, Step(&BookPage::CaptionOff));
}

void qv_b_eng_sub1_book07_p02::FirstNumSndCall() {
  // Set before the first number is spoken, so that a hatching sound from now on leaves the count's
  // steps alone.
  countBegun_ = true;
  NumSndCall(0, EggCount());
}

// _cnt starts at 0 while the keys start at 1: with three eggs the calls get 0, 1 and 2 and speak
// numbers 1, 2 and 3. A picture stays on once shown, until ReturnToMother hides them together.
void qv_b_eng_sub1_book07_p02::NumSndCall(int _cnt, int _maxCnt) {
  const std::string key = PageKey("_num", _cnt + 1);
  if (static_cast<size_t>(_cnt) < numList.size()) numList[static_cast<size_t>(_cnt)]->SetActive(true);
  audioCon->NaSndStop();
  // The callback holds a Ref and asks it for the page when the number has been spoken, so the step
  // is skipped if the page is gone by then.
  eng::Ref<qv_b_eng_sub1_book07_p02> self(this);
  NarrationLine(key, [self, _cnt, _maxCnt] {
    if (auto* page = self.get()) page->NumDone(_cnt, _maxCnt);
  });
}

void qv_b_eng_sub1_book07_p02::NumDone(int _cnt, int _maxCnt) {
  CaptionOff();
  // With _maxCnt 3, _cnt 0 and 1 lead to another number and _cnt 2 falls through to the closing.
  if (_cnt + 1 < _maxCnt) {
    NumSndCall(_cnt + 1, _maxCnt);
    return;
  }
  StartCoroutine("NaSoundDelayCall",
                 NaSoundDelayCall({0.5f, Step(&qv_b_eng_sub1_book07_p02::ReturnToMother)}));
}

void qv_b_eng_sub1_book07_p02::ReturnToMother() {
  for (size_t i = 0; i < egg_clip.size() && i < numList.size(); ++i) numList[i]->SetActive(false);
  ShowStage(0);
  StartCoroutine("InitPlayGAF", InitPlayGAF({first_clip, "idle_2"}));
  // No caption and not the narration slot: the baby's voice is no line of the page.
  CallSndFn(PageKey("_baby"), Step(&qv_b_eng_sub1_book07_p02::Ending));
}

void qv_b_eng_sub1_book07_p02::Ending() {
  CaptionOff();
  CallSndFn("end", nullptr);
  objectManager->StarArrowControll("right", true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book07_p02>("qv_b_eng_sub1_book07_p02")
                            .BaseName("BookPage")
                            .Field("bg_group", &qv_b_eng_sub1_book07_p02::bg_group)
                            .Field("flash_group", &qv_b_eng_sub1_book07_p02::flash_group)
                            .Field("num_group", &qv_b_eng_sub1_book07_p02::num_group)
                            .Field("first_clip", &qv_b_eng_sub1_book07_p02::first_clip)
                            .Field("egg_clip", &qv_b_eng_sub1_book07_p02::egg_clip)
                            .Field("blink", &qv_b_eng_sub1_book07_p02::blink)
                            .Method("FirstNumSndCall", &qv_b_eng_sub1_book07_p02::FirstNumSndCall);
