/*
 * Plays an invitation to a ride as an exchange between a clip's pass ends and two buttons.
 * FirstClip_Callback offers a button when a sequence has run through, and the button's click takes
 * it away and leads to the next sequence, until the end of "play_3" hands over to the ride scene
 * and its clip. From Departure on, the spoken lines form a chain of their own that ends with the
 * star, so the star and the change of scene do not wait for each other.
 */
#include "books/book08/qv_b_eng_sub1_book08_p01.h"

#include "platform/assets/registry.h"

void qv_b_eng_sub1_book08_p01::Awake() {
  BookPage::Awake();
  for (eng::GameObject* child : bg_group->liveChildren()) bgList.emplace_back(child);
  for (eng::GameObject* child : flash_group->liveChildren()) flashList.emplace_back(child);
  ShowScene(0);
}

void qv_b_eng_sub1_book08_p01::AddClipCallbacks() {
  AddStopPlayCallback(&Element(clip, 0, "clip"), &qv_b_eng_sub1_book08_p01::FirstClip_Callback);
  AddStopPlayCallback(&Element(clip, 1, "clip"), &qv_b_eng_sub1_book08_p01::SecondClip_Callback);
}

EffectYoYo_Sprite* qv_b_eng_sub1_book08_p01::Blink(int k) const {
  return k < static_cast<int>(blink.size()) ? blink[static_cast<size_t>(k)].get() : nullptr;
}

void qv_b_eng_sub1_book08_p01::ShowScene(int k) {
  // The bound is the number of clips, so a background or flash layer beyond the last clip is not
  // switched here.
  for (int i = 0; i < static_cast<int>(clip.size()); ++i) {
    Element(bgList, i, "bgList").SetActive(i == k);
    Element(flashList, i, "flashList").SetActive(i == k);
  }
}

void qv_b_eng_sub1_book08_p01::StartState() {
  ShowScene(0);
  for (int k = 0; k < static_cast<int>(clip.size()); ++k) {
    eng::FrameAnimationPlayer& c = Element(clip, k, "clip");
    c.SetSequence("play_1", false);
    c.playAutomatically = false;
    // Loop applies to the sequences meant to run once as well; the pass-end callbacks finish those
    // by setting another sequence or stopping the clip.
    c.wrapMode = eng::WrapMode::Loop;
    c.gameObject().SetActive(true);
    if (EffectYoYo_Sprite* b = Blink(k)) b->CancleTween();
    eng::Button& button = Element(touchBtn, k, "touchBtn");
    button.interactable = false;
    button.gameObject().SetActive(false);
  }
}

std::shared_ptr<Sound> qv_b_eng_sub1_book08_p01::FxCallSndFn(const std::string& sndName) {
  return PlaySoundKey(sndName, 1.f, false);
}

void qv_b_eng_sub1_book08_p01::Effect(const std::string& suffix) {
  audioCon->FxSndItem(FxCallSndFn(PageKey(suffix)));
}

void qv_b_eng_sub1_book08_p01::Opening() {
  Element(clip, 0, "clip").Play();
  Effect("_fx01");
}

void qv_b_eng_sub1_book08_p01::Offer(int k) {
  eng::Button& button = Element(touchBtn, k, "touchBtn");
  button.gameObject().SetActive(true);
  button.interactable = true;
  if (EffectYoYo_Sprite* b = Blink(k)) b->ResetEffect(true);
}

// Passes of "idle_1" and "idle_2" match no branch, so the character goes on idling until a click
// sets the next sequence.
void qv_b_eng_sub1_book08_p01::FirstClip_Callback(eng::FrameAnimationPlayer& _Clip) {
  if (IsPassEnd(_Clip, "play_1")) {
    Offer(0);
    _Clip.SetSequence("idle_1", true);
    audioCon->NaSndStop();
    NarrationLine(PageKey("_na01"), Step(&BookPage::CaptionOff));
  } else if (IsPassEnd(_Clip, "play_2")) {
    _Clip.SetSequence("idle_2", true);
    Offer(1);
  } else if (IsPassEnd(_Clip, "play_3")) {
    // Stopped before the scene changes: left looping, "play_3" could reach another pass end and
    // start the ride over.
    _Clip.GotoAndStop(_Clip.frameCount());
    ShowScene(1);
    eng::FrameAnimationPlayer& ride = Element(clip, 1, "clip");
    ride.playAutomatically = false;
    ride.GotoAndStop(0);
    ride.SetSequence("play_1", true);
    Effect("_fx04");
  }
}

void qv_b_eng_sub1_book08_p01::SecondClip_Callback(eng::FrameAnimationPlayer& _Clip) {
  if (!IsPassEnd(_Clip, "play_1")) return;
  _Clip.GotoAndStop(_Clip.frameCount());
  // Pages 1 and 4 keep the ride's last picture.
  if (pageNum == 1 || pageNum == 2) _Clip.SetSequence("idle_1", true);
}

void qv_b_eng_sub1_book08_p01::Take(int k) {
  // The button is closed before anything else happens, so a second click cannot repeat its step.
  eng::Button& button = Element(touchBtn, k, "touchBtn");
  button.interactable = false;
  button.gameObject().SetActive(false);
  if (EffectYoYo_Sprite* b = Blink(k)) b->CancleTween();
  objectManager->TouchSndFn(nullptr);
}

void qv_b_eng_sub1_book08_p01::FirstBtnClickFn() {
  Take(0);
  // The second button is offered only when this sequence ends its pass, so the child cannot start
  // the ride before it is prepared.
  Element(clip, 0, "clip").SetSequence("play_2", true);
  // The invitation, if it still plays, goes on to its end.
  Effect("_fx02");
}

void qv_b_eng_sub1_book08_p01::SecondBtnClickFn() {
  Take(1);
  // Started beside what is pending: the departure's first line drops the rest.
  StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({0.01f, Step(&qv_b_eng_sub1_book08_p01::Departure)}));
}

void qv_b_eng_sub1_book08_p01::Departure() {
  eng::FrameAnimationPlayer& c = Element(clip, 0, "clip");
  c.wrapMode = eng::WrapMode::Loop;
  c.SetSequence("play_3", true);
  Effect("_fx03");
  // The first button lets the invitation play on, so it may still be speaking if both buttons were
  // tapped quickly; it is cut here to make room for the departure's line.
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na03"), Step(&qv_b_eng_sub1_book08_p01::LastLine));
}

void qv_b_eng_sub1_book08_p01::LastLine() {
  CaptionOff();
  NarrationLine(PageKey("_na02"), Step(&qv_b_eng_sub1_book08_p01::Departed));
}

void qv_b_eng_sub1_book08_p01::Departed() {
  CaptionOff();
  objectManager->StarArrowControll("right", true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book08_p01>("qv_b_eng_sub1_book08_p01")
                            .BaseName("BookPage")
                            .Field("bg_group", &qv_b_eng_sub1_book08_p01::bg_group)
                            .Field("flash_group", &qv_b_eng_sub1_book08_p01::flash_group)
                            .Field("blink", &qv_b_eng_sub1_book08_p01::blink)
                            .Field("clip", &qv_b_eng_sub1_book08_p01::clip)
                            .Field("touchBtn", &qv_b_eng_sub1_book08_p01::touchBtn)
                            .Method("FirstBtnClickFn", &qv_b_eng_sub1_book08_p01::FirstBtnClickFn)
                            .Method("SecondBtnClickFn", &qv_b_eng_sub1_book08_p01::SecondBtnClickFn);
